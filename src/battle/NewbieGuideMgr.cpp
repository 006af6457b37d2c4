#include "battle/NewbieGuideMgr.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"

bool NewbieGuideMgr::isGuideExist() const {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene && scene->getChildByTag(kGuideLayerTag) != nullptr;
}

void NewbieGuideMgr::reset() {
    canJumpStep_ = true;
    guideCalls_.clear();
}
