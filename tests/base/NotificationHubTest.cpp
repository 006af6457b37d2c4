/*
 * Checks the notification hub: posts delivered at once, posts queued until a later frame drains
 * them, registration and removal, and what is left after the hub is destroyed. The fixture owns
 * two listeners that append to one shared list, so the order of deliveries across both can be
 * compared as a whole. A test registers through listen, posts, calls step when the post was
 * queued, and then compares the list. SetUp has to point both listeners at the list before
 * anything is delivered, since recording writes through that pointer unchecked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "support/engine/AppFixture.h"

namespace {

// Records what it hears as "<key>:<object tag>"; one member function per key it listens to.
class Listener : public engine::Ref {
public:
    std::vector<std::string>* heard = nullptr;
    std::function<void()> onFirst;  // runs inside the first delivery to onFirstKey

    // The recorded text comes from the member function that was called, not from the key that was
    // posted: a post under "Z_KEY" heard by onGameOver is written as "ONGAMEOVER:null".
    void onGameOver(engine::Ref* object) { record("ONGAMEOVER", object); }
    void onVenomAdded(engine::Ref* object) { record("ONBUFF_DUYE_ADDED", object); }
    void onSignInUi(engine::Ref* object) { record("SIGNINUI", object); }
    void onOther(engine::Ref* object) { record("other", object); }
    void onFirstKey(engine::Ref* object) {
        record("first", object);
        // The exchange empties onFirst before the old function runs, so a nested or later delivery
        // to this method records but does not run it again. The function taken out lives until its
        // call ends.
        if (onFirst) std::exchange(onFirst, nullptr)();
    }

    Listener() = default;

private:
    // The cast gives null for a null object and also for one that is not a Node, so both are
    // written as "null". A node tagged 3 under ONGAMEOVER becomes "ONGAMEOVER:3".
    void record(const std::string& key, engine::Ref* object) {
        auto* node = dynamic_cast<engine::Node*>(object);
        heard->push_back(key + ":" + (node ? std::to_string(node->getTag()) : std::string("null")));
    }
};

class NotificationHubTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        listener.heard = &heard;
        other.heard = &heard;
    }
    void TearDown() override {
        // The hub outlives the fixture whose members the listeners are, so they must be
        // unregistered here. Doing it before the step means that posts still queued are drained
        // without reaching them.
        hub()->removeAll(&listener);
        hub()->removeAll(&other);
        step();  // nothing may stay queued for the next test
        AppFixture::TearDown();
    }
    static NotificationCenterExtra* hub() { return NotificationCenterExtra::getInstance(); }
    // The caller does not own the node: the frame's pool drops the creator's reference. A test
    // that reads the node after a frame has to retain it, as the destroyed-hub test does.
    static engine::Node* tagged(int tag) {
        engine::Node* node = engine::Node::create();
        node->setTag(tag);
        return node;
    }
    // Converting a Listener member to the general selector type works because Listener derives
    // from engine::Ref; the selector may then be called only on a Listener, which is what the
    // first argument is.
    void listen(Listener& who, void (Listener::*callback)(engine::Ref*), const std::string& key) {
        hub()->registeObserver(&who, static_cast<engine::SEL_CallFuncO>(callback), key, nullptr);
    }

    std::vector<std::string> heard;
    Listener listener;
    Listener other;
};

TEST(ObserverNameTest, SixtySixDistinctKeysEachNamedAsItsTextButSignInUi) {
    ASSERT_EQ(ObserverName::kCount, 66u);
    // Strings in the set compare by their text, where the bare character pointers would compare by
    // address. Two constants with equal text would leave fewer than 66 entries.
    std::set<std::string> texts(std::begin(ObserverName::kAll), std::end(ObserverName::kAll));
    EXPECT_EQ(texts.size(), 66u);
    EXPECT_STREQ(ObserverName::SIGNIN_UI, "SIGNINUI");
    EXPECT_STREQ(ObserverName::ONGAMEOVER, "ONGAMEOVER");
    EXPECT_STREQ(ObserverName::KitchenLVUp, "KitchenLVUp");
    EXPECT_EQ(texts.count("SIGNIN_UI"), 0u);
}

// No frame is stepped here, so both entries must have been written inside the post itself.
TEST_F(NotificationHubTest, ImmediatePostReachesEveryObserverBeforeItReturns) {
    listen(listener, &Listener::onGameOver, ObserverName::ONGAMEOVER);
    listen(other, &Listener::onGameOver, ObserverName::ONGAMEOVER);
    hub()->postNotification(nullptr, ObserverName::ONGAMEOVER);
    EXPECT_EQ(heard, (std::vector<std::string>{"ONGAMEOVER:null", "ONGAMEOVER:null"}));
}

// ONGAMEOVER is queued first but delivered last: the keys first differ at their third letter, and
// 'B' sorts before 'G'. Within the other key the tags keep their queue order 2, 3, 3.
TEST_F(NotificationHubTest, DrainGroupsByKeyInByteOrderFirstInFirstOutWithinAKey) {
    listen(listener, &Listener::onGameOver, ObserverName::ONGAMEOVER);
    listen(listener, &Listener::onVenomAdded, ObserverName::ONBUFF_DUYE_ADDED);
    hub()->postNotificationWithDelay(tagged(1), ObserverName::ONGAMEOVER);
    hub()->postNotificationWithDelay(tagged(2), ObserverName::ONBUFF_DUYE_ADDED);
    engine::Node* twice = tagged(3);  // the same key and object queued twice are delivered twice
    hub()->postNotificationWithDelay(twice, ObserverName::ONBUFF_DUYE_ADDED);
    hub()->postNotificationWithDelay(twice, ObserverName::ONBUFF_DUYE_ADDED);
    EXPECT_TRUE(heard.empty());
    step();
    EXPECT_EQ(heard, (std::vector<std::string>{"ONBUFF_DUYE_ADDED:2", "ONBUFF_DUYE_ADDED:3", "ONBUFF_DUYE_ADDED:3",
                                               "ONGAMEOVER:1"}));
    EXPECT_EQ(hub()->queuedCount(), 0u);
    // A second drain must find nothing, so the total stays at the four entries of the first.
    step();
    EXPECT_EQ(heard.size(), 4u);
}

// "ONBUFF" < "ONBUFF_DUYE_ADDED": a key that is a prefix of another sorts first.
TEST_F(NotificationHubTest, PrefixKeySortsBeforeTheLongerKey) {
    // The longer key is queued first, so plain queue order would give the opposite result.
    listen(listener, &Listener::onVenomAdded, ObserverName::ONBUFF_DUYE_ADDED);
    listen(listener, &Listener::onOther, "ONBUFF");
    hub()->postNotificationWithDelay(nullptr, ObserverName::ONBUFF_DUYE_ADDED);
    hub()->postNotificationWithDelay(nullptr, "ONBUFF");
    step();
    EXPECT_EQ(heard, (std::vector<std::string>{"other:null", "ONBUFF_DUYE_ADDED:null"}));
}

TEST_F(NotificationHubTest, QueuedObjectStaysAliveUntilDelivered) {
    // The listener reads the tag through the node at delivery, so the queue's own reference has to
    // have kept the node alive until then.
    listen(listener, &Listener::onGameOver, ObserverName::ONGAMEOVER);
    hub()->postNotificationWithDelay(tagged(7), ObserverName::ONGAMEOVER);
    engine::Director::getInstance()->mainLoop(0);  // the frame's pool drops the creator's reference
    step();
    EXPECT_EQ(heard, (std::vector<std::string>{"ONGAMEOVER:7"}));
}

TEST_F(NotificationHubTest, PostsQueuedDuringADrainWaitForTheNextDrainWhateverTheirKey) {
    listen(listener, &Listener::onFirstKey, "M_KEY");
    listen(listener, &Listener::onOther, "A_KEY");
    listen(listener, &Listener::onGameOver, "Z_KEY");
    // The two keys lie on either side of "M_KEY". A drain walking its live, sorted queue would
    // pass "A_KEY" by but still reach "Z_KEY", so testing both shows that neither joins the
    // current drain.
    listener.onFirst = [] {
        hub()->postNotificationWithDelay(nullptr, "A_KEY");
        hub()->postNotificationWithDelay(nullptr, "Z_KEY");
    };
    hub()->postNotificationWithDelay(nullptr, "M_KEY");
    step();
    EXPECT_EQ(heard, (std::vector<std::string>{"first:null"}));
    step();
    EXPECT_EQ(heard, (std::vector<std::string>{"first:null", "other:null", "ONGAMEOVER:null"}));
}

TEST_F(NotificationHubTest, RegistrationRemovedDuringAPostIsNotCalledFromThatPost) {
    listen(listener, &Listener::onFirstKey, ObserverName::MAINUI);
    listen(other, &Listener::onOther, ObserverName::MAINUI);
    // The listener is registered first and so hears the post first; its callback removes the other
    // one, which is still waiting for its turn in the same post.
    listener.onFirst = [this] { hub()->removeObserver(&other, ObserverName::MAINUI); };
    hub()->postNotification(nullptr, ObserverName::MAINUI);
    EXPECT_EQ(heard, (std::vector<std::string>{"first:null"}));
}

TEST_F(NotificationHubTest, SignInUiIsPostedAsSIGNINUI) {
    listen(listener, &Listener::onSignInUi, "SIGNINUI");
    listen(other, &Listener::onOther, "SIGNIN_UI");
    hub()->postNotification(nullptr, ObserverName::SIGNIN_UI);
    EXPECT_EQ(heard, (std::vector<std::string>{"SIGNINUI:null"}));
}

TEST_F(NotificationHubTest, SecondIdenticalRegistrationIsIgnoredAndRemovalIsPerKey) {
    listen(listener, &Listener::onGameOver, ObserverName::ONGAMEOVER);
    listen(listener, &Listener::onGameOver, ObserverName::ONGAMEOVER);
    listen(listener, &Listener::onVenomAdded, ObserverName::ONBUFF_DUYE_ADDED);
    hub()->postNotification(tagged(1), ObserverName::ONGAMEOVER);
    EXPECT_EQ(heard, (std::vector<std::string>{"ONGAMEOVER:1"}));

    // Only the registration under this key goes. The same listener still hears ONBUFF_DUYE_ADDED
    // two lines below.
    hub()->removeObserver(&listener, ObserverName::ONGAMEOVER);
    hub()->postNotification(nullptr, ObserverName::ONGAMEOVER);
    hub()->postNotification(nullptr, ObserverName::ONBUFF_DUYE_ADDED);
    EXPECT_EQ(heard, (std::vector<std::string>{"ONGAMEOVER:1", "ONBUFF_DUYE_ADDED:null"}));
}

TEST_F(NotificationHubTest, QueuedPostWhoseObserverLeftReachesNobody) {
    listen(listener, &Listener::onGameOver, ObserverName::ONGAMEOVER);
    hub()->postNotificationWithDelay(nullptr, ObserverName::ONGAMEOVER);
    // The observer leaves after the post was queued, so who hears it is settled when the queue is
    // drained, not when the post is made.
    hub()->removeAll(&listener);
    step();
    EXPECT_TRUE(heard.empty());
}

// Tests start over with a fresh hub: the old one may leave neither a timer on itself nor a
// reference to a queued object behind.
TEST_F(NotificationHubTest, ADestroyedHubDropsItsQueueAndItsDrain) {
    listen(listener, &Listener::onGameOver, ObserverName::ONGAMEOVER);
    engine::Node* sender = tagged(5);
    // This reference keeps the node alive past the pool and the old hub, so that its count can be
    // read and it can be posted again at the end.
    sender->retain();
    hub()->postNotificationWithDelay(sender, ObserverName::ONGAMEOVER);
    // Taken after queuing, so the count includes the queue's reference; destroying the hub must
    // lower it by exactly one.
    const unsigned queued = sender->getReferenceCount();

    NotificationCenterExtra::destroyInstance();
    EXPECT_EQ(sender->getReferenceCount(), queued - 1);
    step(3);
    EXPECT_TRUE(heard.empty());

    // The listener is not registered again, yet the delivery is expected: registrations carry over
    // to the fresh hub, while queued posts do not.
    hub()->postNotificationWithDelay(sender, ObserverName::ONGAMEOVER);  // the fresh hub drains again
    step();
    EXPECT_EQ(heard, (std::vector<std::string>{"ONGAMEOVER:5"}));
    sender->release();
}

}  // namespace
