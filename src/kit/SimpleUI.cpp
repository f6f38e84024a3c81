/*
 * Keeps one view for each type and orders views by their place among their siblings, a later one
 * lying above. Creating and presenting go through Instance(), while lookups ask HasInstance()
 * first and so find nothing when there is none.
 */
#include "kit/SimpleUI.h"

#include "engine/ui/Canvas.h"

namespace mt {

void SimpleUI::Declare(Fields& fields) { fields.Required(MT_FIELD(_canvas)); }

Canvas& SimpleUI::GetCanvas() { return *Instance()->_canvas; }

Ref<Component> SimpleUI::Find(std::type_index type) {
    const Ref<Component>* view = HasInstance() ? mt::Find(Instance()->_views, type) : nullptr;
    return view ? *view : nullptr;
}

Node& SimpleUI::CreateNode(const std::string& typeName) {
    const std::string path = "UI/" + typeName;
    if (!Resources::Exists(path)) throw Error("try to load null {}", path);
    Node& node = Instantiate(path, GetCanvas().Owner());
    if (!node.IsAlive()) throw Error("try to instaniate null {}", path);
    node.SetActive(false);
    return node;
}

void SimpleUI::Present(Component& view, std::type_index type) {
    view.Owner().SetAsLastSibling();
    view.Owner().SetActive(true);
    // Raised last, so that listeners find the view already on top and active.
    Instance()->OnSetAsLastSibling.Raise(type);
}

std::vector<Ref<Node>> SimpleUI::ActiveViews() {
    std::vector<Ref<Node>> active;
    if (!HasInstance()) return active;
    // Destroy leaves the view's entry in the map, so each reference is tested before use.
    for (const auto& [type, view] : Instance()->_views)
        if (view && view->Owner().IsActive()) active.emplace_back(view->Owner());
    return active;
}

bool SimpleUI::IsOnTop(const Ref<Component>& view) {
    if (!view || !view->Owner().IsActive()) return false;
    const int place = view->Owner().SiblingIndex();
    // The list holds the view itself, so the comparison is strict.
    return std::ranges::none_of(ActiveViews(), [&](const Ref<Node>& other) { return other->SiblingIndex() > place; });
}

bool SimpleUI::IsActiveAny() { return !ActiveViews().empty(); }

void SimpleUI::CloseAll() {
    // The loop runs over a copied list, so changes to the map meanwhile do not disturb it.
    for (const Ref<Node>& view : ActiveViews()) view->SetActive(false);
}

} // namespace mt
