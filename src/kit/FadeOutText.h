#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Forward.h"

namespace mt {

/// A floating number, which fades and then switches itself off.
class FadeOutText : public Component {
public:
    /// Shows a number so far along a bar. The bar's children are the pool: a copy is made only while all are in use.
    static void ShowOnBar(const Image& bar, const TemplatePath& number, float share, std::string_view text);

    void Declare(Fields& fields) override;
    void ShowAndFadeText(std::string_view text);

private:
    void OnFrame() override;

    Ref<Label> _text;
    /// Alpha lost in a second.
    float _speed = 1;
};

} // namespace mt
