/*
 * Covers widgets that hold a value: a loading bar's percentage, a check box's selection and the
 * strings of bitmap texts. The check box is driven by touches through the scene, while the others
 * are only called directly. For the check box, touch events and toggle reports go into one string,
 * so that their relative order is part of the check.
 */
#include <string>

#include "UiFixture.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"

using namespace engine;
using namespace engine::ui;
using namespace uitest;

namespace {

class ValueWidgetsTest : public UiFixture {};

TEST_F(ValueWidgetsTest, LoadingBarKeepsItsValueForPercentagesOutsideTheRange) {
    LoadingBar* bar = LoadingBar::create("ui/bar.png", TextureResType::PLIST, 30);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getContentSize(), Size(400, 20));
    const struct {
        float set;
        float expected;
    } cases[] = {{100, 100}, {100.5f, 100}, {0, 0}, {-1, 0}, {55.5f, 55.5f}, {250, 55.5f}};
    for (const auto& c : cases) {
        bar->setPercent(c.set);
        EXPECT_FLOAT_EQ(bar->getPercent(), c.expected) << c.set;
    }
}

TEST_F(ValueWidgetsTest, CheckBoxTogglesOnATapAndReportsAfterTheTouch) {
    CheckBox* box = CheckBox::create();
    box->loadTextures("ui/box.png", "", "ui/box_on.png", "", "", TextureResType::PLIST);
    box->setPosition(100, 100);  // 40 x 40
    scene->addChild(box);
    std::string seen;
    // Indexing "BMEC" relies on the enumerators running from 0 in the order began, moved, ended,
    // cancelled.
    box->addTouchEventListener([&](Ref*, Widget::TouchEventType t) { seen += "BMEC"[static_cast<int>(t)]; });
    box->addEventListener([&](Ref*, CheckBox::EventType t) { seen += t == CheckBox::EventType::SELECTED ? "+" : "-"; });

    tap(100, 100);
    EXPECT_TRUE(box->isSelected());
    tap(110, 90);
    EXPECT_FALSE(box->isSelected());
    // The box covers 80 to 120 on both axes, so a release at (300, 300) is outside and gives C in
    // place of E.
    touch(EventTouch::Phase::BEGAN, 100, 100);
    touch(EventTouch::Phase::ENDED, 300, 300);
    EXPECT_FALSE(box->isSelected()) << "released elsewhere: no toggle";
    box->setSelected(true);
    box->setEnabled(false);
    tap(100, 100);
    EXPECT_TRUE(box->isSelected());
    // First tap BE+, second BE-, then BC for the release elsewhere; the sign follows E because the
    // toggle is reported after the touch event.
    EXPECT_EQ(seen, "BE+BE-BC") << "setSelected reports nothing; a disabled box hears nothing";
}

TEST_F(ValueWidgetsTest, BitmapTextsKeepTheirTextWithoutAFont) {
    // A font that cannot be found still gives a widget, which keeps its string but has no size.
    TextBMFont* text = TextBMFont::create("120", "fnt/missing.fnt");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "120");
    EXPECT_EQ(text->getContentSize(), Size(0, 0));
    text->setString("7");
    EXPECT_EQ(text->getString(), "7");

    TextAtlas* atlas = TextAtlas::create("12", "ui/missing_digits.png", 20, 30, "0");
    ASSERT_NE(atlas, nullptr);
    atlas->setString("345");
    EXPECT_EQ(atlas->getString(), "345");
}

}  // namespace
