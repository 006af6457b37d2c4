// Frame cost of the engine's core paths on the virtual clock.
#include <benchmark/benchmark.h>

#include "engine/actions/Actions.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60;

// Resetting first keeps nodes and actions of an earlier benchmark out of the next one's frames.
Scene* freshScene() {
    Director::getInstance()->reset();
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    return scene;
}

// 2,000 nodes in a shallow tree (40 panels of 49 children), 500 of them moving for ever.
void BM_FrameWith2000NodesAnd500Actions(benchmark::State& state) {
    Scene* scene = freshScene();
    int moving = 0;
    // 40 panels and 40 * 49 = 1,960 children make the 2,000 nodes, the scene itself not counted.
    for (int p = 0; p < 40; ++p) {
        Node* panel = Node::create();
        scene->addChild(panel, p % 3);
        for (int c = 0; c < 49; ++c) {
            Node* child = Node::create();
            child->setPosition(float(c * 10), float(p * 10));
            panel->addChild(child, c % 5);
            // Columns 0, 4, up to 48 qualify, 13 in a panel. 38 panels give 494 movers and the
            // next gives the last 6, so the final panel has none.
            if (moving < 500 && (c % 4) == 0) {
                auto* back = MoveBy::create(0.5f, Vec2(-10, 0));
                auto* forth = MoveBy::create(0.5f, Vec2(10, 0));
                // Half a second forth and half a second back add up to no movement, so the nodes
                // don't drift away however many iterations run.
                child->runAction(RepeatForever::create(Sequence::createWithTwoActions(forth, back)));
                ++moving;
            }
        }
    }
    // One untimed frame takes the first-time work on the new tree out of the measurement.
    Director::getInstance()->mainLoop(kFrame);
    for (auto _ : state) Director::getInstance()->mainLoop(kFrame);
    // Read before the reset below, while the moving nodes still have their actions.
    state.counters["actions"] = double(Director::getInstance()->getActionManager()->getNumberOfRunningActions());
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    Director::getInstance()->reset();
}
BENCHMARK(BM_FrameWith2000NodesAnd500Actions);

// One touch (began and ended) through 1,000 scene-graph listeners, none of which claims it.
void BM_TouchThrough1000Listeners(benchmark::State& state) {
    Scene* scene = freshScene();
    int heard = 0;
    for (int i = 0; i < 1000; ++i) {
        Node* node = Node::create();
        scene->addChild(node, i % 7);
        auto* listener = EventListenerTouchOneByOne::create();
        // Returning false leaves the touch unclaimed, so it goes on to the next listener; claiming
        // it would also bring this listener the ended phase. The counter is captured by reference,
        // so no touch may reach these listeners once this function has returned.
        listener->onTouchBegan = [&heard](Touch*, Event*) {
            ++heard;
            return false;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    }
    auto* input = Director::getInstance()->getEventDispatcher();
    for (auto _ : state) {
        input->dispatchTouch(EventTouch::Phase::BEGAN, 1, Vec2(100, 100));
        input->dispatchTouch(EventTouch::Phase::ENDED, 1, Vec2(100, 100));
    }
    // Using the count keeps the compiler from dropping the handlers' only effect.
    benchmark::DoNotOptimize(heard);
    Director::getInstance()->reset();
}
BENCHMARK(BM_TouchThrough1000Listeners);

}  // namespace
