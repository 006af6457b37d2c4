#pragma once

#include <functional>

#include "engine/ui/Text.h"

namespace engine::ui {

// An editable text. At most one field at a time is attached to the input method (the phone's
// keyboard): a tap on a touch-enabled field attaches it, attachWithIME() does so from code, and it
// stays attached until another field attaches, detachWithIME() is called or it leaves the stage.
// The host (or a test) types into the attached field with insertText/deleteBackward, found through
// getAttached(). The field shows its placeholder while empty, and one password character per code
// point in password mode; getString() is always the real text.
class TextField : public Text {
public:
    enum class EventType { ATTACH_WITH_IME, DETACH_WITH_IME, INSERT_TEXT, DELETE_BACKWARD };
    using ccTextFieldCallback = std::function<void(Ref*, EventType)>;

    ENGINE_CREATE_FUNC(TextField)
    static TextField* create(const std::string& placeholder, const std::string& fontName, float fontSize);
    ~TextField() override;
    bool init() override;
    const char* typeName() const override { return "TextField"; }
    std::string describe() const override;
    void onExit() override;

    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeholder_; }
    // Limits are counted in code points; typing beyond the limit is cut off.
    void setMaxLengthEnabled(bool enabled) { maxLengthEnabled_ = enabled; }
    bool isMaxLengthEnabled() const { return maxLengthEnabled_; }
    void setMaxLength(int length) { maxLength_ = length; }
    int getMaxLength() const { return maxLength_; }
    void setPasswordEnabled(bool enabled);
    bool isPasswordEnabled() const { return passwordEnabled_; }
    void setPasswordStyleText(const std::string& mark);
    const std::string& getPasswordStyleText() const { return passwordMark_; }
    // What is shown: the placeholder, the password marks or the text.
    std::string getDisplayedString() const { return displayedString(); }

    void addEventListener(ccTextFieldCallback callback) { callback_ = std::move(callback); }

    void attachWithIME();
    void detachWithIME();
    bool isAttached() const { return getAttached() == this; }
    static TextField* getAttached();

    // Typing into the attached field; a field that is not attached ignores both. Each call that
    // changes the text reports INSERT_TEXT or DELETE_BACKWARD.
    void insertText(const std::string& text);
    void deleteBackward();

protected:
    Widget* createCloneInstance() const override { return TextField::create(); }
    void copySpecialProperties(const Widget* model) override;
    std::string displayedString() const override;
    void releaseUpEvent() override;

private:
    void report(EventType type);

    std::string placeholder_;
    bool maxLengthEnabled_ = false;
    int maxLength_ = 0;
    bool passwordEnabled_ = false;
    std::string passwordMark_ = "*";
    ccTextFieldCallback callback_;
};

}  // namespace engine::ui
