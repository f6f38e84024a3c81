/*
 * Draws one cell of the recipe grid from its recipe and from the player's level, skill points and
 * opened recipes. SetModel stores the recipe and draws at once. Draw works the state out afresh
 * through GetElementState and caches nothing, so it has to be called again whenever those rules
 * change.
 */
#include "screens/craft/CraftElement.h"

#include "engine/ui/Ui.h"
#include "host/Game.h"
#include "kit/Icons.h"
#include "rules/crafting/CraftModule.h"
#include "rules/design/CraftRecords.h"
#include "rules/design/Definitions.h"
#include "rules/player/ExperienceModule.h"
#include "rules/player/SkillpointsModule.h"

namespace mt {

using enum CraftElementState;

void CraftElement::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_background));
    fields.Required(MT_FIELD(_itemImage));
    fields.Required(MT_FIELD(_toggle));
    fields.Required(MT_FIELD(_infoMark));
    fields.Required(MT_FIELD(_lockMark));
    fields.Required(MT_FIELD(_activeBgSprite));
    fields.Required(MT_FIELD(_inactiveBgSprite));
}

void CraftElement::SetModel(const CraftRecipe* recipe) {
    _model = recipe;
    if (recipe) {
        Owner().SetName(recipe->ProductId);
        _itemImage->sprite = LoadIcon(Definitions::Item(recipe->ProductId));
    }
    Draw();
}

// The order of the tests decides: below RequiredLevel a recipe is Unavailable, even if it is
// opened or affordable. With the level reached and an OpenCost of 3, 3 points give CanOpen and 2
// give CantOpen.
CraftElementState CraftElement::GetElementState() const {
    if (!_model) return Empty;
    if (Rules<ExperienceModule>().GetLvl() < _model->RequiredLevel) return Unavailable;
    if (Rules<CraftModule>().IsRecipeOpened(_model->ProductId)) return Opened;
    return Rules<SkillpointsModule>().GetPoints() >= _model->OpenCost ? CanOpen : CantOpen;
}

void CraftElement::Draw() {
    const CraftElementState state = GetElementState();
    _background->sprite = state == Unavailable || state == Empty ? _inactiveBgSprite : _activeBgSprite;
    _infoMark->SetActive(state == CanOpen);
    _lockMark->SetActive(state == Unavailable);
    _itemImage->color = _itemImage->color.WithAlpha(state == Opened ? 1 : state == Empty ? 0 : 0.5f);
    // A locked recipe can still be chosen, so that its details can be read.
    _toggle->SetInteractable(state != Empty);
}

} // namespace mt
