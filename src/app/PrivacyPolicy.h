#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Forward.h"

namespace mt {

/// "Configs/PrivacyPolicy".
struct AgreementConfig {
    void Declare(Fields& fields);

    int Version = 0;
    /// The key of the agreement's text.
    std::string Agreement;
};

/// The agreement's panel. It can be accepted once its box is ticked.
class PrivacyPolicyView : public Component {
public:
    Signal<> OnAgree;

    void Declare(Fields& fields) override;
    void Show(const AgreementConfig& config);

private:
    void OnCreate() override;

    Ref<Label> _text;
    Ref<Toggle> _agreeToggle;
    Ref<Button> _acceptBtn;
    Ref<Node> _viewObj;
    Ref<Label> _agreeBtnText;
};

/// Runs the first scene of every start: shows the agreement unless this version of it has been accepted.
class PrivacyPolicyController : public Component {
public:
    /// Never raised with false.
    Signal<bool> OnAgreement;

    static bool IsAgreementConfirmed();
    /// Has the agreement shown again at the next start.
    static void CleanAgreenmentVersion();

private:
    void OnStart() override;
    void AgreementHandler(bool awaitsBanner);
    /// Shows the launch banner, once it has come when it is awaited, or only if it is there already; then goes on to
    /// the game when it is closed. A server that does not answer holds the start up no longer than its time-out.
    Routine Leave(bool awaitsBanner);
};

} // namespace mt
