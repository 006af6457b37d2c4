// The still scenes of the demonstrations, one per item.
#include "base/PathConfig.h"
#include "base/ToolFunc.h"
#include "battle/help/ItemCartoonLayer.h"
#include "data/ItemModel.h"
#include "engine/actions/Actions.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"

namespace {

// Cube kinds, bottom row first; 0 is the super cube.
const std::vector<std::vector<int>> kHammerBoard = {{201, 200, 202, 201}, {201, 200, 201, 203}};
// The bottom row is one swap short of three alike: exchanging columns 2 and 3 gives 201, 201, 201,
// 202, the move runTimeBack plays.
const std::vector<std::vector<int>> kUndoBoard = {{201, 201, 202, 201}, {201, 200, 203, 203}, {311, 311, 311, 203}};
const std::vector<std::vector<int>> kSwapBoard = {{201, 201, 202, 201}, {201, 200, 203, 203}};
// Needs all three rows of four, since kShuffle names twelve cells. BlaAndStr() uses it too: its
// overlays for kinds 203 and 200 lie on cells (3,2) and (1,1), which hold those kinds here.
const std::vector<std::vector<int>> kReshuffleBoard = {{201, 201, 202, 201}, {201, 200, 203, 203}, {200, 201, 202, 203}};
// Cell (2,0), which the hand presses, must hold kind 202 to match the column picture MagicCube()
// lays over it.
const std::vector<std::vector<int>> kMagicBoard = {{201, 201, 202, 0}, {201, 200, 203, 203}};

}  // namespace

// The hand of the scripts with an item button starts right of the item's icon.
void ItemCartoonLayer::addHandBesideTheIcon() {
    // Reads icon_, so addItemButton() has to come first; without an icon the hand starts at the
    // panel's middle.
    const float iconWidth = icon_ ? icon_->getContentSize().width : 0;
    addHand(handAt(engine::Vec2(geometry_.panel.width * 0.5f + iconWidth, geometry_.cell.height * 0.5f)));
}

void ItemCartoonLayer::Hammer() {
    // A base row of 1 leaves the lowest band free for the item button.
    addBoard(kHammerBoard, 1);
    addItemButton();
    // Takes the button's scale, so it has to follow addItemButton().
    if (engine::Sprite* hammer = addProp(PathConfig::RES_ANIMATION + "WoodHammer.png",
                                         cellCentre(3, 0) - engine::Vec2(geometry_.cell.width / 3, 10), 3,
                                         button_ ? button_->getScale() : 1)) {
        // The pivot lies near the picture's lower right corner, so the script's turns swing the
        // hammer about that point instead of spinning it round its middle.
        hammer->setAnchorPoint(engine::Vec2(0.9f, 0.1f));
        hammer->setVisible(false);
        extras_.push_back(hammer);
    }
    extras_.push_back(addBlank(cellCentre(2, 0), 2));  // the blast
    extras_.push_back(overCube(PathConfig::RES_GAME + "clicklight0.png", 2, 0, 2));
    addHandBesideTheIcon();
}

void ItemCartoonLayer::TimeBack() {
    addBoard(kUndoBoard, 0);
    addHand(handAt(cellCentre(3, 0)));
    if (hand_) hand_->setRotation(-20);
    engine::Sprite* clock = addProp(PathConfig::RES_ANIMATION + "zhongbiao.png",
                                    engine::Vec2(geometry_.panel.width / 2, geometry_.panel.height / 2), 3, 0.5f);
    // Stored even when null: runTimeBack reads slot 0 as the clock.
    extras_.push_back(clock);
    if (clock) {
        clock->setVisible(false);
        if (engine::Sprite* pointer = ToolFunc::getSpriteFromLoadedPlist(PathConfig::RES_ANIMATION + "zhongbiao2.png")) {
            const engine::Size size = clock->getContentSize();
            pointer->setAnchorPoint(engine::Vec2(0.5f, 0));
            // The position is in the clock's own coordinates because the pointer is its child: a
            // clock of 200 x 200 puts the pivot at (100, 90). As a child it also follows the
            // clock's scaling.
            pointer->setPosition(engine::Vec2(size.width / 2, size.height / 2 - 10));
            pointer->setVisible(false);
            clock->addChild(pointer);
            // The spin, one turn a second, is started once here; the script only shows and hides
            // the pointer.
            pointer->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 360)));
            extras_.push_back(pointer);
        }
    }
    // One blast for each of columns 0 to 2, the cells whose cubes vanish after the swap.
    for (int c = 0; c < 3; ++c) extras_.push_back(addBlank(cellCentre(c, 0), 2));  // the blasts
}

void ItemCartoonLayer::ExchangeCube() {
    addBoard(kSwapBoard, 1);
    addItemButton();
    extras_.push_back(overCube(PathConfig::RES_GAME + "clicklight0.png", 1, 0, 2));
    extras_.push_back(overCube(PathConfig::RES_GAME + "clicklight0.png", 2, 0, 2));
    addHandBesideTheIcon();
}

void ItemCartoonLayer::RefreshAllCube() {
    addBoard(kReshuffleBoard, 0);
    icon_ = addProp(ItemModel::getInstance()->getItemIcon(uint32_t(itemId_)), engine::Vec2(), 2, 1);
    if (icon_) {
        const engine::Size size = icon_->getContentSize();
        // Placed once its size is known, beyond the panel's right edge and below its bottom: a
        // panel 300 wide and an icon 60 x 60 give (360, -60). runRefreshAllCube takes this as the
        // start of the flight.
        icon_->setPosition(engine::Vec2(geometry_.panel.width + size.width, -size.height));
    }
}

void ItemCartoonLayer::MagicCube() {
    addBoard(kMagicBoard, 1);
    addItemButton();
    // Light first, column second: runMagicCube reads them by index.
    extras_.push_back(overCube(PathConfig::RES_GAME + "clicklight0.png", 2, 0, 2));
    extras_.push_back(overCube(PathConfig::RES_GAME + "cube202_column_0.png", 2, 0, 2));
    addHandBesideTheIcon();
}

void ItemCartoonLayer::addExtraMovesScene(int base, int added) {
    if (engine::Sprite* background = addProp(PathConfig::RES_ANIMATION + "bg.jpg", engine::Vec2(0, 0), 0, 1)) {
        // With its anchor in the lower left corner, the picture at (0, 0) extends up and right
        // over the panel instead of being centred on the corner.
        background->setAnchorPoint(engine::Vec2(0, 0));
    }
    icon_ = addProp(ItemModel::getInstance()->getItemIcon(uint32_t(itemId_)),
                    engine::Vec2(geometry_.panel.width / 3, geometry_.panel.height * 0.5f), 3, 1);
    addCounter(base, added);
}

void ItemCartoonLayer::AddPlayStep() { addExtraMovesScene(5, 5); }

void ItemCartoonLayer::AddPlayStepthree() { addExtraMovesScene(33, 3); }

void ItemCartoonLayer::BlaAndStr() {
    addBoard(kReshuffleBoard, 0);
    // The two copies lie on the same cell and look like one until runBlaAndStr parts them. They
    // must stay the first two extras, as that script treats the rest as overlays.
    for (int copy = 0; copy < 2; ++copy) {
        extras_.push_back(addProp(ItemModel::getInstance()->getItemIcon(uint32_t(itemId_)), cellCentre(2, 0), 2, 1));
    }
    extras_.push_back(overCube(PathConfig::RES_GAME + "cube203_column_0.png", 3, 2, 2));
    extras_.push_back(overCube(PathConfig::RES_GAME + "cube200_wrap_0.png", 1, 1, 2));
}
