#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/SharedTime.h"
#include "core/logic/SharedLogicCore.h"
#include "engine/base/Names.h"
#include "engine/platform/Clock.h"
#include "rules/TestDesign.h"
#include "rules/save/ConcreteSLCreater.h"
#include "support/Test.h"

namespace mt::test {

/// A new game on the small design data, with a clock that stands still until it is moved. The fixture can own
/// listeners.
class RulesTest : public testing::Test, public Tracked {
protected:
    static constexpr int64_t Second = 1000;
    static constexpr int64_t Minute = 60 * Second;
    static constexpr int64_t Hour = 60 * Minute;
    static constexpr int64_t Day = 24 * Hour;
    /// 5 March 2021, noon.
    static constexpr int64_t StartTime = DateTime::UnixEpoch + 1'614'945'600'000;

    RulesTest() {
        Clock::Freeze(StartTime - DateTime::UnixEpoch);
        SharedTime::SyncTime(SharedTime::MakeSyncData(StartTime), SharedTime::GetTicks());
        core = ConcreteSLCreater::CreateNewSharedLogic();
    }

    template <class Module>
    Module& Get() const {
        return core->Get<Module>();
    }

    static int64_t Now() { return SharedTime::GetTimestamp(); }
    static void Wait(int64_t milliseconds) { Clock::Advance(milliseconds); }

    Bytes Save() const {
        core->UpdateSerializedState();
        return core->SerializedState();
    }
    /// These two replace the core: references to its modules, and subscriptions, are gone.
    void Load(const Bytes& save) { core = ConcreteSLCreater::CreateNewSharedLogic(save); }
    void Reload() { Load(Save()); }

    /// From now on the names of these events are added to `heard`.
    template <class... Events>
    void Listen() {
        (core->EventManager.SubscribeTo<Events>(this, [this] { heard.push_back(TypeName<Events>()); }), ...);
    }
    /// What was heard since the last call.
    std::vector<std::string> Heard() { return std::exchange(heard, {}); }

    /// A list that collects the events of one type from now on.
    template <class Event>
    std::vector<Event>& Collect() {
        const auto events = std::make_shared<std::vector<Event>>();
        core->EventManager.SubscribeTo<Event>(this, [events](const Event& event) { events->push_back(event); });
        return *events;
    }

    TestDesign design;
    std::shared_ptr<SharedLogicCore> core;
    std::vector<std::string> heard;
};

} // namespace mt::test
