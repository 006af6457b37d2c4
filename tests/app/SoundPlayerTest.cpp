/*
 * Checks the rules the sound player puts between the game and the audio engine. Tests call the
 * player and then read the engine's log of calls, so they see what was really passed on. There are
 * two separate switches, one for music and one for effects; music asked for while off is
 * remembered, while an effect asked for while off is refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/ResourceConfig.h"
#include "app/SoundPlayer.h"
#include "base/PathConfig.h"
#include "engine/services/AudioEngine.h"
#include "support/engine/AppFixture.h"

namespace {

engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }

// Counts the logged calls of one kind since the log was last cleared.
int countCalls(const std::string& op) {
    int n = 0;
    for (const auto& call : audio()->calls()) n += call.op == op;
    return n;
}

// The player is process-wide: each test starts with both switches on, no music and a clean log.
class SoundPlayerTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The order matters: the path is replaced while music is off, so the last test's tune is
        // forgotten before the switch comes back on, and the log is cleared last to drop the calls
        // made here.
        player->setAllBackGroundSoundStatus(false);
        player->setAllEffectSoundStatus(true);
        player->playBackGroundSound("", false);
        player->setAllBackGroundSoundStatus(true);
        player->stopBackGroundSound();
        audio()->clearCalls();
    }
    SoundPlayer* player = SoundPlayer::getInstance();
};

TEST_F(SoundPlayerTest, MusicAskedForWhileOffStartsLoopingWhenSwitchedOn) {
    player->setAllBackGroundSoundStatus(false);
    // Forgets the calls made by switching off, so the counts below belong to the request alone.
    audio()->clearCalls();
    player->playBackGroundSound("sound/gamebgsound.mp3", false);
    EXPECT_EQ(countCalls("playBackgroundMusic"), 0);
    EXPECT_EQ(player->getCurBGSoundPath(), "sound/gamebgsound.mp3");

    player->setAllBackGroundSoundStatus(true);
    ASSERT_EQ(countCalls("playBackgroundMusic"), 1);
    EXPECT_EQ(audio()->calls().back().path, "sound/gamebgsound.mp3");
    // The request said no looping, but music started by the switch loops all the same.
    EXPECT_TRUE(audio()->calls().back().loop);
    EXPECT_TRUE(player->isBackGroundPlaying());
}

TEST_F(SoundPlayerTest, AskingForThePlayingMusicAgainDoesNotRestartIt) {
    player->playBackGroundSound("sound/beijingzhuti.mp3", true);
    player->playBackGroundSound("sound/beijingzhuti.mp3", true);
    // The second request for the same path is swallowed; a different path does start new music.
    EXPECT_EQ(countCalls("playBackgroundMusic"), 1);
    player->playBackGroundSound("sound/gamebgsound.mp3", true);
    EXPECT_EQ(countCalls("playBackgroundMusic"), 2);
}

TEST_F(SoundPlayerTest, EffectsOffSilenceWhatPlaysAndRefuseNewOnes) {
    EXPECT_GT(player->playEffectSound("sound/dakaichuangkou.mp3"), 0);
    player->setAllEffectSoundStatus(false);
    EXPECT_EQ(countCalls("stopAllEffects"), 1);
    // Refused effects return -1, where a played one gives an id above zero.
    EXPECT_EQ(player->playEffectSound("sound/dakaichuangkou.mp3"), -1);
    EXPECT_EQ(player->playEffectSoundWithLoop("sound/dakaichuangkou.mp3", true), -1);
    player->pauseAllEffectSound();
    // Still the one effect from the start: the two refused ones never reached the engine, and
    // neither did the pause.
    EXPECT_EQ(countCalls("playEffect"), 1);
    EXPECT_EQ(countCalls("pauseAllEffects"), 0);
}

TEST_F(SoundPlayerTest, PreloadSkipsFilesThatDoNotExist) {
    player->preloadBGSoundWithVec(ResourceConfig::getInstance()->getAllBGSoundList());
    player->preloadEffectSoundWithVec(ResourceConfig::getInstance()->getAllEffectSoundList());
    EXPECT_EQ(countCalls("preloadBackgroundMusic"), 2);
    ASSERT_EQ(countCalls("preloadEffect"), 1);  // "tongyongxiaochu_%d.mp3" names no file
    // Takes several paths in one call; only the first exists, so the count rises by one, from 1 to
    // 2.
    player->preloadEffectSoundWithPath(PathConfig::RES_SOUND + "button_click.mp3", std::string("sound/none.mp3"));
    EXPECT_EQ(countCalls("preloadEffect"), 2);
}

}  // namespace
