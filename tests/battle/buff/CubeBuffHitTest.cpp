/*
 * Checks what a hit does to a buff: how long the position stays busy, which sound plays, which
 * stage or item is left and what is announced. Each test builds a layer, calls runDismissAction or
 * popItem on a position and moves the virtual clock to the frame before and the frame after the
 * expected end. The expected times come from the table in BuffFixture::SetUp, so a change there
 * must be carried over here. Besides the plain hits it covers nests that fire, black furballs,
 * stacked items, ids without a row and pops without score.
 */
#include "battle/buff/BuffFixture.h"

#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "battle/buff/CubeBuff.h"
#include "battle/buff/GameBuffLayer.h"
#include "engine/core/Director.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

namespace {

class CubeBuffHitTest : public BuffFixture {};

// One hit on a fresh item: how long the position stays busy (the animation of its stage plus a
// hundredth), the sound, and what is left afterwards.
struct HitCase {
    const char* name;
    int id;
    float busy;
    const char* sound;
    int typeAfter;    // top type once the hit has ended
    int statusAfter;  // top status once the hit has ended (0 when removed)
    int blocksplashed;
    int venomDismissed;
};

class FirstHit : public CubeBuffHitTest, public ::testing::WithParamInterface<HitCase> {};

// Pins the end to one frame. For the venom, 0.41 s is 24.6 frames: after 24 steps the position
// must still be busy, and the 25th must free it.
TEST_P(FirstHit, RunsItsStageAndEndsExactlyWhenItsTimeIsUp) {
    const HitCase& c = GetParam();
    buildBuffLayer({{at(4, 4), std::to_string(c.id)}});
    NoteLog log;
    CubeBuff* position = buff(4, 4);

    position->runDismissAction();
    EXPECT_TRUE(position->isBuffInActionMode());
    EXPECT_TRUE(position->isHitInProgress());
    EXPECT_EQ(soundsPlayed(c.sound), 1);

    stepUntilJustBefore(c.busy);
    EXPECT_TRUE(position->isBuffInActionMode());
    step();
    EXPECT_FALSE(position->isBuffInActionMode());
    EXPECT_FALSE(position->isHitInProgress());

    EXPECT_EQ(position->getBuffType(), c.typeAfter);
    EXPECT_EQ(position->getBuffStatus(), c.statusAfter);
    EXPECT_EQ(log.count(ObserverName::BLOCKSPLASHED), c.blocksplashed);
    EXPECT_EQ(log.count(ObserverName::DUYEDISMISSED), c.venomDismissed);
}

// A buff in its last stage plays its death, so the vine takes 0.5 + 0.01 s; one with stages left
// plays the current stage, so the furball takes 0.3 + 0.01 s. A hit that only moves an item to its
// next stage still announces BLOCKSPLASHED once, and only venom adds DUYEDISMISSED. The names
// become part of the test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    EachBuff, FirstHit,
    ::testing::Values(HitCase{"vine_dies", kVine, 0.51f, "xiuxihuamian_1.mp3", 0, 0, 1, 0},
                      HitCase{"venom_dies_and_says_so", kVenom, 0.41f, "xiuxihuamian_1.mp3", 0, 0, 1, 1},
                      HitCase{"furball_reaches_stage_2", kFur, 0.31f, "xiuxihuamian_2.mp3", 4, 2, 1, 0},
                      HitCase{"nest_reaches_stage_2", kNest, 0.61f, "xiuxihuamian_2.mp3", 6, 2, 1, 0}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

TEST_F(CubeBuffHitTest, RemovalAnnouncesTheBuffWhileItStillAnswersForTheRemovedItem) {
    buildBuffLayer({{at(2, 3), std::to_string(kVine)}});
    CubeBuff* position = buff(2, 3);
    // Reads the id and score inside the callback, because afterwards the item is gone and the
    // position no longer answers for it.
    struct Reader : engine::Ref {
        void onSplash(engine::Ref* sender) {
            auto* splashed = static_cast<CubeBuff*>(sender);
            senders.push_back(sender);
            ids.push_back(splashed->getBuffId());
            scores.push_back(splashed->getScore());
        }
        std::vector<engine::Ref*> senders;
        std::vector<int> ids, scores;
    } reader;
    NotificationCenterExtra::getInstance()->registeObserver(&reader, ENGINE_CALLFUNCO_SELECTOR(Reader::onSplash),
                                                            ObserverName::BLOCKSPLASHED, nullptr);
    position->runDismissAction();
    stepSeconds(0.6);
    // reader is a local, so it has to be removed from the centre before the test returns.
    NotificationCenterExtra::getInstance()->removeObserver(&reader, ObserverName::BLOCKSPLASHED);

    EXPECT_EQ(reader.senders, std::vector<engine::Ref*>{position});
    EXPECT_EQ(reader.ids, std::vector<int>{kVine});
    EXPECT_EQ(reader.scores, std::vector<int>{100});
    EXPECT_TRUE(position->getItems().empty());
    EXPECT_EQ(position->getBuffType(), BUFF_NONE);
    EXPECT_EQ(position->getChildrenCount(), 0u);
}

TEST_F(CubeBuffHitTest, FurballInItsLastStageDiesWithItsScore) {
    buildBuffLayer({{at(0, 0), std::to_string(kFur)}});
    NoteLog log;
    CubeBuff* position = buff(0, 0);
    position->runDismissAction();
    // Past the 0.31 s of the first hit; a second hit while busy would be lost.
    stepSeconds(0.4);
    ASSERT_EQ(position->getBuffStatus(), 2);
    EXPECT_EQ(position->getItems().back().picture->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("game/buff_fur2_0.png"));

    position->runDismissAction();
    EXPECT_EQ(soundsPlayed("xiuxihuamian_1.mp3"), 1);
    stepUntilJustBefore(0.61);
    EXPECT_TRUE(position->isBuffInActionMode());
    step();
    EXPECT_FALSE(position->isBuffInActionMode());
    EXPECT_EQ(position->getBuffType(), BUFF_NONE);
    // One for reaching stage 2 and one for the removal.
    EXPECT_EQ(log.count(ObserverName::BLOCKSPLASHED), 2);
}

TEST_F(CubeBuffHitTest, HitsWhileBusyAreLost) {
    buildBuffLayer({{at(1, 1), std::to_string(kNest)}});
    CubeBuff* position = buff(1, 1);
    position->runDismissAction();
    // Five frames are about 0.08 s, so both further hits fall inside the first one's 0.61 s. Stage
    // 2 at the end is the work of the first hit alone.
    step(5);
    position->runDismissAction();
    position->runDismissAction();
    stepSeconds(1.0);
    EXPECT_EQ(position->getBuffStatus(), 2);
}

TEST_F(CubeBuffHitTest, FourStageNestFiresOnEveryThirdHitAndStartsOver) {
    buildBuffLayer({{at(3, 3), std::to_string(kNest)}});
    NoteLog log;
    CubeBuff* position = buff(3, 3);
    // Each hit plays the animation of the stage it starts from, so the times repeat every three
    // hits as the nest runs through 1, 2, 3 and back to 1. Status 4 is never seen.
    const float busy[] = {0.61f, 0.71f, 0.81f, 0.61f, 0.71f, 0.81f};
    std::vector<int> statuses;
    unsigned long thirdHitFrame = 0;
    for (int hit = 0; hit < 6; ++hit) {
        position->runDismissAction();
        // Taken before any step, so it is the frame in which the third hit began.
        if (hit == 2) thirdHitFrame = engine::Director::getInstance()->getTotalFrames();
        stepUntilJustBefore(busy[hit]);
        EXPECT_TRUE(position->isBuffInActionMode()) << "hit " << hit;
        step();
        EXPECT_FALSE(position->isBuffInActionMode()) << "hit " << hit;
        statuses.push_back(position->getBuffStatus());
    }
    EXPECT_EQ(statuses, (std::vector<int>{2, 3, 1, 2, 3, 1}));
    EXPECT_EQ(soundsPlayed("xiuxihuamian_1.mp3"), 2);  // the wraps to stage 1
    EXPECT_EQ(log.count(ObserverName::BLOCKSPLASHED), 6);

    const std::vector<Note> fired = log.of(ObserverName::ONBUFF_JIWO_DIVIDETO_OTHER);
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[0].sender, position);
    // 0.2 s after the third hit began (12 frames), delivered by the next drain of the queue.
    EXPECT_GE(fired[0].frame, thirdHitFrame + 12);
    // The two extra frames leave room for the timer's rounding and for the wait until the queue is
    // drained.
    EXPECT_LE(fired[0].frame, thirdHitFrame + 14);
}

// A two-stage nest fires on its first hit, which makes the shortest setup. The wait stops after 11
// frames, before the 0.2 s are up; the two further steps cover the end of the timer and the drain
// that delivers the note.
TEST_F(CubeBuffHitTest, NestFireGoesThroughTheQueue) {
    buildBuffLayer({{at(3, 3), std::to_string(kSmallNest)}});
    NoteLog log;
    buff(3, 3)->runDismissAction();
    stepUntilJustBefore(0.2);
    EXPECT_EQ(log.count(ObserverName::ONBUFF_JIWO_DIVIDETO_OTHER), 0);
    step(2);
    EXPECT_EQ(log.count(ObserverName::ONBUFF_JIWO_DIVIDETO_OTHER), 1);
}

// The first hit takes the small nest to its last stage and fires. From then on it behaves like the
// one-stage nest, which is in its last stage from the start: a hit changes nothing. The single
// BLOCKSPLASHED confirms that ignored hits are not announced.
TEST_F(CubeBuffHitTest, SmallNestFiresOnceThenIgnoresHitsAndAFullNestNeverFires) {
    buildBuffLayer({{at(0, 0), std::to_string(kSmallNest)}, {at(0, 8), std::to_string(kFullNest)}});
    NoteLog log;
    for (int hit = 0; hit < 3; ++hit) {
        buff(0, 0)->runDismissAction();
        buff(0, 8)->runDismissAction();
        EXPECT_FALSE(buff(0, 8)->isBuffInActionMode());
        stepSeconds(1.0);
    }
    EXPECT_EQ(log.count(ObserverName::ONBUFF_JIWO_DIVIDETO_OTHER), 1);
    EXPECT_EQ(buff(0, 0)->getBuffStatus(), 2);
    EXPECT_EQ(buff(0, 0)->getBuffType(), BUFF_JIWO);
    EXPECT_EQ(buff(0, 8)->getBuffType(), BUFF_JIWO);
    EXPECT_EQ(log.count(ObserverName::BLOCKSPLASHED), 1);
}

// The mark alone starts no animation and posts none of the keys that NoteLog follows, even after a
// second; dividing takes a separate call to MaoQiuDivide.
TEST_F(CubeBuffHitTest, BlackFurballIsOnlyMarkedByAHit) {
    buildBuffLayer({{at(5, 5), std::to_string(kBlackFur)}});
    NoteLog log;
    buff(5, 5)->runDismissAction();
    EXPECT_TRUE(buff(5, 5)->isHeiSeMaoQiuWillDivide());
    EXPECT_FALSE(buff(5, 5)->isBuffInActionMode());
    stepSeconds(1.0);
    EXPECT_EQ(buff(5, 5)->getBuffType(), BUFF_HEISEMAOQIU);
    EXPECT_TRUE(log.notes.empty());
}

TEST_F(CubeBuffHitTest, ASingleItemBeingHitLetsCubesPassButANestDoesNot) {
    buildBuffLayer({{at(0, 0), std::to_string(kVenom)},
                    {at(0, 1), std::to_string(kNest)},
                    {at(0, 2), std::to_string(kVine) + ";" + std::to_string(kFur)}});
    // All three are hit in the same frame and queried before any step, so the answers below
    // describe positions in the middle of a hit. The third holds a furball on top of a vine and
    // still blocks.
    for (int row = 0; row < 3; ++row) buff(0, row)->runDismissAction();
    EXPECT_EQ(layer_->getCubeBuffWithLineRow(0, 0), nullptr);
    EXPECT_FALSE(layer_->isNoMoveBuffExist(0, 0));
    EXPECT_EQ(layer_->getCubeBuffWithLineRow(0, 1), buff(0, 1));
    EXPECT_EQ(layer_->getCubeBuffWithLineRow(0, 2), buff(0, 2));
    stepSeconds(1.0);
    EXPECT_EQ(layer_->getCubeBuffWithLineRow(0, 0), nullptr);  // gone for good
    EXPECT_EQ(layer_->getCubeBuffWithLineRow(0, 1), buff(0, 1));
}

// An id without a row has no animation time, so only the extra 0.01 s remains. That is shorter
// than a frame: stepUntilJustBefore runs no step at all, and the single step() after it ends the
// hit and removes the item.
TEST_F(CubeBuffHitTest, UnknownIdIsAnItemOfTypeMinusOneThatAHitRemoves) {
    buildBuffLayer({{at(6, 6), std::to_string(kNoRow)}});
    CubeBuff* position = buff(6, 6);
    EXPECT_EQ(position->getBuffType(), -1);
    EXPECT_EQ(position->getItems().back().picture, nullptr);
    EXPECT_TRUE(layer_->isDismissRestrictBuffExist(6, 6));
    position->runDismissAction();
    stepUntilJustBefore(0.01);
    EXPECT_TRUE(position->isBuffInActionMode());
    step();
    EXPECT_FALSE(position->isBuffInActionMode());
    EXPECT_TRUE(position->getItems().empty());
}

TEST_F(CubeBuffHitTest, PopWithoutScoreStaysSilentOnceAndRearms) {
    buildBuffLayer({{at(0, 0), std::to_string(kFur)}});
    NoteLog log;
    CubeBuff* position = buff(0, 0);
    // Silences one pop only. The first takes the furball to stage 2 without a note; the second
    // removes it and is announced, although nobody switched the score back on.
    position->setShouldAddScore(false);
    position->popItem();
    EXPECT_EQ(log.count(ObserverName::BLOCKSPLASHED), 0);
    position->popItem();
    EXPECT_EQ(log.count(ObserverName::BLOCKSPLASHED), 1);
    EXPECT_TRUE(position->getItems().empty());
}

}  // namespace
