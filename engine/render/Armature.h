#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/render/ArmatureAnimation.h"
#include "engine/render/ArmatureDataManager.h"

namespace engine {

// A skeletal character created by armature name from the loaded animation files. Headless it
// has no bones to show; its animation times the movements once the node is on stage.
class Armature : public Node {
public:
    // Null when no loaded file defines the armature.
    static Armature* create(const std::string& name);
    ~Armature() override;

    bool initWithName(const std::string& name);
    const char* typeName() const override { return "Armature"; }
    std::string describe() const override;
    void update(float dt) override;

    ArmatureAnimation* getAnimation() const { return animation_; }
    const std::string& getArmatureName() const { return armatureName_; }

private:
    std::string armatureName_;
    ArmatureAnimation* animation_ = nullptr;  // owned
};

}  // namespace engine
