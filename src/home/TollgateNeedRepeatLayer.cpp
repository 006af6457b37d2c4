/*
 * Lists passed levels that still lack stars as lanterns in a grid and sums up the stars to be won.
 * init calls loadGUILayer, which collects the levels, clones one of two lantern templates for each
 * and writes the total. A lantern carries its level number as tag, and the tap handler reads it
 * back to open that level's popup.
 */
#include "home/TollgateNeedRepeatLayer.h"

#include <algorithm>
#include <string>

#include "app/MaskingLayer.h"
#include "data/ChineseTextModel.h"
#include "data/player/UserDataModel.h"
#include "engine/core/Director.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "home/BarrierSelectorLayer.h"

bool TollgateNeedRepeatLayer::init() {
    if (!BasicLayer::init()) return false;
    addChild(MaskingLayer::create(), -1);
    loadGUILayer();
    return rootWidget_ != nullptr;
}

std::vector<notPassGate> TollgateNeedRepeatLayer::levelsToReplay() {
    // The entries are appended to a local copy, so opening the dialog does not lengthen the
    // model's own list.
    std::vector<notPassGate> levels = StarAwardModel::getInstance()->getNotPassList();
    UserDataModel* player = UserDataModel::getInstance();
    for (int level = 1; level <= player->getMaxPassedBarrier(); ++level) {
        const int stars = player->getBarrierStar(level);
        // Levels with three stars have nothing left to win, and those recorded with 0 stars are
        // left out too.
        if (stars > 0 && stars < 3) levels.push_back({level, stars});
    }
    return levels;
}

engine::Vec2 TollgateNeedRepeatLayer::rowPosition(int n) {
    const int column = n % 4;
    // Columns are 150 apart, and the fourth, whose remainder is 0, gets its x directly: entries 1
    // to 4 stand at 130, 280, 430 and 580.
    const float x = column == 0 ? 580.f : float(column * 150 - 20);
    // Rounding up keeps the fourth entry in its row: entry 4 gives row 1 at y 920, entry 5 gives
    // row 2 at y 750.
    const int row = (n + 3) / 4;
    return {x, float(1090 - 170 * row)};
}

void TollgateNeedRepeatLayer::loadGUILayer() {
    rootWidget_ = engine::ui::LayoutReader::load("ui/Award_not_pass.json");
    if (!rootWidget_) return;
    addChild(rootWidget_);
    if (engine::ui::Widget* close = engine::ui::Helper::seekWidgetByName(rootWidget_, "Button_close")) {
        close->addTouchEventListener([this](engine::Ref* s, TouchEventType t) { onCloseButtonClick(s, t); });
    }
    engine::ui::Widget* templates[] = {engine::ui::LayoutReader::load("ui/Award_not_pass_denglong1.json"),
                                       engine::ui::LayoutReader::load("ui/Award_not_pass_denglong2.json")};
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // Start and end point are the same, so the dialog opens in the middle of the window.
    setEnterPosition({win.width / 2, win.height / 2});
    enterAction(rootWidget_, {win.width / 2, win.height / 2});

    const std::vector<notPassGate> levels = levelsToReplay();
    const int shown = std::min<int>(kMaxShown, int(levels.size()));
    int missing = 0;
    for (int k = 0; k < shown; ++k) {
        const notPassGate& entry = levels[std::size_t(k)];
        // Counted before the template check, so an entry whose lantern cannot be built still adds
        // to the total. Entries with 1, 2 and 2 stars make 2 + 1 + 1 = 4. Levels beyond the
        // sixteen shown are not counted.
        missing += 3 - entry.star;
        engine::ui::Widget* model = templates[entry.star == 1 ? 0 : 1];
        engine::ui::Widget* row = model ? model->clone() : nullptr;
        if (!row) continue;
        if (auto* number = dynamic_cast<engine::ui::TextBMFont*>(engine::ui::Helper::seekWidgetByName(row, "BitmapLabel_tollgate"))) {
            number->setString(std::to_string(entry.gateId));
        }
        if (engine::ui::Widget* lantern = engine::ui::Helper::seekWidgetByName(row, "Button_denglong_0")) {
            lantern->setTag(entry.gateId);
            lantern->addTouchEventListener([this](engine::Ref* s, TouchEventType t) { onTollgateButtonClick(s, t); });
        }
        row->setAnchorPoint({0.5f, 0.5f});
        // rowPosition counts from 1, while k counts from 0.
        row->setPosition(rowPosition(k + 1));
        addChild(row);
        rows_.push_back(row);
    }
    if (auto* summary = dynamic_cast<engine::ui::Text*>(engine::ui::Helper::seekWidgetByName(rootWidget_, "Label_shuzi"))) {
        summary->setString(missing < 1 ? ChineseTextModel::getInstance()->getDataWithCheckPointNum(kAllThreeStarsText)
                                       : ChineseTextModel::getInstance()->getVaData(kMissingText, missing));
    }
}

void TollgateNeedRepeatLayer::onCloseButtonClick(engine::Ref* /*sender*/, TouchEventType type) {
    if (type == TouchEventType::ENDED) endAction(rootWidget_);
}

void TollgateNeedRepeatLayer::onTollgateButtonClick(engine::Ref* sender, TouchEventType type) {
    auto* lantern = dynamic_cast<engine::ui::Widget*>(sender);
    if (!lantern || type != TouchEventType::ENDED) return;
    BarrierSelectorLayer* popup = BarrierSelectorLayer::create();
    if (!popup) return;
    // The popup gets its level before postLayout runs.
    popup->setBarrierId(unsigned(lantern->getTag()));
    popup->postLayout();
    addChild(popup, 1);
}
