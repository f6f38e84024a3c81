#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Forward.h"
#include "kit/NotificationView.h"
#include "kit/RedrawOnChange.h"

namespace mt {

struct CraftRecipe;
struct GameItem;

/// An ingredient, with how many the player has and needs.
class RecipeElement : public Component {
public:
    void Declare(Fields& fields) override;
    /// Without an item the cell is blank.
    void SetModel(const GameItem* item, int ownedCount = 0, int neededCount = 0);

private:
    Ref<Image> _itemImage;
    Ref<Label> _countLabel;
};

/// The chosen recipe, or the one being worked on. It also times the job, which goes on while the screen is closed.
class RecipeView : public Component {
public:
    void Declare(Fields& fields) override;
    void SetModel(const CraftRecipe& recipe);
    Rect& GetCraftButtonRect() const;

private:
    enum class ViewState { CraftAvailable, NotEnoughResources, RecipeClosed, RestrictedByLevel, CraftLaunched };

    void OnCreate() override;
    void OnEnable() override { Draw(); }

    const CraftRecipe* ActualModel() const;
    static ViewState GetViewState(const CraftRecipe& recipe);
    void Draw();
    void DrawControls(const CraftRecipe& recipe, ViewState state);
    void Craft();
    void Open();
    void RunCraftDelay();
    void Complete();
    void Refuse(std::string_view key);

    Ref<Label> _titleLabel, _descriptionLabel, _restrictedLabel, _openButtonLabel;
    Ref<Image> _productImage, _craftProgress;
    std::vector<Ref<RecipeElement>> _recipeElements;
    Ref<Button> _craftButton, _openButton;
    SpritePtr _buttonEnabledSprite, _buttonDisabledSprite;
    Ref<Node> _restrictedByLevelPanel, _craftSlider;
    Ref<NotificationView> _notif;
    NotificationViewData _inventoryFullNotifData;

    const CraftRecipe* _model = nullptr;
    Ref<Task> _craftDelay;
    RedrawOnChange _redraw;
};

} // namespace mt
