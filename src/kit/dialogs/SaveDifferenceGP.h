#pragma once

#include "core/logic/SharedLogicCore.h"
#include "kit/PopUp.h"

namespace mt {

/// Asks which of two games to go on with, when a sign-in or sign-out finds one on the other side.
class SaveDifferenceGP : public PopUp {
public:
    static void ShowInformation(SharedLogicCore& device, SharedLogicCore& other, bool connectionToGP,
                                std::function<void()> keep, std::function<void()> take);

    void Declare(Fields& fields) override;

private:
    static std::string GetSaveInfoText(SharedLogicCore& core, std::string_view headingKey);
    void Choose(const std::function<void()>& action);

    Ref<Label> _onPhoneSaveInfo;
    Ref<Label> _onServerSaveInfo;
    Ref<Button> _setPhoneSave;
    Ref<Button> _setServerSave;
    Ref<Label> _setPhoneSaveBtnTextMesh;
    Ref<Label> _setServerSaveBtnTextMesh;
    Ref<Label> _chooseSaveInfoTitle;
};

} // namespace mt
