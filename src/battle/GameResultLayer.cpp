/*
 * Shows the result of a won level as a dimmed, scrolling panel whose parts arrive on timers.
 * Building runs in one pass: init stores the result, loadGUILayer loads the panel and sets up
 * everything found in it by widget name, and the award steps come last. Two timers then take over:
 * one reveals the earned stars once, the other keeps emitting small stars. The star, its flash and
 * the full-screen flash are separate actions kept in step only by their matching delays. The Next
 * and Close buttons write marks for the home map and then switch scenes.
 */
#include "battle/GameResultLayer.h"

#include <cmath>

#include "app/Controller.h"
#include "app/HomeMapMarks.h"
#include "app/MaskingLayer.h"
#include "app/ScreenRegistry.h"
#include "app/SoundPlayer.h"
#include "base/PathConfig.h"
#include "base/ToolFunc.h"
#include "battle/RandomUnit.h"
#include "battle/StarBurst.h"
#include "data/ChineseTextModel.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextBMFont.h"

namespace {

const char* const kResultSound = "guanqia.mp3";
const char* const kConfirmSound = "tongyongquedinganjian.mp3";
// Earned stars and their slots, first to third.
const char* const kStars[3] = {"Image_5_1_3", "Image_5_1_2", "Image_5_1_0"};
const char* const kSlots[3] = {"Image_16", "Image_17", "Image_18_1"};
const engine::Vec2 kStarPlaces[3] = {{210, 784}, {355, 799}, {506, 784}};
// Height of the scroll view's inner container; only the part that exceeds the window height can be
// scrolled.
constexpr float kScrollHeight = 1580;
constexpr float kBurstRadius = 400;

}  // namespace

GameResultLayer* GameResultLayer::create(int level, int stars, int score) {
    return engine::createAndInit<GameResultLayer>(level, stars, score);
}

// The three values are stored before anything is built, because the layout reads level_ and score_
// for its texts and stars_ for the star places. loadGUILayer runs before the award steps, so
// panel_ is already set, or known to be null, when they start.
bool GameResultLayer::init(int level, int stars, int score) {
    level_ = level;
    stars_ = stars;
    score_ = score;
    SoundPlayer::getInstance()->playEffectSound(PathConfig::RES_SOUND + kResultSound);
    if (!BasicLayer::init()) return false;
    loadGUILayer();
    loadRecipeAward();
    loadStarAward();
    return true;
}

// Gives null both when the panel failed to load and when it has no widget of that name, so callers
// test the result and skip that part of the screen.
engine::ui::Widget* GameResultLayer::widget(const char* name) const {
    return panel_ ? engine::ui::Helper::seekWidgetByName(panel_, name) : nullptr;
}

void GameResultLayer::setText(const char* name, const std::string& text) {
    // The cast yields null for a missing widget as well as for one of another type, so either case
    // leaves the screen unchanged.
    if (auto* label = dynamic_cast<engine::ui::TextBMFont*>(widget(name))) label->setString(text);
}

// The default takes place 4 and also every value outside 1 to 4: 2 gives 3, while 4 and 0 both
// give 7.
int GameResultLayer::calCol(int ingredient) {
    switch (ingredient) {
        case 1: return 1;
        case 2: return 3;
        case 3: return 5;
        default: return 7;
    }
}

void GameResultLayer::loadGUILayer() {
    dim_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 150));
    // The opacity set here replaces the 150 given in the colour, so the dimming starts invisible
    // and stops at 120.
    dim_->setOpacity(0);
    dim_->runAction(engine::FadeTo::create(0.1f, 120));
    addChild(dim_, -1);
    addChild(MaskingLayer::create(), -1);
    panel_ = engine::ui::LayoutReader::load(ToolFunc::getFullPathWithParam(PathConfig::RES_UI, "battle_result_success.json"));
    // Without a panel nothing below is set up, neither the ranking nor the timers. flashStar
    // relies on this: it is reached only through the loadStar timer and uses panel_ without a
    // test.
    if (!panel_) return;
    // The panel and the ranking below it scroll together.
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::ui::ScrollView* scroll = engine::ui::ScrollView::create();
    scroll->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    scroll->setBounceEnabled(true);
    scroll->setBounceBoundaryRatios(0.1f, 0.05f);
    scroll->setContentSize(window);
    scroll->setInnerContainerSize(engine::Size(window.width, kScrollHeight));
    addChild(scroll);
    // The panel drops in from above the window.
    panel_->setPosition(engine::Vec2(0, 1250));
    panel_->setOpacity(0);
    // The jump's net move is -800, so the panel comes to rest at y = 1250 - 800 = 450.
    panel_->runAction(engine::JumpBy::create(0.3f, engine::Vec2(0, -800), -400, 1));
    panel_->runAction(engine::FadeTo::create(0.3f, 255));
    scroll->addChild(panel_, 1);
    addRankPanel(scroll);
    // Connects a button by name to a member function; a button the layout lacks is skipped. The
    // listener keeps a raw pointer to this layer.
    auto bind = [this](const char* name, void (GameResultLayer::*handler)(engine::Ref*, TouchEventType)) {
        if (engine::ui::Widget* button = widget(name))
            button->addTouchEventListener([this, handler](engine::Ref* sender, TouchEventType type) { (this->*handler)(sender, type); });
    };
    bind("Button_display_0", &GameResultLayer::onShowOffButtonClick);
    bind("Button_next_1", &GameResultLayer::onNextButtonClick);
    bind("Button_close", &GameResultLayer::onCloseButtonClick);
    ChineseTextModel* texts = ChineseTextModel::getInstance();
    setText("BitmapLabel_id", texts->getVaData(kLevelText, level_));
    setText("BitmapLabel_16", texts->getVaData(kScoreText, score_));
    // The star pictures start transparent but stay in the layout; loadStar later raises the
    // opacity of the earned ones only.
    for (const char* star : {"Image_5_1_3", "Image_5_1_2", "Image_5_1_0", "Image_5_1"})
        if (engine::ui::Widget* image = widget(star)) image->setOpacity(0);
    for (const char* hidden : {"Image_22", "BitmapLabel_num3"})
        if (engine::ui::Widget* node = widget(hidden)) node->setVisible(false);
    initStarNum();
    // The two lights turn in opposite directions, one full turn every 6 s, the second one fainter.
    if (engine::ui::Widget* light = widget("Image_5_2"))
        light->runAction(engine::RepeatForever::create(engine::RotateBy::create(6.f, -360)));
    if (engine::ui::Widget* light = widget("Image_5_2_0")) {
        light->setOpacity(100);
        light->runAction(engine::RepeatForever::create(engine::RotateBy::create(6.f, 360)));
    }
    scheduleOnce([this](float dt) { loadStar(dt); }, 0.05f, "loadStar");
}

// The ranking follows the panel in, 0.3 s later.
void GameResultLayer::addRankPanel(engine::Node* scroll) {
    // The ranking comes from the registry by name and may be null, in which case the panel is
    // shown alone. It comes to rest at y = 800 - 800 = 0 and, with order 0 against the panel's 1,
    // is drawn behind it.
    rank_ = ScreenRegistry::getInstance()->create("BarrierRankLayer", level_);
    if (!rank_) return;
    rank_->setPosition(engine::Vec2(0, 800));
    rank_->setOpacity(0);
    rank_->runAction(engine::Sequence::create({engine::DelayTime::create(0.3f), engine::FadeIn::create(0.3f)}));
    rank_->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.3f), engine::JumpBy::create(0.3f, engine::Vec2(0, -800), -200, 1)}));
    scroll->addChild(rank_, 0);
}

// All three slots are moved to fixed places, but only the earned stars are moved onto them. With
// stars_ = 2 the third star keeps its place from the layout and stays transparent. This must run
// before loadStar, which reads the star positions for the flashes.
void GameResultLayer::initStarNum() {
    for (int k = 0; k < 3; ++k) {
        if (engine::ui::Widget* slot = widget(kSlots[k])) slot->setPosition(kStarPlaces[k]);
        if (engine::ui::Widget* star = widget(kStars[k]); star && k < stars_) star->setPosition(kStarPlaces[k]);
    }
    for (const char* hidden : {"Image_18", "Image_5_1"})
        if (engine::ui::Widget* node = widget(hidden)) node->setVisible(false);
    schedule([this](float dt) { littleStarPlay(dt); }, 0.1f, "littleStarPlay");
}

// Star k lands 0.33 s after the one before it, each with its sound.
void GameResultLayer::loadStar(float) {
    // The bound of 3 keeps the index inside kStars even if stars_ is larger.
    for (int k = 0; k < stars_ && k < 3; ++k) {
        engine::ui::Widget* star = widget(kStars[k]);
        if (!star) continue;
        // A star appears at 2.82 times its size and shrinks to normal in 0.23 s. The third one (k
        // = 2) appears after 0.3 + 0.66 = 0.96 s and lands at 1.19 s, when its sound plays.
        star->runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.3f + 0.33f * static_cast<float>(k)), engine::CallFunc::create([star] {
                 star->setOpacity(255);
                 star->setScale(2.82f);
             }),
             engine::ScaleTo::create(0.23f, 1.0f), engine::CallFunc::create([this] { playGetStarSound(); })}));
        flashStar(k, star->getPosition());
    }
    if (stars_ >= 3) flashWholeScreen();
}

void GameResultLayer::flashStar(int k, const engine::Vec2& place) {
    engine::Sprite* flash = ToolFunc::getSpriteFromLoadedPlist(PathConfig::RES_ANIMATION + "baoguang_dange.png");
    if (!flash) return;
    flash->setVisible(false);
    flash->setPosition(place);
    panel_->addChild(flash, 10);
    // The delay equals the star's own 0.3 s wait plus its 0.23 s shrink, so the flash starts as
    // star k lands: 0.53 s for the first, 1.19 s for the third. Change both together. The flash is
    // hidden at the end, not removed, and stays a child of the panel.
    flash->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.53f + 0.33f * static_cast<float>(k)), engine::Show::create(),
         engine::ScaleTo::create(0.3f, 5.39f), engine::CallFunc::create([this, flash] { setVis(flash); })}));
}

void GameResultLayer::flashWholeScreen() {
    engine::Sprite* flash = ToolFunc::getSpriteFromLoadedPlist(PathConfig::RES_ANIMATION + "baoguang_quanpin.png");
    if (!flash) return;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    flash->setPosition(engine::Vec2(window.width / 2, window.height / 2));
    addChild(flash, 10);
    // The waits add up to 0.3 + 0.89 = 1.19 s, the moment the third star lands, so this sequence
    // depends on the timing in loadStar. The sprite removes itself after fading.
    flash->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.3f), engine::ScaleTo::create(0, 0), engine::DelayTime::create(0.89f),
         engine::Show::create(), engine::ScaleTo::create(0.23f, 20), engine::FadeOut::create(0.2f),
         engine::RemoveSelf::create()}));
}

// Three stars burst from behind the stars towards a circle of radius 400, and one rises from
// below the window.
void GameResultLayer::littleStarPlay(float) {
    if (engine::ui::Widget* light = widget("Image_5_2")) burstStars(panel_, light->getPosition(), kBurstRadius, 1, engine::Color3B::WHITE);
    engine::Sprite* rising = ToolFunc::getSpriteFromLoadedPlist(PathConfig::RES_PARTICLE + "xingxing.png");
    if (!rising) return;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // A draw of 0.5 gives a scale of 0.75.
    rising->setScale((randomUnit() + 1) * 0.5f);
    rising->setPosition(engine::Vec2(std::trunc(randomUnit() * window.width), -100));
    addChild(rising, 1);
    const float climb = std::trunc(randomUnit() * window.height);
    // The climb and the fade below run side by side, and the end of the climb removes the sprite.
    // A draw of 0.5 makes the climb last 3.5 s, so the star goes before its fade, which ends at 5
    // s, is complete.
    rising->runAction(engine::Sequence::create({engine::MoveBy::create(1 + 5 * randomUnit(), engine::Vec2(0, climb)), engine::RemoveSelf::create()}));
    rising->runAction(engine::Sequence::create({engine::DelayTime::create(1.0f), engine::FadeOut::create(4.0f)}));
}

void GameResultLayer::playGetStarSound() {
    SoundPlayer::getInstance()->playEffectSound(PathConfig::RES_SOUND + "xingjihuodebofang.mp3");
}

void GameResultLayer::onShowOffButtonClick(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    SoundPlayer::getInstance()->playEffectSound(PathConfig::RES_SOUND + kConfirmSound);
}

void GameResultLayer::onNextButtonClick(engine::Ref*, TouchEventType type) {
    // The listener is called for every phase of a touch; acting on ENDED alone makes one tap count
    // once.
    if (type != TouchEventType::ENDED) return;
    SoundPlayer::getInstance()->playEffectSound(PathConfig::RES_SOUND + kConfirmSound);
    // Writes through the reference into GameResultLayerStatics, which NewbieGuideMgr also reads.
    // After a first pass of level 12 it becomes 12 and the cat mark is set; on a replay it becomes
    // -1 and the cat mark is left as it was. Both are written before the scene change, so the home
    // map finds them ready.
    isOpenGate = firstPassLevel_;
    if (firstPassLevel_ == level_) HomeMapMarks::isCatJump = true;
    Controller::getInstance()->replaceScene(SCENE_MAIN, 1);
}

// Unlike Next, this leaves isOpenGate and the cat mark untouched and only clears hasOpen before
// going to the home map.
void GameResultLayer::onCloseButtonClick(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    HomeMapMarks::hasOpen = false;
    SoundPlayer::getInstance()->playEffectSound(PathConfig::RES_SOUND + kResultSound);
    Controller::getInstance()->replaceScene(SCENE_MAIN, 1);
    if (dim_) dim_->runAction(engine::FadeTo::create(0.1f, 0));
}
