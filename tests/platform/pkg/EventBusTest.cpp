/*
 * Checks how the event bus delivers messages and how listeners come and go, including during a
 * send. Listeners append to a shared trace, and comparing the whole trace proves both who was
 * called and in what order. The bus is static and outlives each test, so the fixture clears it at
 * the end. EventGroup registers on the same bus and is tested for removing its own listeners
 * without touching others.
 */
#include "platform/pkg/events/EventBus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pkg/events/EventGroup.h"

namespace stalwyn::pkg {
namespace {

struct Ping : IEventMessage {
    int value = 0;
};
struct Pong : IEventMessage {};
struct LoudPing : Ping {};

class EventBusTest : public ::testing::Test {
protected:
    // The listeners capture the fixture and test locals by reference; left registered, they would
    // be called in a later test with those objects gone.
    void TearDown() override { EventBus::Clear(); }
    std::vector<std::string> trace_;
};

TEST_F(EventBusTest, SendCallsEveryListenerOfTheClassBeforeReturning) {
    EventBus::AddListener<Ping>([&](const IEventMessage& m) {
        trace_.push_back("a" + std::to_string(static_cast<const Ping&>(m).value));
    });
    EventBus::AddListener<Ping>([&](const IEventMessage&) { trace_.push_back("b"); });
    EventBus::AddListener<Pong>([&](const IEventMessage&) { trace_.push_back("pong"); });
    Ping ping;
    ping.value = 7;
    EventBus::SendMessage(ping);
    EXPECT_EQ(trace_, (std::vector<std::string>{"a7", "b"}));
    // Delivery goes by the message's own class: a subclass is another message.
    trace_.clear();
    EventBus::SendMessage(LoudPing{});
    EXPECT_TRUE(trace_.empty());
}

TEST_F(EventBusTest, ListenersMayAnswerAndUnsubscribeWhileASendRuns) {
    EventBus::ListenerId second = 0;
    // The listener reads both ids by reference when the send runs, by which time they have been
    // assigned. Capturing by value would copy them too early.
    EventBus::ListenerId first = EventBus::AddListener<Ping>([&](const IEventMessage&) {
        trace_.push_back("first");
        EventBus::RemoveListener(first);   // itself
        EventBus::RemoveListener(second);  // a later one: skipped in this very send
        EventBus::SendMessage(Pong{});     // answered before this listener goes on
        trace_.push_back("first-after-answer");
    });
    second = EventBus::AddListener<Ping>([&](const IEventMessage&) { trace_.push_back("second"); });
    EventBus::AddListener<Pong>([&](const IEventMessage&) { trace_.push_back("pong"); });
    EventBus::SendMessage(Ping{});
    EventBus::SendMessage(Ping{});
    // The nested Pong lands between the two entries of the first listener. The second Ping adds
    // nothing, as both Ping listeners are gone.
    EXPECT_EQ(trace_, (std::vector<std::string>{"first", "pong", "first-after-answer"}));
    EXPECT_EQ(EventBus::ListenerCount<Ping>(), 0u);
}

TEST_F(EventBusTest, GroupRemovesItsListenersTogether) {
    EventBus::AddListener<Ping>([&](const IEventMessage&) { trace_.push_back("outside"); });
    {
        EventGroup group;
        group.AddListener<Ping>([&](const IEventMessage&) { trace_.push_back("group"); });
        group.AddListener<Pong>([&](const IEventMessage&) { trace_.push_back("group-pong"); });
        EventBus::SendMessage(Ping{});
        group.RemoveAllListener();
        EventBus::SendMessage(Ping{});
        EventBus::SendMessage(Pong{});
        // A group can be used again after removing everything; this listener is left for the
        // destructor to remove.
        group.AddListener<Pong>([&](const IEventMessage&) { trace_.push_back("again"); });
    }  // destroyed groups take their listeners with them
    EventBus::SendMessage(Pong{});
    EXPECT_EQ(trace_, (std::vector<std::string>{"outside", "group", "outside"}));
}

TEST_F(EventBusTest, NullListenerIsRefused) {
    EXPECT_THROW(EventBus::AddListener<Ping>(nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace stalwyn::pkg
