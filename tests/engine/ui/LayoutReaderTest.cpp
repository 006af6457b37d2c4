/*
 * Loads widget trees from JSON and checks the kinds, names, sizes, colours and world positions
 * that result. expectQuitLayout() holds the expected values for ui/quit.json; it runs on a loaded
 * root, on a clone, and again on the original after the clone was changed, which shows that the
 * two share no state. The remaining tests feed the loader absent, malformed or too deeply nested
 * input, for which it must return null.
 */
#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;
using namespace uitest;

namespace {

class LayoutReaderTest : public UiFixture {};

Vec2 world(const Node* node) { return introspect::worldPosition(node); }

// Checks the names, kinds and places of the quit fixture under `root` (the original or a clone).
void expectQuitLayout(Widget* root) {
    // A fatal failure leaves only this helper; the calling test carries on after it.
    ASSERT_NE(root, nullptr);
    // The cast gives null both for a missing name and for a widget of another class, so the next
    // check covers both.
    auto* yes = dynamic_cast<Button*>(Helper::seekWidgetByName(root, "Button_queding"));
    ASSERT_NE(yes, nullptr);
    EXPECT_EQ(yes->getTag(), 100);
    EXPECT_EQ(yes->getContentSize(), Size(120, 60)) << "a button takes its normal picture's size";
    EXPECT_EQ(yes->getTitleText(), "Yes");
    EXPECT_TRUE(world(yes).fuzzyEquals(Vec2(260, 540), 1e-3f));

    // The trailing space is part of the widget's name.
    auto* spaced = dynamic_cast<Button*>(Helper::seekWidgetByName(root, "Button_yes "));
    ASSERT_NE(spaced, nullptr);
    EXPECT_EQ(Helper::seekWidgetByName(root, "Button_yes"), nullptr) << "names match exactly";
    EXPECT_EQ(spaced->getContentSize(), Size(150, 80)) << "an explicit size wins over the picture";
    EXPECT_EQ(spaced->getLocalZOrder(), 2);

    auto* image = dynamic_cast<ImageView*>(Helper::seekWidgetByName(root, "friend'semail_9.json"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getTextureName(), "ui/box.png");
    EXPECT_TRUE(world(image).fuzzyEquals(Vec2(195, 475), 1e-3f));

    auto* bar = dynamic_cast<LoadingBar*>(Helper::seekWidgetByName(root, "ProgressBar_life"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercent(), 40);
    // Being hidden does not keep a widget from being found by name.
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(bar->getContentSize(), Size(400, 20));

    auto* text = dynamic_cast<Text*>(Helper::seekWidgetByName(root, "Label_neirong"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Leave the game?");
    EXPECT_EQ(text->getTextColor(), Color4B(255, 214, 136, 255));

    auto* list = dynamic_cast<ListView*>(Helper::seekWidgetByName(root, "ListView"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getItems().size(), 2u);
    EXPECT_EQ(list->getItem(1)->getName(), "Row_1");
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 125));
}

TEST_F(LayoutReaderTest, LoadsNestedWidgetsFoundByNameAtTheirWorldPlaces) {
    Widget* root = LayoutReader::load("ui/quit.json");
    ASSERT_NE(root, nullptr);
    scene->addChild(root);
    expectQuitLayout(root);
    EXPECT_EQ(Helper::seekWidgetByName(root, "Panel_root"), root) << "the root itself counts";
    EXPECT_EQ(Helper::seekWidgetByTag(root, 101)->getName(), "Button_yes ");
    EXPECT_EQ(Helper::seekWidgetByName(root, "nothing"), nullptr);
}

TEST_F(LayoutReaderTest, CloneIsIndependentAndFindsTheSameNames) {
    Widget* root = LayoutReader::load("ui/quit.json");
    ASSERT_NE(root, nullptr);
    Widget* copy = root->clone();
    scene->addChild(root);
    scene->addChild(copy);
    expectQuitLayout(copy);

    auto* original = static_cast<Text*>(Helper::seekWidgetByName(root, "Label_neirong"));
    auto* copied = static_cast<Text*>(Helper::seekWidgetByName(copy, "Label_neirong"));
    ASSERT_NE(original, copied);
    // Each of the three changes touches something expectQuitLayout() checks: the text, the
    // button's place at (260, 540) and the two list rows. If the clone shared any of them with the
    // original, the second check of root would fail.
    copied->setString("changed");
    Helper::seekWidgetByName(copy, "Button_queding")->setPosition(0, 0);
    static_cast<ListView*>(Helper::seekWidgetByName(copy, "ListView"))->removeAllItems();
    EXPECT_EQ(original->getString(), "Leave the game?");
    expectQuitLayout(root);

    // Callbacks stay with the original.
    int taps = 0;
    auto* yes = static_cast<Button*>(Helper::seekWidgetByName(root, "Button_queding"));
    // The comparison adds 1 for ENDED and 0 for other events, so a whole tap counts once.
    yes->addTouchEventListener([&](Ref*, Widget::TouchEventType t) { taps += t == Widget::TouchEventType::ENDED; });
    // Hidden so that the copy, added later over the same area, cannot take the tap meant for the
    // original.
    copy->setVisible(false);
    tap(260, 540);
    EXPECT_EQ(taps, 1);
    // Cloning leaves out the listener but keeps the touch setting, and hiding the copy does not
    // clear it.
    EXPECT_TRUE(static_cast<Button*>(Helper::seekWidgetByName(copy, "Button_queding"))->isTouchEnabled());
}

TEST_F(LayoutReaderTest, MissingOrMalformedFilesLoadAsNull) {
    EXPECT_EQ(LayoutReader::load("ui/none.json"), nullptr);
    EXPECT_EQ(LayoutReader::load("ui/wrongkind.json"), nullptr);
    // Every entry has a defect of its own: empty or cut-off text, a root that is no object, a
    // missing or unknown type, or a bad property. Colour 300 and opacity 256 lie above the limit
    // of 255. The string tag sits in a child, so an error inside a nested widget has to reject the
    // whole tree.
    const char* cases[] = {
        "",
        "{\"type\": \"Panel\"",
        "[]",
        "{\"name\": \"no type\"}",
        "{\"type\": \"Gadget\"}",
        "{\"type\": \"Panel\", \"position\": [1]}",
        "{\"type\": \"Panel\", \"colour\": [0, 0, 300]}",
        "{\"type\": \"Panel\", \"opacity\": 256}",
        "{\"type\": \"Panel\", \"children\": {}}",
        "{\"type\": \"Panel\", \"children\": [{\"type\": \"Button\", \"tag\": \"7\"}]}",
        "{\"type\": \"ListView\", \"gravity\": \"sideways\"}",
    };
    for (const char* json : cases) EXPECT_EQ(LayoutReader::loadFromString(json, "case"), nullptr) << json;
}

TEST_F(LayoutReaderTest, NestingBeyondTheLimitIsRejected) {
    // Wraps one Widget in depth Panels, so nested(2) gives Panel, Panel, Widget. The deepest
    // accepted tree therefore has kMaxDepth panels above its leaf, and one more panel is refused.
    const auto nested = [](int depth) {
        std::string json;
        for (int i = 0; i < depth; ++i) json += "{\"type\": \"Panel\", \"children\": [";
        json += "{\"type\": \"Widget\"}";
        for (int i = 0; i < depth; ++i) json += "]}";
        return json;
    };
    EXPECT_NE(LayoutReader::loadFromString(nested(LayoutReader::kMaxDepth), "deep"), nullptr);
    EXPECT_EQ(LayoutReader::loadFromString(nested(LayoutReader::kMaxDepth + 1), "deeper"), nullptr);
    // Refused while parsing, before a recursive parser would have overflowed its stack.
    EXPECT_EQ(LayoutReader::loadFromString(std::string(1000000, '[') + std::string(1000000, ']'), "pack"), nullptr);
}

}  // namespace
