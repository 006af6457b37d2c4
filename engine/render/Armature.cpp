/*
 * Looks up an armature's movements by name, gives them to an ArmatureAnimation and drives that
 * from the node's per-frame update.
 */
#include "engine/render/Armature.h"

#include "engine/render/CreateWith.h"

namespace engine {

Armature* Armature::create(const std::string& name) { return createWith(&Armature::initWithName, name); }

Armature::~Armature() {
    // Still null when initWithName failed before creating it.
    if (animation_) animation_->release();
}

bool Armature::initWithName(const std::string& name) {
    const ArmatureData* data = ArmatureDataManager::getInstance()->getArmatureData(name);
    if (!data || !init()) return false;
    animation_ = new (std::nothrow) ArmatureAnimation(this, data->movements);
    if (!animation_) return false;
    armatureName_ = name;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Paused by the node until it is on stage.
    scheduleUpdate();
    return true;
}

std::string Armature::describe() const {
    std::string line = Node::describe() + " armature=\"" + armatureName_ + "\"";
    // The name outlasts the movement, so a completed, stopped or paused one is still listed, just
    // without "playing".
    if (!animation_->getCurrentMovementID().empty()) {
        line += " movement=\"" + animation_->getCurrentMovementID() + "\"";
        if (animation_->isPlaying()) line += " playing";
    }
    return line;
}

// A movement callback run in here may release this armature, so touch no member after the call.
void Armature::update(float dt) { animation_->advance(dt); }

}  // namespace engine
