#pragma once

#include <typeindex>

#include "engine/scene/Singleton.h"

namespace mt {

class Canvas;

/// The game's screens and windows: one view of each type, made from the template "UI/" + the type's name when it is
/// first needed, and from then on only switched on and off. Views outlast scenes, until a full reload.
///
/// While singletons are being destroyed, the operations that would create a view throw and the others find none.
class SimpleUI : public SingletonTrellact<SimpleUI> {
public:
    static constexpr bool MadeFromTemplate = true;

    /// With the view's type, whenever `Show` has put one on top.
    Signal<std::type_index> OnSetAsLastSibling;

    void Declare(Fields& fields) override;

    /// Never creates one.
    template <class T>
    static Ref<T> Get() {
        return Find(typeid(T)).template As<T>();
    }

    /// A new view is inactive.
    template <class T>
    static T& GetOrCreate() {
        if (const Ref<T> view = Get<T>()) return *view;
        T& view = CreateNode(TypeName<T>()).template Require<T>();
        Instance()->_views[typeid(T)] = view;
        return view;
    }

    template <class T>
    static void Preload() {
        GetOrCreate<T>();
    }

    /// How a window, an item's hint and the blocker come up: put on top and activated, and `OnSetAsLastSibling` tells
    /// of it, so that what the screen was saying under them makes way.
    template <class T>
    static T& Show() {
        T& view = GetOrCreate<T>();
        Present(view, typeid(T));
        return view;
    }

    /// How the rest comes up, what lies over the screen without taking the player away from it, such as the circle of
    /// an action or a fade, and the windows that come to the front by themselves: on top and active, and told to no
    /// one.
    template <class T>
    static T& PutOnTop() {
        T& view = GetOrCreate<T>();
        view.Owner().SetAsLastSibling();
        view.Owner().SetActive(true);
        return view;
    }

    template <class T>
    static void Hide() {
        if (const Ref<T> view = Get<T>()) view->Owner().SetActive(false);
    }

    template <class T>
    static void Destroy() {
        if (const Ref<T> view = Get<T>()) view->Owner().Destroy();
    }

    /// Whether the view is active, with no other active view above it.
    template <class T>
    static bool IsLastActiveSibling() {
        return IsOnTop(Find(typeid(T)));
    }

    static bool IsActiveAny();
    static void CloseAll();
    static Canvas& GetCanvas();

private:
    static Ref<Component> Find(std::type_index type);
    static std::vector<Ref<Node>> ActiveViews();
    static Node& CreateNode(const std::string& typeName);
    static void Present(Component& view, std::type_index type);
    static bool IsOnTop(const Ref<Component>& view);

    Ref<Canvas> _canvas;
    OrderedMap<std::type_index, Ref<Component>> _views;
};

} // namespace mt
