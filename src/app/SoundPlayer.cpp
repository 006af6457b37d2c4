/*
 * Passes music and effect requests on to the engine's audio, filtered by two independent switches.
 * Music has a remembered path, which survives stopping and switching off; effects are known only
 * by the id the engine returns. Starting, pausing and resuming obey the switches, while stopping,
 * volume and preloading do not.
 */
#include "app/SoundPlayer.h"

#include "engine/services/AudioEngine.h"
#include "engine/services/FileUtils.h"

namespace {
engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }
bool exists(const std::string& path) { return engine::FileUtils::getInstance()->isFileExist(path); }
constexpr int kNoEffect = -1;
}  // namespace

void SoundPlayer::playBackGroundSound(const std::string& path, bool loop) {
    // Compares the path only: asking for the playing track with another `loop` value leaves the
    // looping as it is.
    if (path == currentMusic_ && audio()->isBackgroundMusicPlaying()) return;
    // Remembered before the switch is tested, so a track requested while music is off is the one
    // that starts when it is switched on.
    currentMusic_ = path;
    if (!musicOn_) return;
    audio()->stopBackgroundMusic(false);
    audio()->playBackgroundMusic(path, loop);
}

void SoundPlayer::setAllBackGroundSoundStatus(bool on) {
    musicOn_ = on;
    // Stopping comes first in both directions; when switching on, it also keeps
    // playBackGroundSound from returning early because the same track is already playing.
    audio()->stopBackgroundMusic(false);
    if (on) playBackGroundSound(currentMusic_, true);
}

void SoundPlayer::pauseBackGroundSound() {
    if (musicOn_) audio()->pauseBackgroundMusic();
}

void SoundPlayer::resumeBackGroundSound() {
    if (musicOn_) audio()->resumeBackgroundMusic();
}

// currentMusic_ is kept, so a later switch-on starts the stopped track again.
void SoundPlayer::stopBackGroundSound() { audio()->stopBackgroundMusic(false); }

bool SoundPlayer::isBackGroundPlaying() const { return audio()->isBackgroundMusicPlaying(); }

void SoundPlayer::setBackGroundVolumn(float volume) { audio()->setBackgroundMusicVolume(volume); }

void SoundPlayer::preloadBGSound(const std::string& path) {
    if (exists(path)) audio()->preloadBackgroundMusic(path);
}

void SoundPlayer::preloadBGSoundWithVec(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) preloadBGSound(path);
}

int SoundPlayer::playEffectSound(const std::string& path) { return playEffectSoundWithLoop(path, false); }

int SoundPlayer::playEffectSoundWithLoop(const std::string& path, bool loop) {
    if (!effectsOn_) return kNoEffect;
    // The engine's id becomes an int so that -1 can mean "not played"; pausing, resuming and
    // stopping take it as unsigned.
    return static_cast<int>(audio()->playEffect(path, loop, 1.0f, 0.0f, 1.0f));
}

void SoundPlayer::setAllEffectSoundStatus(bool on) {
    effectsOn_ = on;
    // Effects stopped here are not remembered, so switching on again brings none of them back,
    // unlike the music.
    if (!on) audio()->stopAllEffects();
}

void SoundPlayer::pauseEffectSound(unsigned int id) {
    if (effectsOn_) audio()->pauseEffect(id);
}

void SoundPlayer::pauseAllEffectSound() {
    if (effectsOn_) audio()->pauseAllEffects();
}

void SoundPlayer::resumeEffectSound(unsigned int id) {
    if (effectsOn_) audio()->resumeEffect(id);
}

void SoundPlayer::resumeAllEffectSound() {
    if (effectsOn_) audio()->resumeAllEffects();
}

void SoundPlayer::stopEffectSound(unsigned int id) { audio()->stopEffect(id); }

void SoundPlayer::stopAllEffectSound() { audio()->stopAllEffects(); }

void SoundPlayer::setSoundEffectVolumn(float volume) { audio()->setEffectsVolume(volume); }

void SoundPlayer::preloadEffectSound(const std::string& path) {
    // A missing file is passed over without a message, so one absent entry does not end a list
    // preload.
    if (exists(path)) audio()->preloadEffect(path);
}

void SoundPlayer::preloadEffectSoundWithVec(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) preloadEffectSound(path);
}

void SoundPlayer::unloadEffectSound(const std::string& path) { audio()->unloadEffect(path); }
