#pragma once

#include "kit/PopUp.h"

namespace mt {

class StartTripButtonUI;

/// The energy that is left, and the time until the next point.
class EnergyUI : public Component {
public:
    void Declare(Fields& fields) override;

private:
    void OnStart() override;
    void Redraw();

    Ref<Label> _counter;
    Ref<Label> _timeLeft;
    Ref<Image> _fillImage;
};

/// The window that sells a full refill.
class EnergyRecovery : public PopUp {
public:
    static constexpr int Price = 25;

    void Declare(Fields& fields) override;
    static void Show();

private:
    void OnCreate() override;
    void Buy();
    void Watch();

    Ref<Button> _buyButton;
    Ref<Button> _watchAdButton;
    /// Dimmed once today's videos are used up.
    Ref<StartTripButtonUI> _watchAdButtonActiveIndicator;
    Ref<Label> _priceText;
    Ref<Button> _modalBlockerButton;
    Ref<Button> _closeButton;
};

} // namespace mt
