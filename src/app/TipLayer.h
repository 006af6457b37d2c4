#pragma once

#include <string>

#include "app/BasicLayer.h"

namespace engine::ui {
class Text;
}

// A toast: one line of text over everything on the running scene that goes away by itself.
// Toasts do not replace each other; each keeps its own time.
class TipLayer : public BasicLayer {
public:
    static constexpr int kZOrder = 0xFFFFE;
    static constexpr float kTextSeconds = 1.0f;  // a text of the text table
    static constexpr float kMsgSeconds = 2.0f;   // a given text

    ENGINE_CREATE_FUNC(TipLayer)
    bool init() override;
    const char* typeName() const override { return "TipLayer"; }

    // The text of that number (empty when the table has none) for 1 s.
    static TipLayer* show(unsigned int textId);
    static TipLayer* showMsg(const std::string& text);
    void setTip(const std::string& text);

private:
    static TipLayer* showFor(const std::string& text, float seconds);

    engine::ui::Text* message_ = nullptr;
};
