/*
 * Builds the icon bar over the map and keeps its counters, hint marks and buttons up to date.
 * layoutIcon loads the layout, fills in the player's values, hides the optional marks and lets the
 * star, mail and recipe checks show theirs again. Buttons are tied to the HomeIconButtons tables
 * by tag, and a touch looks its entry up by that tag to decide what opens. Later refreshes go
 * through updateUI, which redraws changed values, and showIconTip, which handles the sign-in and
 * kitchen badges. Widgets are looked up by name at each use, and a missing one is skipped.
 */
#include <string>

#include "app/AnimationManager.h"
#include "app/ScreenRegistry.h"
#include "app/SoundPlayer.h"
#include "app/TipLayer.h"
#include "base/PathConfig.h"
#include "base/ToolFunc.h"
#include "battle/NewbieGuideMgr.h"
#include "data/TaskModel.h"
#include "data/player/Kitchen.h"
#include "data/player/MailModels.h"
#include "data/player/RecipeCounters.h"
#include "data/player/SigninModel.h"
#include "data/player/UserDataModel.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "home/AwardGetLayer.h"
#include "home/AwardLayer.h"
#include "home/HomeIconButtons.h"
#include "home/HomeRequests.h"
#include "home/MainLayer.h"
#include "home/StarAwardTarget.h"
#include "net/link/ClientBase.h"
#include "net/records/Records.h"

namespace {

constexpr const char* kTimerFont = "ui/fnt/text5.fnt";
constexpr const char* kOpenSound = "dakaichuangkou.mp3";
constexpr int kTaskDays = 7;

UserData& data() { return UserDataModel::getInstance()->getUserData(); }

// Works for both label kinds. A null widget fails both casts, so results of icon() can be passed
// in unchecked.
void setText(engine::ui::Widget* widget, const std::string& text) {
    if (auto* bitmap = dynamic_cast<engine::ui::TextBMFont*>(widget)) bitmap->setString(text);
    else if (auto* plain = dynamic_cast<engine::ui::Text*>(widget)) plain->setString(text);
}

void setPercent(engine::ui::Widget* widget, float percent) {
    if (auto* bar = dynamic_cast<engine::ui::LoadingBar*>(widget)) bar->setPercent(percent);
}

void setShown(engine::ui::Widget* widget, bool shown) {
    if (widget) widget->setVisible(shown);
}

void pulse(engine::Node* node) {
    if (!node) return;
    node->runAction(engine::Sequence::createWithTwoActions(engine::ScaleTo::create(0.2f, 1.2f),
                                                           engine::ScaleTo::create(0.1f, 1.0f)));
}

void bubble(engine::Node* node) {
    if (node) node->runAction(AnimationManager::getInstance()->getBubbleCartoon(0.4f, 1.2f, 0.9f));
}

// Stopping a bubble or pulse halfway leaves the node at whatever scale it had reached, hence the
// reset to 1.
void calmDown(engine::Node* node) {
    if (!node) return;
    node->stopAllActions();
    node->setScale(1.0f);
}

// A screen of another area, by the name under which it is registered; null until it is.
engine::Node* registeredScreen(const std::string& name) {
    ScreenRegistry* registry = ScreenRegistry::getInstance();
    return !name.empty() && registry->has(name) ? registry->create(name) : nullptr;
}

}  // namespace

// Null both when the layout has not been loaded and when it has no widget of that name; callers
// have to expect either.
engine::ui::Widget* MainLayer::icon(const std::string& name) const {
    return iconWidget_ ? engine::ui::Helper::seekWidgetByName(iconWidget_, name) : nullptr;
}

void MainLayer::layoutIcon() {
    iconWidget_ = engine::ui::LayoutReader::load("ui/main_icon.json");
    if (!iconWidget_) return;
    addChild(iconWidget_, kTopBarZOrder);
    UserDataModel* player = UserDataModel::getInstance();
    setText(icon("BitmapLabel_Num1"), player->getCoinText());
    setText(icon("BitmapLabel_Num2"), player->getSilverText());
    setText(icon("BitmapLabel_jingli_zuo"), std::to_string(data().physical));
    setText(icon("BitmapLabel_jingli_you"), "/30");
    showStarTarget();
    // These marks start hidden; isStarAwardAct and isMailAct below turn them on when there is
    // something to announce, so the hiding has to come first.
    setShown(icon("Image_star2"), false);
    setShown(icon("Image_num"), false);
    setShown(icon("Label_43"), false);

    engine::ui::Widget* discount = icon("Image_zekou");
    setShown(discount, false);
    if (discount && showDiscountMark_) {
        discount->setVisible(true);
        // One round lasts 4 s: the mark rests at normal size for 3 s, then swells to 1.3 twice.
        discount->runAction(engine::RepeatForever::create(engine::Sequence::create({
            engine::ScaleTo::create(0.2f, 1.0f), engine::DelayTime::create(3.0f), engine::ScaleTo::create(0.2f, 1.3f),
            engine::ScaleTo::create(0.2f, 1.0f), engine::ScaleTo::create(0.2f, 1.3f), engine::ScaleTo::create(0.2f, 1.0f),
        })));
    }
    bindIconButtons();
    makeTimerLabels();
    setShown(icon("Image_xingxingjiangli"), false);
    isStarAwardAct();
    setShown(icon("Image_xinjian"), false);
    isMailAct();
    setShown(icon("Image_shipu"), false);
    isRecipeAct();
    // Hidden after the checks above, so Button_35 stays out of sight even when isRecipeAct has
    // just started its bubble.
    for (const char* hidden : {"Button_down", "Button_invite", "Button_kitchen", "Button_35"}) setShown(icon(hidden), false);
}

// The counter, the bar and the target label of the stars. With every reward claimed there is
// no target: the bar stands full and no "/target" is shown.
void MainLayer::showStarTarget() {
    const int target = currentStarTarget();
    const unsigned star = data().star;
    setText(icon("BitmapLabel_xingxing_zuo"), std::to_string(star));
    setText(icon("BitmapLabel_xingxing_you"), target > 0 ? "/" + std::to_string(target) : "");
    // 45 stars towards a target of 60 fill the bar to 75 percent. Testing the target first also
    // avoids dividing by zero.
    setPercent(icon("ProgressBar_59"), target > 0 ? float(star) * 100.f / float(target) : 100.f);
    setText(icon("Label_xingxingjiangli_num"), target > 0 ? std::to_string(target) : "");
    // The bar for physical is measured against the same 30 as its label, so 12 gives 40 percent.
    // Being drawn here, it is refreshed by each updateUI call, whichever fields changed.
    setPercent(icon("ProgressBar_56"), float(data().physical) * 100.f / 30.f);
}

// The tag set here is the only link between a widget and its table entry: both handlers find the
// entry again through it, so changing a button's tag elsewhere would break its taps.
void MainLayer::bindIconButtons() {
    for (const HomeCounterButton& entry : HomeIconButtons::counterButtons()) {
        if (engine::ui::Widget* button = icon(entry.name)) {
            button->setTag(entry.tag);
            button->addTouchEventListener([this](engine::Ref* sender, TouchEventType type) { showLabelAct(sender, type); });
        }
    }
    for (const HomeIconButton& entry : HomeIconButtons::featureButtons()) {
        if (engine::ui::Widget* button = icon(entry.name)) {
            button->setTag(entry.tag);
            button->addTouchEventListener(
                [this](engine::Ref* sender, TouchEventType type) { openIconFunction(sender, type); });
        }
    }
}

// Each label is created empty as a child of its button, so it moves and hides together with the
// button. Without the button no label is made.
void MainLayer::makeTimerLabels() {
    if (engine::ui::Widget* energy = icon("Button_huoli")) {
        energyTimerLabel_ = engine::ui::TextBMFont::create("", kTimerFont);
        energyTimerLabel_->setScale(0.7f);
        energyTimerLabel_->setAnchorPoint({0.45f, 0});
        energyTimerLabel_->setPosition({energy->getContentSize().width * 0.5f, energy->getContentSize().height / 3});
        energy->addChild(energyTimerLabel_, 2);
        energy->setLocalZOrder(3);
    }
    if (engine::ui::Widget* task = icon("Button_task")) {
        taskTimerLabel_ = engine::ui::TextBMFont::create("", kTimerFont);
        taskTimerLabel_->setAnchorPoint({0.45f, 0.7f});
        taskTimerLabel_->setPositionX(task->getContentSize().width * 0.5f);
        task->addChild(taskTimerLabel_);
    }
}

// Either hides a feature's button or asks the server for its data. With checkPoint 7, for example,
// the sign-in request goes out while the kitchen button is hidden. Nothing here makes a hidden
// button visible again.
void MainLayer::showFuncIcon(engine::Ref* /*sender*/) {
    const unsigned checkPoint = data().checkPoint;
    if (TaskModel::getInstance()->getLocalTodayTaskNum() < kTaskDays && checkPoint >= 2) {
        sendTokenOnly<tagGMPKG_TASK_LIST_REQ>(GMPKG_TASK_LIST_REQ);
        UserDataModel::getInstance()->testTaskCom();
    } else {
        setShown(icon("Button_task"), false);
    }
    if (checkPoint < 7) setShown(icon("Button_signin"), false);
    else sendTokenOnly<tagGMPKG_SIGNIN_INIT_REQ>(GMPKG_SIGNIN_INIT_REQ);
    if (checkPoint < 8) setShown(icon("Button_kitchen"), false);
    else sendTokenOnly<tagGMPKG_FOOD_LIST_REQ>(GMPKG_FOOD_LIST_REQ);
}

// Redraws the gold, silver and physical numbers only when their code is in the player's update
// list, but the stars and the mail count on each call.
void MainLayer::updateUI(engine::Ref* /*sender*/) {
    UserDataModel* player = UserDataModel::getInstance();
    for (uint8_t code : player->getUpdateField()) {
        switch (code) {
            case UPDATE_GOLD: setText(icon("BitmapLabel_Num1"), player->getCoinText()); break;
            case UPDATE_SILVER: setText(icon("BitmapLabel_Num2"), player->getSilverText()); break;
            case UPDATE_PHYSICAL:
                setText(icon("BitmapLabel_jingli_zuo"), std::to_string(data().physical));
                setText(icon("BitmapLabel_jingli_you"), "/30");
                break;
            default: break;  // the stars are redrawn below in any case
        }
    }
    showStarTarget();
    const int mails = getMailNum();
    if (mails < 1) {
        setShown(icon("Image_num"), false);
    } else {
        setShown(icon("Image_num"), true);
        setText(icon("Label_43"), std::to_string(mails));
    }
    // Cleared once the loop has used the codes, so the next call does not redraw the same fields;
    // clearing earlier would lose the changes.
    player->clearUpdateField();
}

void MainLayer::showIconTip(engine::Ref* /*sender*/) {
    if (engine::ui::Widget* signIn = icon("Button_signin")) {
        // Without a sign-in to collect, the button returns to its plain state. Removing its
        // children drops the badge, which addBadge attached to the button itself.
        if (SigninModel::getInstance()->getAllowSignin() != 1) {
            setShown(icon("Image_qiandao"), false);
            signIn->stopAllActions();
            signIn->removeAllChildren();
            signIn->setScale(1.0f);
        } else if (signIn->getNumberOfRunningActions() == 0 && !signInOpened_ &&
                   !NewbieGuideMgr::Instance()->isGuideExist()) {
            addBadge(signIn, "1");
            bubble(signIn);
            openSignInBoard();
            setShown(icon("Image_qiandao"), true);
        }
    }
    if (engine::ui::Widget* kitchen = icon("Button_kitchen")) {
        const int picks = UserDataModel::getInstance()->getKitchen()->getPickNum();
        // The old badge goes first because the number of picks may have changed; with none left
        // the button stays bare.
        kitchen->removeAllChildren();
        kitchen->setScale(1.0f);
        if (picks >= 1) addBadge(kitchen, std::to_string(picks));
    }
}

// Sets the badge at 80 percent of the button's width and height with the text in its middle. As a
// child of the button it scales with it and disappears with removeAllChildren.
void MainLayer::addBadge(engine::ui::Widget* button, const std::string& text) {
    engine::Sprite* badge = ToolFunc::getSpriteFromLoadedPlist("ui/Commonres/icon/button_zhekou6_0.png");
    if (!badge) return;
    engine::ui::Text* number = engine::ui::Text::create(text, "Arial", 20);
    number->setPosition({badge->getContentSize().width / 2, badge->getContentSize().height / 2});
    badge->addChild(number);
    badge->setPosition({button->getContentSize().width * 0.8f, button->getContentSize().height * 0.8f});
    button->addChild(badge);
}

// The board opens by itself at most once per map; it opens only once the sign-in screen exists.
void MainLayer::openSignInBoard() {
    const HomeIconButton* entry = HomeIconButtons::byTag(HomeIconButtons::kSignInTag);
    engine::Node* board = registeredScreen(entry->screen);
    if (!board) return;
    signInOpened_ = true;
    addChild(board, entry->zOrder);
}

// Acts on the press, unlike the feature buttons, which wait for the release. The widgets named in
// the entry pulse along with the button, and this happens even if no screen is registered for it.
void MainLayer::showLabelAct(engine::Ref* sender, TouchEventType type) {
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (!button) return;
    button->stopAllActions();
    const HomeCounterButton* entry = HomeIconButtons::counterByTag(button->getTag());
    if (type != TouchEventType::BEGAN || !entry) return;
    for (const char* name : entry->pulsed) pulse(icon(name));
    pulse(button);
    if (engine::Node* screen = registeredScreen(entry->screen)) addChild(screen, entry->zOrder);
}

// Runs a released button's entry in a fixed order: the login check for the kitchen, then the
// entry's own member function if it has one, and only otherwise the registered screen.
void MainLayer::openIconFunction(engine::Ref* sender, TouchEventType type) {
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (!button || type != TouchEventType::ENDED) return;
    SoundPlayer::getInstance()->playEffectSound(PathConfig::RES_SOUND + kOpenSound);
    const HomeIconButton* entry = HomeIconButtons::byTag(button->getTag());
    if (!entry) return;
    if (entry->tag == HomeIconButtons::kKitchenTag && !UserDataModel::getInstance()->IsLoginSuc()) {
        TipLayer::show(33);
        return;
    }
    if (entry->open) {
        (this->*entry->open)();
        return;
    }
    engine::Node* screen = registeredScreen(entry->screen);
    if (!screen) return;
    if (entry->tag == HomeIconButtons::kSignInTag) {
        // Opening the board by hand also counts, so showIconTip will not open it a second time.
        signInOpened_ = true;
        setShown(icon("Image_qiandao"), false);
    }
    // Only a BasicLayer can take the button's position as its starting point; other screens are
    // simply added.
    if (auto* dialog = dynamic_cast<BasicLayer*>(screen); dialog && entry->popsFromButton) {
        dialog->setEnterPosition(button->getPosition());
    }
    addChild(screen, entry->zOrder);
}

void MainLayer::isStarAwardAct() {
    const int target = currentStarTarget();
    // The target must be tested before the cast: a target of 0 would pass the star comparison and
    // light the glow with no reward left. hasStarAward, set by showAwardLayer, keeps the glow from
    // starting again after the dialog was asked for.
    if (hasStarAward || target <= 0 || data().star < unsigned(target)) return;
    if (engine::ui::Widget* glow = icon("Image_star2")) {
        glow->setVisible(true);
        glow->runAction(engine::RepeatForever::create(engine::Blink::create(1.0f, 2)));
    }
    bubble(icon("Button_xingxingjiangli"));
    setShown(icon("Image_xingxingjiangli"), true);
}

void MainLayer::isMailAct() {
    const int mails = getMailNum();
    if (mails == 0) {
        setShown(icon("Image_num"), false);
        return;
    }
    setShown(icon("Image_xinjian"), true);
    bubble(icon("button_email"));
    setShown(icon("Image_num"), true);
    setShown(icon("Label_43"), true);
    setText(icon("Label_43"), std::to_string(mails));
}

// A recipe row is complete when each of its ingredient counts is exactly 1. The first complete row
// is enough, since all rows share one mark and one button.
void MainLayer::isRecipeAct() {
    RecipeCounters* counters = RecipeCounters::getInstance();
    for (int row = 1; row <= RecipeCounters::kRows; ++row) {
        bool complete = true;
        for (int ingredient = 1; ingredient <= RecipeCounters::kIngredients; ++ingredient) {
            complete = complete && counters->getCount(row, ingredient) == 1;
        }
        if (!complete) continue;
        setShown(icon("Image_shipu"), true);
        bubble(icon("Button_35"));
        return;
    }
}

// Counts the mails of the three lists that are still unanswered: 5 mails with 2 answered give 3.
// Both sums become int before the subtraction, because unsigned values would wrap around if the
// answered ones were more.
int MainLayer::getMailNum() {
    const std::size_t mails = AddFriendModel::getInstance()->mailList.size() +
                              FreeSpiritModel::getInstance()->mailList.size() +
                              HelpUnlockModel::getInstance()->mailList.size();
    const std::size_t answered = AddFriendModel::getInstance()->answeredList.size() +
                                 FreeSpiritModel::getInstance()->answeredList.size() +
                                 HelpUnlockModel::getInstance()->answeredList.size();
    return int(mails) - int(answered);
}

// Ends the hint before looking at the target, so the glow stops even if no dialog follows.
void MainLayer::showAwardLayer() {
    if (engine::ui::Widget* glow = icon("Image_star2")) {
        glow->stopAllActions();
        glow->setVisible(false);
    }
    calmDown(icon("Button_xingxingjiangli"));
    setShown(icon("Image_xingxingjiangli"), false);
    hasStarAward = true;
    const int target = currentStarTarget();
    // Every reward claimed: nothing to show.
    if (target <= 0) return;
    engine::Node* dialog = nullptr;
    // Below the target AwardLayer opens, from the target on AwardGetLayer: with a target of 60, 59
    // stars give the first and 60 the second. The target travels in a static field, so it is set
    // before create().
    if (data().star < unsigned(target)) {
        AwardLayer::starRank = target;
        dialog = AwardLayer::create();
    } else {
        AwardGetLayer::starRank = target;
        dialog = AwardGetLayer::create();
    }
    if (dialog) addChild(dialog, HomeIconButtons::byTag(HomeIconButtons::kStarAwardTag)->zOrder);
}

// Clears the new-mail mark and the bubble even if no mail screen is registered. The number of open
// mails stays, as it depends on answers and not on opening the list.
void MainLayer::showMailLayer() {
    setShown(icon("Image_xinjian"), false);
    calmDown(icon("button_email"));
    const HomeIconButton* entry = HomeIconButtons::byTag(HomeIconButtons::kMailTag);
    if (engine::Node* mail = registeredScreen(entry->screen)) addChild(mail, entry->zOrder);
}

void MainLayer::showRecipeLayer() {
    setShown(icon("Image_shipu"), false);
    calmDown(icon("Button_35"));
    const HomeIconButton* entry = HomeIconButtons::byTag(HomeIconButtons::kRecipeTag);
    if (engine::Node* recipes = registeredScreen(entry->screen)) addChild(recipes, entry->zOrder);
}
