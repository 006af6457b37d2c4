#include <algorithm>

#include "app/PathConfig.h"
#include "app/ToolFunc.h"
#include "battle/CubeSprite.h"
#include "battle/PieceAnimations.h"
#include "battle/board/GameLayer.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"

namespace {

constexpr float kFadeInTime = 0.001f;
constexpr float kBeamTime = 0.5f;
constexpr int kBeamFrames = 9;
constexpr float kExplosionTime = 0.4f;
constexpr int kExplosionFrames = 14;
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

// Two halves of the beam reach out to both sides of the cube; a column's beam is turned upright.
void GameLayer::showHengPaiDismiss(CubeSprite* cube) {
    const float delay = CubeSprite::getBlocksplashTime() / 2 + blastDelayOffset_;
    const bool column = cube->getCubeKindAfterDismiss() == DISMISS_COLUMN;
    const engine::Vec2 anchors[] = {{0, 0.5f}, {1, 0.5f}};
    for (int half = 0; half < 2; ++half) {
        engine::Sprite* beam = ToolFunc::getSpriteFromLoadedPlist(effects() + "texiao_hengpaibao0.png");
        if (!beam) continue;
        beam->setAnchorPoint(anchors[half]);
        beam->setFlippedX(half == 1);
        if (column) beam->setRotation(90);
        beam->setPosition(cube->getPosition());
        beam->setOpacity(0);
        beam->runAction(engine::Sequence::create(
            {engine::DelayTime::create(delay), engine::FadeIn::create(kFadeInTime),
             PieceAnimations::frames(effects() + "texiao_hengpaibao%d.png", kBeamFrames, kBeamTime),
             engine::RemoveSelf::create()}));
        addChild(beam);
    }
    raiseFallStartDelay(delay + kFadeInTime + kBeamTime - CubeSprite::getBlocksplashTime());
}

void GameLayer::showBaoZhaDismiss(CubeSprite* cube) {
    const float delay = CubeSprite::getBlocksplashTime() / 2 + blastDelayOffset_;
    engine::Sprite* blast = ToolFunc::getSpriteFromLoadedPlist(effects() + "texiao_qunbao0.png");
    if (blast) {
        blast->setPosition(cube->getPosition());
        blast->setOpacity(0);
        blast->runAction(engine::Sequence::create(
            {engine::DelayTime::create(delay), engine::FadeIn::create(kFadeInTime),
             PieceAnimations::frames(effects() + "texiao_qunbao%d.png", kExplosionFrames, kExplosionTime),
             engine::RemoveSelf::create()}));
        addChild(blast);
    }
    raiseFallStartDelay(delay + kFadeInTime + kExplosionTime - CubeSprite::getBlocksplashTime());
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
