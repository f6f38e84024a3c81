/*
 * Declares the calendar and its day tile. The view owns the selection and the details; a tile
 * knows its own day and reports clicks through the callback passed to Setup. Each has its own
 * RedrawOnChange, so a claim refreshes both without either calling the other.
 */
#pragma once

#include "engine/ui/RowList.h"
#include "kit/RedrawOnChange.h"
#include "screens/cells/RewardItemVsCount.h"

namespace mt {

/// A day of the calendar.
class SampleDailyRewardElement : public Component {
public:
    void Declare(Fields& fields) override;
    void Setup(int day, const GameItem& reward, int count, std::function<void()> onClick);
    // Touches only the selection mark, which Redraw leaves alone, so the periodic redraw can't
    // undo a selection.
    void SetSelected(bool selected) { _selectionMark->SetActive(selected); }

private:
    void OnCreate() override;
    void Redraw();

    Ref<Button> _getRewardButton;
    Ref<Image> _icon, _backGround;
    Ref<Label> _count, _dayText;
    SpritePtr _completedImage, _uncompletedImage;
    Ref<Node> _completeLayer, _selectionMark, _claimableMark;
    // Stays 0, which is no day of the calendar, until Setup assigns one.
    int _day = 0;
    RedrawOnChange _redraw;
};

/// This month's calendar of gifts: the quest window's second tab.
class DailyRewardsView : public Component {
public:
    void Declare(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    /// The claim, or the time until it.
    void Redraw();
    /// 0 for none.
    void Choose(int day);
    std::string Status() const;

    Ref<Node> _contentParent, _details, _noDay;
    TemplatePath _sampleElement;
    Ref<Label> _textOfMonth, _dayRewardDescription, _resultName, _resultDesc, _resultStatusText;
    Ref<RewardItemVsCount> _result;
    Ref<Button> _claimRewardButton;

    RowList<SampleDailyRewardElement> _days;
    // Day of the month counted from 1, or 0 for none. The claim click, Redraw and Status all read
    // it, so change it through Choose, which keeps the marks and details in step.
    int CurrentSelected = 0;
    RedrawOnChange _redraw;
};

} // namespace mt
