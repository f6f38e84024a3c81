#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Global.h"
#include "engine/base/OrderedMap.h"

// All that the rules tell or ask the game around them, events aside. Each port does nothing until it is connected.

namespace mt {

class AnalyticsPort {
public:
    using Counts = OrderedMap<std::string, int>;

    virtual ~AnalyticsPort() = default;

    virtual void DayilyRewardGet(int /*day*/, const Counts& /*rewards*/, int /*level*/) {}
    virtual void TradeStarted(std::string_view /*tradeId*/, int /*level*/, const Counts& /*needed*/) {}
    virtual void TradeEnded(std::string_view /*tradeId*/, int /*level*/, const Counts& /*reward*/) {}
    virtual void MailObjectAdded(std::string_view /*itemId*/, int /*count*/, std::string_view /*source*/,
                                 int /*level*/) {}
    virtual void OnQuestTaken(std::string_view /*questId*/, int /*level*/, std::string_view /*scene*/) {}
    virtual void OnQuestDone(std::string_view /*questId*/, int /*level*/, std::string_view /*scene*/) {}
    virtual void OnInteracted(std::string_view /*objectId*/, std::string_view /*itemId*/, int /*count*/, int /*level*/,
                              std::string_view /*scene*/) {}
};

/// A small message beside an item's icon.
struct ItemNotice {
    /// Localization key of a format: {0} is the count, {1} the item's name.
    std::string_view formatKey;
    std::string_view itemId;
    int count = 0;
    /// When false, {1} is empty.
    bool showsName = true;
    /// Of what the player has just picked up: the inventory, when it is on top, shows that itself.
    bool pickedUp = false;
};

class ScreenPort {
public:
    virtual ~ScreenPort() = default;

    virtual std::string CurrentScene() const { return {}; }
    virtual void Notify(const ItemNotice& /*notice*/) {}
};

template <class Interface>
class Port {
public:
    void Connect(std::shared_ptr<Interface> implementation) { *_implementation = std::move(implementation); }
    Interface* operator->() { return _implementation->get(); }

private:
    Global<std::shared_ptr<Interface>> _implementation{[] { return std::make_shared<Interface>(); }};
};

namespace Ports {
inline Port<AnalyticsPort> Analytics;
inline Port<ScreenPort> Screen;
} // namespace Ports

} // namespace mt
