/*
 * Keeps one food's countdown and draws it through widgets that belong to the layout. The owner
 * hands the widgets over with setWidgets, fills in kind, level, change count and time, then calls
 * initWithDataNow, which settles the stop flag. After that it calls countDown once a second while
 * counts holds and atZero does not. twinkle and flash add short-lived sprites to the button that
 * remove themselves.
 */
#include "features/FoodNode.h"

#include "app/AnimationManager.h"
#include "base/PathConfig.h"
#include "base/ToolFunc.h"
#include "data/KitchenModels.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/TransformActions.h"
#include "engine/render/Sprite.h"
#include "features/FeatureWidgets.h"

using namespace FeatureWidgets;

namespace {

struct Sparkle {
    float x;
    float y;
    float scale;
};
// Positions are fractions of the button's size: on a 100 by 80 button the first sparkle sits at
// (20, 16).
constexpr Sparkle kSparkles[] = {{0.2f, 0.2f, 0.4f}, {0.3f, 0.8f, 0.6f}, {0.8f, 0.5f, 0.4f}};

}  // namespace

void FoodNode::setWidgets(engine::ui::Button* button, engine::ui::Widget* panel, engine::ui::LoadingBar* bar) {
    button_ = button;
    panel_ = panel;
    bar_ = bar;
    if (bar_) bar_->setPercent(0);
}

void FoodNode::setTime(int minutes, int seconds) {
    mon_ = minutes;
    sec_ = seconds;
}

void FoodNode::initWithDataNow() {
    const FoodModel* foods = FoodModel::getInstance();
    if (button_) button_->loadTextureNormal(foods->getIcon(type_, lv_), engine::ui::TextureResType::PLIST);
    // The order decides the stop flag: kind 0 forces level 0, level 0 clears a stop, and after
    // that a change count of 5 sets it again and hides the panel.
    if (type_ == 0) lv_ = 0;
    if (lv_ == 0) stop_ = false;
    setShown(panel_, true);
    setShown(child(panel_, "Image_bg"), !stop_);
    setText(child(panel_, "BitmapLabel_food_name"), foods->getName(type_, lv_));
    if (changeTime_ == kLastChange) stop_ = true;
    if (stop_) setShown(panel_, false);
}

bool FoodNode::counts() const { return panel_ && panel_->isVisible() && !stop_; }

// Borrows a minute at zero seconds, so 5:00 becomes 4:59. From 0:00 it would go on to minute -1,
// so the caller tests atZero first.
void FoodNode::countDown() {
    if (sec_ < 1) {
        --mon_;
        sec_ = 59;
    } else {
        --sec_;
    }
    if (bar_) bar_->setPercent(progressPercent(mon_, sec_));
}

std::string FoodNode::timeText() const { return std::to_string(mon_) + ":" + (sec_ < 10 ? "0" : "") + std::to_string(sec_); }

int FoodNode::speedUpPrice(int minutes) {
    if (minutes <= 10) return 1;
    return minutes <= 20 ? 2 : 3;
}

// The server may report more than a cycle; the bar stays empty then instead of wrapping.
int FoodNode::progressPercent(int minutes, int seconds) {
    const int left = minutes * 60 + seconds;
    if (left >= kCycleSeconds) return 0;
    // Integer division rounds down: 15:00 left gives 900 * 100 / 1800 = 50, and 29:59 left still
    // gives 0.
    return (kCycleSeconds - left) * 100 / kCycleSeconds;
}

void FoodNode::twinkle() {
    if (!button_) return;
    const engine::Size size = button_->getContentSize();
    for (const Sparkle& at : kSparkles) {
        engine::Sprite* sparkle = ToolFunc::getSpriteFromLoadedPlist(PathConfig::RES_ANIMATION + "xingxing_shanshuo.png");
        if (!sparkle) continue;
        sparkle->setPosition({size.width * at.x, size.height * at.y});
        sparkle->setScale(0);
        sparkle->runAction(engine::Sequence::createWithTwoActions(engine::ScaleTo::create(0.5f, at.scale),
                                                                  engine::RemoveSelf::create()));
        sparkle->runAction(engine::RotateBy::create(0.5f, 180));
        // The fade waits out the first half of the growth, so the sparkle has just vanished when
        // RemoveSelf takes it away at 0.5 seconds.
        sparkle->runAction(engine::Sequence::createWithTwoActions(engine::DelayTime::create(0.25f),
                                                                  engine::FadeOut::create(0.25f)));
        button_->addChild(sparkle);
    }
}

void FoodNode::flash() {
    if (!button_) return;
    engine::Sprite* light = engine::Sprite::create();
    light->setName("flash");
    light->setPosition({button_->getContentSize().width / 2, button_->getContentSize().height / 2});
    light->runAction(engine::Sequence::createWithTwoActions(
        AnimationManager::getInstance()->getFrameActionWithParamFromLoadedPlist("baoziguang%d.png", kFlashFrames,
                                                                               kFlashSeconds),
        engine::RemoveSelf::create()));
    button_->addChild(light);
}
