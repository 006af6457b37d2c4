// The invitation-code panel of the invitation screen: shown while the server says the player has
// not used a code yet and the player has reached level 30 at most; digits are typed on a keypad
// that slides up, and an accepted code pays 6000 silver and two energy bottles (InviteRewards).

#include <string>

#include "app/AnimationManager.h"
#include "app/TipLayer.h"
#include "base/ToolFunc.h"
#include "data/ChineseTextModel.h"
#include "data/player/UserDataModel.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/render/Sprite.h"
#include "engine/ui/LayoutReader.h"
#include "social/InviteFriendsLayer.h"
#include "social/InviteRewards.h"
#include "social/SocialUi.h"

namespace {

constexpr float kSlideSeconds = 0.2f;
constexpr float kUpperDrop = 50;
constexpr int kPanelZOrder = 11;
constexpr const char* kConfirmSound = "tongyongquedinganjian.mp3";
constexpr const char* kItemPicture = "ui/Commonres/icon/button_jineng2_0.png";
constexpr const char* kCoinPicture = "animation/silveryCoinLie.png";

engine::Vec2 origin() { return engine::Director::getInstance()->getVisibleOrigin(); }

// Child positions count from the holder's lower left corner, so half its size is the middle: 80 by
// 60 gives (40, 30). Without a holder or picture nothing is added.
void addCentred(engine::ui::Widget* holder, const std::string& name) {
    if (!holder) return;
    engine::Sprite* sprite = ToolFunc::getSpriteFromLoadedPlist(name);
    if (!sprite) return;
    const engine::Size size = holder->getContentSize();
    sprite->setPosition({size.width / 2, size.height / 2});
    holder->addChild(sprite);
}

}  // namespace

void InviteFriendsLayer::showActivationCode(engine::Ref* /*sender*/) {
    // The panel pointer doubles as the "already open" flag, so a repeated call does not stack a
    // second panel.
    if (codePanel_ || UserDataModel::getInstance()->getUserData().checkPoint > unsigned(kMaxCodeLevel)) return;
    codePanel_ = engine::ui::LayoutReader::load("ui/Invitefriends_ID.json");
    if (!codePanel_) return;
    addChild(codePanel_, kPanelZOrder);
    layerUp_ = SocialUi::find(codePanel_, "Layer_Up");
    layerNum_ = SocialUi::find(codePanel_, "Layer_Num");
    // Both layers start in their lowered places, the same offsets that dismissNumInputLayer slides
    // them back to.
    if (layerUp_) layerUp_->setPosition(layerUp_->getPosition() - engine::Vec2(0, kUpperDrop));
    if (layerNum_) layerNum_->setPosition(keypadDown());
    bindCodePanel();
    // Clears the layout's own text, because the label's content is what gets read as the typed
    // code.
    SocialUi::setText(codeText(), "");
    addCentred(SocialUi::find(codePanel_, "Image_Item"), kItemPicture);
    addCentred(SocialUi::find(codePanel_, "Image_Coin"), kCoinPicture);
}

void InviteFriendsLayer::bindCodePanel() {
    SocialUi::onEnded(codePanel_, "Button_Text", [this] { showNumInputLayer(); });
    for (int digit = 0; digit <= 9; ++digit) {
        // The digit is captured by value, so each key keeps its own number after the loop has
        // moved on.
        engine::ui::Widget* key =
            SocialUi::onEnded(codePanel_, "Button_" + std::to_string(digit), [this, digit] { onNumButtonClick(digit); });
        if (key) key->setTag(kDigitTagBase + digit);
    }
    SocialUi::onEnded(codePanel_, "Button_delete", [this] { onDeleteButtonClick(); });
    SocialUi::onEnded(codePanel_, "Button_Yes", [this] { onYesButtonClick(); });
    for (const char* name : {"Button_Sure", "Button_nextTime"}) {
        engine::ui::Widget* button = SocialUi::find(codePanel_, name);
        if (!button) continue;
        const bool sure = std::string(name) == "Button_Sure";
        // These two buttons react to the press as well as the release, hence the direct listener
        // instead of onEnded. Button_Sure only lowers the keypad; sending the code is left to
        // Button_Yes.
        button->addTouchEventListener([this, button, sure](engine::Ref*, SocialUi::TouchEventType type) {
            if (type == SocialUi::TouchEventType::BEGAN) pressed(button, 1.1f);
            if (type != SocialUi::TouchEventType::ENDED) return;
            if (sure) {
                dismissNumInputLayer(true);
            } else {
                onCloseCodeButtonClick();
            }
        });
    }
}

// The label is the only store of the typed code: the digit, delete and confirm handlers each read
// it back from here.
engine::ui::Widget* InviteFriendsLayer::codeText() const { return SocialUi::find(codePanel_, "activationCode"); }

// Half the visible height below the visible origin: with the origin at (0, 0) and a height of 1280
// this is (0, -640).
engine::Vec2 InviteFriendsLayer::keypadDown() const {
    return origin() - engine::Vec2(0, engine::Director::getInstance()->getVisibleSize().height / 2);
}

// Both slides ask this first, so a tap during a running slide is dropped and two moves never pull
// a layer to different targets.
bool InviteFriendsLayer::keypadMoving() const {
    return (layerNum_ && layerNum_->getNumberOfRunningActions() > 0) ||
           (layerUp_ && layerUp_->getNumberOfRunningActions() > 0);
}

void InviteFriendsLayer::showNumInputLayer() {
    if (!layerNum_ || !layerUp_ || keypadMoving()) return;
    layerNum_->runAction(engine::MoveTo::create(kSlideSeconds, origin()));
    layerUp_->runAction(engine::MoveTo::create(kSlideSeconds, origin()));
}

// The sound comes before the checks, so the press is heard even when the slide is skipped.
void InviteFriendsLayer::dismissNumInputLayer(bool sound) {
    if (sound) SocialUi::playSound(kConfirmSound);
    if (!layerNum_ || !layerUp_ || keypadMoving()) return;
    layerNum_->runAction(engine::MoveTo::create(kSlideSeconds, keypadDown()));
    layerUp_->runAction(engine::MoveTo::create(kSlideSeconds, origin() - engine::Vec2(0, kUpperDrop)));
}

void InviteFriendsLayer::onNumButtonClick(int digit) {
    const std::string code = SocialUi::textOf(codeText());
    // The limit is checked before appending, so further digits are ignored once the code is full.
    // The code is handled as text, which keeps leading zeros.
    if (code.size() < kMaxCodeDigits) SocialUi::setText(codeText(), code + std::to_string(digit));
}

void InviteFriendsLayer::onDeleteButtonClick() {
    std::string code = SocialUi::textOf(codeText());
    if (code.empty()) return;
    code.pop_back();
    SocialUi::setText(codeText(), code);
}

// A code beyond the 32 bits of the code field is no code: it is refused here, as the server
// refuses a wrong one, rather than sent clamped.
void InviteFriendsLayer::onYesButtonClick() {
    // One code is out at a time; the flag falls when the answer comes or the panel is closed.
    if (codeOut_) return;
    SocialUi::playSound(kConfirmSound);
    const std::string typed = SocialUi::textOf(codeText());
    uint32_t code = 0;
    // An empty text skips the parse and goes out as code 0. A text that does not parse takes the
    // same path as a server refusal, with nothing sent.
    if (!typed.empty() && !SocialUi::parseId(typed, &code)) {
        ActiCodeFail(nullptr);
        return;
    }
    // Set before sending, so an answer handled within the call could clear it without being
    // overwritten afterwards.
    codeOut_ = true;
    InviteRewards::getInstance()->sendCode(code);
}

void InviteFriendsLayer::ActiCodeSuc(engine::Ref* /*sender*/) {
    codeOut_ = false;
    // The answer may come after the panel was closed; then there is nothing left to animate.
    if (!codePanel_) return;
    dismissNumInputLayer(false);
    if (engine::ui::Widget* item = SocialUi::find(codePanel_, "Image_Item")) {
        // The picture is taken out of its holder and a new sprite put on this layer at the same
        // spot, so it can fly to the top bar outside the panel. It waits 0.1 s, jumps for 0.2 s
        // and removes itself.
        item->removeAllChildren();
        if (engine::Sprite* flying = ToolFunc::getSpriteFromLoadedPlist(kItemPicture)) {
            flying->setPosition(item->convertToWorldSpaceAR(engine::Vec2()));
            addChild(flying, 20);
            flying->runAction(engine::Sequence::create(
                {engine::DelayTime::create(0.1f),
                 engine::JumpTo::create(0.2f, SocialUi::topBarButtonPosition("Button_packet"), 20, 1),
                 engine::RemoveSelf::create()}));
        }
    }
    if (engine::ui::Widget* coin = SocialUi::find(codePanel_, "Image_Coin")) {
        // The start point is read from the holder, which stays, so its picture can be removed
        // right after.
        AnimationManager::getInstance()->CoinGetCartoon(coin->convertToWorldSpaceAR(engine::Vec2()), 10, this, 2);
        coin->removeAllChildren();
    }
}

void InviteFriendsLayer::ActiCodeFail(engine::Ref* /*sender*/) {
    codeOut_ = false;
    if (!codePanel_ || !layerUp_) return;
    TipLayer* toast = TipLayer::create();
    toast->setTip(ChineseTextModel::getInstance()->getDataWithCheckPointNum(kCodeRefusedText));
    // Added to the upper layer, so closing the panel early takes the toast with it.
    layerUp_->addChild(toast, 10);
    toast->runAction(engine::Sequence::createWithTwoActions(engine::DelayTime::create(TipLayer::kMsgSeconds),
                                                            engine::RemoveSelf::create()));
}

void InviteFriendsLayer::onCloseCodeButtonClick() {
    // The layers are children of the panel and go with it, so their pointers are cleared too; the
    // keypad methods test them for null. Clearing codePanel_ lets showActivationCode build a new
    // panel.
    codePanel_->removeFromParent();
    codePanel_ = nullptr;
    layerUp_ = nullptr;
    layerNum_ = nullptr;
    codeOut_ = false;
    SocialUi::playSound(kConfirmSound);
}
