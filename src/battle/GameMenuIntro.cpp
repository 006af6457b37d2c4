/*
 * Plays the introduction that shows the level's goal before play. targetCartoon loads the panel,
 * fades it in and out and, by kind of goal, lets target icons fly to their panels or shows the
 * target score, with a countdown for timed levels. The flying parts are children of the menu and
 * not of the panel, so its fading leaves them alone. setData must have run first, as the icons,
 * tips and target score come from it. The end of the panel's sequence sets introOver_ and starts
 * the guide check.
 */
#include <string>

#include "app/AnimationManager.h"
#include "base/PathConfig.h"
#include "base/ToolFunc.h"
#include "battle/GameMenuLayer.h"
#include "battle/NewbieGuideMgr.h"
#include "battle/TargetTip.h"
#include "data/BarrierModel.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"

namespace {

engine::ui::Widget* child(engine::Node* root, const std::string& name) {
    return engine::ui::Helper::seekWidgetByName(root, name);
}

void setShown(engine::Node* root, const std::string& name, bool shown) {
    if (engine::ui::Widget* found = child(root, name)) found->setVisible(shown);
}

// Where the first n goal icons stand on the introduction panel (n = 4 keeps the layout's places).
const std::vector<std::vector<engine::Vec2>> kIconPlaces = {
    {{158, 74}},
    {{126, 74}, {253, 74}},
    {{82, 74}, {196, 74}, {308, 74}},
};

}  // namespace

// The goal shows for a moment before play, then flies to its panels.
void GameMenuLayer::targetCartoon() {
    engine::ui::Widget* intro = engine::ui::LayoutReader::load(ToolFunc::getFullPathWithParam(PathConfig::RES_UI, "objective.json"));
    if (!intro) {
        // Without the panel no sequence would ever run to set this, so the introduction counts as
        // over at once.
        introOver_ = true;
        return;
    }
    addChild(intro, 1);
    if (auto* text = dynamic_cast<engine::ui::Text*>(child(intro, "Label_8"))) {
        const BarrierElem* rules = BarrierModel::getInstance()->getData(static_cast<uint32_t>(level_));
        text->setString(rules ? rules->DESC : "");
        text->runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.3f), engine::ScaleTo::create(0.2f, 1.3f), engine::ScaleTo::create(0.2f, 1.0f)}));
    }
    // Keeps the faded panel alive while the icons travel. Three icons give 1.3 seconds, so the
    // introduction ends after 0.3 + 1.0 + 0.3 + 1.3 = 2.9 seconds; the third icon lands at 1.8.
    const float iconWait = 0.3f * static_cast<float>(icons_.size()) + 0.4f;
    // FadeIn needs a transparent start, or the panel would show at full strength first.
    intro->setOpacity(0);
    intro->runAction(engine::Sequence::create({engine::FadeIn::create(0.3f), engine::DelayTime::create(1.0f),
                                               engine::FadeOut::create(0.3f), engine::DelayTime::create(iconWait),
                                               engine::CallFunc::create([this] { showNiebie(); }),
                                               engine::RemoveSelf::create()}));
    setShown(intro, "Panel_cube4", true);
    for (const char* hidden : {"Panel_cube1", "Panel_cube2", "Panel_cube3", "Panel_cube5"}) setShown(intro, hidden, false);
    if (goal_.kind == BattleGoal::kClearTargets) flyTargetIcons(intro);
    if (goal_.kind == BattleGoal::kScoreInMoves) showGoalScore(intro, "fnt/biaoti.fnt");
    if (goal_.kind == BattleGoal::kScoreInTime) {
        showGoalScore(intro, "mubiao_sz.fnt");
        showTimedCountDown();
    }
}

void GameMenuLayer::showNiebie() {
    introOver_ = true;
    // The guide is looked up by ten times the level: level 12 asks for 120.
    NewbieGuideMgr::Instance()->CheckNewbieGuide(level_ * 10, NEWBIE_START_BATTLE);
}

void GameMenuLayer::flyTargetIcons(engine::Node* intro) {
    const std::size_t shown = std::min<std::size_t>(tips_.size(), 4);
    for (std::size_t i = 0; i < 4; ++i) {
        engine::ui::Widget* place = child(intro, "Image_4_" + std::to_string(i + 1));
        if (!place) continue;
        place->setVisible(i < shown);
        // Row n - 1 of the table holds the places for n icons. Four icons have no row, so the
        // upper bound keeps the index inside the table.
        if (shown >= 1 && shown <= 3 && i < shown) place->setPosition(kIconPlaces[shown - 1][i]);
    }
    std::size_t i = 0;
    // i is raised before use and so counts from 1, like the names of the places; icons_ counts
    // from 0.
    for (const auto& tip : tips_) {
        if (++i > shown) break;
        engine::ui::Widget* place = child(intro, "Image_4_" + std::to_string(i));
        engine::Sprite* icon =
            i - 1 < icons_.size() ? ToolFunc::getSpriteFromLoadedPlist(PathConfig::RES_GAME + icons_[i - 1]) : nullptr;
        if (!icon || !place) continue;
        // The icon belongs to the menu, so it takes the world position of its place on the panel.
        icon->setPosition(ToolFunc::getNodeWorldPos(place));
        addChild(icon, 2);
        const float wait = 0.3f + 0.3f * static_cast<float>(i);
        icon->runAction(engine::Sequence::create({engine::DelayTime::create(wait), engine::ScaleTo::create(0.2f, 1.2f),
                                                  engine::ScaleTo::create(0.2f, 1.0f),
                                                  engine::MoveTo::create(0.2f, tip.second->getTipPosition()),
                                                  engine::RemoveSelf::create()}));
        // Timed to the landing. Icon 2 waits 0.9 seconds and moves for 0.6, so it arrives at 1.5,
        // and 0.3 * 3 + 0.6 is 1.5 as well.
        CartoonOfTargetBg(0.3f * static_cast<float>(i + 1) + 0.6f);
    }
}

void GameMenuLayer::showGoalScore(engine::Node* intro, const std::string& font) {
    engine::ui::Widget* place = child(intro, "Image_4_2");
    engine::Label* score =
        engine::Label::createWithBMFont(ToolFunc::getFullPathWithParam(PathConfig::RES_UI, font), std::to_string(goal_.targetScore));
    if (score && place) {
        score->setPosition(ToolFunc::getNodeWorldPos(place));
        addChild(score, 2);
        score->runAction(engine::Sequence::create({engine::DelayTime::create(1.3f),
                                                   engine::MoveBy::create(0.5f, engine::Vec2(0, -50)),
                                                   engine::RemoveSelf::create()}));
        // Runs beside the sequence above with the same wait and length, so the number fades while
        // it sinks and is gone when it is removed.
        score->runAction(engine::Sequence::create({engine::DelayTime::create(1.3f), engine::FadeOut::create(0.5f)}));
    }
    for (int i = 1; i <= 4; ++i) setShown(intro, "Image_4_" + std::to_string(i), false);
    setShown(intro, "Panel_cube5", true);
}

// A timed level counts down before play; the mask holds the clock meanwhile.
void GameMenuLayer::showTimedCountDown() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 centre(win.width / 2, win.height / 2);
    for (int i = 0; i < 4; ++i) {
        engine::Sprite* digit =
            ToolFunc::getSpriteFromLoadedPlist(PathConfig::RES_ANIMATION + "jishi_gamebg" + std::to_string(i) + ".png");
        if (!digit) continue;
        digit->setPosition(centre);
        addChild(digit, 2);
        // The delays are 1.8, 2.4, 3.0 and 3.6 seconds; the first comes after the panel has faded
        // out at 1.6.
        AnimationManager::getInstance()->setCountDownAction(digit, 0.6f * static_cast<float>(i) + 1.8f);
    }
    AnimationManager::getInstance()->showStepFireLizi(centre, getPositonOfStep() - engine::Vec2(0, 500), this, 0.5f, 3.6f);
    // The clock was scheduled in setData, so without this pause it would lose seconds during the
    // countdown.
    addMaskLayerWithTime(kTimedIntroSeconds);
}
