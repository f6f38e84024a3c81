/*
 * Floats fading numbers over a bar and reuses them. `ShowOnBar` takes an inactive copy or makes
 * one, and `OnFrame` fades it and deactivates it, which is what marks it as free again.
 */
#include "kit/FadeOutText.h"

#include "engine/ui/Ui.h"

namespace mt {

void FadeOutText::ShowOnBar(const Image& bar, const TemplatePath& number, float share, std::string_view text) {
    const auto pool = bar.Owner().GetAllInChildren<FadeOutText>(Inactive::Include);
    const auto idle = std::ranges::find_if(pool, [](const auto& copy) { return !copy->Owner().IsActiveSelf(); });
    FadeOutText& copy = idle != pool.end() ? **idle : Instantiate<FadeOutText>(number, Ref(bar.Owner()));
    copy.Owner().Require<Rect>().position.x = bar.GetRect().Size().x * Clamp01(share);
    copy.ShowAndFadeText(text);
}

void FadeOutText::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_text));
    fields.Optional(MT_FIELD(_speed));
    // At zero or less the alpha would never reach 0, and the copy would never return to the pool.
    fields.Check(_speed > 0, "_speed", "must be positive");
}

void FadeOutText::ShowAndFadeText(std::string_view text) {
    _text->SetText(text);
    Owner().Require<Rect>().alpha = 1;
    Owner().SetActive(true);
}

void FadeOutText::OnFrame() {
    float& alpha = Owner().Require<Rect>().alpha;
    // The clamp lands on exactly 0, which the equality test below relies on.
    alpha = std::max(0.0f, alpha - Time::Delta() * _speed);
    if (alpha == 0) Owner().SetActive(false);
}

} // namespace mt
