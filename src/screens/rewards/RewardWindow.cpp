/*
 * Fills the window with a title, a description, a picture and a row of reward cells, then shows it
 * and scrolls the row to its start. OK runs the caller's callback, if there is one, and hides the
 * window.
 */
#include "screens/rewards/RewardWindow.h"

#include "engine/ui/Ui.h"
#include "kit/SimpleUI.h"
#include "rules/design/Definitions.h"
#include "screens/cells/RewardItemVsCount.h"

namespace mt {

void RewardWindow::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_headImage));
    fields.Required(MT_FIELD(_titleText));
    fields.Required(MT_FIELD(_descriptionText));
    fields.Required(MT_FIELD(_itemsParent));
    fields.Required(MT_FIELD(_sampleElement));
    fields.Required(MT_FIELD(_okButton));
}

void RewardWindow::ShowReward(std::string_view title, std::string_view rewardDescription, SpritePtr headImage,
                              const ItemCounts& rewardItems, std::function<void()> okCallback) {
    _headImage->sprite = std::move(headImage);
    _titleText->SetText(title);
    _descriptionText->SetText(rewardDescription);

    _items.Show(_itemsParent, _sampleElement, rewardItems, [](RewardItemVsCount& cell, const auto& reward) {
        cell.Setup(Definitions::Item(reward.first), reward.second);
    });
    // Up to five stand in the middle; more scroll.
    _itemsParent->Require<Layout>().fits = rewardItems.size() > 5;
    Rect& row = _itemsParent->Require<Rect>();
    // Set on each showing, so the row starts from its parent's width whatever width the previous
    // list of rewards left it with.
    row.size.x = row.Parent()->Size().x;

    // The callback is moved into the handler because the click comes long after ShowReward has
    // returned. An empty one, the default, is skipped.
    _okButton->onClick.Set(this, [okCallback = std::move(okCallback)] {
        if (okCallback) okCallback();
        SimpleUI::Hide<RewardWindow>();
    });
    SimpleUI::Show<RewardWindow>();
    _itemsParent->GetInParents<ScrollView>()->ScrollTo(0);
}

} // namespace mt
