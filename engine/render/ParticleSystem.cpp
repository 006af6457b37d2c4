/*
 * Runs a particle emitter purely as a clock: the descriptor supplies the times, and update moves
 * the node from emitting, through the remaining life of the last particles, to finished. elapsed_
 * advances while active_ is set and sinceStop_ once it is cleared, so stopSystem and resetSystem
 * steer the run by rewriting these counters and flags.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Action.h"
#include "engine/render/CreateWith.h"
#include "engine/render/JsonFile.h"
#include "engine/services/Log.h"

namespace engine {

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& descriptorFile) {
    return createWith(&ParticleSystemQuad::initWithFile, descriptorFile);
}

bool ParticleSystemQuad::initWithFile(const std::string& descriptorFile) {
    rapidjson::Document descriptor;
    if (!readJsonFile(descriptorFile, descriptor) || !init()) return false;
    // The NAN fallback makes an absent duration or life fail the isfinite test below, while an
    // absent emissionRate passes as 0.
    const double duration = jsonNumber(descriptor, "duration", NAN);
    const double life = jsonNumber(descriptor, "life", NAN);
    const double rate = jsonNumber(descriptor, "emissionRate", 0);
    if (!std::isfinite(duration) || !std::isfinite(life) || life < 0 || !std::isfinite(rate) || rate < 0) {
        log("particle descriptor %s needs a duration and a life of at least 0", descriptorFile.c_str());
        return false;
    }
    duration_ = duration < 0 ? DURATION_INFINITY : static_cast<float>(duration);
    life_ = static_cast<float>(life);
    emissionRate_ = static_cast<float>(rate);
    textureName_ = jsonString(descriptor, "texture");
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Paused by the node until it is on stage, so the clock starts when it is shown.
    scheduleUpdate();
    return true;
}

std::string ParticleSystemQuad::describe() const {
    char extra[160];
    std::snprintf(extra, sizeof extra, " texture=\"%s\" duration=%.2f life=%.2f%s", textureName_.c_str(), duration_,
                  life_, active_ ? " active" : "");
    return Node::describe() + extra;
}

void ParticleSystemQuad::update(float dt) {
    if (finished_) return;
    if (active_) {
        elapsed_ += dt;
        if (emitsForever() || elapsed_ + ActionInterval::kTimeMargin < duration_) return;
        // Time past the end of emission already counts towards the last particles' life.
        active_ = false;
        // With duration 0.5 and life 0.3, an update that brings elapsed_ to 0.6 starts this at
        // 0.1, leaving 0.2 seconds to live.
        sinceStop_ = elapsed_ - duration_;
    } else {
        sinceStop_ += dt;
    }
    // Also reached in the update that ends emission, so one long step can stop and finish the
    // system together.
    if (sinceStop_ + ActionInterval::kTimeMargin >= life_) finish();
}

void ParticleSystemQuad::stopSystem() {
    // A repeated call must not zero sinceStop_ again, which would prolong the particles' remaining
    // life.
    if (!active_) return;
    active_ = false;
    sinceStop_ = 0.0;
}

void ParticleSystemQuad::resetSystem() {
    active_ = true;
    finished_ = false;
    elapsed_ = 0.0;
    sinceStop_ = 0.0;
}

void ParticleSystemQuad::finish() {
    finished_ = true;
    // Kept as the last step, because losing the parent's hold could destroy this node.
    if (autoRemoveOnFinish_) removeFromParent();
}

}  // namespace engine
