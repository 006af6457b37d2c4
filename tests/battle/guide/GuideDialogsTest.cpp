/*
 * Exercises the tutorial's two dialogs, the nickname entry and the gift, by tapping their buttons
 * and reading the player, the bag and the stored step. Each test installs a row for its dialog,
 * shows it through the fixture and steps some frames until it has grown in, since taps come after
 * that. A dialog that accepts closes and moves the stored step on by one; a refused nickname
 * leaves it on screen.
 */
#include <gtest/gtest.h>

#include <string>

#include "GuideFixture.h"
#include "battle/guide/NewbieGuideLayer.h"
#include "data/player/Package.h"
#include "data/player/UserDataModel.h"
#include "engine/ui/TextField.h"
#include "support/battle/GuideSteps.h"

namespace {

using GuideDialogs = GuideFixture;

// This is a reference to the live record, so assigning through it changes the player in memory
// without saving.
UserData& player() { return UserDataModel::getInstance()->getUserData(); }

TEST_F(GuideDialogs, TheNicknameIsTakenOnlyOnceTheFieldWasFocusedAndWhileNotEmpty) {
    useSteps({GuideSteps::row(NewbieGuideLayer::kNicknameStep, 0, 0)});
    ASSERT_NE(show(NewbieGuideLayer::kNicknameStep), nullptr);
    step(20);  // the dialog has grown in
    auto* field = dynamic_cast<engine::ui::TextField*>(widget("TextField_Name"));
    ASSERT_NE(field, nullptr);
    const std::string before = player().nick;

    // The field holds text but was never focused, so the button must refuse it.
    field->setString("Typed unseen");
    tapNode(widget("Button_Yes"));
    EXPECT_EQ(player().nick, before);
    ASSERT_NE(onScreen(), nullptr);

    // Focusing empties the field, which sets up the second refusal: focused now, but with nothing
    // typed.
    field->attachWithIME();
    EXPECT_EQ(field->getString(), "");
    tapNode(widget("Button_Yes"));
    EXPECT_EQ(player().nick, before);
    ASSERT_NE(onScreen(), nullptr);

    field->setString("Anna");
    tapNode(widget("Button_Yes"));
    step();
    EXPECT_EQ(player().nick, "Anna");
    EXPECT_EQ(onScreen(), nullptr);
    EXPECT_EQ(storedStep(), NewbieGuideLayer::kNicknameStep + 1);
}

// The login record holds 31 bytes of nickname: a longer one keeps the whole characters that fit.
TEST_F(GuideDialogs, ANicknameIsCutToWholeCharactersOf31Bytes) {
    struct Case {
        std::string typed;
        std::string kept;
    };
    const std::string e = "\xc3\xa9";  // two bytes
    std::string twentyE;
    for (int i = 0; i < 20; ++i) twentyE += e;
    // Twenty two-byte characters make 40 bytes. Byte 31 would be half a character, so 15 of them,
    // 30 bytes, are kept. With a one-byte letter in front, 1 + 15 * 2 = 31 fits exactly.
    const Case cases[] = {
        {std::string(31, 'a'), std::string(31, 'a')},
        {std::string(40, 'a'), std::string(31, 'a')},
        {twentyE, twentyE.substr(0, 30)},
        {"a" + twentyE, ("a" + twentyE).substr(0, 31)},
    };
    for (const Case& c : cases) {
        UserDataModel::getInstance()->setNick(c.typed);
        EXPECT_EQ(player().nick, c.kept);
    }
}

// Entries 1 to 3: two hammers, 1000 silver, and an entry with both an undo and silver, which pays
// only the item. The bag holds two unlimited-energy items.
class GuideGift : public GuideFixture {
protected:
    void SetUp() override {
        GuideFixture::SetUp();
        useSteps({GuideSteps::row(NewbieGuideLayer::kGiftStep, 0, 0)},
                 {{1, 501, 2, 0}, {2, 0, 0, 1000}, {3, 502, 1, 500}});
        UserDataModel::getInstance()->getPackage()->addItem(UserDataModel::kNoLimitItem, 2);
        ASSERT_NE(show(NewbieGuideLayer::kGiftStep), nullptr);
        step(20);
    }
    Package* bag() const { return UserDataModel::getInstance()->getPackage(); }
};

TEST_F(GuideGift, TheClaimPaysEveryEntryAndStartsUnlimitedEnergyOnce) {
    const unsigned silver = player().silver;
    tapNode(widget("Button_lingqu"));
    step();
    EXPECT_EQ(onScreen(), nullptr);
    EXPECT_EQ(bag()->getItemNum(501), 2);
    EXPECT_EQ(bag()->getItemNum(502), 1);
    // Only the second entry's 1000 arrives. Had the third paid its silver beside its item, the
    // gain would be 1500.
    EXPECT_EQ(player().silver, silver + 1000);
    EXPECT_NE(player().noLimitTime, 0u);
    stepSeconds(1.0);  // past the reward flights
    // One of the two unlimited-energy items is used up, so 2 becomes 1; a second start would have
    // left none.
    EXPECT_EQ(bag()->getItemNum(UserDataModel::kNoLimitItem), 1);
    EXPECT_EQ(storedStep(), NewbieGuideLayer::kGiftStep + 1);
}

TEST_F(GuideGift, TheCloseButtonPaysNothingButSavesThePlayer) {
    player().gold = 777;  // in memory only, until the row is written
    tapNode(widget("Button_4"));
    step();
    EXPECT_EQ(onScreen(), nullptr);
    EXPECT_EQ(bag()->getItemNum(501), 0);
    EXPECT_EQ(bag()->getItemNum(UserDataModel::kNoLimitItem), 2);
    // Zeroing the gold in memory before loading means that 777 can come back only from the saved
    // row, which proves that closing wrote it.
    player().gold = 0;
    ASSERT_TRUE(db->loadUserData());
    EXPECT_EQ(player().gold, 777u);
}

}  // namespace
