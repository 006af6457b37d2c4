/*
 * Builds actions and short-lived nodes that play themselves out. A caller either runs a returned
 * action on its own node or hands over a parent, which receives nodes whose sequences are already
 * set. Lookups may yield null, and then the picture is left out while the rest goes on where it
 * can. The reward flights first ask topBarButtonPosition for their target and make nothing without
 * it. Staggering comes from delays inside each node's sequence, so no timer or list of nodes has
 * to be kept; ScoreCartoon alone also advances the shared random generator.
 */
#include "app/AnimationManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/SoundPlayer.h"
#include "base/PathConfig.h"
#include "base/ToolFunc.h"
#include "data/ItemModel.h"
#include "engine/actions/Actions.h"
#include "engine/core/Node.h"
#include "engine/render/Animate.h"
#include "engine/render/Animation.h"
#include "engine/render/Armature.h"
#include "engine/render/ArmatureDataManager.h"
#include "engine/render/Label.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/services/Random48.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"

namespace {

// A fresh value in [0, 1) from the shared generator.
double nextUnit() { return static_cast<double>(engine::Random48::next()) / 2147483648.0; }

engine::Sprite* pictureOrNull(const std::string& name) { return ToolFunc::getSpriteFromLoadedPlist(name); }

// Serves frameAction as the FrameLookup for image files; the lookup for loaded sheets is passed
// there directly.
engine::SpriteFrame* frameFromFile(const std::string& file) { return ToolFunc::getSpriteFrameWithFileName(file); }

const std::string kTopBarLayout = PathConfig::RES_UI + "main_icon.json";

}  // namespace

// The number is written without padding: "a_%d.png" with 7 gives "a_7.png". Only the exact "%d"
// counts, so "%02d" stays as it is, and a pattern without a slot gives the same name for every
// number.
std::string AnimationManager::fillFrameNumber(const std::string& pattern, int number) {
    std::string filled = pattern;
    const std::size_t slot = filled.find("%d");
    if (slot != std::string::npos) filled.replace(slot, 2, std::to_string(number));
    return filled;
}

engine::ActionInterval* AnimationManager::getBounceAction() {
    // The moves are relative, so each run lowers the node by another 3 points; a caller that
    // repeats the bounce must put the node back first.
    return engine::Sequence::create({engine::MoveBy::create(0.04f, engine::Vec2(0, -6)),
                                     engine::MoveBy::create(0.04f, engine::Vec2(0, 3.007f)),
                                     engine::MoveBy::create(0.02f, engine::Vec2(0, -0.007f))});
}

engine::ActionInterval* AnimationManager::getFrameActionWithParam(const std::string& pattern, int count,
                                                                  float duration) {
    return frameAction(pattern, count, duration, &frameFromFile);
}

engine::ActionInterval* AnimationManager::getFrameActionWithParamFromLoadedPlist(const std::string& pattern,
                                                                                 int count, float duration) {
    return frameAction(pattern, count, duration, &ToolFunc::getSpriteFrameFromLoadedPlist);
}

// The action lasts `duration` even when frames are missing, so that the pieces that wait for an
// animation keep their timing whatever pictures there are.
engine::ActionInterval* AnimationManager::frameAction(const std::string& pattern, int count, float duration,
                                                      FrameLookup lookup) {
    engine::DelayTime* wholeTime = engine::DelayTime::create(duration);
    // This guard also keeps the division by count below from meeting zero. The delay is returned
    // instead of null, so callers can put the result straight into a sequence.
    if (count <= 0 || duration <= 0) return wholeTime;
    std::vector<engine::SpriteFrame*> frames;
    const int looked = std::min(count, kMaxFrames);
    for (int i = 0; i < looked; ++i) {
        // Missing frames are skipped, not replaced by a blank, so the later pictures move up in
        // time.
        if (engine::SpriteFrame* frame = lookup(fillFrameNumber(pattern, i))) frames.push_back(frame);
    }
    if (frames.empty()) return wholeTime;
    // The time per frame comes from the requested count, not from the frames found. With count 10,
    // duration 1 and 7 frames found, each shows for 0.1 s and the animation ends after 0.7 s.
    engine::Animate* animate =
        engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, duration / count));
    if (!animate) return wholeTime;
    if (static_cast<int>(frames.size()) == count) return animate;
    // The spawn lasts as long as its longer part, so the delay fills the time the missing frames
    // leave. Counts above kMaxFrames end here too: 512 frames over 2 s play 256 of them in 1 s,
    // then wait 1 s.
    return engine::Spawn::createWithTwoActions(animate, wholeTime);
}

engine::Action* AnimationManager::getBubbleCartoon(float duration, float a, float b) {
    // The scales are absolute and replace whatever scale the node had. With a = 1 and b = 1.1 the
    // node goes to 1.1 wide and 1 high, then to 1 wide and 1.1 high. It has no end, so the caller
    // must stop it or remove the node.
    return engine::RepeatForever::create(engine::Sequence::createWithTwoActions(
        engine::ScaleTo::create(duration, b, a), engine::ScaleTo::create(duration, a, b)));
}

// --- skeletal characters

engine::Armature* AnimationManager::loadArmature(const std::string& file, const std::string& name) {
    // The file has to be registered before create can find the armature by name. The name must be
    // the one defined inside the export file, not the file's own name.
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(PathConfig::RES_ANIMATION + file);
    return engine::Armature::create(name);
}

// The argument is ignored here and in the two functions below; each has one fixed character.
engine::Armature* AnimationManager::getCatAnimation(int) {
    return loadArmature("cat/NewAnimation.ExportJson", "NewAnimation");
}

engine::Armature* AnimationManager::getCatCryAnimation(int) { return loadArmature("cryCat/maoku.ExportJson", "maoku"); }

engine::Armature* AnimationManager::getFriendFindAnimation(int) {
    return loadArmature("peng/NewAnimation_pengpengdui.ExportJson", "NewAnimation_pengpengdui");
}

// --- board effects

void AnimationManager::ScoreCartoon(const engine::Vec2& from, const engine::Vec2& to, int count,
                                    engine::Node* parent) {
    for (int i = 0; i < count; ++i) {
        // Every spark draws its four values whether or not its picture exists, so that the
        // shared generator's sequence does not depend on the resources.
        const int dx = static_cast<int>(nextUnit() * 78 - 39);
        const int dy = static_cast<int>(nextUnit() * 78 - 39);
        const float scale = static_cast<float>(nextUnit() * 4 / 5);
        const float wait = static_cast<float>(nextUnit() * 5 / 20);
        if (!parent) continue;
        engine::Sprite* spark = engine::Sprite::create(PathConfig::RES_PARTICLE + "lizi.png");
        if (!spark) continue;
        spark->setPosition(engine::Vec2(from.x + dx, from.y + dy));
        spark->setScale(scale);
        // The wait is at most 0.25 s and the flight takes 0.5 s, so the last spark is gone about
        // 0.75 s after the call.
        spark->runAction(engine::Sequence::create(
            {engine::DelayTime::create(wait), engine::MoveTo::create(0.5f, to), engine::RemoveSelf::create()}));
        parent->addChild(spark);
    }
}

void AnimationManager::showScoreNum(int score, const engine::Vec2& from, const engine::Vec2& to,
                                    engine::Node* parent) {
    if (!parent) return;
    // The picture is a strip of 21 x 26 cells that starts at '0', so a score of 120 shows the
    // cells for 1, 2 and 0.
    engine::Label* number = engine::Label::createWithCharMap(PathConfig::RES_COMMON + "scoreNum.png", 21, 26, '0');
    if (!number) return;
    number->setString(std::to_string(score));
    number->setPosition(from);
    number->runAction(
        engine::Sequence::createWithTwoActions(engine::MoveTo::create(0.5f, to), engine::RemoveSelf::create()));
    parent->addChild(number, 10);
}

void AnimationManager::showStepFireLizi(const engine::Vec2& from, const engine::Vec2& to, engine::Node* parent,
                                        float delay, float duration) {
    if (!parent) return;
    // Trail and projectile are independent: when the particle file is missing, the projectile
    // still flies.
    if (engine::ParticleSystemQuad* trail =
            engine::ParticleSystemQuad::create(PathConfig::RES_PARTICLE + "starMove.plist")) {
        trail->setAutoRemoveOnFinish(true);
        trail->setOpacity(0);
        trail->setBlendFunc(engine::BlendFunc::ADDITIVE);
        trail->setPosition(from);
        // The extra 0.3 s at the target lets the trail linger after the projectile, which is
        // removed on arrival.
        trail->runAction(engine::Sequence::create({engine::DelayTime::create(delay), engine::Show::create(),
                                                   engine::MoveTo::create(duration, to),
                                                   engine::DelayTime::create(0.3f), engine::RemoveSelf::create()}));
        parent->addChild(trail, 0);
    }
    engine::Sprite* projectile = pictureOrNull(PathConfig::RES_PARTICLE + "dandao.png");
    if (!projectile) return;
    // Anchored at the middle of its top edge, the picture has its tip on the flight path and its
    // body behind.
    projectile->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    projectile->setScale(0);
    projectile->setOpacity(0);
    // Both branches last delay + duration, so the projectile is removed just as its scaling branch
    // ends. With duration 0.5 it grows for 0.4 s and flies at full size for the last 0.1 s.
    projectile->runAction(engine::Spawn::createWithTwoActions(
        engine::Sequence::create({engine::DelayTime::create(delay), engine::FadeIn::create(0),
                                  engine::ScaleTo::create(duration * 4 / 5, 1.0f),
                                  engine::DelayTime::create(duration / 5)}),
        engine::Sequence::create({engine::DelayTime::create(delay), engine::Show::create(),
                                  engine::MoveTo::create(duration, to), engine::RemoveSelf::create()})));
    projectile->setPosition(from);
    parent->addChild(projectile, 3);
    // The game's artwork was drawn for this angle with 3.14 standing in for pi.
    const double degrees = std::atan2(to.y - from.y, to.x - from.x) * 180 / 3.14;
    // A flight straight up gives about 90 degrees, so the rotation is about -360 and the picture
    // stands as drawn.
    projectile->setRotation(static_cast<float>(-degrees - 90 - 180));
}

engine::Sprite* AnimationManager::getPingJiCharactor(int level) {
    static const char* const kWords[] = {"zhandoutanchuzi1.png", "zhandoutanchuzi2.png", "zhandoutanchuzi3.png",
                                         "zhandoutanchuzi4.png", "zhandoutanchuzi5.png"};
    constexpr int kFirstLevel = 2;
    constexpr int kWordCount = sizeof(kWords) / sizeof(kWords[0]);
    if (level < kFirstLevel) return nullptr;
    // Level 2 takes the first word and level 6 the fifth; higher levels stay on the fifth, as
    // level 9 gives min(7, 4) = 4.
    const int word = std::min(level - kFirstLevel, kWordCount - 1);
    engine::Sprite* sprite = pictureOrNull(PathConfig::RES_GAME + kWords[word]);
    if (!sprite) return nullptr;
    sprite->setScale(1.6f);
    sprite->setOpacity(0);
    // Both branches add up to 1.2 s, and the removal sits at the end of the scaling one. A time
    // changed in one branch needs the same change in the other, or the word vanishes before its
    // fade is over.
    sprite->runAction(engine::Spawn::createWithTwoActions(
        engine::Sequence::create({engine::ScaleTo::create(0.13f, 1.9f), engine::ScaleTo::create(0.07f, 1.3f),
                                  engine::ScaleTo::create(0.07f, 1.4f), engine::ScaleTo::create(0.1f, 1.3f),
                                  engine::DelayTime::create(0.6f), engine::ScaleTo::create(0.23f, 1.45f),
                                  engine::RemoveSelf::create()}),
        engine::Sequence::create({engine::FadeTo::create(0.13f, 79), engine::FadeTo::create(0.14f, 255),
                                  engine::DelayTime::create(0.7f), engine::FadeOut::create(0.23f)})));
    return sprite;
}

void AnimationManager::setCountDownAction(engine::Sprite* sprite, float delay) {
    if (!sprite) return;
    // The zero-length first steps hide and shrink the sprite as soon as the action starts, so it
    // stays unseen through the delay. Both branches wait equally, which keeps the swell to full
    // size in step with the fade in.
    sprite->runAction(engine::Spawn::createWithTwoActions(
        engine::Sequence::create({engine::FadeTo::create(0, 0), engine::DelayTime::create(delay),
                                  engine::FadeIn::create(0.3f), engine::FadeOut::create(0.3f),
                                  engine::RemoveSelf::create()}),
        engine::Sequence::create({engine::ScaleTo::create(0, 0.8f), engine::DelayTime::create(delay),
                                  engine::ScaleTo::create(0.3f, 1.0f), engine::ScaleTo::create(0.3f, 0.8f)})));
}

// --- reward flights to the home map's top bar

bool AnimationManager::topBarButtonPosition(const std::string& button, engine::Vec2& position) {
    // The layout is loaded only to be measured and is not added to any scene, so the result is
    // where the file puts the button, not where a bar on screen may have moved it. On failure
    // position is left untouched.
    engine::ui::Widget* layout = engine::ui::LayoutReader::load(kTopBarLayout);
    if (!layout) return false;
    engine::ui::Widget* found = engine::ui::Helper::seekWidgetByName(layout, button);
    if (!found) return false;
    engine::Node* holder = found->getParent();
    // A widget's position is relative to its parent, hence the conversion. Callers use the world
    // point as a position inside their own parent node, so that parent's space should coincide
    // with world space.
    position = holder ? holder->convertToWorldSpace(found->getPosition()) : found->getPosition();
    return true;
}

void AnimationManager::HpGetCartoon(const engine::Vec2& from, int count, engine::Node* parent) {
    // The sound plays even when no icon can be shown.
    SoundPlayer::getInstance()->playEffectSound(PathConfig::RES_SOUND + "huoqutilisongtili.mp3");
    engine::Vec2 target;
    if (!parent || !topBarButtonPosition("Button_huoli", target)) return;
    for (int i = 0; i < count; ++i) {
        engine::Sprite* icon = pictureOrNull(PathConfig::RES_UI + "Commonres/icon/button_icon_1.png");
        if (!icon) return;
        icon->setPosition(from);
        // The delays divide 0.2 s evenly: four icons start at 0, 0.05, 0.1 and 0.15 s. A count of
        // 0 never enters the loop, so the division is not reached.
        icon->runAction(engine::Sequence::create({engine::DelayTime::create(i * 0.2f / count),
                                                  engine::MoveTo::create(0.2f, target),
                                                  engine::RemoveSelf::create()}));
        parent->addChild(icon, 20);
    }
}

void AnimationManager::CoinGetCartoon(const engine::Vec2& from, int count, engine::Node* parent, int kind) {
    SoundPlayer::getInstance()->playEffectSound(PathConfig::RES_SOUND + "huoquyinbihuozhejinbi.mp3");
    const bool gold = kind == 1;
    const std::string standingName = PathConfig::RES_ANIMATION + (gold ? "Coin.png" : "silveryCoin.png");
    const std::string lyingName = PathConfig::RES_ANIMATION + (gold ? "CoinLie.png" : "silveryCoinLie.png");
    engine::Vec2 target;
    if (!parent || !topBarButtonPosition(gold ? "Button_jinbi" : "Button_yinbi", target)) return;
    // This coin is only measured, for the spacing of the pile, and is never added to the parent;
    // without its picture no coins fly.
    engine::Sprite* standing = pictureOrNull(standingName);
    if (!standing) return;
    const engine::Size size = standing->getContentSize();
    // Each layer holds three coins: right, left and lower middle.
    const engine::Vec2 offsets[] = {{size.width / 2, 0}, {-size.width / 2, 0}, {0, -size.height / 2}};
    // Coins lie above the screen's own nodes; within the pile the order 1, 2, 0 of each layer
    // puts the front coin over its neighbours.
    constexpr int kPileZOrder = 20;
    for (int i = 0; i < count; ++i) {
        engine::Sprite* coin = pictureOrNull(lyingName);
        if (!coin) return;
        // Every three coins start a new layer, a third of a coin's height further up. Coin 4 has
        // layer 2 and offset 1, so it lies on the left of the second layer.
        const int layer = i / 3 + 1;
        const engine::Vec2& offset = offsets[i % 3];
        coin->setPosition(
            engine::Vec2(from.x + offset.x, from.y + offset.y + layer * coin->getContentSize().height / 3));
        // The first wait grows with i while the second shrinks twice as fast, so coins drop in
        // order but the later, higher ones reach the counter first. With six coins, coin 0 arrives
        // after 0 + 0.2 + 0.4 + 0.2 = 0.8 s and coin 4 after about 0.67 s.
        coin->runAction(engine::Sequence::create(
            {engine::DelayTime::create(i * 0.2f / count), engine::MoveBy::create(0.2f, engine::Vec2(0, -100)),
             engine::DelayTime::create((count - i) * 0.4f / count), engine::MoveTo::create(0.2f, target),
             engine::RemoveSelf::create()}));
        parent->addChild(coin, kPileZOrder + (i + 1) % 3);
    }
}

void AnimationManager::itemGetCartoon(const engine::Vec2& from, int itemId, engine::Node* parent, int index) {
    engine::Vec2 bag;
    if (!parent || !topBarButtonPosition("Button_packet", bag)) return;
    // Index 0 starts at once and index 2 after 0.8 s, when the flight of index 1 has just ended.
    const float wait = index * 0.4f;
    if (engine::Sprite* icon = pictureOrNull(ItemModel::getInstance()->getItemIcon(static_cast<uint32_t>(itemId)))) {
        icon->setPosition(from);
        icon->runAction(engine::Sequence::create(
            {engine::DelayTime::create(wait), engine::MoveTo::create(0.4f, bag), engine::RemoveSelf::create()}));
        parent->addChild(icon);
    }
    if (engine::Sprite* bagPicture = pictureOrNull(PathConfig::RES_UI + "button_beibao_0.png")) {
        // A copy of the bag picture is laid over the button's place and popped there, so the real
        // button is not touched. It is hidden until the wait ends, and its two 0.2 s scalings
        // match the icon's 0.4 s flight.
        bagPicture->setPosition(bag);
        bagPicture->runAction(engine::Sequence::create(
            {engine::FadeOut::create(0), engine::DelayTime::create(wait), engine::FadeIn::create(0),
             engine::ScaleTo::create(0.2f, 1.2f), engine::ScaleTo::create(0.2f, 1.0f),
             engine::RemoveSelf::create()}));
        parent->addChild(bagPicture);
    }
}
