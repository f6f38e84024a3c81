#pragma once

#include "kit/PopUp.h"
#include "kit/RedrawOnChange.h"

namespace mt {

/// The two ways back to life: empty-handed at home, or on the spot for a black mark.
class DeadPopUp : public PopUp {
public:
    static void Show();

    void Declare(Fields& fields) override;

private:
    static constexpr float LiftSeconds = 0.6f;

    void OnCreate() override;
    void OnEnable() override;
    void Draw();
    void RespawnForFree();
    void RespawnByBlackMark();
    void Leave(std::string_view scene);

    Ref<Label> _amountOfMarksText;
    Ref<Label> _timerText;
    Ref<Button> _freeButton;
    Ref<Button> _buyButton;
    RedrawOnChange _redraw;
};

} // namespace mt
