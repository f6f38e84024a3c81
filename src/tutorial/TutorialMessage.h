#pragma once

#include "engine/ui/Rect.h"

namespace mt {

class Label;

/// A few words in a bubble. It gives way to the settings window.
class TutorialMessage : public Widget {
public:
    void Declare(Fields& fields) override;

    /// `position` is its middle, in pixels.
    void Show(std::string_view text, Vec2 position);
    void Hide() { Owner().SetActive(false); }

private:
    void OnFrame() override;

    Ref<Label> _text;
    Ref<Rect> _background;
    float _addedWidth = 25;
    float _addedHeight = 25;
};

} // namespace mt
