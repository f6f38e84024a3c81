#include "screens/craft/CraftElement.h"

#include "engine/ui/Ui.h"
#include "host/Game.h"
#include "rules/crafting/CraftModule.h"
#include "rules/design/CraftRecords.h"
#include "rules/design/Definitions.h"
#include "rules/player/ExperienceModule.h"
#include "rules/player/SkillpointsModule.h"
#include "ui/Icons.h"

namespace mt {

using enum CraftElementState;

void CraftElement::Declare(Fields& fields) {
    fields.Required("_background", _background);
    fields.Required("_itemImage", _itemImage);
    fields.Required("_toggle", _toggle);
    fields.Required("_infoMark", _infoMark);
    fields.Required("_lockMark", _lockMark);
    fields.Required("_activeBgSprite", _activeBgSprite);
    fields.Required("_inactiveBgSprite", _inactiveBgSprite);
}

void CraftElement::SetModel(const CraftRecipe* recipe) {
    _model = recipe;
    if (recipe) {
        Owner().SetName(recipe->ProductId);
        _itemImage->sprite = LoadIcon(Definitions::Item(recipe->ProductId));
    }
    Draw();
}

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
    _toggle->SetInteractable(state != Empty);
}

} // namespace mt
