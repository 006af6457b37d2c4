/*
 * Edits the text of one attached field at a time, held in a file-wide pointer. A tap ends in
 * releaseUpEvent, which attaches the field; insertText and deleteBackward then change its string
 * and report to the listener. Leaving the stage or destruction clears the pointer. What is shown
 * is derived from text, placeholder and password settings.
 */
#include "engine/ui/TextField.h"

#include "engine/ui/Utf8.h"

namespace engine::ui {

namespace {
TextField* g_attached = nullptr;
}  // namespace

TextField* TextField::create(const std::string& placeholder, const std::string& fontName, float fontSize) {
    TextField* field = create();
    if (!field) return nullptr;
    field->placeholder_ = placeholder;
    field->setFontName(fontName);
    field->setFontSize(fontSize);
    return field;
}

TextField::~TextField() {
    // Keeps getAttached() from returning a destroyed field; no event is reported here.
    if (g_attached == this) g_attached = nullptr;
}

bool TextField::init() {
    if (!Text::init()) return false;
    setTouchEnabled(true);
    return true;
}

std::string TextField::describe() const {
    return describeWith("text=\"" + getDisplayedString() + "\"" + (isAttached() ? " attached" : ""));
}

void TextField::onExit() {
    detachWithIME();
    Text::onExit();
}

void TextField::setPlaceHolder(const std::string& text) {
    placeholder_ = text;
    refresh();
}

void TextField::setPasswordEnabled(bool enabled) {
    passwordEnabled_ = enabled;
    refresh();
}

void TextField::setPasswordStyleText(const std::string& mark) {
    passwordMark_ = mark;
    refresh();
}

std::string TextField::displayedString() const {
    const std::string& text = getString();
    if (text.empty()) return placeholder_;
    if (!passwordEnabled_) return text;
    std::string marks;
    for (std::size_t i = utf8::length(text); i > 0; --i) marks += passwordMark_;
    return marks;
}

TextField* TextField::getAttached() { return g_attached; }

void TextField::attachWithIME() {
    if (g_attached == this) return;
    // The old field reports its detach before the new one reports its attach.
    if (g_attached) g_attached->detachWithIME();
    g_attached = this;
    report(EventType::ATTACH_WITH_IME);
}

void TextField::detachWithIME() {
    if (g_attached != this) return;
    // Cleared before the report, so the listener already sees isAttached() as false.
    g_attached = nullptr;
    report(EventType::DETACH_WITH_IME);
}

void TextField::insertText(const std::string& text) {
    if (!isAttached() || text.empty()) return;
    std::string typed = text;
    if (maxLengthEnabled_) {
        const std::size_t have = utf8::length(getString());
        // A limit of zero or less blocks typing. With limit 5 and 3 code points present, "abcd" is
        // cut to "ab".
        const std::size_t limit = maxLength_ > 0 ? static_cast<std::size_t>(maxLength_) : 0;
        typed = have >= limit ? std::string() : utf8::prefix(text, limit - have);
    }
    if (typed.empty()) return;
    setString(getString() + typed);
    report(EventType::INSERT_TEXT);
}

void TextField::deleteBackward() {
    if (!isAttached() || getString().empty()) return;
    setString(utf8::dropLast(getString()));
    report(EventType::DELETE_BACKWARD);
}

void TextField::releaseUpEvent() {
    // Listeners run in both calls below and may drop the last outside reference.
    retain();
    Text::releaseUpEvent();
    attachWithIME();
    release();
}

void TextField::report(EventType type) {
    if (!callback_) return;
    retain();
    // The copy stays valid if the listener replaces callback_ while it runs.
    auto callback = callback_;
    callback(this, type);
    release();
}

void TextField::copySpecialProperties(const Widget* model) {
    Text::copySpecialProperties(model);
    // The cast relies on clone() pairing the model with an instance from createCloneInstance().
    // The listener is not copied.
    const auto* field = static_cast<const TextField*>(model);
    placeholder_ = field->placeholder_;
    maxLengthEnabled_ = field->maxLengthEnabled_;
    maxLength_ = field->maxLength_;
    passwordEnabled_ = field->passwordEnabled_;
    passwordMark_ = field->passwordMark_;
    refresh();
}

}  // namespace engine::ui
