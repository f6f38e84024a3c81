/*
 * Shows a panel with an item's name, description and stats near a point on the screen. ShowFor
 * brings up the shared view, fills it and then places it, in that order, because PlaceNear works
 * from the size that Fill has measured.
 */
#include "kit/hints/HintView.h"

#include "engine/platform/Screen.h"
#include "engine/ui/Ui.h"
#include "kit/SimpleUI.h"
#include "rules/design/GameItem.h"
#include "services/localization/GameLocalization.h"

namespace mt {
namespace {

std::string Describe(const GameItem& item) {
    std::string stats;
    const auto add = [&](std::string_view key, auto value, std::string_view format = "\n{0} : {1}") {
        // A stat of zero gets no line, while a negative one does.
        if (value != 0) stats += Format(format, Localize(key), value);
    };
    // The first kind that matches decides the stats; an item of no listed kind has its description
    // alone.
    if (const auto* food = item.As<Consumables>()) {
        add("thirst_key", food->Thirst);
        add("hunger_key", food->Hunger);
        add("health_key", food->Health);
    } else if (const auto* armor = item.As<ArmorDef>()) {
        add("move_speed_key", armor->MoveSpeed);
        add("armor_key", armor->Armor);
    } else if (const auto* tool = item.As<ToolsGameItem>()) {
        add("damage_key", tool->Damage);
        // Shown as the inverse, so 0.5 reads as 2.0; the test keeps zero out of the division.
        if (tool->Ats != 0) add("ats_key", 1 / tool->Ats, "\n{0} : {1:0.0}");
    }
    // The stats begin with a line break of their own, so the one added here leaves a blank line
    // before them.
    return Localize(item.GetDescriptionKey()) + (stats.empty() ? "" : "\n") + stats;
}

} // namespace

void HintView::ShowFor(const GameItem& item, Vec2 position, float backgroundAlpha) {
    HintView& view = SimpleUI::Show<HintView>();
    view._backgroundImage->color.a = backgroundAlpha;
    view.Fill(item);
    view.PlaceNear(position);
}

void HintView::Hide() { SimpleUI::Hide<HintView>(); }

void HintView::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_titleText));
    fields.Required(MT_FIELD(_descriptionText));
    fields.Required(MT_FIELD(_backgroundImage));
    fields.Optional(MT_FIELD(_minSizeX));
}

void HintView::Fill(const GameItem& item) {
    _titleText->SetText(ToUpper(Localize(item.GetNameKey())));
    _descriptionText->SetText(Describe(item));
    // The width comes first: the description wraps to it.
    Vec2& size = Owner().Require<Rect>().size;
    // A long title widens the panel beyond the minimum.
    size.x = std::max(_minSizeX, _titleText->PreferredSize().x + _titleText->GetRect().margin.Total().x);
    size.y = _descriptionText->PreferredSize().y + _descriptionText->GetRect().margin.Total().y;
}

void HintView::PlaceNear(Vec2 finger) {
    Rect& panel = Owner().Require<Rect>();
    const Vec2 screen(Screen::Size());
    const Vec2 half = panel.size * Canvas::ScaleFactor() / 2.0f;
    // Puts the panel's near edge a tenth of the screen's height from the finger.
    const Vec2 reach = half + screen.y / 10;
    // On a 1920 by 1080 screen, a 400 by 200 panel has half (200, 100) and reach (308, 208). With
    // the finger at y 700, 1008 fits and the panel goes past it in y, its x kept within the
    // screen. At y 800, 1108 does not fit, so the panel goes beside the finger, towards the wider
    // side.
    if (finger.y + reach.y + half.y > screen.y)
        panel.SetScreenPosition({finger.x + (finger.x > screen.x / 2 ? -reach.x : reach.x), screen.y - half.y});
    else
        panel.SetScreenPosition({std::min(std::max(finger.x, half.x), screen.x - half.x), finger.y + reach.y});
}

} // namespace mt
