#pragma once

#include "engine/scene/Scene.h"
#include "engine/scene/Singleton.h"
#include "engine/ui/Forward.h"

namespace mt {

/// A message with a picture: how the mentor speaks. A new one replaces the old, and it goes with the scene. Texts are
/// given localized.
class Dialog : public SceneSingleton<Dialog> {
public:
    static constexpr bool MadeFromTemplate = true;

    using Action = std::function<void()>;

    /// While it is set the player's body neither walks nor falls, though it can still look round. An open dialog sets
    /// it, and so does the tutorial where it holds the player still.
    static inline Global<bool> IsLockMove;

    struct Actions {
        /// Runs inside `Show`.
        Action onShow;
        Action onClick;
        Action onClose;
        /// Without it, the background cannot be tapped.
        Action onClickBackground;
    };

    /// Of texts by their keys, so that they follow a change of language while the dialog is open.
    static Dialog& Show(std::string_view titleKey, std::string_view textKey, SpritePtr iconImage, Actions actions = {});
    /// `Current` is the open dialog, also while it is hidden.
    static void DestroyCurrent();

    void Declare(Fields& fields) override;

    Label& GetTitle() const { return *_title; }
    Label& GetText() const { return *_text; }
    Image& GetImage() const { return *_iconImage; }
    Button& GetNextButton() const { return *_nextButton; }
    Button& GetCloseButton() const { return *_closeButton; }
    Node& GetBlockBackground() const { return *_blockBackground; }
    /// It has been tapped away, and is about to go.
    bool IsAnswered() const { return _answered; }

private:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void AnswerWith(Button& button, Action action);

    Ref<Label> _title;
    Ref<Label> _text;
    Ref<Button> _nextButton;
    Ref<Button> _closeButton;
    Ref<Image> _iconImage;
    Ref<Node> _blockBackground;
    Ref<Rect> _textGroup;
    /// The seconds that the text takes to appear.
    float _textSpeed = 5;
    bool _answered = false;
};

} // namespace mt
