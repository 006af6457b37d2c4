/*
 * Drives the login screen from loading to leaving. init() prepares the link, the data and the
 * widgets, then starts the resource loader, whose progress reports move the bar until 100 percent
 * brings up the visitor button. A press posts the login through WebLogin and starts the
 * LoginTime() countdown; the LoginSuc notification or the end of that countdown calls onLeave_.
 * The account dialog is a second way to post and shares bindClick() and the stored user data with
 * the first. Widgets are looked up by name, and most steps are skipped when one is not found.
 */
#include "net/login/LoginLayer.h"

#include <cmath>
#include <cstdio>

#include "BuildSettings.h"
#include "app/DeviceInfo.h"
#include "app/ResourceConfig.h"
#include "app/ResourceLoader.h"
#include "app/SoundPlayer.h"
#include "app/TipLayer.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "base/PathConfig.h"
#include "data/ChineseTextModel.h"
#include "data/DataModelOperater.h"
#include "data/player/UserDataModel.h"
#include "engine/actions/CompositeActions.h"
#include "engine/render/Animate.h"
#include "engine/render/Animation.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "net/link/ClientBase.h"
#include "net/login/WebLogin.h"

namespace {

const char* const kConfirmSound = "tongyongquedinganjian.mp3";
const char* const kTitleMusic = "beijingzhuti.mp3";
// Hidden by loadLoginLayer() so that nothing can be pressed while resources load; updataUI()
// brings back the visitor button alone.
const char* const kButtons[] = {"Button_Visitor", "Button_Weibo", "Button_QQ", "Button_Switch", "Button_Switch_0"};

void showText(int id) { TipLayer::showMsg(ChineseTextModel::getInstance()->getDataWithCheckPointNum(id)); }

void showWidget(engine::Node* root, const char* name, bool visible) {
    if (engine::ui::Widget* widget = engine::ui::Helper::seekWidgetByName(root, name)) widget->setVisible(visible);
}

// Control characters, the space, DEL and every byte of a multi-byte character.
bool hasBadByte(const std::string& text) {
    for (char c : text) {
        // Plain char may be unsigned, so the cast makes bytes from 0x80 up negative on every
        // platform. The single test below 33 then catches them too: 0xE4 becomes -28, while 'A'
        // stays 65 and passes.
        const signed char b = static_cast<signed char>(c);
        if (b < 33 || b == 127) return true;
    }
    return false;
}

}  // namespace

LoginLayer::LoginLayer() {
    NotificationCenterExtra::getInstance()->registeObserver(
        this, ENGINE_CALLFUNCO_SELECTOR(LoginLayer::ToMainScene), ObserverName::LoginSuc, nullptr);
}

LoginLayer::~LoginLayer() {
    // The observer was registered with a raw pointer to this layer, so it must be gone before the
    // layer is.
    NotificationCenterExtra::getInstance()->removeObserver(this, ObserverName::LoginSuc);
    // The scene can be left before the images it asked for are in.
    ResourceLoader::getInstance()->dropCallBackFunc(this);
}

std::string& LoginLayer::gameServerHost() {
    // Shared by all layers and read in init(), so setGameServer() has to run before a layer is
    // created to affect it.
    static std::string host = BuildSettings::kWebHost;
    return host;
}

std::uint16_t& LoginLayer::gameServerPort() {
    static std::uint16_t port = ClientBase::kGameServerPort;
    return port;
}

void LoginLayer::setGameServer(const std::string& host, std::uint16_t port) {
    gameServerHost() = host;
    gameServerPort() = port;
}

bool LoginLayer::init() {
    if (!BasicLayer::init()) return false;
    ClientBase::Instance()->init(gameServerHost(), gameServerPort());
    // Must come before the sound settings below, which read the user data.
    DataModelOperater::getInstance()->initAllDataModel();
    // Builds the loading bar before the loader starts, so that the first progress report finds it.
    loadLoginLayer();

    ResourceLoader* loader = ResourceLoader::getInstance();
    loader->setResourceContent(ResourceConfig::getInstance()->getAllResourceList(), false);
    loader->setCallBackFunc(this, static_cast<ResourceLoader::ProgressCallback>(&LoginLayer::onResourceLoaded));
    loader->beginLoading();

    SoundPlayer* sound = SoundPlayer::getInstance();
    sound->preloadBGSoundWithVec(ResourceConfig::getInstance()->getAllBGSoundList());
    sound->preloadEffectSoundWithVec(ResourceConfig::getInstance()->getAllEffectSoundList());
    sound->playBackGroundSound(PathConfig::RES_SOUND + kTitleMusic, true);
    // Two independent switches in one number: bit 1 is the background music, bit 0 the effects. A
    // value of 2 gives music without effects, 3 gives both and 0 silences both.
    const unsigned music = UserDataModel::getInstance()->getUserData().music;
    sound->setAllBackGroundSoundStatus((music & 2) != 0);
    sound->setAllEffectSoundStatus((music & 1) != 0);
    return true;
}

void LoginLayer::loadLoginLayer() {
    root_ = engine::ui::LayoutReader::load("ui/register_mian.json");
    // The layer still works without its layout: root_ stays null, and the progress and button code
    // checks for that.
    if (!root_) return;
    addChild(root_);
    loading_ = dynamic_cast<engine::ui::LoadingBar*>(engine::ui::Helper::seekWidgetByName(root_, "Loading"));
    if (loading_) {
        loading_->setVisible(true);
        loading_->setPercent(0);
    }

    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(PathConfig::RES_ANIMATION + "huoyan.plist");
    engine::ui::Widget* place = engine::ui::Helper::seekWidgetByName(root_, "Image_9");
    std::vector<engine::SpriteFrame*> frames;
    // Looks for huoyan0.png to huoyan9.png and skips missing ones, so the animation may be
    // shorter. With all ten at 0.16 s each, one round takes 1.6 s.
    for (int frame = 0; frame < 10; ++frame) {
        char name[32];
        std::snprintf(name, sizeof name, "huoyan%d.png", frame);
        if (engine::SpriteFrame* sf = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
            frames.push_back(sf);
    }
    // The flame takes over the placeholder's parent, position and draw order, which must be read
    // before the placeholder is removed. Without a placeholder or frames, fire_ stays null and the
    // bar moves alone.
    if (place && place->getParent() && !frames.empty()) {
        fire_ = engine::Sprite::createWithSpriteFrame(frames.front());
        fire_->setPosition(place->getPosition());
        fire_->setAnchorPoint(place->getAnchorPoint());
        place->getParent()->addChild(fire_, place->getLocalZOrder());
        place->removeFromParent();
        fire_->runAction(engine::RepeatForever::create(
            engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, 0.16f))));
        // Moves the anchor to 80 percent of the width, so most of the flame trails to the left of
        // the point that onResourceLoaded() moves along the bar.
        fire_->setAnchorPoint({0.8f, 0.5f});
    }

    // The three login buttons share one handler, so they all post the same visitor login.
    bindClick("Button_Visitor", &LoginLayer::onVisitorButtonClick);
    bindClick("Button_Weibo", &LoginLayer::onVisitorButtonClick);
    bindClick("Button_QQ", &LoginLayer::onVisitorButtonClick);
    bindClick("Button_Switch", &LoginLayer::onSwitchButtonClick);
    bindClick("Button_Switch_0", &LoginLayer::onLoginButtonClick);
    for (const char* name : kButtons) showWidget(root_, name, false);
}

void LoginLayer::bindClick(const char* name, void (LoginLayer::*handler)()) {
    // The dialog is searched first, so its widgets win over ones of the same name in the main
    // layout. With no match in either, nothing is bound.
    engine::ui::Widget* widget = dialog_ ? engine::ui::Helper::seekWidgetByName(dialog_, name) : nullptr;
    if (!widget && root_) widget = engine::ui::Helper::seekWidgetByName(root_, name);
    if (!widget) return;
    widget->addTouchEventListener([this, handler](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        // Acts on release inside the widget's touch handling, so one press and release runs the
        // handler once.
        if (type == engine::ui::Widget::TouchEventType::ENDED) (this->*handler)();
    });
}

void LoginLayer::onResourceLoaded(float percent) {
    // Floats near 100 are about 0.0000076 apart, so this accepts 100 and its direct neighbours as
    // finished. A report of 99.99 still counts as progress.
    if (std::fabs(percent - 100.f) > 1e-5f) {
        if (!loading_) return;
        loading_->setPercent(percent);
        // Keeps the flame at the filled end of the bar: at 50 percent of a bar 400 wide, x is 200.
        if (fire_) fire_->setPositionX(loading_->getContentSize().width * percent / 100.f);
        return;
    }
    // Bound before updataUI() lets the player go on, since it needs the loaded resources.
    ResourceConfig::getInstance()->bindAllPlistFile();
    if (root_) showWidget(root_, "Loading_bg", false);
    updataUI();
}

void LoginLayer::updataUI() {
    if (!root_) return;
    showWidget(root_, "Button_Visitor", true);
    showWidget(root_, "Button_Switch", false);
    showWidget(root_, "Button_Switch_0", false);
}

void LoginLayer::playConfirmSound() { SoundPlayer::getInstance()->playEffectSound(PathConfig::RES_SOUND + kConfirmSound); }

void LoginLayer::onVisitorButtonClick() {
    playConfirmSound();
    const UserData& user = UserDataModel::getInstance()->getUserData();
    // A stored account is posted with flag 1. Without one, the device id serves as both account
    // and password, with flag 0.
    if (!user.userID.empty()) {
        WebLogin::HttpPost(this, user.userID, user.passwd, 1);
    } else {
        const std::string device = DeviceInfo::getInstance()->getDeviceId();
        WebLogin::HttpPost(this, device, device, 0);
    }
    // Starts with the request and does not look at its outcome, so a refused or lost reply still
    // leads out of the scene.
    schedule(ENGINE_SCHEDULE_SELECTOR(LoginLayer::LoginTime), 1.0f);
    if (!status_) {
        status_ = engine::ui::Text::create("Login[0]", "Arial", 36);
        if (engine::ui::Widget* visitor = engine::ui::Helper::seekWidgetByName(root_, "Button_Visitor"))
            status_->setPosition(visitor->getPosition());
        addChild(status_);
    }
    showWidget(root_, "Button_Switch", false);
    // Hiding the pressed button keeps a second press from posting again.
    showWidget(root_, "Button_Visitor", false);
    showWidget(root_, "Button_Switch_0", false);
}

void LoginLayer::LoginTime(float) {
    // ticks_ starts at 0, so ticks one to five show Login[1] to Login[5], and the sixth finds 5 >
    // 4 and leaves.
    if (ticks_ > kTicksBeforeLeaving) {
        // Stopped first, so that the countdown asks to leave only once.
        unschedule(ENGINE_SCHEDULE_SELECTOR(LoginLayer::LoginTime));
        if (onLeave_) onLeave_();
        return;
    }
    ++ticks_;
    char text[32];
    std::snprintf(text, sizeof text, "Login[%d]", ticks_);
    if (status_) status_->setString(text);
}

void LoginLayer::ToMainScene(engine::Ref*) {
    if (onLeave_) onLeave_();
}

void LoginLayer::onSwitchButtonClick() {
    playConfirmSound();
    showLoginInputUI();
}

void LoginLayer::onLoginButtonClick() {
    playConfirmSound();
    showLoginInputUI();
}

void LoginLayer::showLoginInputUI() {
    // One dialog at a time; onNoBtnClick() clears the pointer, which allows it to be opened again.
    if (dialog_) return;
    dialog_ = engine::ui::LayoutReader::load("ui/register_0.json");
    if (!dialog_) return;
    addChild(dialog_);
    if (auto* label = dynamic_cast<engine::ui::Text*>(engine::ui::Helper::seekWidgetByName(dialog_, "Label_mingcheng"))) {
        const bool stored = !UserDataModel::getInstance()->getUserData().userID.empty();
        label->setString(ChineseTextModel::getInstance()->getDataWithCheckPointNum(stored ? 77 : 78));
    }
    bindClick("Button_no", &LoginLayer::onNoBtnClick);
    bindClick("Button_yes", &LoginLayer::onYesBtnClick);
    for (const char* name : {"TextField_zhanghao", "TextField_mima"}) {
        engine::ui::TextField* field = dialogField(name);
        if (!field) continue;
        field->setMaxLengthEnabled(true);
        // Looser than the password limit on purpose of the check in onYesBtnClick(): a password of
        // 20 characters is refused there with a text, not silently cut to 12.
        field->setMaxLength(kMaxFieldLength);
        field->addEventListener([this, field](engine::Ref*, engine::ui::TextField::EventType type) {
            // Only inserted text can bring in a bad byte, so deletions are not checked.
            if (type == engine::ui::TextField::EventType::INSERT_TEXT) textFieldEvent(field);
        });
    }
}

engine::ui::TextField* LoginLayer::dialogField(const char* name) const {
    if (!dialog_) return nullptr;
    return dynamic_cast<engine::ui::TextField*>(engine::ui::Helper::seekWidgetByName(dialog_, name));
}

void LoginLayer::onNoBtnClick() {
    playConfirmSound();
    if (!dialog_) return;
    dialog_->removeFromParent();
    // Cleared along with the removal, because dialogField() and bindClick() would otherwise search
    // a removed widget.
    dialog_ = nullptr;
}

void LoginLayer::onYesBtnClick() {
    playConfirmSound();
    engine::ui::TextField* accountField = dialogField("TextField_zhanghao");
    engine::ui::TextField* passwordField = dialogField("TextField_mima");
    if (!accountField || !passwordField) return;
    const std::string account = accountField->getString();
    const std::string password = passwordField->getString();
    if (account.empty()) return showText(81);
    if (password.empty()) return showText(82);
    // Both limits are allowed: 6 and 12 bytes pass, 5 and 13 do not.
    if (password.size() < kMinPassword || password.size() > kMaxPassword) return showText(88);
    UserData& user = UserDataModel::getInstance()->getUserData();
    // Written through the reference before the post, so onVisitorButtonClick() will find a stored
    // account from now on.
    user.userID = account;
    user.passwd = password;
    WebLogin::HttpPost(this, account, password, 1);
}

void LoginLayer::textFieldEvent(engine::ui::TextField* field) {
    if (!hasBadByte(field->getString())) return;
    // One bad byte empties the whole field, not just the last insertion.
    field->setString("");
    showText(80);
}
