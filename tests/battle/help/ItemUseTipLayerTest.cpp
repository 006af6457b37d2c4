/*
 * Opens the item help list and reads back what its rows show. The helper open sets the ids and the
 * show type before loadLayer, and then adds the layer to the scene. With show type 0 the ids are
 * items; with kShopEntries they are shop entries, looked up in the shop model. The helper rows
 * finds the widgets by name and sorts them by height, so index 0 is the top row whatever the order
 * of the list's children.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "HelpFixture.h"
#include "battle/help/ItemCartoonLayer.h"
#include "battle/help/ItemUseTipLayer.h"
#include "data/ItemModel.h"
#include "data/ShopModels.h"
#include "engine/core/Scene.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"

namespace {

struct Row {
    float y;
    std::string name;
    std::string description;
    bool demonstrated;
};

class ItemUseTipLayerTest : public HelpFixture {
protected:
    ItemUseTipLayer* open(const std::vector<int>& ids, int showType) {
        ItemUseTipLayer* help = ItemUseTipLayer::create();
        help->addItemNeedShow(ids);
        help->setShowType(showType);
        help->loadLayer();
        scene->addChild(help);
        return help;
    }
    // The list's rows from the top, without the head panel.
    static std::vector<Row> rows(ItemUseTipLayer* help) {
        std::vector<Row> found;
        for (engine::Node* child : help->getList()->getChildren()) {
            auto* name = dynamic_cast<engine::ui::TextBMFont*>(engine::ui::Helper::seekWidgetByName(child, "BitmapLabel_name"));
            // A child without a name label is passed over, while one with an empty label still
            // counts as a row.
            if (!name) continue;
            auto* text = dynamic_cast<engine::ui::Text*>(engine::ui::Helper::seekWidgetByName(child, "Label_des"));
            engine::Node* stage = engine::ui::Helper::seekWidgetByName(child, "Image_bg");
            // Tested in this order so that a row with no stage, or with nothing on it, counts as
            // not demonstrated instead of reading a missing child.
            const bool demonstrated = stage && !stage->getChildren().empty() &&
                                      dynamic_cast<ItemCartoonLayer*>(stage->getChildren()[0]) != nullptr;
            found.push_back({child->getPositionY(), name->getString(), text ? text->getString() : "", demonstrated});
        }
        // Heights grow upwards, so the largest y comes first.
        std::sort(found.begin(), found.end(), [](const Row& a, const Row& b) { return a.y > b.y; });
        return found;
    }
    static float rowHeight(ItemUseTipLayer* help) {
        return engine::ui::Helper::seekWidgetByName(help, "Panel_temp")->getContentSize().height;
    }
    static std::string itemName(int id) { return ItemModel::getInstance()->getItemName(uint32_t(id)); }
};

TEST_F(ItemUseTipLayerTest, OneIdStandsUnderTheHeadWithTwoEmptyRowsBelow) {
    ItemUseTipLayer* help = open({501}, 0);
    const float row = rowHeight(help);
    const std::vector<Row> shown = rows(help);
    ASSERT_EQ(shown.size(), 1u);
    // The content is the head plus three rows high, with row places at 2, 1 and 0 row heights from
    // the bottom. The single id takes the highest, right under the head.
    EXPECT_FLOAT_EQ(shown[0].y, 2 * row);
    EXPECT_EQ(shown[0].name, itemName(501));
    EXPECT_EQ(shown[0].description, ItemModel::getInstance()->getItemDesc(501));
    EXPECT_TRUE(shown[0].demonstrated);
    const float head = engine::ui::Helper::seekWidgetByName(help, "Panel_temp_0")->getContentSize().height;
    EXPECT_FLOAT_EQ(help->getList()->getInnerContainerSize().height, head + 3 * row);
}

TEST_F(ItemUseTipLayerTest, FiveIdsFillTheListFromTheTopInTheirOrder) {
    const std::vector<int> ids = {501, 502, 503, 505, 506};
    ItemUseTipLayer* help = open(ids, 0);
    const float row = rowHeight(help);
    const std::vector<Row> shown = rows(help);
    ASSERT_EQ(shown.size(), 5u);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(shown[i].name, itemName(ids[i]));
        // With five rows the first stands at 4 row heights and the last at 0. The subtraction is
        // unsigned but cannot wrap, since i ends at 4.
        EXPECT_FLOAT_EQ(shown[i].y, float(4 - i) * row);
    }
}

// Shop entries show their smallest item with the entry's own help text; an entry without items
// is an empty row.
TEST_F(ItemUseTipLayerTest, ShopEntriesShowTheirSmallestItemAndTheirHelpText) {
    auto both = std::make_unique<ShopDataElem>();
    both->ID = 9001;
    both->HELP_DES = "Smash, then wave.";
    // The row must show 501, the smaller of the two ids, though 505 is written first.
    both->ITEMS = {{505, 1}, {501, 1}};
    ShopDataModel::getInstance()->setData(std::move(both));
    auto none = std::make_unique<ShopDataElem>();
    none->ID = 9002;
    ShopDataModel::getInstance()->setData(std::move(none));

    ItemUseTipLayer* help = open({9001, 9002}, ItemUseTipLayer::kShopEntries);
    const std::vector<Row> shown = rows(help);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].name, itemName(501));
    EXPECT_EQ(shown[0].description, "Smash, then wave.");
    EXPECT_TRUE(shown[0].demonstrated);
    // The entry without items keeps its place as a second row, with an empty name and no
    // demonstration.
    EXPECT_EQ(shown[1].name, "");
    EXPECT_FALSE(shown[1].demonstrated);
    EXPECT_NE(engine::ui::Helper::seekWidgetByName(help, "Panel_temp_1"), nullptr);
}

TEST_F(ItemUseTipLayerTest, TheBattleHelpListsTheLevelsItemsAndClosesOnRelease) {
    engine::Node* display = engine::Node::create();
    scene->addChild(display);
    ItemUseTipLayer* help = ItemUseTipLayer::showBattleItemHelp(display, 1);
    // The call attaches the layer to the given node itself, so this test does not go through open.
    ASSERT_EQ(help->getParent(), display);
    EXPECT_EQ(help->getShowType(), ItemUseTipLayer::kShopEntries);
    // Level 1 lists the shop entries of the hammer, undo, free swap and reshuffle.
    const std::vector<Row> shown = rows(help);
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].name, itemName(501));
    EXPECT_EQ(shown[3].name, itemName(504));
    tapNode(engine::ui::Helper::seekWidgetByName(help, "Button_close"));
    // The help was the node's one child, so an empty list means the layer has been removed.
    EXPECT_TRUE(display->getChildren().empty());
}

}  // namespace
