/*
 * Pins down how the event manager delivers events: what makes two handlers the same, in which
 * order they run, and what happens when a handler subscribes, unsubscribes, pushes or throws
 * during a push. The listeners write to one shared text, and Push returns and empties it, so a
 * test reads the calls as a string such as "a1 b1 a! ".
 */
#include "core/logic/EventManager.h"
#include "engine/base/Error.h"
#include "support/Test.h"

namespace mt::test {
namespace {

struct Found {
    std::string ID;
};
struct Rested {};

class Events : public testing::Test {
protected:
    struct Listener : Tracked {
        Listener(std::string& journal, char name) : heard(journal), name(name) {}

        void OnFound(Found event) {
            heard += name + event.ID + " ";
            // Spoils the handler's own copy; the handlers after it must still see the pushed id.
            event.ID = "spoiled";
        }
        void Note() const { heard += name + std::string("! "); }

        std::string& heard;
        char name;
    };

    std::string Push(std::string id) {
        events.PushEvent(Found{std::move(id)});
        return std::exchange(heard, {});
    }

    EventManager events;
    std::string heard;
    // Both listeners keep a reference to heard, so it is declared before them and outlives them.
    Listener a{heard, 'a'};
    Listener b{heard, 'b'};
};

TEST_F(Events, AHandlerIsAnOwnerAndAMethodForOneEvent) {
    events.SubscribeTo(&a, &Listener::OnFound);
    events.SubscribeTo(&b, &Listener::OnFound);
    // Note takes no event, so the event type has to be named. The same owner with another method
    // or another event is a separate handler.
    events.SubscribeTo<Found>(&a, &Listener::Note);
    events.SubscribeTo<Rested>(&a, &Listener::Note);
    EXPECT_EQ(ErrorOf([&] { events.SubscribeTo(&a, &Listener::OnFound); }), "Already subscribed to this event");
    EXPECT_EQ(Push("1"), "a1 b1 a! ");

    events.UnSubscribeTo(&a, &Listener::OnFound);
    // Nobody subscribed this one, so removing it must change nothing. The next line drops Note for
    // Rested and must leave it in place for Found.
    events.UnSubscribeTo<Found>(&b, &Listener::Note);
    events.UnSubscribeTo<Rested>(&a, &Listener::Note);
    EXPECT_FALSE(events.IsSubscribed(&a, &Listener::OnFound));
    EXPECT_TRUE(events.IsSubscribed<Found>(&a, &Listener::Note));
    // Subscribing again puts the handler at the end, so a2 comes last.
    events.SubscribeTo(&a, &Listener::OnFound);
    EXPECT_EQ(Push("2"), "b2 a! a2 ");

    Listener* nobody = nullptr;
    EXPECT_THAT(ErrorOf([&] { events.SubscribeTo(nobody, &Listener::OnFound); }), testing::StartsWith("Delegate"));
}

TEST_F(Events, ChangesDuringAPush) {
    auto doomed = std::make_unique<Listener>(heard, 'd');
    events.SubscribeTo<Found>(&a, [&] {
        // Limits the changes to the first push; in the second, subscribing Note again would be
        // refused as a duplicate.
        if (!doomed) return;
        doomed.reset();
        events.UnSubscribeTo(&a, &Listener::OnFound);
        events.SubscribeTo<Found>(&b, &Listener::Note);
    });
    events.SubscribeTo(&a, &Listener::OnFound);
    events.SubscribeTo(doomed.get(), &Listener::OnFound);
    events.SubscribeTo(&b, &Listener::OnFound);

    // The handlers for a and d were removed before their turn and stay silent, while b's new Note
    // waits for the next push.
    EXPECT_EQ(Push("1"), "b1 ");
    EXPECT_EQ(Push("2"), "b2 b! ");
    // The lambda and b's two methods remain; d's subscription went with d.
    EXPECT_EQ(events.SubscribedCount<Found>(), 3);
    EXPECT_EQ(events.SubscribedCount<Rested>(), 0);
}

TEST_F(Events, ANestedPushMakesNobodyMissTheOuterOne) {
    events.SubscribeTo(&a, &Listener::OnFound);
    events.SubscribeTo<Found>(&a, [&](const Found& event) {
        events.UnSubscribeTo(&a, &Listener::OnFound);
        if (event.ID == "1") events.PushEvent(Found{"2"});
    });
    events.SubscribeTo(&b, &Listener::OnFound);
    // The inner push reaches b while the outer one is still at the lambda. Removing a's entry,
    // which lies before the lambda, must not make the outer push skip b.
    EXPECT_EQ(Push("1"), "a1 b2 b1 ");
}

TEST_F(Events, AnExceptionEndsOnlyThatPush) {
    events.SubscribeTo<Found>(&a, [](const Found& event) {
        if (event.ID == "bad") throw Error("refused");
    });
    events.SubscribeTo(&b, &Listener::OnFound);
    EXPECT_THROW(Push("bad"), Error);
    EXPECT_EQ(Push("1"), "b1 ");
}

} // namespace
} // namespace mt::test
