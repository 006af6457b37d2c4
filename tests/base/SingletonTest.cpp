#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "base/Singleton.h"

namespace {

// Services that say when they go; each is used by this file alone, so that no other test has
// created one before.
class Pool : public Singleton<Pool> {
    friend class Singleton<Pool>;
    Pool() = default;
    ~Pool() override { std::fputs("~Pool ", stderr); }  // private: only its Singleton deletes it
};

class Link : public Singleton<Link> {
public:
    int* destroyed = nullptr;

private:
    friend class Singleton<Link>;
    Link() : pool_(*Pool::getInstance()) {}
    ~Link() override {
        if (destroyed) ++*destroyed;
        std::fprintf(stderr, "~Link(pool %s) ", &pool_ == Pool::getInstance() ? "alive" : "gone");
    }
    Pool& pool_;
};

class Screen : public Singleton<Screen> {
    friend class Singleton<Screen>;
    Screen() = default;
    ~Screen() override { std::fputs("~Screen ", stderr); }
};

// The link's constructor asks for the pool, so the pool is older than the link and must outlive
// it at exit; the screen, the youngest, goes first.
TEST(SingletonLifetimeDeathTest, AtExitTheYoungestGoFirstAndAServiceOutlivesThoseBuiltOnIt) {
    EXPECT_EXIT(
        {
            Link::getInstance();
            Screen::getInstance();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "~Screen ~Link\\(pool alive\\) ~Pool ");
}

TEST(SingletonLifetime, OneInstanceUnderBothNamesAndAFreshOneAfterDestroy) {
    Link* first = Link::getInstance();
    EXPECT_EQ(Link::Instance(), first);
    int destroyed = 0;
    first->destroyed = &destroyed;

    Link::destroyInstance();
    EXPECT_EQ(destroyed, 1);
    Link::Destroy();  // nothing left to delete
    EXPECT_EQ(destroyed, 1);

    Link* fresh = Link::getInstance();
    EXPECT_EQ(fresh->destroyed, nullptr) << "the fresh instance is built anew, not the old one kept";
    fresh->destroyed = &destroyed;
    Link::Destroy();
    EXPECT_EQ(destroyed, 2);
}

}  // namespace
