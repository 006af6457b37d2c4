/*
 * Pins down how the notification center registers observers, filters by sender and copes with
 * registrations that change in the middle of a post. Tests register listeners through listen(),
 * post a name, and compare the shared journal with the exact list of deliveries, which covers both
 * the order and the object passed. The center is a singleton, so the fixture destroys it after
 * each test to keep registrations from reaching the next one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/services/NotificationCenter.h"

namespace engine {
namespace {

class Listener;

// Who was called, and with what object.
struct Delivery {
    const Listener* listener;
    Ref* object;
    bool operator==(const Delivery& o) const {
        return listener == o.listener && object == o.object;
    }
};

class Listener : public Ref {
public:
    explicit Listener(std::vector<Delivery>& journal) : journal_(journal) {}
    void onNotice(Ref* object) {
        journal_.push_back({this, object});
        // Runs after the delivery is recorded, so a test can alter the registrations while the
        // post is still under way.
        if (whenCalled) whenCalled();
    }
    std::function<void()> whenCalled;

private:
    std::vector<Delivery>& journal_;
};

class Sender : public Ref {};

class NotificationCenterTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the center is gone before the listeners
    // it was given.
    void TearDown() override { NotificationCenter::destroyInstance(); }

    NotificationCenter& centre() { return *NotificationCenter::getInstance(); }
    void listen(Listener& l, const std::string& name, Ref* sender = nullptr) {
        centre().addObserver(&l, ENGINE_CALLFUNCO_SELECTOR(Listener::onNotice), name, sender);
    }

    // Declared before the listeners, which keep a reference to it: it is built first and destroyed
    // last.
    std::vector<Delivery> journal;
    Listener a{journal}, b{journal}, c{journal};
    Sender s1, s2;
};

TEST_F(NotificationCenterTest, SecondRegistrationWithSameSenderIsIgnored) {
    listen(a, "n");
    listen(a, "n");
    // A different sender makes this a separate registration. A post from s1 then matches both the
    // unfiltered and the filtered one, so the listener is called twice.
    listen(a, "n", &s1);
    EXPECT_EQ(centre().observerCount(), 2u);

    centre().postNotification("n", &s1);
    EXPECT_EQ(journal, (std::vector<Delivery>{{&a, &s1}, {&a, &s1}}));
}

TEST_F(NotificationCenterTest, DeliversToMatchingNamesInRegistrationOrder) {
    listen(c, "n");
    listen(b, "other");
    listen(a, "n");
    listen(b, "n");

    centre().postNotification("n");
    EXPECT_EQ(journal, (std::vector<Delivery>{{&c, nullptr}, {&a, nullptr}, {&b, nullptr}}));
}

TEST_F(NotificationCenterTest, SenderFilterAndWhatTheCallbackReceives) {
    struct Case {
        Ref* filter;
        Ref* posted;
        bool called;
        Ref* received;
    };
    const Case cases[] = {
        {nullptr, nullptr, true, nullptr}, {nullptr, &s1, true, &s1}, {&s1, &s1, true, &s1},
        {&s1, &s2, false, nullptr},        {&s1, nullptr, true, &s1},  // a null object reaches
                                                                       // every filter, which is
                                                                       // passed on
    };
    for (const Case& tc : cases) {
        journal.clear();
        // Drops the previous case's registration; otherwise the filters would pile up and a case
        // could be answered by an earlier one.
        centre().removeAllObservers(&a);
        listen(a, "n", tc.filter);
        centre().postNotification("n", tc.posted);
        std::vector<Delivery> expected;
        if (tc.called) expected.push_back({&a, tc.received});
        EXPECT_EQ(journal, expected) << "filter " << tc.filter << " posted " << tc.posted;
    }
}

TEST_F(NotificationCenterTest, RegistrationRemovedDuringPostIsNotCalled) {
    listen(a, "n");
    listen(b, "n");
    listen(c, "n");
    // The removal happens between the calls to a and b. It must silence b without making the
    // running post skip c.
    a.whenCalled = [&] { centre().removeObserver(&b, "n"); };

    centre().postNotification("n");
    EXPECT_EQ(journal, (std::vector<Delivery>{{&a, nullptr}, {&c, nullptr}}));
}

TEST_F(NotificationCenterTest, ObserverDestroyedDuringPostIsNotCalled) {
    struct SelfRemoving : Listener {
        using Listener::Listener;
        // Unregisters itself on destruction, so deleting it inside a callback changes the center's
        // registrations during the post.
        ~SelfRemoving() override { NotificationCenter::getInstance()->removeAllObservers(this); }
    };
    auto* doomed = new SelfRemoving(journal);
    listen(a, "n");
    listen(*doomed, "n");
    a.whenCalled = [&] { delete doomed; };

    centre().postNotification("n");
    EXPECT_EQ(journal, (std::vector<Delivery>{{&a, nullptr}}));
    EXPECT_EQ(centre().observerCount(), 1u);
}

TEST_F(NotificationCenterTest, RegistrationAddedDuringPostWaitsForTheNextPost) {
    listen(a, "n");
    a.whenCalled = [&] { listen(b, "n"); };

    centre().postNotification("n");
    EXPECT_EQ(journal, (std::vector<Delivery>{{&a, nullptr}}));

    journal.clear();
    // The callback tries to add b again here, but that registration already exists, so b is still
    // called just once.
    centre().postNotification("n");
    EXPECT_EQ(journal, (std::vector<Delivery>{{&a, nullptr}, {&b, nullptr}}));
}

TEST_F(NotificationCenterTest, RemoveObserverTakesOnlyTheFirstRegistrationOfTheName) {
    listen(a, "n", &s1);
    listen(a, "n", &s2);
    listen(a, "m");
    // No sender is given, so the first "n" registration goes, the one for s1. Those for s2 and "m"
    // stay, which makes 2.
    centre().removeObserver(&a, "n");

    EXPECT_EQ(centre().observerCount(), 2u);
    EXPECT_TRUE(centre().hasObserver(&a, "n"));
    centre().postNotification("n", &s1);
    EXPECT_TRUE(journal.empty());
    centre().postNotification("n", &s2);
    EXPECT_EQ(journal, (std::vector<Delivery>{{&a, &s2}}));
}

TEST_F(NotificationCenterTest, RemoveAllObserversCountsOnlyTheTargetsRegistrations) {
    listen(a, "n");
    listen(b, "n");
    listen(a, "m");
    listen(a, "n", &s1);

    EXPECT_EQ(centre().removeAllObservers(&a), 3);
    EXPECT_EQ(centre().removeAllObservers(&a), 0);
    EXPECT_FALSE(centre().hasObserver(&a, "n"));
    EXPECT_TRUE(centre().hasObserver(&b, "n"));
}

}  // namespace
}  // namespace engine
