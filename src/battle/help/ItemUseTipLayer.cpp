/*
 * Builds the item help dialog from a layout whose row and head panels serve as templates. The ids
 * and show type are collected first; loadLayer() then clones one head and one row per id into a
 * vertical scroll list. Each row resolves its id to an item, fills in icon, name and text, and
 * receives its own demonstration scene. The show type decides both which head is used and whether
 * an id is an item or a shop entry, so it has to be set before loading.
 */
#include "battle/help/ItemUseTipLayer.h"

#include "app/MaskingLayer.h"
#include "app/SoundPlayer.h"
#include "base/PathConfig.h"
#include "battle/help/ItemCartoonLayer.h"
#include "data/BarrierModel.h"
#include "data/ItemModel.h"
#include "data/ShopModels.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"

namespace {

engine::ui::Widget* seek(engine::Node* root, const char* name) {
    return root ? engine::ui::Helper::seekWidgetByName(root, name) : nullptr;
}

// The copy is made visible explicitly, whatever the template's own state.
engine::ui::Widget* shownClone(const engine::ui::Widget* templ) {
    engine::ui::Widget* copy = templ->clone();
    copy->setVisible(true);
    return copy;
}

}  // namespace

ItemUseTipLayer* ItemUseTipLayer::showBattleItemHelp(engine::Node* display, int level) {
    ItemUseTipLayer* help = create();
    const std::vector<int32_t> entries = BarrierModel::getInstance()->getBattleItems(uint32_t(level));
    // Ids and show type have to be in place before loadLayer(), which reads both while building
    // the rows.
    help->addItemNeedShow(std::vector<int>(entries.begin(), entries.end()));
    help->setShowType(kShopEntries);
    help->loadLayer();
    SoundPlayer::getInstance()->playEffectSound(PathConfig::RES_SOUND + "dakaichuangkou.mp3");
    display->addChild(help);
    return help;
}

void ItemUseTipLayer::addItemNeedShow(const std::vector<int>& ids) { ids_.insert(ids_.end(), ids.begin(), ids.end()); }

void ItemUseTipLayer::loadLayer() {
    addChild(MaskingLayer::create(), -1);
    engine::ui::Widget* root = engine::ui::LayoutReader::load(PathConfig::RES_UI + "Description_1.json");
    // Without the layout only the mask is added and getList() stays null.
    if (!root) return;
    addChild(root);
    if (engine::ui::Widget* close = seek(root, "Button_close")) {
        close->addTouchEventListener([this](engine::Ref* sender, TouchEventType type) { onCloseClick(sender, type); });
    }
    engine::ui::Widget* frame = seek(root, "Image_2");
    engine::ui::Widget* rowTemplate = seek(root, "Panel_temp");
    engine::ui::Widget* headTemplate = seek(root, showType_ == 0 ? "Panel_temp_0" : "Panel_temp_1");
    // Checked after the close button is wired, so a dialog that lacks a template can still be
    // closed.
    if (!frame || !rowTemplate || !headTemplate) return;

    const engine::Size frameSize = frame->getContentSize();
    list_ = engine::ui::ScrollView::create();
    list_->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    list_->setBounceEnabled(true);
    list_->setBounceBoundaryRatios(0.1f, 0.05f);
    list_->setContentSize(engine::Size(frameSize.width * 0.98f, frameSize.height - 20));
    list_->setPosition(engine::Vec2(0, 20));
    frame->addChild(list_);

    // Short lists keep empty row spaces at the bottom, so the first id stands under the head.
    const int count = int(ids_.size());
    // Two ids give a pad of 1: the inner height is the head plus three rows, the space at y = 0
    // stays empty, and the head sits at three row heights.
    const int pad = count < kMinRows ? kMinRows - count : 0;
    const float rowHeight = rowTemplate->getContentSize().height;
    const float headHeight = headTemplate->getContentSize().height;
    list_->setInnerContainerSize(engine::Size(frameSize.width * 0.98f, headHeight + rowHeight * float(count + pad)));
    engine::ui::Widget* head = shownClone(headTemplate);
    head->setPosition(engine::Vec2(0, rowHeight * float(count + pad)));
    list_->addChild(head);
    int k = pad;
    // Heights grow upward, so the ids are laid from last to first. With two ids and a pad of 1,
    // the second stands at one row height and the first at two, directly under the head.
    for (auto id = ids_.rbegin(); id != ids_.rend(); ++id, ++k) {
        engine::ui::Widget* row = shownClone(rowTemplate);
        row->setPosition(engine::Vec2(0, rowHeight * float(k)));
        fillRow(row, *id);
        list_->addChild(row);
    }
}

int ItemUseTipLayer::itemOf(int id) const {
    if (showType_ == 0) return id;
    const std::map<int, int> items = ShopDataModel::getInstance()->getItems(uint32_t(id));
    // The map is ordered by item id, so its first key is the smallest.
    return items.empty() ? 0 : items.begin()->first;
}

void ItemUseTipLayer::fillRow(engine::ui::Widget* row, int id) const {
    const int item = itemOf(id);
    // The row stays in the list as a plain copy of the template.
    if (item == 0) return;
    const ItemModel* items = ItemModel::getInstance();
    // The cast gives null both for a missing widget and for one of another type, so either is
    // skipped.
    if (auto* icon = dynamic_cast<engine::ui::ImageView*>(seek(row, "Image_spr"))) {
        icon->loadTexture(items->getItemIcon(uint32_t(item)), engine::ui::TextureResType::PLIST);
    }
    if (auto* name = dynamic_cast<engine::ui::TextBMFont*>(seek(row, "BitmapLabel_name"))) {
        name->setString(items->getItemName(uint32_t(item)));
    }
    if (auto* text = dynamic_cast<engine::ui::Text*>(seek(row, "Label_des"))) {
        // The shop text is looked up by the entry's id, not by the item picked from it.
        text->setString(showType_ == 0 ? items->getItemDesc(uint32_t(item)) : ShopDataModel::getInstance()->getHelpDes(uint32_t(id)));
    }
    if (engine::ui::Widget* stage = seek(row, "Image_bg")) {
        ItemCartoonLayer* demo = ItemCartoonLayer::ItemCartoon(item, stage);
        // Layer and scene are both moved to the origin, and the scene is anchored at its lower
        // left corner, so the picture starts at the corner of the row's stage.
        demo->setPosition(engine::Vec2(0, 0));
        if (engine::ui::Widget* scene = demo->getSceneWidget()) {
            scene->setAnchorPoint(engine::Vec2(0, 0));
            scene->setPosition(engine::Vec2(0, 0));
        }
    }
}

void ItemUseTipLayer::onCloseClick(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    // Removal drops the parent's reference while the close button's listener is still running on
    // this object. The extra reference keeps it alive through the call, and autorelease gives it
    // back later instead of at once.
    retain();
    removeFromParent();
    autorelease();
}
