/*
 * Carries one energy mail from the player's answer to its settled look. agree sends a request and
 * joins the SpiritAnswerQueue, which calls onTakeAnswered or onGiveAnswered; ignore sends its
 * refusal and settles the row without waiting. The flags waiting_ and answered_ block further
 * answers, while sendBackShown_ marks a taken gift that can still be returned. Rows share the
 * mailbox's freeSpiritBackNum, which counts these open offers and has to move together with the
 * flag, and the model's answeredList, which decides when the mailbox buttons go dark.
 */
#include "social/FreeSpiritItem.h"

#include "app/AnimationManager.h"
#include "data/ChineseTextModel.h"
#include "data/player/MailModels.h"
#include "data/player/Package.h"
#include "data/player/UserDataModel.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/ui/Button.h"
#include "net/handlers/ScreenStatics.h"
#include "net/handlers/SocialCodes.h"
#include "net/link/ClientBase.h"
#include "net/records/Records.h"
#include "social/FriendEmailLayer.h"
#include "social/SocialUi.h"
#include "social/SpiritAnswerQueue.h"

namespace {

constexpr int kIgnoredText = 43;
constexpr int kCanReceiveText = 21;
constexpr int kCanSendText = 22;
constexpr int kReceiveUsedUpText = 24;
constexpr int kSendUsedUpText = 25;
constexpr const char* kGreyButton = "ui/button/buttonbg1.png";
constexpr const char* kSendBackButton = "ui/button/buttonbg3.png";
constexpr const char* kNoteKey = "note";

// kSentBack is a state of the row set in agree, not a mail to answer: a gift of kind 11 changes to
// 0 while its return is under way.
enum Kind { kSentBack = 0, kAsked = 10, kGiven = 11, kGivenBack = 13 };

// A used-up allowance does not count as refused, so the handlers go on and settle the row. The
// result is shared static state and must already hold the answer being handled when they run.
bool refused() {
    const int32_t result = EnergyAnswerResult::result;
    return result != SocialResult::kOk && result != SocialResult::kAllowanceUsedUp;
}

std::string text(int id) { return ChineseTextModel::getInstance()->getDataWithCheckPointNum(id); }

}  // namespace

// Leaving the queue here keeps a late acknowledgement from calling into a destroyed row.
FreeSpiritItem::~FreeSpiritItem() { SpiritAnswerQueue::getInstance()->forget(this); }

bool FreeSpiritItem::init() {
    if (!BasicLayer::init()) return false;
    if (!loadRow("ui/friend'semail_3.json", "Button_18", "Button_17", "Image_HeadIcon", "Label_11")) return false;
    // Everything that depends on the kind starts hidden, and setMailType shows the part that
    // belongs to it. A kind outside 10, 11 and 13 therefore shows no buttons.
    hide({"Label_Beg", "Label_Give", "Label_Back", "BitmapLabel_27", "BitmapLabel_28", "BitmapLabel_21_0",
          "BitmapLabel_29", "BitmapLabel_HasIgnored", "Image_11", "Image_12", "Button_17", "Button_18", "Label_11"});
    return true;
}

void FreeSpiritItem::setMailType(int kind) {
    kind_ = kind;
    if (kind == kAsked) {
        for (const char* name : {"BitmapLabel_21_0", "Label_Beg", "BitmapLabel_27", "Button_17", "Button_18"}) {
            showWidget(name);
        }
    } else if (kind == kGiven || kind == kGivenBack) {
        for (const char* name : {"Label_Give", "BitmapLabel_28", "BitmapLabel_21_0", "Button_17", "Button_18"}) {
            showWidget(name);
        }
    }
}

void FreeSpiritItem::confirm(uint8_t code) {
    tagGMPKG_VIGOR_GAIN_CONFIRM_REQ request;
    request.token = SocialUi::token();
    request.roleId = senderId_;
    request.answer = code;
    ClientBase::Instance()->sendMsg(GMPKG_VIGOR_GAIN_CONFIRM_REQ, &request, false);
}

void FreeSpiritItem::recordAnswered() {
    FreeSpiritModel* mails = FreeSpiritModel::getInstance();
    MailRow::recordAnswered(mails->mailList, mails->answeredList, senderId_);
}

void FreeSpiritItem::updateMailButtons() {
    FreeSpiritModel* mails = FreeSpiritModel::getInstance();
    // The list is fully answered even while taken gifts can still be returned, because taking a
    // gift already records it. The buttons then stay enabled until freeSpiritBackNum falls to 0.
    // With unanswered mails left, nothing changes here.
    if (allAnswered(mails->mailList, mails->answeredList)) {
        FriendEmailLayer::loadBtnStatus(FriendEmailLayer::freeSpiritBackNum != 0);
    }
}

void FreeSpiritItem::agree() {
    if (answered_ || waiting_) return;
    SpiritAnswerQueue* queue = SpiritAnswerQueue::getInstance();
    // This test has to come before the kinds: after a gift is taken kind_ is still kGiven, and the
    // branch below would confirm the same gift again.
    if (sendBackShown_) {
        sendBackShown_ = false;
        kind_ = kSentBack;
        // The offer is withdrawn when the request goes out, not when the answer comes. With two
        // offers open the count drops to 1, and a refusal in onGiveAnswered raises it to 2 again.
        --FriendEmailLayer::freeSpiritBackNum;
        tagGMPKG_VIGOR_FEEDBACK_REQ request;
        request.token = SocialUi::token();
        request.roleId = senderId_;
        ClientBase::Instance()->sendMsg(GMPKG_VIGOR_FEEDBACK_REQ, &request, false);
        queue->waitForGive(this);
        waiting_ = true;
    } else if (kind_ == kAsked) {
        confirm(uint8_t(EnergyAnswer::Give));
        // Answering a plea and returning a gift both hand out energy, so both wait in the give
        // line; accepting energy waits in the take line.
        queue->waitForGive(this);
        waiting_ = true;
    } else if (kind_ == kGiven || kind_ == kGivenBack) {
        confirm(uint8_t(kind_ == kGiven ? EnergyAnswer::TakeGift : EnergyAnswer::TakeGiftBack));
        queue->waitForTake(this);
        waiting_ = true;
    }
    updateMailButtons();
}

void FreeSpiritItem::ignore() {
    if (answered_ || waiting_) return;
    if (kind_ == kAsked || kind_ == kGiven || kind_ == kGivenBack) {
        hide({"BitmapLabel_21_0", "BitmapLabel_27", "Button_18", "BitmapLabel_28", "Button_17"});
        showWidget("BitmapLabel_HasIgnored");
        SocialUi::setText(find("BitmapLabel_HasIgnored"), text(kIgnoredText));
        recordAnswered();
        if (sendBackShown_) {
            // The taken gift is not sent back: its offer goes.
            sendBackShown_ = false;
            --FriendEmailLayer::freeSpiritBackNum;
            hide({"BitmapLabel_29", "Label_Back"});
        }
        const EnergyAnswer code = kind_ == kAsked  ? EnergyAnswer::RefuseAsk
                                  : kind_ == kGiven ? EnergyAnswer::RefuseGift
                                                    : EnergyAnswer::RefuseGiftBack;
        confirm(uint8_t(code));
    }
    // No reply is awaited for a refusal, so the row is closed at once. This also holds for a kind
    // without a refusal code, where nothing is sent.
    answered_ = true;
    updateMailButtons();
}

void FreeSpiritItem::limitReached(int textId, const char* hiddenLabel) {
    if (auto* button = dynamic_cast<engine::ui::Button*>(find("Button_18"))) {
        button->loadTextureNormal(kGreyButton, engine::ui::TextureResType::PLIST);
    }
    hide({hiddenLabel});
    showWidget("BitmapLabel_HasIgnored");
    SocialUi::setText(find("BitmapLabel_HasIgnored"), text(textId));
    // The mail must be recorded before finish, which checks whether the whole list has been
    // answered.
    recordAnswered();
    finish();
}

// A refused confirmation grants nothing: the row is offered again.
void FreeSpiritItem::onTakeAnswered() {
    if (refused()) {
        waiting_ = false;
        return;
    }
    // A count of -1 marks the allowance as used up. The mail is closed with a text and a grey
    // button, no bottle is added, and no return is offered.
    if (FreeSpiritModel::canRecive == -1) {
        hide({"BitmapLabel_21_0", "Button_17"});
        limitReached(kReceiveUsedUpText, "BitmapLabel_28");
        return;
    }
    // waiting_ stays set during the spin, so the row takes no new answer until clickAgree has put
    // its final state in place.
    hide({"BitmapLabel_21_0", "Button_17", "BitmapLabel_28", "Button_18"});
    spinThenEnd();
    recordAnswered();
    UserDataModel::getInstance()->getPackage()->addItem(kEnergyBottle, 1);
    engine::ui::Widget* button = find("Button_18");
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // The bottle flies from the button's place, even though the button was just hidden, or from
    // the middle of the window if the layout has no such button.
    const engine::Vec2 from =
        button ? button->convertToWorldSpaceAR(engine::Vec2()) : engine::Vec2(window.width / 2, window.height / 2);
    AnimationManager::getInstance()->itemGetCartoon(from, int(kEnergyBottle),
                                                    engine::Director::getInstance()->getRunningScene(), 0);
}

void FreeSpiritItem::onGiveAnswered() {
    if (refused()) {
        waiting_ = false;
        if (kind_ == kSentBack) {
            // The offer stays: the energy was not sent back.
            kind_ = kGiven;
            sendBackShown_ = true;
            ++FriendEmailLayer::freeSpiritBackNum;
        }
        return;
    }
    if (FreeSpiritModel::canSend == -1) {
        // The visible caption depends on the path: a returned gift shows BitmapLabel_29, an
        // answered plea BitmapLabel_27. Only that one has to make room for the text.
        limitReached(kSendUsedUpText, kind_ == kSentBack ? "BitmapLabel_29" : "BitmapLabel_27");
        return;
    }
    hide({"BitmapLabel_21_0", "BitmapLabel_27", "Button_18", "Button_17", "BitmapLabel_29"});
    spinThenEnd();
    note(kCanSendText, FreeSpiritModel::canSend);
    recordAnswered();
}

void FreeSpiritItem::spinThenEnd() {
    engine::ui::Widget* spinner = find("Image_11");
    // Without a spinner the row goes straight to its end state; otherwise it would stay waiting,
    // because clickAgree is what releases it.
    if (!spinner) {
        clickAgree();
        return;
    }
    spinner->setVisible(true);
    spinner->setRotation(0);
    spinner->runAction(engine::Sequence::createWithTwoActions(engine::RotateTo::create(kSpinSeconds, 720),
                                                              engine::CallFunc::create([this] { clickAgree(); })));
}

void FreeSpiritItem::clickAgree() {
    hide({"Image_11"});
    // A taken gift does not finish the row. Button_18, hidden on the acknowledgement, returns with
    // another picture as the offer to send energy back, and clearing waiting_ lets the next agree
    // act on it. The other kinds fall through to the tick and finish.
    if (kind_ == kGiven) {
        if (auto* button = dynamic_cast<engine::ui::Button*>(find("Button_18"))) {
            button->loadTextureNormal(kSendBackButton, engine::ui::TextureResType::PLIST);
            button->setVisible(true);
        }
        showWidget("BitmapLabel_29");
        showWidget("Label_Back");
        hide({"Label_Give"});
        note(kCanReceiveText, FreeSpiritModel::canRecive);
        sendBackShown_ = true;
        ++FriendEmailLayer::freeSpiritBackNum;
        waiting_ = false;
        return;
    }
    if (kind_ == kGivenBack) note(kCanReceiveText, FreeSpiritModel::canRecive);
    showWidget("Image_12");
    finish();
}

void FreeSpiritItem::note(int textId, int count) {
    engine::ui::Widget* label = find("Label_11");
    if (!label) return;
    label->setVisible(true);
    SocialUi::setText(label, ChineseTextModel::getInstance()->getVaData(textId, count));
    // The label is hidden again after two seconds; the task captures the label itself, which
    // belongs to this row's layout.
    scheduleOnce([label](float) { label->setVisible(false); }, kNoteSeconds, kNoteKey);
}

void FreeSpiritItem::finish() {
    waiting_ = false;
    answered_ = true;
    updateMailButtons();
}
