/*
 * Builds a small demonstration scene for an item and plays its script when the play button is
 * pressed. ItemCartoon stores the id, lets addItemCartoon load the layout, measure panel and cell
 * and call the item's scene builder, then hangs stage_ into the panel. The helpers below put
 * board, item button, hand and counter on stage_, all sized from geometry_, so that has to be
 * filled first. Pictures that are not found come back as null, which the helpers check.
 */
#include "battle/help/ItemCartoonLayer.h"

#include "base/PathConfig.h"
#include "base/ToolFunc.h"
#include "data/ChineseTextModel.h"
#include "data/ItemModel.h"
#include "engine/actions/Actions.h"
#include "engine/core/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"

namespace {

engine::ui::Widget* seek(engine::Node* root, const char* name) {
    return root ? engine::ui::Helper::seekWidgetByName(root, name) : nullptr;
}

// Kind 0 is the super cube; other kinds go into the name by number, so 3 gives
// "cube3_click_0.png".
std::string cubePicture(int kind) {
    if (kind == 0) return PathConfig::RES_GAME + "cube_super_click_0.png";
    return PathConfig::RES_GAME + "cube" + std::to_string(kind) + "_click_0.png";
}

}  // namespace

ItemCartoonLayer* ItemCartoonLayer::ItemCartoon(int id, engine::Node* parent) {
    ItemCartoonLayer* demo = create();
    // The id is stored before the scene is built, because addItemButton picks its icon by itemId_.
    demo->setItemId(id);
    demo->addItemCartoon(id);
    if (engine::ui::Widget* show = seek(demo->sceneWidget_, "Panel_Show")) show->addChild(demo->stage_);
    if (demo->sceneWidget_) demo->addChild(demo->sceneWidget_);
    if (parent) parent->addChild(demo);
    return demo;
}

void ItemCartoonLayer::addItemCartoon(int id) {
    engine::ui::Widget* layout = engine::ui::LayoutReader::load(PathConfig::RES_UI + "Shop_Help.json");
    engine::ui::Widget* scene = seek(layout, "PlayScene");
    if (engine::ui::Widget* show = seek(layout, "Panel_Show")) geometry_.panel = show->getContentSize();
    // A clone is kept, so the scene can be attached to this layer apart from the layout it was
    // loaded with.
    sceneWidget_ = scene ? scene->clone() : nullptr;
    if (auto* play = dynamic_cast<engine::ui::Button*>(seek(sceneWidget_, "Button_Play"))) {
        playButton_ = play;
        play->setTitleText(ChineseTextModel::getInstance()->getDataWithCheckPointNum(kPlayText));
        play->setTitleFontName("Arial");
        play->setTitleFontSize(23);
        play->setLocalZOrder(3);
        play->addTouchEventListener([this](engine::Ref* sender, TouchEventType type) { onPlayButtonClick(sender, type); });
    }
    // Must exist before the scene builders run, as placeProp adds to it.
    stage_ = engine::Layer::create();
    // This sprite is only measured, not shown.
    if (engine::Sprite* cell = ToolFunc::getSpriteFromLoadedPlist(PathConfig::RES_GAME + "gezibg.png")) {
        geometry_.cell = cell->getContentSize();
    }
    // Makes four cells span the panel: a panel 400 wide and a cell 80 wide give 100 / 80 = 1.25.
    // Without a cell picture the scale is 1, which avoids dividing by zero.
    geometry_.scale = geometry_.cell.width > 0 ? geometry_.panel.width * 0.25f / geometry_.cell.width : 1.f;
    // The button handler has a matching switch, so a new item needs a case in both. Items 504 and
    // 511 come under default here but are named there.
    switch (id) {
    case 501: Hammer(); break;
    case 502: TimeBack(); break;
    case 503: ExchangeCube(); break;
    case 505: MagicCube(); break;
    case 506: AddPlayStep(); break;
    case 507:
    case 510: BlaAndStr(); break;
    case 508: AddPlayStepthree(); break;
    default: RefreshAllCube(); break;
    }
}

// The button goes once pressed, so a script never starts twice.
void ItemCartoonLayer::onPlayButtonClick(engine::Ref*, TouchEventType type) {
    // Reacts only to the release of the button, so one press gives one start.
    if (type != TouchEventType::ENDED) return;
    if (playButton_) playButton_->setVisible(false);
    switch (itemId_) {
    case 501: runHammer(); break;
    case 502: runTimeBack(); break;
    case 503: runExchangeCube(); break;
    case 504:
    case 511: runRefreshAllCube(); break;
    case 505: runMagicCube(); break;
    case 506: runAddPlayStep(); break;
    case 507:
    case 510: runBlaAndStr(); break;
    case 508: runAddPlayStepthree(); break;
    default: break;
    }
}

engine::Sprite* ItemCartoonLayer::getCube(int c, int r) const {
    // Cubes are stored row by row, so this holds only if each board row has kColumns entries. A
    // column past the row's end would land in the next row, and an index past the end gives null.
    const std::size_t at = std::size_t(r * kColumns + c);
    return at < cubes_.size() ? cubes_[at] : nullptr;
}

// baseRow lifts the whole board by that many rows. With a cell of 80 by 80, scale 1.25 and baseRow
// 1, cell (1, 0) has its centre at (150, 150).
engine::Vec2 ItemCartoonLayer::cellCentre(int c, int r) const {
    const Geometry& g = geometry_;
    return engine::Vec2((float(c) + 0.5f) * g.cell.width * g.scale, (float(r + g.baseRow) + 0.5f) * g.cell.height * g.scale);
}

engine::Sprite* ItemCartoonLayer::addProp(const std::string& picture, const engine::Vec2& at, int zOrder, float scale) {
    engine::Sprite* prop = picture.empty() ? nullptr : ToolFunc::getSpriteFromLoadedPlist(picture);
    if (!prop) return nullptr;
    return placeProp(prop, at, zOrder, scale);
}

engine::Sprite* ItemCartoonLayer::addBlank(const engine::Vec2& at, int zOrder) {
    return placeProp(engine::Sprite::create(), at, zOrder, 1);
}

// Expects a real sprite; addProp filters null before the call. Each prop is also recorded in
// props_.
engine::Sprite* ItemCartoonLayer::placeProp(engine::Sprite* prop, const engine::Vec2& at, int zOrder, float scale) {
    prop->setPosition(at);
    prop->setScale(scale);
    stage_->addChild(prop, zOrder);
    props_.push_back(prop);
    return prop;
}

void ItemCartoonLayer::addBoard(const std::vector<std::vector<int>>& rows, int baseRow) {
    // Set before the loop, since cellCentre reads it. Row 0 is the lowest, as y grows with r.
    geometry_.baseRow = baseRow;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const engine::Vec2 centre = cellCentre(int(c), int(r));
            addProp(PathConfig::RES_GAME + "gezibg.png", centre, 0, geometry_.scale);
            // A cube without a picture is stored as null, which keeps the later cubes at their
            // right index.
            cubes_.push_back(addProp(cubePicture(rows[r][c]), centre, 1, geometry_.scale));
        }
    }
}

void ItemCartoonLayer::addItemButton() {
    const Geometry& g = geometry_;
    engine::LayerColor* band = engine::LayerColor::create(engine::Color4B(0, 204, 255, 255), 4 * g.cell.width, g.cell.height);
    stage_->addChild(band);
    props_.push_back(band);
    const engine::Vec2 place(g.panel.width * 0.5f, g.cell.height * 0.5f);
    // Scales a picture to a quarter of the panel's width, about one cell: 160 wide in a 400 panel
    // gives 0.625. An empty picture is left alone to avoid dividing by zero.
    const auto quarterWide = [&](engine::Sprite* sprite) {
        if (sprite && sprite->getContentSize().width > 0) sprite->setScale(g.panel.width * 0.25f / sprite->getContentSize().width);
    };
    button_ = addProp(PathConfig::RES_ANIMATION + "cube0_12.png", place, 2, 1);
    icon_ = addProp(ItemModel::getInstance()->getItemIcon(uint32_t(itemId_)), place, 3, 1);
    quarterWide(button_);
    quarterWide(icon_);
    if (!button_) return;
    highlight_ = ToolFunc::getSpriteFromLoadedPlist(PathConfig::RES_ANIMATION + "cube0_13.png");
    if (highlight_) {
        // As a child of the button, the highlight is placed in the button's own unscaled space and
        // takes over its scale.
        highlight_->setPosition(engine::Vec2(button_->getContentSize().width / 2, button_->getContentSize().height / 2));
        highlight_->setVisible(false);
        button_->addChild(highlight_);
    }
    // Read after quarterWide, so the labels get the button's final scale.
    const float scale = button_->getScale();
    // A third of the drawn size right of and above the centre: a 120 by 120 button at scale 0.5
    // moves the labels by (20, 20).
    const engine::Vec2 labelAt = place + engine::Vec2(button_->getContentSize().width, button_->getContentSize().height) * (scale / 3);
    labelOff_ = addProp(PathConfig::RES_ANIMATION + "ui_1.png", labelAt, 3, scale);
    labelOn_ = addProp(PathConfig::RES_ANIMATION + "ui_2.png", labelAt, 3, scale);
    if (labelOff_) labelOff_->setVisible(false);
}

// Moves right and down by the drawn size of the first cube less 8, then up by lift: a cube drawn
// 100 by 100 gives (+92, -92). The board must be added first, or the size counts as 0.
engine::Vec2 ItemCartoonLayer::handAt(const engine::Vec2& place, float lift) const {
    engine::Sprite* first = getCube(0, 0);
    const float scale = first ? first->getScale() : 0;
    const engine::Size size = first ? first->getContentSize() : engine::Size();
    return place + engine::Vec2(size.width * scale - 8, 8 - size.height * scale) + engine::Vec2(0, lift);
}

void ItemCartoonLayer::addHand(const engine::Vec2& start) {
    handStart_ = start;
    hand_ = addProp(PathConfig::RES_ANIMATION + "guideelem1.png", start, 4, 1);
    if (!hand_) return;
    // The hand is held by its lower right corner, so positions given to it mean that corner.
    hand_->setAnchorPoint(engine::Vec2(1, 0));
    if (hand_->getContentSize().width > 0) hand_->setScale(geometry_.panel.width * 0.25f / hand_->getContentSize().width);
}

engine::Sprite* ItemCartoonLayer::overCube(const std::string& picture, int c, int r, int zOrder) {
    engine::Sprite* prop = addProp(picture, cellCentre(c, r), zOrder, geometry_.scale);
    // Starts hidden, so the prop does not cover the cube until something shows it.
    if (prop) prop->setVisible(false);
    return prop;
}

// --- the moves counter of the two extra-moves scenes

void ItemCartoonLayer::addCounter(int base, int added) {
    // Both are kept so the count can start over: with base 5 and added 5 it runs from 5 up to 10.
    baseMoves_ = base;
    addedMoves_ = added;
    movesShown_ = base;
    // The picture is a strip of 23 by 39 characters beginning with '0', so the counter can show
    // digits.
    counter_ = engine::Label::createWithCharMap(PathConfig::RES_UI + "Number1.png", 23, 39, '0');
    if (!counter_) return;
    counter_->setScale(2);
    counter_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    counter_->setPosition(engine::Vec2(geometry_.panel.width * 0.75f, geometry_.panel.height * 0.5f + 30));
    counter_->setString(std::to_string(movesShown_));
    stage_->addChild(counter_, 3, kCounterTag);
}

// Puts number, label and clock back together, so the next count begins with a full wait.
void ItemCartoonLayer::resetAddStepTime() {
    movesShown_ = baseMoves_;
    if (counter_) counter_->setString(std::to_string(movesShown_));
    counterTime_ = 0;
}

// Counts by calls, not by elapsed time: from the fifth call one more move each call, and after the
// twentieth the count starts over.
void ItemCartoonLayer::AddStepNumCartoon(float) {
    counterTime_ += kCounterInterval;
    // The small tolerance absorbs rounding from adding the interval again and again; without it a
    // step could come one call late. The second test holds the number at base plus added.
    if (counterTime_ >= 1.0f - 1e-4f && movesShown_ < baseMoves_ + addedMoves_) {
        ++movesShown_;
        if (counter_) {
            counter_->setString(std::to_string(movesShown_));
            // Ends at 2.0, the scale addCounter sets; if the two differed, the label would change
            // size for good after the first count.
            counter_->runAction(engine::Sequence::create({engine::ScaleTo::create(0.1f, 1.6f), engine::ScaleTo::create(0.1f, 2.0f)}));
            counter_->runAction(engine::Sequence::create({engine::Blink::create(0.1f, 0), engine::Blink::create(0.1f, 255)}));
        }
    }
    if (counterTime_ >= kLoopSeconds - 1e-4f) {
        movesShown_ = baseMoves_;
        counterTime_ = 0;
    }
}
