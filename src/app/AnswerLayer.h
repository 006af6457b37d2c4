#pragma once

#include <string>

#include "app/BasicLayer.h"
#include "app/DialogCallback.h"
#include "engine/ui/Widget.h"

namespace engine::ui {
class Button;
}

// A dialog that asks and reports the answer: every button acts the moment it is touched, tells
// the callback which button it was (flag 1 for the confirm button, tag 100, else 0) and then the
// dialog removes itself at the next action update. It answers once.
class AnswerLayer : public BasicLayer {
public:
    static constexpr int kConfirmTag = 100;
    static constexpr int kCancelTag = 101;
    static constexpr int kCloseTag = 102;

    void setCallBackFunc(engine::Ref* target, SEL_DialogButton callback);

protected:
    // The named button of the layout with its tag, wired to the answer; null when missing.
    engine::ui::Button* bindButton(engine::Node* root, const std::string& name, int tag);

private:
    void onButtonTouched(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    engine::Ref* target_ = nullptr;
    SEL_DialogButton callback_ = nullptr;
    bool answered_ = false;
};
