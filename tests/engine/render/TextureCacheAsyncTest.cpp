/*
 * Follows an asynchronous texture load from the call, through the worker thread, to its completion
 * on the main thread. The worker posts its result to MainThreadQueue and a frame runs it, so the
 * tests start a load, wait for the posted job and then step. An image already cached skips that
 * path and completes inside the call. The completions write into locals of the test, which must
 * outlive every frame that may run them.
 */
#include <chrono>
#include <thread>

#include "RenderFixture.h"

namespace rendertest {
namespace {

using engine::MainThreadQueue;
using engine::Texture2D;

// What one completion saw.
struct Completion {
    // A count and not a flag, so that a completion run twice is noticed.
    int calls = 0;
    Texture2D* texture = nullptr;
    bool onMainThread = false;
    bool inFrame = false;
};

class TextureCacheAsyncTest : public RenderTest {
protected:
    // The function keeps a reference to into. It also copies the id of the thread that calls
    // recordInto, which is the one onMainThread compares with.
    engine::TextureCache::Completion recordInto(Completion& into) {
        return [&into, main = std::this_thread::get_id()](Texture2D* texture) {
            ++into.calls;
            into.texture = texture;
            into.onMainThread = std::this_thread::get_id() == main;
            into.inFrame = engine::Director::getInstance()->isInFrame();
        };
    }

    // The worker posts its result to the main thread; wait (bounded) until it has.
    static void waitForPostedJobs(std::size_t count) {
        // Up to 5000 sleeps of at least 1 ms, so a load that never posts fails after some 5 s
        // instead of hanging.
        for (int i = 0; i < 5000 && MainThreadQueue::getInstance().pending() < count; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_GE(MainThreadQueue::getInstance().pending(), count);
    }
};

TEST_F(TextureCacheAsyncTest, ALoadCompletesOnTheMainThreadDuringAFrame) {
    Completion done;
    textures()->addImageAsync("ui/button.png", recordInto(done));
    EXPECT_EQ(done.calls, 0);
    waitForPostedJobs(1);
    EXPECT_EQ(done.calls, 0) << "nothing runs before the frame";

    step();
    ASSERT_EQ(done.calls, 1);
    ASSERT_NE(done.texture, nullptr);
    EXPECT_EQ(done.texture->getContentSize(), engine::Size(30, 20));
    EXPECT_TRUE(done.onMainThread);
    EXPECT_TRUE(done.inFrame);
    EXPECT_EQ(textures()->getTextureForKey("ui/button.png"), done.texture);
}

TEST_F(TextureCacheAsyncTest, AnImageAlreadyCachedCompletesInsideTheCall) {
    Texture2D* cached = textures()->addImage("ui/button.png");
    Completion done;
    textures()->addImageAsync("ui/button.png", recordInto(done));
    // There was no wait and no step, so callers must be ready for the completion to run before
    // addImageAsync returns.
    EXPECT_EQ(done.calls, 1);
    EXPECT_EQ(done.texture, cached);
    EXPECT_FALSE(done.inFrame);
    EXPECT_EQ(MainThreadQueue::getInstance().pending(), 0u);
}

TEST_F(TextureCacheAsyncTest, AFailedLoadCompletesWithNullDuringAFrame) {
    Completion missing, notPng;
    textures()->addImageAsync("ui/none.png", recordInto(missing));
    textures()->addImageAsync("ui/notpng.png", recordInto(notPng));
    waitForPostedJobs(2);
    EXPECT_EQ(missing.calls + notPng.calls, 0);

    step();
    for (const Completion* done : {&missing, &notPng}) {
        EXPECT_EQ(done->calls, 1);
        EXPECT_EQ(done->texture, nullptr);
        EXPECT_TRUE(done->inFrame);
    }
    EXPECT_EQ(textures()->textureCount(), 0u);
}

TEST_F(TextureCacheAsyncTest, TwoLoadsOfOneFileShareOneTexture) {
    Completion first, second;
    textures()->addImageAsync("ui/button.png", recordInto(first));
    // No frame has run yet, so the first load is not in the cache and this one goes to the worker
    // too. Whichever completes later must take up the texture already made.
    textures()->addImageAsync("ui/button.png", recordInto(second));
    waitForPostedJobs(2);
    step();
    ASSERT_NE(first.texture, nullptr);
    EXPECT_EQ(first.texture, second.texture);
    EXPECT_EQ(textures()->textureCount(), 1u);
}

TEST_F(TextureCacheAsyncTest, ALoadOutlivingItsCacheNeverFillsTheNextOne) {
    Completion done;
    textures()->addImageAsync("ui/button.png", recordInto(done));
    engine::TextureCache::destroyInstance();  // joins the worker; its result may or may not be posted
    step();
    // Timing decides whether the result was posted before the join, so 0 and 1 calls are both
    // right. If the completion runs, it must get null.
    EXPECT_LE(done.calls, 1);
    EXPECT_EQ(done.texture, nullptr);
    EXPECT_EQ(textures()->textureCount(), 0u);
}

}  // namespace
}  // namespace rendertest
