/*
 * Carries one touch from a button to the caller's callback and then closes the dialog. Subclasses
 * wire their buttons through bindButton, whose tags decide the answer. The target is kept as a
 * plain pointer, so it must still exist when a button is touched.
 */
#include "app/AnswerLayer.h"

#include "engine/actions/InstantActions.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"

void AnswerLayer::setCallBackFunc(engine::Ref* target, SEL_DialogButton callback) {
    target_ = target;
    callback_ = callback;
}

engine::ui::Button* AnswerLayer::bindButton(engine::Node* root, const std::string& name, int tag) {
    auto* button = dynamic_cast<engine::ui::Button*>(engine::ui::Helper::seekWidgetByName(root, name));
    if (!button) return nullptr;
    button->setTag(tag);
    button->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { onButtonTouched(sender, type); });
    return button;
}

void AnswerLayer::onButtonTouched(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    // A finger that touches a button and slides away still counts: the answer is the touch itself.
    if (type != engine::ui::Widget::TouchEventType::BEGAN || answered_) return;
    // Set before the callback runs, so a second button touched before the removal cannot answer
    // again.
    answered_ = true;
    auto* button = static_cast<engine::Node*>(sender);
    int flag = button->getTag() == kConfirmTag ? 1 : 0;
    if (target_ && callback_) (target_->*callback_)(button, &flag);
    runAction(engine::RemoveSelf::create());
}
