/*
 * Fills the floor list with level buttons and handles what a tap on them or the cat's jump opens.
 * layoutFloor rebuilds the list from the top floor down and passes each button through
 * bindLevelButton, which stores the level as the tag and sets number, lock, cat, lantern and stars
 * from the player's progress. The cat's jump and a tap meet in openRankAndBarrier, which shows the
 * start popup. The shared hasOpen and isCatJump marks connect the rebuilds with the battle's end
 * screens, and the highest passed level decides nearly every case.
 */
#include <cstdio>
#include <string>

#include "app/AnimationManager.h"
#include "app/TipLayer.h"
#include "base/ToolFunc.h"
#include "battle/GameResultLayerStatics.h"
#include "data/LevelGridModels.h"
#include "data/player/UserDataModel.h"
#include "engine/actions/Actions.h"
#include "engine/render/Armature.h"
#include "engine/render/ArmatureAnimation.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextBMFont.h"
#include "home/BarrierSelectorLayer.h"
#include "home/MainLayer.h"

namespace {

constexpr const char* kIdle = "zhujiemian_daiji";
constexpr const char* kJump = "zhujiemian_tiaoyue";
constexpr int kLevelLabelTag = 1;

int levelCount() { return int(CheckPointDataModel::getInstance()->size()); }
int maxPassed() { return UserDataModel::getInstance()->getMaxPassedBarrier(); }

// The position of a level on its floor, 1 to 12.
int floorPosition(int level) {
    // Level 12 stays at 12, 13 becomes 1 and 24 becomes 12; subtracting one first keeps a floor's
    // last level from becoming 0.
    return level <= MainLayer::kLevelsPerFloor ? level : (level - 1) % MainLayer::kLevelsPerFloor + 1;
}

std::string labelName(int position) { return "Label_" + std::to_string(position); }

std::string buttonName(int position) {
    char name[32];
    // The position is padded to two digits, so 7 gives "Button_barrier_1_07".
    std::snprintf(name, sizeof name, "Button_barrier_1_%02d", position);
    return name;
}

engine::ui::Button* levelButton(engine::Node* root, int position) {
    return dynamic_cast<engine::ui::Button*>(engine::ui::Helper::seekWidgetByName(root, buttonName(position)));
}

// The highest passed level wiggles once.
engine::Action* wiggle() {
    std::vector<engine::FiniteTimeAction*> steps;
    // Eight turns of 0.07 seconds, 0.56 in all; the last one returns to 0 so that the button ends
    // upright.
    for (float degrees : {30.f, 0.f, -30.f, 0.f, 30.f, 0.f, -30.f, 0.f}) steps.push_back(engine::RotateTo::create(0.07f, degrees));
    return engine::Sequence::create(steps);
}

const char* lanternPicture(int level, int stars) {
    // Tested before the stars, so the next level to play has its own lantern. Null means that the
    // button keeps the picture of its layout.
    if (level == maxPassed() + 1) return "ui/button_denglong_5.png";
    switch (stars) {
        case 1: return "ui/button_denglong_4.png";
        case 2: return "ui/button_denglong_3.png";
        case 3: return "ui/button_denglong_2.png";
        default: return nullptr;
    }
}

// Where star i (1-based) of s stars sits across the button.
float starFraction(int stars, int i) {
    static const float kOne[] = {0.5f};
    static const float kTwo[] = {0.35f, 0.65f};
    static const float kThree[] = {0.2f, 0.5f, 0.8f};
    const float* table = stars == 1 ? kOne : stars == 2 ? kTwo : kThree;
    // Needs i from 1 to the star count and no more than 3, which the loop in lantermStatus
    // ensures.
    return table[i - 1];
}

engine::Vec2 truncated(const engine::Vec2& v) { return engine::Vec2(float(int(v.x)), float(int(v.y))); }

}  // namespace

void MainLayer::layoutFloor(engine::Ref* /*sender*/) {
    if (!floorList_) return;
    floorList_->removeAllItems();
    // The cat sat on one of the removed floors, so the pointer is dropped with them; loadCat sets
    // it again if it places a cat.
    catArmature_ = nullptr;
    const int levels = levelCount();
    if (levels >= 13) {
        // The highest floor goes in first because the list runs from top to bottom. With 30
        // levels, floors 2 and 1 start at levels 25 and 13, and the first floor follows below
        // them.
        for (int floor = levels / kLevelsPerFloor; floor >= 1; --floor) {
            if (engine::ui::Widget* widget = engine::ui::LayoutReader::load("ui/main_floor_next.json")) {
                // The floor needs its parent item before it is laid out, since layoutUpperFloor
                // hangs the covering cloud on that parent.
                addFloor(widget);
                layoutUpperFloor(widget, floor * kLevelsPerFloor + 1, levels);
            }
        }
    }
    if (engine::ui::Widget* first = engine::ui::LayoutReader::load("ui/main_floor_first.json")) {
        addFloor(first);
        layoutFirstFloor(first, levels);
    }
    floorList_->setGravity(engine::ui::ListView::Gravity::CENTER_VERTICAL);
    floorList_->setItemsMargin(0);
}

void MainLayer::addFloor(engine::ui::Widget* floor) {
    engine::ui::Layout* item = engine::ui::Layout::create();
    item->setTouchEnabled(true);
    // Each item is as large as the list, so one floor fills one screen, which listPercent and the
    // cloud limits count on.
    item->setContentSize(floorList_->getContentSize());
    floor->setPosition({0, 0});
    item->addChild(floor);
    floorList_->pushBackCustomItem(item);
}

void MainLayer::layoutUpperFloor(engine::ui::Widget* floor, int firstLevel, int levels) {
    bool anyHidden = false;
    for (int position = 1; position <= kLevelsPerFloor; ++position) {
        engine::ui::Button* button = levelButton(floor, position);
        if (!button) continue;
        // On a floor that starts at 25, position 6 is level 30. If the table ends there, positions
        // 7 to 12 are hidden and a cloud covers the top of the floor.
        const int level = firstLevel + position - 1;
        if (level > levels) {
            button->setVisible(false);
            anyHidden = true;
        } else {
            bindLevelButton(button, level);
        }
    }
    if (!anyHidden) return;
    if (engine::ui::Widget* cloud = engine::ui::LayoutReader::load("ui/main_yun2.json")) {
        cloud->setPosition({0, floor->getContentSize().height - cloud->getContentSize().height});
        floor->getParent()->addChild(cloud);
    }
}

// The first floor's buttons lie inside its picture. A table with fewer than twelve levels hides
// the buttons beyond it too: a level without rules has nothing to start.
void MainLayer::layoutFirstFloor(engine::ui::Widget* floor, int levels) {
    engine::ui::Widget* picture = engine::ui::Helper::seekWidgetByName(floor, "Image_1_0_0_1");
    // Without the picture there are no buttons to bind, and the first floor stays as loaded.
    if (!picture) return;
    for (int level = 1; level <= kLevelsPerFloor; ++level) {
        engine::ui::Button* button = levelButton(picture, level);
        if (!button) continue;
        if (level > levels) {
            button->setVisible(false);
        } else {
            bindLevelButton(button, level);
        }
    }
}

void MainLayer::bindLevelButton(engine::ui::Button* button, int level) {
    // The tag has to be set before putBarrierStatus, which reads the level from it, as openBarrier
    // does on each tap.
    button->setTag(level);
    button->addTouchEventListener([this](engine::Ref* sender, TouchEventType type) { openBarrier(sender, type); });
    putBarrierStatus(button);
}

void MainLayer::putBarrierStatus(engine::ui::Button* button) {
    const int level = button->getTag();
    if (auto* number = dynamic_cast<engine::ui::TextBMFont*>(button->getChildByTag(kLevelLabelTag))) {
        number->setString(std::to_string(level));
    }
    lockCloud(button, level);
    if (level == maxPassed()) button->runAction(wiggle());
    loadCat(button, level);
    lantermStatus(button, level);
    if (level != kMoreToComeLevel || !button->getParent()) return;
    engine::Node* label = button->getParent()->getChildByName("Label_11");
    engine::ui::Widget* cloud = label ? engine::ui::LayoutReader::load("ui/main_yun2.json") : nullptr;
    if (!cloud) return;
    // Copied before the label is replaced, as the label may be gone afterwards.
    const engine::Vec2 at(label->getPositionX(), label->getPositionY() - 80);
    ToolFunc::replaceNodeWithNewOne(cloud, label);
    cloud->setPosition(at);
}

void MainLayer::lantermStatus(engine::ui::Button* button, int level) {
    UserDataModel* player = UserDataModel::getInstance();
    const int stars = player->getBarrierStar(level);
    const int passed = maxPassed();
    // The star total grows here, once, when a new level has become the highest passed one.
    if (int(player->getUserData().checkPoint) != passed && level == passed) {
        player->setStar(player->getUserData().star + unsigned(stars));
        // Closes the test above: with 20 stars, a newly passed level 8 with 3 stars makes 23, and
        // the next rebuild finds 8 stored and adds nothing.
        player->setCheckPoint(unsigned(passed));
    }
    if (const char* lantern = lanternPicture(level, stars)) {
        button->loadTextureNormal(lantern, engine::ui::TextureResType::PLIST);
    }
    for (int i = 1; i <= stars && i <= 3; ++i) {
        engine::Sprite* star = ToolFunc::getSpriteFromLoadedPlist("ui/xingxing_" + std::to_string(i) + ".png");
        if (!star) continue;
        star->setPosition({button->getContentSize().width * starFraction(stars, i), 10});
        button->addChild(star);
    }
}

void MainLayer::loadCat(engine::ui::Button* button, int level) {
    const int passed = maxPassed();
    // With nothing passed there is no highest passed level, so level 1 takes the cat; otherwise
    // only the highest passed level's button does.
    const bool firstLevelToPlay = passed == 0 && level == 1;
    if (!firstLevelToPlay && level != passed) return;
    engine::Node* floor = button->getParent();
    engine::Node* label = floor ? floor->getChildByName(labelName(floorPosition(level))) : nullptr;
    engine::Armature* cat = label ? AnimationManager::getInstance()->getCatAnimation(0) : nullptr;
    if (!cat) return;
    // The floor's label marks the cat's place and gives way to it. A floor without that label has
    // returned above, with no cat.
    ToolFunc::replaceNodeWithNewOne(cat, label);
    catArmature_ = cat;
    // Taken before the lift, so the way runs from label to label and the lift stays on top. From a
    // label at height 300 the cat stands at 380; with the next label at 360 the way is 60 and it
    // ends at 440.
    const engine::Vec2 onLevel = cat->getPosition();
    cat->setPositionY(onLevel.y + kCatLift);
    cat->setLocalZOrder(kCatZOrder);
    if (firstLevelToPlay) {
        cat->getAnimation()->play(kIdle);
        return;
    }
    cat->setTag(level + kCatTagBase);
    const bool jumping = isCatJump;
    // The request is used up here, so the next rebuild puts the cat in place without another jump.
    isCatJump = false;
    // The cat waits on the last level before the next floor lock, and on the last level of the
    // table, which has no level after it.
    const int lastBeforeLock = UserDataModel::getInstance()->getUserData().unlockId * kLevelsPerLock;
    engine::Vec2 way;
    // With unlockId 2 the limit is 30: after 29 passed levels the cat moves on, after 30 it waits.
    // The way is set only when catWayToNext returns true, so it is not used otherwise.
    const bool canMove = passed < lastBeforeLock && passed < levelCount() && catWayToNext(floor, level, jumping, onLevel, way);
    if (!canMove) {
        cat->getAnimation()->play(kIdle);
        return;
    }
    // Without a jump the cat is put straight beside the next level.
    if (!jumping) {
        cat->setPosition(cat->getPosition() + way);
        cat->getAnimation()->play(kIdle);
        return;
    }
    cat->runAction(engine::Sequence::create({
        engine::DelayTime::create(1.0f),
        engine::JumpTo::create(1.0f, cat->getPosition() + way, 50, 1),
        engine::CallFuncN::create([this](engine::Node* node) { changeCatAr(node); }),
    }));
    cat->getAnimation()->play(kJump);
}

bool MainLayer::catWayToNext(engine::Node* floor, int level, bool jumping, const engine::Vec2& onLevel,
                             engine::Vec2& way) const {
    // The next level lies on another floor, where this floor's labels cannot give its position, so
    // a fixed offset is used. This comes before the test for three, which a multiple of twelve
    // would pass too.
    if (level % kLevelsPerFloor == 0) {
        way = engine::Vec2(-224, 218);
        return true;
    }
    // Positions 3, 6 and 9 take a fixed offset when the cat is only placed; a jump from them heads
    // for the next label like the others.
    if (level % 3 == 0 && !jumping) {
        way = engine::Vec2(-290, 190);
        return true;
    }
    // The position is at most 11 here, so the name never goes past "Label_12". A missing label
    // leaves the cat idle on its level.
    engine::Node* next = floor->getChildByName(labelName(floorPosition(level) + 1));
    if (!next) return false;
    way = truncated(next->getPosition() - onLevel);
    return true;
}

void MainLayer::changeCatAr(engine::Node* node) {
    auto* cat = dynamic_cast<engine::Armature*>(node);
    if (!cat) return;
    cat->getAnimation()->play(kIdle);
    const int passed = maxPassed();
    // loadCat tagged the cat with its level plus 1000, so subtracting 999 gives the level after
    // it: 1015 becomes 16.
    const int next = cat->getTag() - 999;
    // The popup opens by itself only when isOpenGate equals the highest passed level and the table
    // has a next level; otherwise the cat just idles after landing.
    if (GameResultLayerStatics::isOpenGate != passed || next > levelCount()) return;
    openRankAndBarrier(next);
    hasOpen = true;
}

void MainLayer::openBarrier(engine::Ref* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    auto* button = dynamic_cast<engine::ui::Button*>(sender);
    if (!button) return;
    const int level = button->getTag();
    const int passed = maxPassed();
    // With 7 levels passed, 8 opens and 9 only shows a tip.
    if (level > passed + 1) {
        TipLayer::show(18);
        return;
    }
    // While the mark is set, a tap on the next level does nothing, so its popup is not stacked
    // twice. A level already passed clears the mark and opens its own.
    if (hasOpen) {
        if (level > passed) return;
        hasOpen = false;
    }
    openRankAndBarrier(level);
    hasOpen = true;
}

void MainLayer::openRankAndBarrier(int level) {
    BarrierSelectorLayer* popup = BarrierSelectorLayer::create();
    if (!popup) return;
    // The level is set before postLayout, the same order that HomeScreens::install uses for this
    // popup.
    popup->setBarrierId(unsigned(level));
    popup->postLayout();
    addChild(popup, kPopupZOrder);
}
