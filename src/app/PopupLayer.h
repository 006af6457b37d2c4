#pragma once

#include <string>

#include "app/AnswerLayer.h"

namespace engine::ui {
class Text;
}

// A question with a confirm and a cancel button, answered to the running scene.
class PopupLayer : public AnswerLayer {
public:
    ENGINE_CREATE_FUNC(PopupLayer)
    bool init() override;
    const char* typeName() const override { return "PopupLayer"; }

    // The question is the text of that number.
    static PopupLayer* show(unsigned int textId, SEL_DialogButton callback);
    static PopupLayer* showMsg(const std::string& text, SEL_DialogButton callback);
    void setContentText(const std::string& text);

private:
    engine::ui::Text* question_ = nullptr;
};
