#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Forward.h"
#include "kit/RedrawOnChange.h"

namespace mt {

struct BuildItem;

/// An active copy of a list's pattern, at the end of that list.
Node& AddCell(const Node& pattern, std::string name);

/// One level of a piece with its name and price: a cell of the structures tab.
class BuildUnitUI : public Component {
public:
    void Declare(Fields& fields) override;

    void Init(const BuildItem& item);

protected:
    void ClearPrice();

    Ref<Image> _mainIcon;
    Ref<Label> _textLabel;

private:
    struct Row {
        Ref<Node> node;
        Ref<Label> label;
        std::string id;
        int count;
    };

    void OnCreate() override;
    /// Marks what the player is short of.
    void ShowShortfall();

    /// The pattern for one resource: an image and a label.
    Ref<Node> _resWindow;
    Color _shortColor;

    std::vector<Row> _resObjects;
    RedrawOnChange _redraw;
};

/// What the piece that the player looks at would become.
class UpgradeUnitUI : public BuildUnitUI {
public:
    void Init(const BuildItem* upgradeItem);
};

/// What the player is about to remove.
class DeleteUnitUI : public Component {
public:
    void Declare(Fields& fields) override;

    void Init(SpritePtr icon, std::string_view labelKey);
    void Clear() { Init({}, "delete_object_not_selected_key"); }

private:
    Ref<Image> _mainIcon;
    Ref<Label> _textLabel;
};

/// A cell of the furniture tab.
class FurnUnitUI : public Component {
public:
    void Declare(Fields& fields) override;

    void Init(SpritePtr mainIcon);
    /// At none it is let go of, and hidden.
    void SetCount(int count);
    Toggle& GetToggle() const;

private:
    Ref<Image> _mainIcon;
    Ref<Label> _count;
};

/// Shows the page of the chosen tab.
class BuildCategoriesPanel : public Component {
public:
    void Declare(Fields& fields) override { fields.Required(MT_FIELD(_tabs)); }

private:
    struct Tab {
        Ref<Toggle> toggle;
        /// The page, and the buttons that go with it.
        std::vector<Ref<Node>> shows;

        void Declare(Fields& fields);
    };

    void OnCreate() override;

    std::vector<Tab> _tabs;
};

/// The button that folds the panel down out of the way.
class BuildingSmaller : public Component {
public:
    void Declare(Fields& fields) override;

private:
    void OnCreate() override;
    void Switch();

    float _estimatedTime = 1.5f;
    Ref<Node> _buttonTrans;
    Ref<Rect> _panelTrans;
    Vec2 _panelShowCoords, _panelHideCoords;

    bool _isFolded = false;
    Ref<Task> _slide;
};

} // namespace mt
