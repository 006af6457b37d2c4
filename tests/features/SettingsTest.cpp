/*
 * Drives the settings screen through its widgets: the sound, music and clock switches, the
 * nickname field and its dialog, and the choice of an avatar. Music, effects, nickname and avatar
 * end up in the player's data, while the clock switch lives only in a static of SettingLayer.
 * Those statics and the SoundPlayer outlast a single screen and a single test, so SetUp puts them
 * back to on and to avatar 1. Tests that ask what is kept close the screen, and where needed
 * reload the save, before they look again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FeatureFixture.h"
#include "app/ScreenRegistry.h"
#include "app/SoundPlayer.h"
#include "data/ChineseTextModel.h"
#include "data/player/DBHelper.h"
#include "data/player/UserDataModel.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextField.h"
#include "features/FeatureWidgets.h"
#include "features/HeadPhotoLayer.h"
#include "features/SettingLayer.h"
#include "net/records/Records.h"

namespace {

using FeatureWidgets::textOf;

// The social area's add-friends screen, registered by the test under its name.
class AddFriendsStandIn : public engine::Layer {
public:
    // The macro supplies the static create that the registry's factory calls.
    ENGINE_CREATE_FUNC(AddFriendsStandIn)
    const char* typeName() const override { return "AddFriendsStandIn"; }
};

class Settings : public FeatureFixture {
protected:
    void SetUp() override {
        FeatureFixture::SetUp();
        // A test that switches something off or picks an avatar would otherwise hand that choice
        // to the next one.
        SettingLayer::music = SettingLayer::effect = SettingLayer::clock = SettingLayer::headId = 1;
        SoundPlayer::getInstance()->setAllEffectSoundStatus(true);
        SoundPlayer::getInstance()->setAllBackGroundSoundStatus(true);
    }
    SettingLayer* open() {
        engine::Node* screen = ScreenRegistry::getInstance()->create("SettingLayer");
        scene()->addChild(screen, 9472);
        stepSeconds(0.5);
        return dynamic_cast<SettingLayer*>(screen);
    }
    // Closing also commits the name field, so tests read the nickname after this call. The ASSERT
    // macros return without a value, so the helper has to be void.
    void close(SettingLayer* screen) {
        tapWidget("Button_close");
        ASSERT_EQ(screen->getParent(), nullptr);
    }
    static std::string text(int id) { return ChineseTextModel::getInstance()->getDataWithCheckPointNum(id); }
    // A hidden label may still carry its last text, so both visibility and text are compared.
    bool shows(const char* hint, int id) const { return widget(hint)->isVisible() && textOf(widget(hint)) == text(id); }
    engine::ui::TextField* field(const char* name) const { return dynamic_cast<engine::ui::TextField*>(widget(name)); }
    // Types into a field as the keyboard does.
    static void type(engine::ui::TextField* into, const std::string& text) {
        // The text goes in through the input path of a focused field and not through setString, so
        // limits and events of typing apply. It is added to what the field holds, which is why
        // callers empty the field first.
        into->attachWithIME();
        into->insertText(text);
    }
    // Closes the save and loads it into a fresh player, as a new process would.
    static void restart() {
        // The reset clears the values in memory, so what a test reads afterwards comes from the
        // save.
        player().reset();
        ASSERT_TRUE(DBHelper::shared()->loadAllData());
    }
    // A missing button and an invisible one both give the marker, which no texture name equals.
    std::string buttonIcon(int number) const {
        auto* button = dynamic_cast<engine::ui::Button*>(widget("Button_head_photo" + std::to_string(number)));
        return button && button->isVisible() ? button->getNormalTextureName() : "<hidden>";
    }
    std::string shownAvatar() const {
        return dynamic_cast<engine::ui::ImageView*>(widget("Image_myimage"))->getTextureName();
    }
};

// The stored value is a sum of 1 for effects and 2 for music. From 3, effects off leaves 2, music
// off leaves 0, and effects on again gives 1. A new hint takes the place of the one before, so
// just one of the two labels is visible at a time.
TEST_F(Settings, EffectsOffStoresTwoThenMusicOffStoresZeroAndEachShowsItsHint) {
    player().setMusic(3);
    open();
    tapNode(widget("Button_sound"));
    step();
    EXPECT_EQ(data().music, 2u);
    EXPECT_TRUE(shows("Label_Sound", 11));
    EXPECT_FALSE(SoundPlayer::getInstance()->getAllEffectSoundStatus());
    EXPECT_FALSE(widget("Button_sound")->isBright());

    tapNode(widget("Button_music"));
    step();
    EXPECT_EQ(data().music, 0u);
    EXPECT_TRUE(shows("Label_Music", 9));
    EXPECT_FALSE(widget("Label_Sound")->isVisible());
    EXPECT_FALSE(SoundPlayer::getInstance()->getAllBackGroundSoundStatus());

    tapNode(widget("Button_sound"));
    step();
    EXPECT_EQ(data().music, 1u);
    EXPECT_TRUE(shows("Label_Sound", 10));
    EXPECT_TRUE(SoundPlayer::getInstance()->getAllEffectSoundStatus());
}

// The music hint appears at 2.0 seconds. At 4.5 the first toggle's three seconds have run out, but
// the hint must still be there; at 5.1 it has had 3.1 seconds of its own and is gone.
TEST_F(Settings, ASecondToggleWithinThreeSecondsKeepsItsHintAFullThreeSeconds) {
    open();
    tapNode(widget("Button_sound"));
    stepSeconds(2.0);
    tapNode(widget("Button_music"));
    stepSeconds(2.5);
    EXPECT_TRUE(shows("Label_Music", 9));
    stepSeconds(0.6);
    EXPECT_FALSE(widget("Label_Music")->isVisible());
    EXPECT_FALSE(widget("Label_Sound")->isVisible());
}

// The stored 3 stays as it was when the clock is switched off, so the choice is held by
// SettingLayer::clock alone.
TEST_F(Settings, TheClockSwitchIsKeptInThisRunOnlyAndNotStored) {
    player().setMusic(3);
    SettingLayer* screen = open();
    tapNode(widget("Button_clock"));
    step();
    EXPECT_TRUE(shows("Label_Clock", 13));
    EXPECT_FALSE(widget("Button_clock")->isBright());
    EXPECT_EQ(data().music, 3u);
    close(screen);

    // A screen built later in this run shows it dark; a new run starts with it on.
    screen = open();
    EXPECT_FALSE(widget("Button_clock")->isBright());
    close(screen);
    // Puts the static back to its starting value, which stands for the start of a new run.
    SettingLayer::clock = 1;
    open();
    EXPECT_TRUE(widget("Button_clock")->isBright());
}

// A stored 1 has the effects bit without the music bit, so the music switch is dark and the sound
// switch bright. No hint shows, because hints answer a toggle and not the opening of the screen.
TEST_F(Settings, TheStoredBitsAndThisRunsChoicesDarkenTheSwitches) {
    player().setMusic(1);
    open();
    EXPECT_FALSE(widget("Button_music")->isBright());
    EXPECT_TRUE(widget("Button_sound")->isBright());
    EXPECT_EQ(textOf(widget("Label_id")), "40017");
    EXPECT_FALSE(widget("Label_Music")->isVisible());
}

// A confirmed empty text leaves the dialog open and the nickname untouched. A real name closes the
// dialog and reaches both the player's data and the name field without the settings being closed.
TEST_F(Settings, TheNameDialogKeepsItselfAndTheNameOnAnEmptyTextAndTakesAnotherAtOnce) {
    player().setNick("Old");
    open();
    tapWidget("Button_shuru");
    ASSERT_NE(field("TextField_shuru"), nullptr);
    EXPECT_EQ(field("TextField_shuru")->getString(), "Old");
    field("TextField_shuru")->setString("");
    // The space at the end belongs to the widget's name; without it the lookup would not match.
    tapWidget("Button_yes ");
    EXPECT_NE(field("TextField_shuru"), nullptr);
    EXPECT_EQ(data().nick, "Old");

    type(field("TextField_shuru"), "Neo");
    tapWidget("Button_yes ");
    EXPECT_EQ(field("TextField_shuru"), nullptr);
    EXPECT_EQ(data().nick, "Neo");
    EXPECT_EQ(field("Label_name")->getString(), "Neo");
}

// The field is read when the screen closes, and an empty one must not overwrite the stored name.
TEST_F(Settings, ClosingWithAnEmptiedNameFieldKeepsTheStoredNickname) {
    player().setNick("Keeper");
    SettingLayer* screen = open();
    field("Label_name")->setString("");
    close(screen);
    EXPECT_EQ(data().nick, "Keeper");
}

// 20 two-byte characters: the login record holds 31 bytes, so 15 characters (30 bytes) stay.
TEST_F(Settings, AFortyByteNameIsStoredInAtMostThirtyOneBytesAndTheNextLoginIsSent) {
    std::string longName;
    // Each character is two bytes in UTF-8, so a plain cut at 31 bytes would leave half of the
    // sixteenth.
    for (int n = 0; n < 20; ++n) longName += "\xC3\xA9";
    const std::string kept = longName.substr(0, 30);
    struct Case {
        const char* way;
        bool dialog;
    };
    // A name can arrive through the field or through the dialog, and both ways have to shorten it.
    // Setting the nickname to Old on each round keeps the second from passing on the first one's
    // result.
    for (const Case& c : {Case{"field", false}, Case{"dialog", true}}) {
        SCOPED_TRACE(c.way);
        player().setNick("Old");
        SettingLayer* screen = open();
        if (c.dialog) {
            tapWidget("Button_shuru");
            field("TextField_shuru")->setString("");
            type(field("TextField_shuru"), longName);
            tapWidget("Button_yes ");
            EXPECT_EQ(field("Label_name")->getString(), kept);
        } else {
            field("Label_name")->setString("");
            type(field("Label_name"), longName);
        }
        close(screen);
        EXPECT_EQ(data().nick, kept);
    }
    // Connecting this late means the login is the one message expected; it must still go out with
    // the shortened name.
    connect();
    player().Login("token");
    EXPECT_EQ(receivedIds(1), (std::vector<uint16_t>{GMPKG_LOGIN_REQ}));
}

// The new screen is added to the settings themselves, so the settings stay open beneath it.
TEST_F(Settings, AddFriendsOpensTheSocialScreenOnTheSettings) {
    ScreenRegistry::getInstance()->add("AddFriendsLayer", [] { return AddFriendsStandIn::create(); });
    SettingLayer* screen = open();
    tapWidget("Button_addfriends");
    ASSERT_EQ(nodesOfType("AddFriendsStandIn").size(), 1u);
    EXPECT_EQ(nodesOfType("AddFriendsStandIn")[0]->getParent(), screen);
}

// The picker has ten buttons and icons for eight. With avatar 1 chosen there is nothing to swap,
// so button k shows frame k.
TEST_F(Settings, WithAvatarOneEveryButtonShowsItsOwnIconAndThoseWithoutARowAreHidden) {
    player().setPicId(1);
    open();
    tapWidget("Button_change_photo");
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(buttonIcon(k), SettingLayer::avatarFrame(k)) << k;
    EXPECT_EQ(buttonIcon(9), "<hidden>");
    EXPECT_EQ(buttonIcon(10), "<hidden>");
}

// Button 1 shows the current avatar and the current avatar's own button takes over frame 1; the
// others, such as 7, keep theirs.
TEST_F(Settings, WithAvatarFourButtonsOneAndFourSwap) {
    player().setPicId(4);
    open();
    tapWidget("Button_change_photo");
    EXPECT_EQ(buttonIcon(1), SettingLayer::avatarFrame(4));
    EXPECT_EQ(buttonIcon(4), SettingLayer::avatarFrame(1));
    EXPECT_EQ(buttonIcon(7), SettingLayer::avatarFrame(7));
}

// Button n chooses avatar n, except that the current avatar's button chooses 1: with 4 current,
// button 7 gives 7 and button 4 gives 1. A tap also closes the picker and redraws the avatar on
// the settings at once.
TEST_F(Settings, ATapChoosesItsAvatarOrOneForTheCurrentAvatarsButton) {
    struct Case {
        unsigned current;
        int button;
        unsigned chosen;
    };
    const Case cases[] = {{1, 4, 4}, {4, 4, 1}, {4, 7, 7}, {4, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + " tap " + std::to_string(c.button));
        player().setPicId(c.current);
        SettingLayer* screen = open();
        tapWidget("Button_change_photo");
        tapWidget("Button_head_photo" + std::to_string(c.button));
        EXPECT_TRUE(nodesOfType("HeadPhotoLayer").empty());
        EXPECT_EQ(data().picId, c.chosen);
        EXPECT_EQ(shownAvatar(), SettingLayer::avatarFrame(int(c.chosen)));
        close(screen);
    }
}

TEST_F(Settings, AStoredAvatarOfZeroKeepsTheOneShown) {
    SettingLayer::headId = 3;
    // Written straight into the data, so that the 0 is there when the screen opens. It counts as
    // no choice and leaves headId at 3.
    data().picId = 0;
    open();
    EXPECT_EQ(SettingLayer::headId, 3);
    EXPECT_EQ(shownAvatar(), SettingLayer::avatarFrame(3));
}

TEST_F(Settings, TheChosenAvatarSurvivesARestart) {
    player().setPicId(1);
    SettingLayer* screen = open();
    tapWidget("Button_change_photo");
    tapWidget("Button_head_photo6");
    close(screen);
    restart();
    // The static would still remember the tap, so it goes back to 1 and the 6 shown can come only
    // from the loaded save.
    SettingLayer::headId = 1;
    EXPECT_EQ(data().picId, 6u);
    open();
    EXPECT_EQ(shownAvatar(), SettingLayer::avatarFrame(6));
}

}  // namespace
