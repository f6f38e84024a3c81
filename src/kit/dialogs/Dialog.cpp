/*
 * Shows one message at a time. Show destroys the current dialog, fills a new one and ties its
 * controls to AnswerWith, where the first tap hides the dialog, schedules its destruction and runs
 * the action. Enabling and disabling the dialog set and clear the movement lock.
 */
#include "kit/dialogs/Dialog.h"

#include "engine/ui/Ui.h"

namespace mt {

void Dialog::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_title));
    fields.Required(MT_FIELD(_text));
    fields.Required(MT_FIELD(_nextButton));
    fields.Required(MT_FIELD(_closeButton));
    fields.Required(MT_FIELD(_iconImage));
    fields.Required(MT_FIELD(_blockBackground));
    fields.Required(MT_FIELD(_textGroup));
    fields.Optional(MT_FIELD(_textSpeed));
}

Dialog& Dialog::Show(std::string_view titleKey, std::string_view textKey, SpritePtr iconImage, Actions actions) {
    // Goes before Instance(), so that the message starts on a new dialog, without the old one's
    // handlers or its answered flag.
    DestroyCurrent();
    const Ref<Dialog> made = Instance();
    if (!made) throw Error("no message can be shown while the game is being torn down");
    Dialog& dialog = *made;
    dialog._title->SetKey(titleKey);
    dialog._text->SetKey(textKey);
    // Tested before the next line moves the sprite out of iconImage.
    dialog._iconImage->color = iconImage ? Color::White : Color::Clear;
    dialog._iconImage->sprite = std::move(iconImage);
    if (actions.onShow) actions.onShow();

    dialog.AnswerWith(*dialog._nextButton, std::move(actions.onClick));
    dialog.AnswerWith(*dialog._closeButton, std::move(actions.onClose));
    if (actions.onClickBackground)
        dialog.AnswerWith(dialog._blockBackground->Add<Button>(), std::move(actions.onClickBackground));
    return dialog;
}

void Dialog::DestroyCurrent() {
    if (Current()) Current()->Owner().Destroy();
}

void Dialog::OnEnable() { *IsLockMove = true; }

void Dialog::OnDisable() { *IsLockMove = false; }

// A tween, so that the text also appears in full when the dialog was hidden meanwhile.
void Dialog::OnStart() {
    _textGroup->alpha = 0;
    Animate(0.0f, 1, _textSpeed, [this](float alpha) { _textGroup->alpha = alpha; });
}

void Dialog::AnswerWith(Button& button, Action action) {
    button.onClick.Add(this, [this, action = std::move(action)] {
        // The buttons share this flag, so a tap on a second one does nothing either.
        if (std::exchange(_answered, true)) return;
        // Hidden before the action runs, so that OnDisable does not clear a movement lock the
        // action sets.
        Owner().SetActive(false);
        Owner().DestroyAfter(0.01f);
        if (action) action();
    });
}

} // namespace mt
