#include <algorithm>

#include "app/AnimationManager.h"
#include "base/PathConfig.h"
#include "base/ToolFunc.h"
#include "battle/CubeSprite.h"
#include "battle/board/GameLayer.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"

namespace {

constexpr float kFadeInTime = 0.001f;
constexpr int kProjectileZ = 10000;

const std::string& effects() { return PathConfig::RES_DISMISS_EFFECT; }

}  // namespace

void GameLayer::raiseFallStartDelay(float delay) { fallStartDelay_ = std::max(fallStartDelay_, delay); }

// The removal wave shows these before it removes anything.
void GameLayer::showDismissEffect() {
    for (CubeSprite* cube : removeVec_) {
        const int form = cube->getCubeKindAfterDismiss();
        if (form == DISMISS_LINE || form == DISMISS_COLUMN) showHengPaiDismiss(cube);
        if (form == DISMISS_WRAP) showBaoZhaDismiss(cube);
    }
    blastDelayOffset_ = 0;
}

// A blast picture at the cube: it waits for half the cube's clear (and for the projectiles that
// hit the cube), fades in and plays its frames. The fall waits for it.
void GameLayer::playBlastPicture(CubeSprite* cube, const BlastPicture& picture, const engine::Vec2& anchor,
                                 bool flipped, float rotation) {
    const float delay = CubeSprite::getBlocksplashTime() / 2 + blastDelayOffset_;
    raiseFallStartDelay(delay + kFadeInTime + picture.seconds - CubeSprite::getBlocksplashTime());
    engine::Sprite* sprite = ToolFunc::getSpriteFromLoadedPlist(AnimationManager::fillFrameNumber(picture.pattern, 0));
    if (!sprite) return;
    sprite->setAnchorPoint(anchor);
    sprite->setFlippedX(flipped);
    sprite->setRotation(rotation);
    sprite->setPosition(cube->getPosition());
    sprite->setOpacity(0);
    sprite->runAction(engine::Sequence::create({engine::DelayTime::create(delay), engine::FadeIn::create(kFadeInTime),
                                                AnimationManager::getInstance()->getFrameActionWithParamFromLoadedPlist(picture.pattern, picture.frames, picture.seconds),
                                                engine::RemoveSelf::create()}));
    addChild(sprite);
}

// Two halves of the beam reach out to both sides of the cube; a column's beam is turned upright.
void GameLayer::showHengPaiDismiss(CubeSprite* cube) {
    const BlastPicture beam{effects() + "texiao_hengpaibao%d.png", 9, 0.5f};
    const float rotation = cube->getCubeKindAfterDismiss() == DISMISS_COLUMN ? 90 : 0;
    playBlastPicture(cube, beam, engine::Vec2(0, 0.5f), false, rotation);
    playBlastPicture(cube, beam, engine::Vec2(1, 0.5f), true, rotation);
}

void GameLayer::showBaoZhaDismiss(CubeSprite* cube) {
    playBlastPicture(cube, {effects() + "texiao_qunbao%d.png", 14, 0.4f}, engine::Vec2(0.5f, 0.5f), false, 0);
}

// The super cube charges, then one projectile flies to every cube it hits; all targets finish
// their spin together, and specials among them fire only after that.
void GameLayer::showCatFlyDismiss(CubeSprite* super, const std::vector<CubeSprite*>& list) {
    const engine::Vec2 from = super->getPosition();
    const float charge = CubeSprite::getCatXuliTime();
    float longest = 0;
    for (CubeSprite* target : list) {
        if (target->getDismissKind() == BLOCKSPLASH_NORMAL) target->setDismissKind(BLOCKSPLASH_CAT_DELAYED);
        if (target->getDismissKind() != BLOCKSPLASH_CAT_OTHER) continue;
        const engine::Vec2 to = target->getPosition();
        const float travel = from.distance(to) / CubeSprite::getCatflySpeed();
        longest = std::max(longest, travel);
        engine::Sprite* projectile = ToolFunc::getSpriteFromLoadedPlist(effects() + "dandao0.png");
        if (!projectile) continue;
        projectile->setPosition(from);
        projectile->setOpacity(0);
        projectile->setFlippedX(to.x < from.x);
        projectile->setRotation(-ToolFunc::getDegreeFromTwoPoint(from, to));
        projectile->runAction(engine::Spawn::createWithTwoActions(
            engine::Sequence::create({engine::DelayTime::create(charge), engine::MoveTo::create(travel, to),
                                      engine::RemoveSelf::create()}),
            engine::Sequence::createWithTwoActions(engine::DelayTime::create(charge),
                                                   engine::FadeIn::create(travel / 4))));
        addChild(projectile, kProjectileZ);
    }
    for (CubeSprite* target : list) target->setCatFlyData(from, longest);
    blastDelayOffset_ = longest + charge + CubeSprite::getXuanZuanTime();
    raiseFallStartDelay(blastDelayOffset_);
}
