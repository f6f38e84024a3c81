/*
 * Shows one tile per day of the current month and, for the chosen day, its reward together with
 * the claim button or the reason it can't be claimed yet. OnEnable builds the tiles and gives each
 * a callback into Choose, which records the day in CurrentSelected and fills the details. Redraw
 * then refreshes only what depends on claims and the clock. The claim click just calls the rules
 * module; tiles and view catch up through DailyRewardTakenEvent and a redraw every second.
 */
#include "screens/rewards/DailyRewardsView.h"

#include "core/SharedTime.h"
#include "engine/ui/Ui.h"
#include "host/Game.h"
#include "kit/Icons.h"
#include "rules/design/Definitions.h"
#include "rules/design/ShopRecords.h"
#include "rules/economy/DailyRewardsModule.h"
#include "services/localization/GameLocalization.h"

namespace mt {
namespace {

// Uses only the first entry of the day's Reward list, which must therefore not be empty. The item
// is returned by reference into the definitions, not as a copy. OnEnable asks for every day of the
// month, so a day missing from the configuration throws while the calendar is being built.
std::pair<const GameItem&, int> RewardOf(int day) {
    const auto* config =
        Definitions::Get<DailyRewardConfig>([day](const DailyRewardConfig& each) { return each.Day == day; });
    if (!config) throw Error("there is no daily reward for day {}", day);
    const auto& [id, count] = config->Reward.front();
    return {Definitions::Item(id), count};
}

} // namespace

void SampleDailyRewardElement::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_getRewardButton));
    fields.Required(MT_FIELD(_icon));
    fields.Required(MT_FIELD(_count));
    fields.Required(MT_FIELD(_dayText));
    fields.Required(MT_FIELD(_backGround));
    fields.Required(MT_FIELD(_completedImage));
    fields.Required(MT_FIELD(_uncompletedImage));
    fields.Required(MT_FIELD(_completeLayer));
    fields.Required(MT_FIELD(_selectionMark));
    fields.Required(MT_FIELD(_claimableMark));
}

// A day becomes due with the date, and a claimed one is due again a second after midnight.
void SampleDailyRewardElement::OnCreate() {
    _redraw.Watch(this, &SampleDailyRewardElement::Redraw).On<DailyRewardTakenEvent>().EverySecond();
}

void SampleDailyRewardElement::Setup(int day, const GameItem& reward, int count, std::function<void()> onClick) {
    _day = day;
    Owner().SetName(fmt::format("Day{}", day));
    _dayText->SetText(std::to_string(day));
    _icon->sprite = LoadIcon(reward);
    _count->SetText(std::to_string(count));
    _getRewardButton->onClick.Set(this, std::move(onClick));
    Redraw();
}

void SampleDailyRewardElement::Redraw() {
    const bool claimed = Rules<DailyRewardsModule>().IsRewardGetted(_day);
    _completeLayer->SetActive(claimed);
    _count->drawn = !claimed;
    // The count is hidden on a claimed tile and the background swapped with it, so both follow the
    // same flag and flip back when the day stops being claimed.
    _backGround->sprite = claimed ? _completedImage : _uncompletedImage;
    _claimableMark->SetActive(Rules<DailyRewardsModule>().CanGetReward(_day));
}

void DailyRewardsView::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_contentParent));
    fields.Required(MT_FIELD(_sampleElement));
    fields.Required(MT_FIELD(_textOfMonth));
    fields.Required(MT_FIELD(_details));
    fields.Required(MT_FIELD(_noDay));
    fields.Required(MT_FIELD(_dayRewardDescription));
    fields.Required(MT_FIELD(_result));
    fields.Required(MT_FIELD(_resultName));
    fields.Required(MT_FIELD(_resultDesc));
    fields.Required(MT_FIELD(_resultStatusText));
    fields.Required(MT_FIELD(_claimRewardButton));
}

void DailyRewardsView::OnCreate() {
    // Reads CurrentSelected at the moment of the click, so this one handler, added once, serves
    // whichever day is chosen.
    _claimRewardButton->onClick.Add(this, [this] { Rules<DailyRewardsModule>().GetReward(CurrentSelected); });
    _redraw.Watch(this, &DailyRewardsView::Redraw).On<DailyRewardTakenEvent>().EverySecond();
}

void DailyRewardsView::OnEnable() {
    const DateTime now = SharedTime::GetDateTime();
    _textOfMonth->SetText(Localize("daily_month_reward", Localize(fmt::format("daily_month_{}", now.month))));
    _days.ShowCount(_contentParent, _sampleElement, now.DaysInMonth(),
                    [this](SampleDailyRewardElement& tile, int index) {
                        // Rows count from 0 and days from 1: in a month of 31 days, index 0 is day
                        // 1 and index 30 is day 31.
                        const int day = index + 1;
                        const auto [item, count] = RewardOf(day);
                        tile.Setup(day, item, count, [this, day] { Choose(day); });
                    });
    // Drops the selection of the last visit. It comes after the tiles are shown because Choose
    // walks them to clear their marks.
    Choose(0);
}

void DailyRewardsView::Choose(int day) {
    CurrentSelected = day;
    // Numbers the tiles from 1 as it goes, so it relies on Shown() keeping the order of the days.
    // Day 0 matches no tile and clears every mark.
    for (int each = 1; const Ref<SampleDailyRewardElement>& tile : _days.Shown()) tile->SetSelected(each++ == day);
    _details->SetActive(day != 0);
    _noDay->SetActive(day == 0);
    if (day == 0) return;

    const auto [item, count] = RewardOf(day);
    _dayRewardDescription->SetText(Localize("daily_day_reward", day));
    _result->Setup(item, count);
    _resultName->SetKey(item.GetNameKey());
    _resultDesc->SetKey(item.GetDescriptionKey());
    // The button and status still describe the previously chosen day; without this request they
    // would wait for the next tick or claim.
    _redraw.Request();
}

void DailyRewardsView::Redraw() {
    if (CurrentSelected == 0) return;
    const auto& rewards = Rules<DailyRewardsModule>();
    const bool due = rewards.CanGetReward(CurrentSelected) && rewards.TimeToGetReward(CurrentSelected) == 0;
    _claimRewardButton->Owner().SetActive(due);
    _resultStatusText->SetText(due ? "" : Status());
}

// Meant for a chosen day that isn't due. The claimed test comes first, so a claimed day never
// shows a countdown. Divisions round down: a wait of 90,000,000 ms (25 hours) reads as 1 day,
// while 7,509,000 ms is 7509 seconds and gives 2 hours, minutes "05" and 9 seconds.
std::string DailyRewardsView::Status() const {
    const auto& rewards = Rules<DailyRewardsModule>();
    if (rewards.IsRewardGetted(CurrentSelected)) return Localize("daily_reward_claimed");
    const int64_t wait = rewards.TimeToGetReward(CurrentSelected);
    if (wait >= DateTime::MillisecondsPerDay)
        return Localize("daily_reward_nextday", wait / DateTime::MillisecondsPerDay);
    const int64_t seconds = wait / 1000;
    return Localize("daily_reward_time", seconds / 3600, Format("{0:00}", seconds / 60 % 60), seconds % 60);
}

} // namespace mt
