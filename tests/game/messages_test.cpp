// The message bus.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/MessageID.h"
#include "core/Messages.h"

namespace {

// Tests the static message bus with listeners that write their names into one shared list, so that
// the number and order of calls can be compared at once. The fixture empties the list and creates
// the bus before its tests, and removes the bus after them. A test subscribes a receiver together
// with one of its methods, sends an identifier with a sender and perhaps a payload, and often
// changes the subscriptions from inside a callback to see how the running delivery copes.
std::vector<std::string> g_Heard;

class Listener : public engine::Component {
public:
    std::string name;
    // Runs after the name has been recorded, so a hook that unsubscribes or throws still leaves
    // its listener in g_Heard.
    std::function<void(Listener&)> onHeard;
    explicit Listener(std::string n = "") : name(std::move(n)) {}
    void Heard(const MessageArg&, const MessageArg&) {
        g_Heard.push_back(name);
        if (onHeard) onHeard(*this);
    }
    void Other(const MessageArg&, const MessageArg&) { g_Heard.push_back(name + ".other"); }
};

class MessagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_Heard.clear();
        Messages::Initialize();
    }
    void TearDown() override { Messages::Deinitialize(); }
    // Callbacks without a capture cannot reach this member, which is why they spell out the
    // identifier.
    const std::string& ID = MessageID::Player::Catched;
};

TEST(MessageIDTest, IdentifiersKeepTheirExactStrings) {
    EXPECT_EQ(MessageID::Player::Catched, "player.catched");
    // Compared letter by letter, and not each string follows its constant's name, so a string can
    // only change together with its line here.
    EXPECT_EQ(MessageID::Enemy::Despawned, "enemy.despaned");
    EXPECT_EQ(MessageID::Enemy::KnockedDown, "enemy.koncked.down");
    EXPECT_EQ(MessageID::Player::InventoryItemTaken, "player.inventory.item.taken");
    EXPECT_EQ(MessageID::HidingPlace::PlayerEnter, "hidingPlace.player.enter");
    EXPECT_EQ(MessageID::Options::LookSensitivityChanged, "options.look.sensitivity.changed");
}

TEST_F(MessagesTest, SendWithoutSubscribersDoesNothingAndDuplicatesCallTwice) {
    Listener a("a");
    Messages::Send(ID, &a);
    EXPECT_TRUE(g_Heard.empty());
    EXPECT_EQ(Messages::SubscriberCount(ID), 0u);

    Messages::Subscribe(ID, &a, &Listener::Heard);
    Messages::Subscribe(ID, &a, &Listener::Heard);
    Messages::Send(ID, &a);
    EXPECT_EQ(g_Heard.size(), 2u);
    // Takes away one of the two equal entries, so the count drops from 2 to 1 and not to 0.
    Messages::Unsubscribe(ID, &a, &Listener::Heard);
    EXPECT_EQ(Messages::SubscriberCount(ID), 1u);

    // Another receiver, or another method of the same receiver, removes nothing.
    Listener b("b");
    Messages::Unsubscribe(ID, &b, &Listener::Heard);
    Messages::Unsubscribe(ID, &a, &Listener::Other);
    EXPECT_EQ(Messages::SubscriberCount(ID), 1u);
}

TEST_F(MessagesTest, UnsubscribingDuringADeliveryMakesNobodyMissIt) {
    Listener a("a"), b("b"), c("c");
    // Removing the entry being called is the risky case: if a left slot 0 at once, b would move
    // into it, the loop would go on at slot 1 with c, and b would be missed.
    a.onHeard = [](Listener& self) { Messages::Unsubscribe(MessageID::Player::Catched, &self, &Listener::Heard); };
    Messages::Subscribe(ID, &a, &Listener::Heard);
    Messages::Subscribe(ID, &b, &Listener::Heard);
    Messages::Subscribe(ID, &c, &Listener::Heard);
    Messages::Send(ID, &a);
    EXPECT_EQ(g_Heard, (std::vector<std::string>{"a", "b", "c"}));
    g_Heard.clear();
    Messages::Send(ID, &a);
    EXPECT_EQ(g_Heard, (std::vector<std::string>{"b", "c"}));

    // One that removes a later subscriber: that one is not called any more.
    b.onHeard = [&c](Listener&) { Messages::Unsubscribe(MessageID::Player::Catched, &c, &Listener::Heard); };
    g_Heard.clear();
    Messages::Send(ID, &a);
    // c was still subscribed when this send began, so the bus has to notice a removal made halfway
    // through the delivery.
    EXPECT_EQ(g_Heard, (std::vector<std::string>{"b"}));
    EXPECT_EQ(Messages::SubscriberCount(ID), 1u);
}

TEST_F(MessagesTest, ACallbackThatThrowsEndsItsDeliveryCleanly) {
    Listener a("a"), b("b");
    // Unsubscribes before throwing, so the delivery is cut short while it also has a removal to
    // settle.
    a.onHeard = [](Listener& self) {
        Messages::Unsubscribe(MessageID::Player::Catched, &self, &Listener::Heard);
        throw std::runtime_error("listener failed");
    };
    Messages::Subscribe(ID, &a, &Listener::Heard);
    Messages::Subscribe(ID, &b, &Listener::Heard);
    EXPECT_THROW(Messages::Send(ID, &a), std::runtime_error);
    EXPECT_FALSE(Messages::IsDelivering(ID));
    // Later changes apply at once again, and the next delivery reaches the one left.
    Messages::Unsubscribe(ID, &b, &Listener::Heard);
    Messages::Subscribe(ID, &b, &Listener::Heard);
    g_Heard.clear();
    Messages::Send(ID, &b);
    // One b and no a: the removal made in the failed delivery held, and taking b out and adding it
    // again left a single entry.
    EXPECT_EQ(g_Heard, (std::vector<std::string>{"b"}));
    EXPECT_FALSE(Messages::IsDelivering(ID));
}

TEST_F(MessagesTest, SubscribingDuringADeliveryIsCalledInIt) {
    Listener a("a"), late("late");
    a.onHeard = [&late](Listener& self) {
        self.onHeard = nullptr;
        Messages::Subscribe(MessageID::Player::Catched, &late, &Listener::Heard);
        // A new identifier during the delivery may move the bus's entries.
        for (int i = 0; i < 200; ++i)
            Messages::Subscribe("test." + std::to_string(i), &late, &Listener::Other);
    };
    Messages::Subscribe(ID, &a, &Listener::Heard);
    Messages::Send(ID, &a);
    // The entry added halfway gets its call in the same send. The 200 other subscriptions use
    // Other, so a call to one of them would show up as late.other.
    EXPECT_EQ(g_Heard, (std::vector<std::string>{"a", "late"}));
}

TEST_F(MessagesTest, WithoutABusNothingHappensAndANewBusStartsEmpty) {
    Listener a("a");
    Messages::Subscribe(ID, &a, &Listener::Heard);
    Messages::Deinitialize();
    // Without a bus this is dropped and not kept for later, as the count of 0 on the new bus
    // shows.
    Messages::Subscribe(ID, &a, &Listener::Heard);
    Messages::Send(ID, &a);
    EXPECT_TRUE(g_Heard.empty());
    Messages::Initialize();
    Messages::Send(ID, &a);
    EXPECT_TRUE(g_Heard.empty());
    EXPECT_EQ(Messages::SubscriberCount(ID), 0u);
}

TEST_F(MessagesTest, ValuesAndObjectsTravelAsSenderAndPayload) {
    struct Receiver : engine::Component {
        MessageArg sender, payload;
        void On(const MessageArg& s, const MessageArg& p) {
            // Copies both arguments so that they can be examined after Send has returned.
            sender = s;
            payload = p;
        }
    } r;
    Messages::Subscribe(MessageID::Player::LivesChanged, &r, &Receiver::On);
    // A lone value takes the sender's place and the payload stays empty.
    Messages::Send(MessageID::Player::LivesChanged, MessageArg::Bool(true));
    EXPECT_TRUE(r.sender.IsBool());
    EXPECT_TRUE(r.sender.BoolValue());
    EXPECT_TRUE(r.payload.IsNone());
    Listener who("who");
    Messages::Subscribe(MessageID::Security::Deactivated, &r, &Receiver::On);
    Messages::Send(MessageID::Security::Deactivated, &who, MessageArg::Float(30.0f));
    EXPECT_EQ(r.sender.As<Listener>(), &who);
    // As checks the type of the object: asking a Listener for another component type gives null
    // instead of a wrong pointer.
    EXPECT_EQ(r.sender.As<Receiver>(), nullptr);
    EXPECT_FLOAT_EQ(r.payload.FloatValue(), 30.0f);
}

} // namespace
