/*
 * Keeps a list of subscriptions for each event type and calls the live ones on a push.
 * Unsubscribing only clears an entry's owner; `DropDead` erases such entries later, when no push
 * of that type is running. This lets a subscriber subscribe, unsubscribe or push again from inside
 * its own call.
 */
#include "core/logic/EventManager.h"

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/base/OrderedMap.h"

namespace mt {
namespace {

void RequireOwner(bool hasOwner) {
    if (hasOwner) return;
    throw Error(
        "Delegate does not contain a reference to the Target.Events for static delegates that does not contains links "
        "for non-static objects not implemented.");
}

// A count rather than a flag, because pushes of one type can nest. The destructor lowers it even
// when a subscriber throws; a count stuck above zero would keep dead entries in the list for good.
class CountedWhileInScope {
public:
    explicit CountedWhileInScope(int& count) : _count(++count) {}
    ~CountedWhileInScope() { --_count; }

private:
    int& _count;
};

} // namespace

bool EventManager::Subscription::Is(const Tracked* otherOwner, const MethodId& otherMethod) const {
    // A method's id is an array, never empty: this asks whether it is all zero.
    // NOLINTNEXTLINE(readability-container-size-empty)
    return owner && owner == otherOwner && method == otherMethod && method != MethodId();
}

void EventManager::Channel::DropDead() {
    // A push walks the list by index, so nothing may move under it.
    if (runningPushes == 0) std::erase_if(subscriptions, [](const auto& entry) { return !entry->owner; });
}

// The length is read once, before the first call, so a subscriber added meanwhile is not called by
// this push. One that is unsubscribed before its turn is skipped.
void EventManager::Push(std::type_index type, const void* event) {
    Channel* channel = Find(_cache, type);
    if (!channel) return;
    {
        // Its scope must close before `DropDead` runs, or the push would still count as running
        // and nothing would be erased.
        const CountedWhileInScope running(channel->runningPushes);
        // By index, since a subscriber may add to the list. NOLINTNEXTLINE(modernize-loop-convert)
        for (size_t i = 0, count = channel->subscriptions.size(); i < count; ++i)
            if (const Subscription& entry = *channel->subscriptions[i]; entry.owner) entry.call(event);
    }
    channel->DropDead();
}

void EventManager::Subscribe(std::type_index type, Subscription subscription) {
    RequireOwner(subscription.owner.Identity() != nullptr);
    if (Contains(type, subscription.owner.Get(), subscription.method)) throw Error("Already subscribed to this event");
    Channel& channel = _cache[type];
    channel.DropDead();
    // Each entry has its own allocation, so the reference that `Push` holds during a call stays
    // valid when the list grows.
    channel.subscriptions.push_back(std::make_unique<Subscription>(std::move(subscription)));
}

void EventManager::Unsubscribe(std::type_index type, const Tracked* owner, const MethodId& method) {
    RequireOwner(owner != nullptr);
    // Entries are marked, not erased, since a push may be walking this list. Unsubscribing
    // something that was never subscribed does nothing.
    if (Channel* channel = Find(_cache, type))
        for (const auto& entry : channel->subscriptions)
            if (entry->Is(owner, method)) entry->owner = nullptr;
}

bool EventManager::Contains(std::type_index type, const Tracked* owner, const MethodId& method) const {
    const Channel* channel = Find(_cache, type);
    return channel &&
           std::ranges::any_of(channel->subscriptions, [&](const auto& entry) { return entry->Is(owner, method); });
}

int EventManager::CountLive(std::type_index type) const {
    const Channel* channel = Find(_cache, type);
    if (!channel) return 0;
    // Counted one by one, because the list's size can include entries that are dead but not yet
    // erased.
    return static_cast<int>(
        std::ranges::count_if(channel->subscriptions, [](const auto& entry) { return !!entry->owner; }));
}

} // namespace mt
