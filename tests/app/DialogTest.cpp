/*
 * Checks how toasts, confirm and quit dialogs, the pop-in and pop-out actions and the touch mask
 * behave over time. The fixture runs an AnswerScene, the dialogs attach to it, and simulated
 * touches make them call its answer method, which records flag and button tag. Time advances only
 * through step, so the tests count steps to pin the moment something appears, changes size or
 * leaves its parent. Nodes that are looked at after their removal must first go through keep.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/BasicLayer.h"
#include "app/BasicScene.h"
#include "app/MaskingLayer.h"
#include "app/PopupLayer.h"
#include "app/QuitLayer.h"
#include "app/TipLayer.h"
#include "engine/core/Director.h"
#include "engine/core/Introspection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"
#include "support/engine/AppFixture.h"

namespace {

engine::Director* director() { return engine::Director::getInstance(); }

// A scene that remembers the answers its dialogs gave.
class AnswerScene : public BasicScene {
public:
    ENGINE_CREATE_FUNC(AnswerScene)
    void answer(engine::Node* button, int* flag) {
        // The flag is copied during the call, so the record does not depend on how long the dialog
        // keeps the int behind the pointer.
        flags.push_back(*flag);
        buttons.push_back(button->getTag());
    }
    std::vector<int> flags;
    std::vector<int> buttons;
};

// Adds nothing to BasicLayer, so the pop-in test sees the base class's own enter and end actions.
class PlainDialog : public BasicLayer {
public:
    ENGINE_CREATE_FUNC(PlainDialog)
};

// A button that counts the touches that began on it.
engine::ui::Button* countingButton(int* began, const engine::Vec2& position) {
    auto* button = engine::ui::Button::create();
    button->setContentSize({200, 100});
    button->setPosition(position);
    // The listener holds a pointer to the caller's counter, which must therefore outlive every
    // touch sent to the button.
    button->addTouchEventListener([began](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::BEGAN) ++*began;
    });
    return button;
}

class DialogTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        scene = AnswerScene::create();
        director()->runWithScene(scene);
        // One step after runWithScene, so that the scene is running before a test opens a dialog
        // on it.
        step();
    }
    // Keeps a node alive past its removal so the test can look at it.
    template <class T>
    T* keep(T* node) {
        node->retain();
        kept.push_back(node);
        return node;
    }
    void TearDown() override {
        // Balances the retain in keep, once per entry, while the engine is still up; the base
        // TearDown comes after.
        for (engine::Node* node : kept) node->release();
        AppFixture::TearDown();
    }
    engine::Node* button(engine::Node* dialog, const char* name) {
        return engine::ui::Helper::seekWidgetByName(dialog, name);
    }

    AnswerScene* scene = nullptr;
    std::vector<engine::Node*> kept;
};

TEST_F(DialogTest, ToastShowsATableTextForOneSecondAboveEverything) {
    // A sibling at z-order 5000 shows that the toast goes above content that is itself raised
    // high.
    scene->addChild(engine::Node::create(), 5000);
    TipLayer* toast = keep(TipLayer::show(987654));
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->getParent(), scene);
    EXPECT_EQ(toast->getLocalZOrder(), 1048574);
    EXPECT_EQ(scene->getChildren().back(), toast);
    auto* text = dynamic_cast<engine::ui::Text*>(button(toast, "Label_3"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "");  // the table has no such text
    // Sixty steps make up the second: after 59 the toast is still attached, and the next one
    // removes it.
    step(59);
    EXPECT_EQ(toast->getParent(), scene);
    step();
    EXPECT_EQ(toast->getParent(), nullptr);
}

TEST_F(DialogTest, ToastOfAGivenTextStaysTwoSeconds) {
    TipLayer* toast = keep(TipLayer::showMsg("Saved"));
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(button(toast, "Label_3"))->getString(), "Saved");
    // Two seconds are 120 steps, so the toast must survive 119 and go on the next.
    step(119);
    EXPECT_EQ(toast->getParent(), scene);
    step();
    EXPECT_EQ(toast->getParent(), nullptr);
}

TEST_F(DialogTest, ToastsKeepTheirOwnTimesAndTheLaterIsDrawnAbove) {
    TipLayer* first = keep(TipLayer::show(1));
    step(30);
    TipLayer* second = keep(TipLayer::show(2));
    EXPECT_EQ(scene->getChildren().back(), second);
    // The first toast is now 60 steps old and goes, while the second, shown at step 30, is only 30
    // steps old and stays until step 90.
    step(30);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getParent(), scene);
    step(30);
    EXPECT_EQ(second->getParent(), nullptr);
}

TEST_F(DialogTest, ConfirmDialogAnswersOnTouchBeganOnceAndRemovesItself) {
    PopupLayer* dialog = keep(PopupLayer::showMsg("Download now?", DIALOG_BUTTON_SELECTOR(AnswerScene::answer)));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getParent(), scene);
    EXPECT_EQ(dialog->getLocalZOrder(), 0);
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(button(dialog, "Label_neirong"))->getString(), "Download now?");
    EXPECT_EQ(button(dialog, "Button_queding")->getTag(), 100);
    EXPECT_EQ(button(dialog, "Button_quxiao")->getTag(), 101);
    step(12);

    // Two fingers in one frame: only the first answer counts.
    touchBegan(engine::introspect::worldPosition(button(dialog, "Button_queding")));
    touchBegan(engine::introspect::worldPosition(button(dialog, "Button_quxiao")));
    // The touch alone does not take the dialog away; it is still attached here and has left after
    // the next step. The single recorded flag, 1 with tag 100, shows that the second finger on the
    // cancel button was ignored.
    EXPECT_EQ(dialog->getParent(), scene);
    step();
    EXPECT_EQ(scene->flags, std::vector<int>{1});
    EXPECT_EQ(scene->buttons, std::vector<int>{100});
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(DialogTest, ConfirmDialogCancelSlidingAwayStillCountsAsCancel) {
    PopupLayer* dialog = keep(PopupLayer::showMsg("Retry?", DIALOG_BUTTON_SELECTOR(AnswerScene::answer)));
    step(12);
    touchBegan(engine::introspect::worldPosition(button(dialog, "Button_quxiao")));
    // The finger leaves the button before it lifts. Cancel is still recorded, since the answer is
    // fixed when the touch begins and not when it ends.
    touchMoved({10, 10});
    touchEnded({10, 10});
    step(2);
    EXPECT_EQ(scene->flags, std::vector<int>{0});
    EXPECT_EQ(scene->buttons, std::vector<int>{101});
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(DialogTest, QuitDialogButtonsGiveTheirFlags) {
    struct Case {
        const char* button;
        int tag, flag;
    };
    for (const Case& c : {Case{"Button_queding", 100, 1}, Case{"Button_quxiao", 101, 0}, Case{"Button_close", 102, 0}}) {
        SCOPED_TRACE(c.button);
        // The same scene serves all three cases, so old answers are cleared to let each comparison
        // expect exactly one entry.
        scene->flags.clear();
        scene->buttons.clear();
        QuitLayer* dialog = keep(QuitLayer::show(DIALOG_BUTTON_SELECTOR(AnswerScene::answer), 1000));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(scene->getChildByTag(1000), dialog);
        tapNode(button(dialog, c.button));
        step();
        EXPECT_EQ(scene->flags, std::vector<int>{c.flag});
        EXPECT_EQ(scene->buttons, std::vector<int>{c.tag});
        // The lookup by tag 1000 must come back empty, or the next pass could find this dialog
        // instead of its own.
        EXPECT_EQ(scene->getChildByTag(1000), nullptr);
    }
}

TEST_F(DialogTest, DialogGrowsFromOneFifthToFullSize) {
    QuitLayer* dialog = QuitLayer::show(DIALOG_BUTTON_SELECTOR(AnswerScene::answer), 1000);
    // The scaling is applied to the dialog's first child, not to the dialog node itself.
    engine::Node* root = dialog->getChildren().front();
    EXPECT_FLOAT_EQ(root->getScale(), 0.2f);
    step(12);
    EXPECT_FLOAT_EQ(root->getScale(), 1.0f);
    // This dialog grows without a mask from the base class, unlike the pop-in through enterAction,
    // where getMask is set.
    EXPECT_EQ(dialog->getMask(), nullptr);
}

TEST_F(DialogTest, PopInFromTheEnterPositionOverTheMaskAndPopOutRemovesTheDialog) {
    // The second, default position stands for a dialog whose enter position was never set: its x
    // is 0, so the setter is skipped and the panel is expected to start from (0, 0).
    for (const engine::Vec2 enter : {engine::Vec2(600, 1200), engine::Vec2()}) {
        SCOPED_TRACE(enter.x);
        PlainDialog* dialog = keep(PlainDialog::create());
        if (enter.x != 0) dialog->setEnterPosition(enter);
        engine::Node* panel = engine::Node::create();
        dialog->addChild(panel);
        scene->addChild(dialog);
        dialog->enterAction(panel, engine::Vec2(1, 1));
        EXPECT_EQ(panel->getPosition(), enter);
        ASSERT_NE(dialog->getMask(), nullptr);
        EXPECT_EQ(dialog->getMask()->getLocalZOrder(), -1);

        // The pop-in has two halves of six steps: the panel first travels to (360, 640) and
        // overshoots to scale 1.1 while the mask darkens to 120, then it settles at 1.0.
        step(6);
        EXPECT_EQ(panel->getPosition(), engine::Vec2(360, 640));
        EXPECT_NEAR(panel->getScale(), 1.1f, 1e-4);
        EXPECT_EQ(dialog->getMask()->getOpacity(), 120);
        step(6);
        EXPECT_NEAR(panel->getScale(), 1.0f, 1e-4);

        dialog->endAction(panel);
        step(6);
        EXPECT_EQ(dialog->getMask()->getOpacity(), 0);
        // The mask has faded after six steps, but the dialog stays attached through step 11 and
        // leaves on step 12.
        step(5);
        EXPECT_EQ(dialog->getParent(), scene);
        step();
        EXPECT_EQ(dialog->getParent(), nullptr);
        // The panel can still be read after the removal because the kept dialog holds it as a
        // child.
        EXPECT_EQ(panel->getPosition(), enter);
        EXPECT_NEAR(panel->getScale(), 0.f, 1e-4);
    }
}

TEST_F(DialogTest, MaskingLayerBlocksTheScreenBelowButNotTheDialogAbove) {
    int belowTouches = 0, aboveTouches = 0;
    engine::Layer* screen = engine::Layer::create();
    screen->addChild(countingButton(&belowTouches, {200, 300}));
    scene->addChild(screen);

    engine::Layer* dialog = engine::Layer::create();
    MaskingLayer* masking = MaskingLayer::create();
    // At z-order -1 the mask lies under the dialog's own button but, with the dialog added after
    // the screen, above everything on that screen.
    dialog->addChild(masking, -1);
    dialog->addChild(countingButton(&aboveTouches, {500, 900}));
    scene->addChild(dialog);
    step();
    EXPECT_EQ(masking->getOpacity(), 1);

    tap({200, 300});
    tap({500, 900});
    EXPECT_EQ(belowTouches, 0);
    EXPECT_EQ(aboveTouches, 1);

    // The same tap that was swallowed before now reaches the lower button, so the block ends with
    // the dialog and the count goes from 0 to 1.
    dialog->removeFromParent();
    step();
    tap({200, 300});
    EXPECT_EQ(belowTouches, 1);
}

}  // namespace
