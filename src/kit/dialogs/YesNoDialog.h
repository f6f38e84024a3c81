#pragma once

#include "engine/scene/Singleton.h"
#include "host/HostPorts.h"
#include "kit/PopUp.h"

namespace mt {

class FadeView;

/// The confirmation dialog. There is one at most, and a request is dropped while it exists, which is until half a
/// second after its answer. It outlasts scenes, until a full reload. Texts are given localized; an empty name hides the
/// "no" button.
class YesNoDialog : public SingletonTrellact<YesNoDialog, PopUp> {
public:
    static constexpr bool MadeFromTemplate = true;

    using Action = std::function<void()>;
    using WayOut = DialogPort::WayOut;

    /// With `modalBlocker`, a tap beside the dialog closes it too. Esc gives the `wayOut` answer; with one button, that
    /// one.
    static void Show(std::string_view title, std::string_view description, std::string_view yesButtonName,
                     Action yesAction = {}, std::string_view noButton = {}, Action noAction = {},
                     Action modalBlocker = {}, WayOut wayOut = WayOut::No);
    /// "Yes" fades the screen to black before its action runs.
    static void ShowWithFade(std::string_view title, std::string_view description, std::string_view yesButtonName,
                             Action yesAction, std::string_view noButton, Action noAction = {});
    static void DestroyCurrent();

    void Declare(Fields& fields) override;

private:
    void Answer(const Action& action, bool fades);

    Ref<Button> _yesButton;
    Ref<Button> _noButton;
    Ref<Button> _modalBlockerButton;
    Ref<Label> _titleText;
    Ref<Label> _descriptionText;
    Ref<Label> _yesText;
    Ref<Label> _noText;
    Ref<FadeView> _fadeView;
    bool _isFade = false;
};

} // namespace mt
