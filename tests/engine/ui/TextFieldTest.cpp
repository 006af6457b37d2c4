/*
 * Drives two text fields through taps and direct typing calls and compares the events they report.
 * At most one field is attached at a time, reachable through the static getAttached(), and a tap
 * on another field moves the attachment. The listeners of both fields append to one shared log, so
 * the order of events across fields can be checked too; tests clear it before the part they look
 * at.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/TextField.h"

using namespace engine;
using namespace engine::ui;
using namespace uitest;

namespace {

using E = TextField::EventType;

// Two 300 x 40 fields, "account" around (360, 800) and "password" around (360, 700).
class TextFieldTest : public UiFixture {
protected:
    // The base SetUp has to run first, since add() puts the fields into the scene it creates.
    void SetUp() override {
        UiFixture::SetUp();
        account = add("account", 800);
        password = add("password", 700);
    }
    TextField* add(const std::string& placeholder, float y) {
        TextField* field = TextField::create(placeholder, "Arial", 20);
        field->setContentSize(Size(300, 40));
        field->setPosition(360, y);
        // The field is captured because the log must tell which of the two sent the event.
        field->addEventListener([this, field](Ref*, E type) { log.emplace_back(field, type); });
        scene->addChild(field);
        return field;
    }

    TextField* account = nullptr;
    TextField* password = nullptr;
    std::vector<std::pair<TextField*, E>> log;
};

TEST_F(TextFieldTest, ATapAttachesTheFieldAndTypingGoesToIt) {
    EXPECT_EQ(TextField::getAttached(), nullptr);
    account->insertText("ignored");
    EXPECT_EQ(account->getString(), "") << "a field that is not attached ignores typing";

    tap(360, 800);
    ASSERT_EQ(TextField::getAttached(), account);
    TextField::getAttached()->insertText("bob");
    TextField::getAttached()->insertText("by");
    account->deleteBackward();
    EXPECT_EQ(account->getString(), "bobb");
    // One event per call, not per character: "bob" and "by" give two INSERT_TEXT, and the deletion
    // takes "bobby" to "bobb".
    const std::vector<std::pair<TextField*, E>> expected = {
        {account, E::ATTACH_WITH_IME}, {account, E::INSERT_TEXT}, {account, E::INSERT_TEXT}, {account, E::DELETE_BACKWARD}};
    EXPECT_EQ(log, expected);

    log.clear();
    tap(360, 700);
    EXPECT_EQ(TextField::getAttached(), password);
    // The old field reports its detachment before the new one reports its attachment.
    const std::vector<std::pair<TextField*, E>> switched = {{account, E::DETACH_WITH_IME}, {password, E::ATTACH_WITH_IME}};
    EXPECT_EQ(log, switched);

    password->removeFromParent();
    EXPECT_EQ(TextField::getAttached(), nullptr) << "a field leaving the stage lets the keyboard go";
}

TEST_F(TextFieldTest, MaxLengthCutsTypingInCharacters) {
    account->setMaxLengthEnabled(true);
    account->setMaxLength(4);
    account->attachWithIME();
    account->insertText("h\xC3\xA9llo");  // "héllo": five characters, six bytes
    EXPECT_EQ(account->getString(), "h\xC3\xA9ll");
    log.clear();
    account->insertText("x");
    EXPECT_TRUE(log.empty()) << "nothing inserted, nothing reported";
    // Deleting works on characters as well: three calls remove l, l and the two-byte é together,
    // which leaves "h".
    account->deleteBackward();
    account->deleteBackward();
    account->deleteBackward();
    EXPECT_EQ(account->getString(), "h");
    account->deleteBackward();
    log.clear();
    account->deleteBackward();
    EXPECT_TRUE(log.empty()) << "deleting in an empty field does nothing";
}

TEST_F(TextFieldTest, ShowsThePlaceholderWhileEmptyAndMarksInPasswordMode) {
    password->setPasswordEnabled(true);
    EXPECT_EQ(password->getDisplayedString(), "password");
    password->attachWithIME();
    // The literal is split because \xA9 would otherwise take the following c as another hex digit.
    // The text has six characters in seven bytes, and the display shows six marks.
    password->insertText("s\xC3\xA9" "cret");
    EXPECT_EQ(password->getString(), "s\xC3\xA9" "cret");
    EXPECT_EQ(password->getDisplayedString(), "******");
    password->setString("");
    EXPECT_EQ(password->getDisplayedString(), "password");
}

}  // namespace
