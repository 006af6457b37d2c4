#pragma once

#include <string>
#include <vector>

#include "engine/services/ServiceInstance.h"

namespace engine {

// One entry of the audio log: the method called and what it was given.
struct AudioCall {
    std::string op;     // the method name, e.g. "playEffect"
    std::string path;   // the file, for the calls that take one
    unsigned int id;    // the effect id: returned by playEffect, given to the per-effect calls
    float value;        // the volume set (after clamping); 1 for stopBackgroundMusic(true)
    bool loop = false;  // the looping flag of the two play calls
};

// The audio engine: one background-music channel and any number of effects with ids. Headless,
// it plays nothing; it keeps the music's state and records every call for tests. Main thread only.
class AudioEngine : public ServiceInstance<AudioEngine> {
public:
    void playBackgroundMusic(const std::string& path, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    // False while paused or stopped.
    bool isBackgroundMusicPlaying() const { return musicPlaying_; }
    void setBackgroundMusicVolume(float volume);  // clamped to 0..1
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void preloadBackgroundMusic(const std::string& path);

    // Returns a new id, never 0.
    unsigned int playEffect(const std::string& path, bool loop = false, float pitch = 1,
                            float pan = 0, float gain = 1);
    void stopEffect(unsigned int id);
    void pauseEffect(unsigned int id);
    void resumeEffect(unsigned int id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void setEffectsVolume(float volume);  // clamped to 0..1
    float getEffectsVolume() const { return effectsVolume_; }
    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);

    const std::vector<AudioCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

private:
    friend class ServiceInstance<AudioEngine>;
    AudioEngine() = default;
    ~AudioEngine() = default;

    void record(const char* op, const std::string& path = "", unsigned int id = 0, float value = 0,
                bool loop = false);

    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    unsigned int lastEffectId_ = 0;
    std::vector<AudioCall> calls_;
};

}  // namespace engine
