#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/text/TextLayout.h"

namespace mt {

/// Text that wraps, and shrinks when it would not fit otherwise.
class Label : public Graphic {
public:
    /// Along which axis the rectangle takes the text's size, instead of the text fitting the rectangle.
    enum class Grow { None, Width, Height };

    float fontSize = 36;
    /// The least share of `fontSize` that it shrinks to.
    float shrinksTo = 0.6f;
    /// Where the text stands in the rectangle: named like an anchor.
    Anchor align = Anchor::At(Vec2(0.5f));
    bool wraps = true;
    Grow grows = Grow::None;
    float outline = 0;
    Color outlineColor = Color::Black.WithAlpha(0.75f);

    void Declare(Fields& fields) override;

    /// Shown as it is.
    void SetText(std::string_view text);
    /// Shown in the player's language, also after that changes. A template's "text" is a key.
    void SetKey(std::string_view key);
    const std::string& Text();
    /// What the whole text needs at the full font size, within the rectangle's width if it wraps.
    Vec2 PreferredSize();
    /// Whether it does not fit even when shrunk.
    bool IsClipped();
    /// Where the text, as it is fitted, lies on the screen.
    ScreenBox TextBox();
    /// Gives a growing label's rectangle its size, as every frame does.
    void FitRect();

    /// Until the game sets one, a key is its own text.
    static void SetTranslator(std::function<std::string(std::string_view key)> translator);
    static void OnLanguageChanged();

    void Draw(DrawList& list, const Painting& painting) override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Shape();
    /// Wraps the text for the rectangle, and gives the font size at which it fits.
    float Fit(Vec2 room);
    bool Fits(float size, Vec2 room);
    void DrawLetters(DrawList& list, const Painting& painting, float size, bool asOutline);

    std::string _key;
    std::string _text;
    FontWeight _weight = FontWeight::Semibold;
    bool _upperCase = false;
    bool _rich = true;

    TextLayout _layout;
    bool _shaped = false;
    int _language = -1;
    /// What `_layout` is wrapped for: the room and the full font size; and the size that came of it.
    Vec3 _fittedFor{-1};
    float _fittedSize = 0;
};

} // namespace mt
