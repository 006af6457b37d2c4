/*
 * Checks where widget sizes and positions come from: pictures and texts set the content size, an
 * explicit size overrides them, and a Layout places its children by its type. The last test reads
 * a button's state back from the text dump of the scene, so only that one adds its widget to the
 * scene.
 */
#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;
using namespace uitest;

namespace {

class SizingTest : public UiFixture {};

TEST_F(SizingTest, PicturesAndTextsSizeTheirWidgetsUntilAnExplicitSizeIsSet) {
    ImageView* image = ImageView::create("ui/box.png", TextureResType::PLIST);
    EXPECT_EQ(image->getContentSize(), Size(40, 40));
    // From here the set size holds: loading the 400 x 20 bar leaves 100 x 10 until
    // ignoreContentAdaptWithSize(true) hands the sizing back to the picture.
    image->setContentSize(Size(100, 10));
    image->loadTexture("ui/bar.png", TextureResType::PLIST);
    EXPECT_EQ(image->getContentSize(), Size(100, 10));
    image->ignoreContentAdaptWithSize(true);
    image->loadTexture("ui/bar.png", TextureResType::PLIST);
    EXPECT_EQ(image->getContentSize(), Size(400, 20));

    ImageView* missing = ImageView::create("ui/none.png", TextureResType::PLIST);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getContentSize(), Size(0, 0));

    // At font size 20 these characters add 10 each to the width: 4 * 10 = 40, then 2 * 10 = 20.
    Text* text = Text::create("abcd", "Arial", 20);
    EXPECT_EQ(text->getContentSize(), Size(40, 24));
    text->setString("ab");
    EXPECT_EQ(text->getContentSize(), Size(20, 24));
    text->setTextAreaSize(Size(200, 50));
    EXPECT_EQ(text->getContentSize(), Size(200, 50));
}

TEST_F(SizingTest, VerticalAndHorizontalPanelsStackTheirChildren) {
    Layout* panel = Layout::create();
    panel->setContentSize(Size(300, 200));
    panel->setLayoutType(Layout::Type::VERTICAL);
    Button* first = Button::create("ui/button_n.png", "", "", TextureResType::PLIST);  // 120 x 60
    ImageView* second = ImageView::create("ui/box.png", TextureResType::PLIST);       // 40 x 40
    // Positions are centres, stacked down from the top left: y = 200 - 30 = 170, then 200 - 60 -
    // 20 = 120.
    panel->addChild(first);
    panel->addChild(second);
    EXPECT_TRUE(first->getPosition().fuzzyEquals(Vec2(60, 170), 1e-4f));
    EXPECT_TRUE(second->getPosition().fuzzyEquals(Vec2(20, 120), 1e-4f));

    // A new type moves children already added: second goes to x = 120 + 20 = 140, y = 200 - 20 =
    // 180.
    panel->setLayoutType(Layout::Type::HORIZONTAL);
    EXPECT_TRUE(first->getPosition().fuzzyEquals(Vec2(60, 170), 1e-4f));
    EXPECT_TRUE(second->getPosition().fuzzyEquals(Vec2(140, 180), 1e-4f));
}

TEST_F(SizingTest, TheSceneDumpShowsWidgetState) {
    Button* button = Button::create("ui/button_n.png", "", "ui/button_d.png", TextureResType::PLIST);
    button->setName("Button_close");
    button->setTitleText("Close");
    button->setEnabled(false);
    scene->addChild(button);
    const std::string dump = introspect::dumpTree(scene);
    EXPECT_NE(dump.find("Button tag=-1 name=\"Button_close\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("disabled dim touch picture=\"ui/button_d.png\" title=\"Close\""), std::string::npos) << dump;
}

}  // namespace
