/*
 * Checks the audio engine by the record it keeps of its calls and by its getters, without
 * listening to any sound. Each operation tested adds an entry whose op names it, and the path, id,
 * loop and value fields carry its arguments or result. The engine is a shared instance, so the
 * fixture destroys it after each test and no record or volume carries over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/services/AudioEngine.h"

namespace engine {
namespace {

class AudioEngineTest : public ::testing::Test {
protected:
    void TearDown() override { AudioEngine::destroyInstance(); }
    AudioEngine& audio() { return *AudioEngine::getInstance(); }
};

TEST_F(AudioEngineTest, RecordsEveryCallInOrder) {
    audio().preloadBackgroundMusic("sound/theme.mp3");
    audio().playBackgroundMusic("sound/theme.mp3", true);
    unsigned int id = audio().playEffect("sound/click.mp3");
    audio().pauseEffect(id);
    audio().stopBackgroundMusic(true);
    audio().stopAllEffects();
    audio().unloadEffect("sound/click.mp3");

    const auto& calls = audio().calls();
    // Asserted because the indexing below would read past the end of a shorter record.
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[0].op, "preloadBackgroundMusic");
    EXPECT_EQ(calls[0].path, "sound/theme.mp3");
    EXPECT_EQ(calls[1].op, "playBackgroundMusic");
    EXPECT_TRUE(calls[1].loop);
    EXPECT_EQ(calls[2].op, "playEffect");
    EXPECT_EQ(calls[2].path, "sound/click.mp3");
    EXPECT_EQ(calls[2].id, id);
    // No loop argument was given, so an effect plays once by default.
    EXPECT_FALSE(calls[2].loop);
    EXPECT_EQ(calls[3].op, "pauseEffect");
    EXPECT_EQ(calls[3].id, id);
    EXPECT_EQ(calls[4].op, "stopBackgroundMusic");
    // The true passed to stopBackgroundMusic is recorded as the number 1.
    EXPECT_EQ(calls[4].value, 1.f);
    EXPECT_EQ(calls[5].op, "stopAllEffects");
    EXPECT_EQ(calls[6].op, "unloadEffect");

    audio().clearCalls();
    EXPECT_TRUE(audio().calls().empty());
}

TEST_F(AudioEngineTest, EffectIdsAreNewAndNeverZero) {
    std::set<unsigned int> ids;
    // The path is the same each time, so an id belongs to one playback and not to a file. A set
    // drops duplicates, so 100 entries mean that no id came twice.
    for (int i = 0; i < 100; ++i) ids.insert(audio().playEffect("e.mp3"));
    EXPECT_EQ(ids.size(), 100u);
    EXPECT_EQ(ids.count(0), 0u);
}

TEST_F(AudioEngineTest, MusicIsPlayingUntilPausedOrStopped) {
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().playBackgroundMusic("m.mp3");
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().pauseBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    // Paused and stopped music both report as not playing; the difference is that resuming brings
    // back only paused music.
    audio().resumeBackgroundMusic();
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().stopBackgroundMusic();
    audio().resumeBackgroundMusic();  // nothing paused: stays stopped
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, VolumesAreClampedAndRecorded) {
    struct Case {
        float given, kept;
    };
    // NaN compares false with every number, so a clamp made of plain comparisons could let it
    // through. Here it has to end as 0.
    for (Case c : {Case{0.5f, 0.5f}, Case{-1.f, 0.f}, Case{2.f, 1.f}, Case{NAN, 0.f}}) {
        audio().setBackgroundMusicVolume(c.given);
        audio().setEffectsVolume(c.given);
        EXPECT_EQ(audio().getBackgroundMusicVolume(), c.kept) << c.given;
        EXPECT_EQ(audio().getEffectsVolume(), c.kept) << c.given;
        // The last entry is from setEffectsVolume and holds the clamped value: 2 is recorded as 1.
        EXPECT_EQ(audio().calls().back().value, c.kept) << c.given;
    }
}

}  // namespace
}  // namespace engine
