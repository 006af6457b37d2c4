#pragma once

#include <string>
#include <vector>

#include "base/Singleton.h"

// The game's one front to the audio engine, with a music switch and an effects switch. It
// remembers which music is meant to play, so switching music on again resumes it, and a request
// for the music already playing changes nothing. Main thread only.
class SoundPlayer : public Singleton<SoundPlayer> {
public:
    // --- music
    void playBackGroundSound(const std::string& path, bool loop);
    // Stops the music; switching on plays the current music again, looping.
    void setAllBackGroundSoundStatus(bool on);
    bool getAllBackGroundSoundStatus() const { return musicOn_; }
    void pauseBackGroundSound();
    void resumeBackGroundSound();
    // Whatever the switch.
    void stopBackGroundSound();
    bool isBackGroundPlaying() const;
    bool isBackGroundSoundPlaying() const { return isBackGroundPlaying(); }
    void setBackGroundVolumn(float volume);
    std::string getCurBGSoundPath() const { return currentMusic_; }
    // Files that do not exist are skipped.
    void preloadBGSound(const std::string& path);
    void preloadBGSoundWithVec(const std::vector<std::string>& paths);
    template <class... Paths>
    void preloadBGSoundWithPath(const Paths&... paths) {
        (preloadBGSound(paths), ...);
    }

    // --- effects (every request returns -1 and plays nothing while effects are off)
    int playEffectSound(const std::string& path);
    int playEffectSoundWithLoop(const std::string& path, bool loop);
    // Switching off stops every playing effect.
    void setAllEffectSoundStatus(bool on);
    bool getAllEffectSoundStatus() const { return effectsOn_; }
    void pauseEffectSound(unsigned int id);
    void pauseAllEffectSound();
    void resumeEffectSound(unsigned int id);
    void resumeAllEffectSound();
    // Whatever the switch.
    void stopEffectSound(unsigned int id);
    void stopAllEffectSound();
    void setSoundEffectVolumn(float volume);
    void preloadEffectSound(const std::string& path);
    void preloadEffectSoundWithVec(const std::vector<std::string>& paths);
    template <class... Paths>
    void preloadEffectSoundWithPath(const Paths&... paths) {
        (preloadEffectSound(paths), ...);
    }
    template <class... Paths>
    void unloadAllSounds(const Paths&... paths) {
        (unloadEffectSound(paths), ...);
    }
    void unloadEffectSound(const std::string& path);

private:
    friend class Singleton<SoundPlayer>;
    SoundPlayer() = default;

    bool musicOn_ = true;
    bool effectsOn_ = true;
    std::string currentMusic_;
};
