#pragma once

#include "kit/PopUp.h"

namespace mt {

/// Asks the player to wait for an outside service, and then tells how it went.
class WaitingPopUp : public PopUp {
public:
    void Declare(Fields& fields) override;
    void ShowAndWait();
    void PositiveReslut(std::string_view resultKey) { Present("green-ok-icon", resultKey, "success_key", false); }
    void NegativeResult(std::string_view resultKey) { Present("red-cross-icon", resultKey, "error_key", false); }

private:
    void OnFrame() override;
    void Present(std::string_view icon, std::string_view titleKey, std::string_view textKey, bool waiting);

    Ref<Label> _resultTitle, _resultDescription;
    Ref<Image> _resultImage;
    Ref<Button> _okButton;
    bool _waiting = false;
};

} // namespace mt
