/*
 * Plays the board's shows by adding sprites and particles to this layer, or to the display's step
 * layer, and running timed actions on them. Nothing here blocks: the methods that return seconds
 * start their actions and answer at once with a length worked out apart from the delays, so a
 * changed delay needs a matching change in that length. For the step fire, one list of start and
 * flight times drives the rule and both pictures, which keeps a move's count, its landing and what
 * the player sees together.
 */
#include <cmath>

#include "app/AnimationManager.h"
#include "app/ParaCurveAction.h"
#include "app/SoundPlayer.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "base/PathConfig.h"
#include "base/ToolFunc.h"
#include "battle/GameEffectLayer.h"
#include "battle/GameMenuLayer.h"
#include "engine/actions/Actions.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"

namespace {

// The first five fires fly slower than the rest.
constexpr int kSlowFlights = 5;

}  // namespace

// Level 2 picks the first voice and level 6 the fifth; higher levels stay on the fifth, as 9 gives
// min(9, 6) - 2 = index 4.
std::string GameEffectLayer::ratingSound(int level) {
    if (level < 2) return "";
    static const char* const kVoices[] = {"tongyongxiaochu_good.mp3", "tongyongxiaochu_tasty.mp3", "tongyongxiaochu_mercy.mp3",
                                          "tongyongxiaochu_delicious.mp3", "tongyongxiaochu_ohmygod.mp3"};
    return kVoices[std::min(level, 6) - 2];
}

// The voice depends on the picture: when no word comes back for the level, the method leaves
// before the sound too.
void GameEffectLayer::showPingJiCharactor(int level) {
    engine::Sprite* word = AnimationManager::getInstance()->getPingJiCharactor(level);
    if (!word) return;
    word->setPosition(engine::Vec2(visibleSize_.width / 2, visibleSize_.height / 2));
    addChild(word, 10000);
    SoundPlayer::getInstance()->playEffectSound(PathConfig::RES_SOUND + ratingSound(level));
}

// The answer is the fixed kBonusBannerSeconds even when a picture fails to load, so the board's
// wait doesn't depend on the art.
float GameEffectLayer::showBonusTimeEff() {
    SoundPlayer::getInstance()->playEffectSound(PathConfig::RES_SOUND + "mubiaodachengjieduanyuyin.mp3");
    const engine::Vec2 middle(visibleSize_.width / 2, visibleSize_.height / 2);
    if (engine::Sprite* banner = ToolFunc::getSpriteFromLoadedPlist(PathConfig::RES_ANIMATION + "party_time.png")) {
        banner->setOpacity(0);
        banner->setScale(0.3f);
        banner->setPosition(middle);
        addChild(banner, 3);
        // Fade and scale run side by side with the same four times, so they must be changed as a
        // pair. They end after 0.5 + 0.36 + 1.1 + 0.23 = 2.19 seconds, inside the 2.69 answered.
        banner->runAction(engine::Sequence::create({engine::DelayTime::create(0.5f), engine::FadeIn::create(0.36f),
                                                    engine::DelayTime::create(1.1f), engine::FadeOut::create(0.23f)}));
        banner->runAction(engine::Sequence::create({engine::DelayTime::create(0.5f), engine::ScaleTo::create(0.36f, 1.0f),
                                                    engine::DelayTime::create(1.1f), engine::ScaleTo::create(0.23f, 1.3f)}));
    }
    if (engine::Sprite* stars = ToolFunc::getSpriteFromLoadedPlist(PathConfig::RES_ANIMATION + "xingxing_0.png")) {
        stars->setOpacity(0);
        stars->setScale(3.0f);
        stars->setPosition(middle);
        addChild(stars, 4);
        const std::string pattern = PathConfig::RES_ANIMATION + "xingxing_%d.png";
        AnimationManager* animations = AnimationManager::getInstance();
        engine::ActionInterval* first = animations->getFrameActionWithParamFromLoadedPlist(pattern, 12, 0.83f);
        engine::ActionInterval* second = animations->getFrameActionWithParamFromLoadedPlist(pattern, 12, 0.83f);
        std::vector<engine::FiniteTimeAction*> steps = {engine::DelayTime::create(0.2f), engine::DelayTime::create(0.5f),
                                                        engine::FadeTo::create(0, 255)};
        // The steps are gathered in a list because either frame run may be null; a missing one is
        // left out and the waits around it stay.
        if (first) steps.push_back(first);
        steps.push_back(engine::DelayTime::create(0.23f));
        if (second) steps.push_back(second);
        stars->runAction(engine::Sequence::create(steps));
    }
    return kBonusBannerSeconds;
}

// Fires leave 0.2 seconds apart, the first after 1.0. Fire 4 leaves at 1.8 and lands at 2.1; fire
// 5, the first quick one, leaves at 2.0 and lands at 2.2, so the change of speed doesn't upset the
// landing order. For six fires stepFireDuration gives 2.7, half a second after the last landing.
std::vector<GameEffectLayer::StepFlight> GameEffectLayer::stepFireFlights(int count) {
    std::vector<StepFlight> flights;
    for (int i = 0; i < count; ++i) flights.push_back({1.0f + 0.2f * static_cast<float>(i), i < kSlowFlights ? 0.3f : 0.2f});
    return flights;
}

// The rule of each fire (a move taken as it leaves, ONBOUNSFIREACHIVEVE as it lands) runs on a
// carrier of its own, so that it never waits for a picture; the particle and the projectile only
// show it.
float GameEffectLayer::showStepFire(const std::vector<engine::Vec2>& points) {
    // The fires hang on the step layer when there is one, else on this layer. Start and targets
    // come in world space and are converted to whichever parent was chosen; startWorld is kept for
    // the angle further down.
    engine::Node* panel = menu_ ? menu_->getStepLayer() : nullptr;
    engine::Node* parent = panel ? panel : this;
    const engine::Vec2 startWorld = menu_ ? menu_->getPositonOfStep() : engine::Vec2();
    const engine::Vec2 start = parent->convertToNodeSpace(startWorld);
    if (menu_) menu_->showStepFireSpr();
    const std::vector<StepFlight> flights = stepFireFlights(static_cast<int>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i) {
        const engine::Vec2 target = parent->convertToNodeSpace(points[i]);
        const StepFlight& f = flights[i];
        engine::Node* carrier = engine::Node::create();
        parent->addChild(carrier);
        carrier->runAction(engine::Sequence::create(
            {engine::DelayTime::create(f.start), engine::CallFunc::create([this] {
                 // menu_ is read when the fire leaves, not when the show starts, so a display
                 // taken away in between is no longer counted down. The landing is posted either
                 // way.
                 SoundPlayer::getInstance()->playEffectSound(PathConfig::RES_SOUND + "bushuzhuanhuaweizhixian.mp3");
                 if (menu_) menu_->cutStepNum();
             }),
             engine::DelayTime::create(f.flight), engine::CallFunc::create([] {
                 NotificationCenterExtra::getInstance()->postNotification(nullptr, ObserverName::ONBOUNSFIREACHIVEVE);
             }),
             engine::RemoveSelf::create()}));
        if (engine::ParticleSystemQuad* fire = engine::ParticleSystemQuad::create(PathConfig::RES_PARTICLE + "starMove.plist")) {
            fire->setAutoRemoveOnFinish(true);
            fire->setOpacity(0);
            fire->setBlendFunc(engine::BlendFunc::ADDITIVE);
            fire->setVisible(false);
            fire->setPosition(start);
            parent->addChild(fire, 0);
            // The particle stays hidden until its start time and rests 0.3 seconds on the target
            // before it goes. The landing was already posted by the carrier, so this rest delays
            // nothing.
            fire->runAction(engine::Sequence::create({engine::DelayTime::create(f.start), engine::Show::create(),
                                                      engine::MoveTo::create(f.flight, target), engine::DelayTime::create(0.3f),
                                                      engine::RemoveSelf::create()}));
        }
        if (engine::Sprite* shot = ToolFunc::getSpriteFromLoadedPlist(PathConfig::RES_PARTICLE + "dandao.png")) {
            shot->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
            shot->setScale(0);
            shot->setOpacity(0);
            shot->setVisible(false);
            shot->setPosition(start);
            // The angle turns the picture's top, which is also its anchor, towards a target below
            // the counter: straight below gives about -180 degrees, straight left -90 and straight
            // right about -270. The offsets are cut to whole units first, and a target on the
            // start itself gives d = 0, where the check avoids a division by zero.
            const float dx = std::trunc(points[i].x - startWorld.x), dy = std::trunc(points[i].y - startWorld.y);
            const float d = std::sqrt(dx * dx + dy * dy);
            const float side = dx > 0 ? -1.f : 1.f;
            if (d > 0) shot->setRotation(-(std::acos(side * std::fabs(dx) / d) / 3.14f) * 180.f - 90.f);
            parent->addChild(shot, 3);
            shot->runAction(engine::Sequence::create({engine::DelayTime::create(f.start), engine::Show::create(),
                                                      engine::MoveTo::create(f.flight, target), engine::RemoveSelf::create()}));
            // Runs beside the flight and grows the shot to full size in the first four fifths of
            // it: 0.24 of 0.3 seconds, with the last 0.06 flown at full size.
            shot->runAction(engine::Sequence::create({engine::DelayTime::create(f.start), engine::FadeTo::create(0, 255),
                                                      engine::ScaleTo::create(f.flight * 4 / 5, 1.0f),
                                                      engine::DelayTime::create(f.flight / 5)}));
        }
    }
    // An empty list still answers 1.5 seconds, although no fire flies and nothing is posted.
    return stepFireDuration(static_cast<int>(points.size()));
}

// Both points are used as this layer's own coordinates without conversion, unlike the world points
// that showStepFire takes.
void GameEffectLayer::showJiWoDivide(const engine::Vec2& from, const engine::Vec2& to, float duration) {
    engine::Sprite* yellow = ToolFunc::getSpriteFromLoadedPlist(PathConfig::RES_GAME + "cube200_click_0.png");
    if (!yellow) return;
    yellow->setPosition(from);
    addChild(yellow);
    // After the arc the picture dips 6, rises 12 and dips 6 again, which adds up to zero, so it
    // ends where it landed. It is removed 0.3 seconds after `duration`.
    yellow->runAction(engine::Sequence::create({ParaCurveAction::actionWithDuration(from, to, duration),
                                                engine::MoveBy::create(0.1f, engine::Vec2(0, -6)),
                                                engine::MoveBy::create(0.1f, engine::Vec2(0, 12)),
                                                engine::MoveBy::create(0.1f, engine::Vec2(0, -6)), engine::RemoveSelf::create()}));
    yellow->runAction(engine::ScaleTo::create(duration, 1.0f));
}
