#pragma once

#include <string>

#include "engine/core/Node.h"

namespace engine {

// A particle emitter from a small JSON descriptor:
//   {"duration": 0.5, "life": 0.3, "emissionRate": 40, "texture": "particle/xingxing.png"}
// ("duration" -1 emits for ever). Headless only the timing matters: once on stage it emits for
// `duration` seconds, then its last particles live on for `life` seconds; after that it is done
// and, with auto-remove on, removes itself from its parent.
class ParticleSystemQuad : public Node {
public:
    static constexpr float DURATION_INFINITY = -1.f;

    // Null when the descriptor is missing or not a valid one.
    static ParticleSystemQuad* create(const std::string& descriptorFile);
    bool initWithFile(const std::string& descriptorFile);

    const char* typeName() const override { return "ParticleSystemQuad"; }
    std::string describe() const override;
    void update(float dt) override;

    void setAutoRemoveOnFinish(bool autoRemove) { autoRemoveOnFinish_ = autoRemove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    // Emitting particles (not yet past its duration, nor stopped).
    bool isActive() const { return active_; }
    // Stops emitting now; the particles alive die out over `life`.
    void stopSystem();
    // Starts emitting again from the beginning.
    void resetSystem();
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    float getLife() const { return life_; }
    float getEmissionRate() const { return emissionRate_; }
    const std::string& getTextureName() const { return textureName_; }

private:
    bool emitsForever() const { return duration_ < 0; }
    void finish();

    float duration_ = 0.f;
    float life_ = 0.f;
    float emissionRate_ = 0.f;
    std::string textureName_;
    bool autoRemoveOnFinish_ = false;
    bool active_ = true;
    bool finished_ = false;
    double elapsed_ = 0.0;      // since the start, while active
    double sinceStop_ = 0.0;    // since emission ended
};

}  // namespace engine
