/*
 * Keeps the background music's state and appends an entry to a log for each command. The music is
 * playing, paused or stopped, held in two flags that are never both true: starting music leads to
 * playing from any state, and stopping clears both. Effects have no state here beyond the last id
 * and the shared volume, so the ids given to the per-effect calls are logged unchecked.
 */
#include "engine/services/AudioEngine.h"

#include <algorithm>

namespace engine {

namespace {

// NaN counts as silence.
float clampVolume(float volume) { return volume > 0 ? std::min(volume, 1.f) : 0.f; }

}  // namespace

void AudioEngine::record(const char* op, const std::string& path, unsigned int id, float value,
                         bool loop) {
    calls_.push_back(AudioCall{op, path, id, value, loop});
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    musicPlaying_ = true;
    musicPaused_ = false;
    record("playBackgroundMusic", path, 0, 0, loop);
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    musicPlaying_ = false;
    musicPaused_ = false;
    record("stopBackgroundMusic", "", 0, releaseData ? 1.f : 0.f);
}

// Only playing music becomes paused, so a later resume cannot start music that was stopped. The
// call is logged even when it changes nothing.
void AudioEngine::pauseBackgroundMusic() {
    if (musicPlaying_) {
        musicPlaying_ = false;
        musicPaused_ = true;
    }
    record("pauseBackgroundMusic");
}

void AudioEngine::resumeBackgroundMusic() {
    if (musicPaused_) {
        musicPlaying_ = true;
        musicPaused_ = false;
    }
    record("resumeBackgroundMusic");
}

void AudioEngine::rewindBackgroundMusic() { record("rewindBackgroundMusic"); }

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // The clamped volume is both kept and logged: 1.7 becomes 1 and -0.5 becomes 0.
    musicVolume_ = clampVolume(volume);
    record("setBackgroundMusicVolume", "", 0, musicVolume_);
}

void AudioEngine::preloadBackgroundMusic(const std::string& path) {
    record("preloadBackgroundMusic", path);
}

// Pitch, pan and gain are accepted but neither used nor logged. Ids count up from 1.
unsigned int AudioEngine::playEffect(const std::string& path, bool loop, float, float, float) {
    if (++lastEffectId_ == 0) ++lastEffectId_;  // 0 means "no effect" to callers
    record("playEffect", path, lastEffectId_, 0, loop);
    return lastEffectId_;
}

void AudioEngine::stopEffect(unsigned int id) { record("stopEffect", "", id); }
void AudioEngine::pauseEffect(unsigned int id) { record("pauseEffect", "", id); }
void AudioEngine::resumeEffect(unsigned int id) { record("resumeEffect", "", id); }
void AudioEngine::stopAllEffects() { record("stopAllEffects"); }
void AudioEngine::pauseAllEffects() { record("pauseAllEffects"); }
void AudioEngine::resumeAllEffects() { record("resumeAllEffects"); }

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    record("setEffectsVolume", "", 0, effectsVolume_);
}

void AudioEngine::preloadEffect(const std::string& path) { record("preloadEffect", path); }
void AudioEngine::unloadEffect(const std::string& path) { record("unloadEffect", path); }

}  // namespace engine
