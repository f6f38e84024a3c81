#pragma once

#include "engine/scene/Scene.h"
#include "engine/scene/Singleton.h"
#include "engine/ui/Forward.h"

namespace mt {

/// Says that an outside service cannot be reached, and offers to try again. A new one replaces the old.
class NoInternetDialog : public SingletonTrellact<NoInternetDialog> {
public:
    static constexpr bool MadeFromTemplate = true;

    static void Show(std::function<void()> onYesClick, std::function<void()> noButtonClick = {});
    static void DestroyCurrent();

    void Declare(Fields& fields) override;

private:
    void Answer(const std::function<void()>& action);

    Ref<Button> _yesButton;
    Ref<Button> _noButton;
    Ref<Button> _closeButton;
};

} // namespace mt
