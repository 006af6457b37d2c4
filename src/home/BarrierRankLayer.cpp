/*
 * Builds the ranking panel of one level and keeps it in step with the model. Requests go out
 * through the static sendMsg, which needs no panel; the replies land in the Rank model, and the
 * two observers set up in the constructor then rebuild the matching list. Each rebuild replaces
 * the rows, then numbers them by their place. The player's own position comes from comparing the
 * stored best score of barrierId_ with the entries, so setId must have run before that position
 * means anything.
 */
#include "home/BarrierRankLayer.h"

#include <string>

#include "app/ScreenRegistry.h"
#include "app/SoundPlayer.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "base/PathConfig.h"
#include "data/ChineseTextModel.h"
#include "data/RewardModels.h"
#include "data/player/UserDataModel.h"
#include "engine/core/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "net/link/ClientBase.h"
#include "net/records/Records.h"
#include "home/HomeSheet.h"

namespace {

// Rows 0 to 2 get a medal picture; from row 3 on, the place is written as a number.
constexpr int kMedalRows = 3;

engine::ui::Widget* child(engine::Node* root, const std::string& name) {
    return engine::ui::Helper::seekWidgetByName(root, name);
}

// One request carries one kind of ranking, so filling both pages takes two calls. The token is
// read from the user data at the moment of sending.
void sendRankRequest(int level, uint8_t kind) {
    tagGMPKG_FRIEND_RANK_REQ request;
    request.token = UserDataModel::getInstance()->getUserData().token;
    request.rankKind = kind;
    request.gateId = uint32_t(level);
    ClientBase::Instance()->sendMsg(GMPKG_FRIEND_RANK_REQ, &request, false);
}

// Swaps the normal picture of both tabs together, so that they cannot disagree about which page is
// open. The names are frames of a loaded sheet, not files of their own.
void setTabs(engine::ui::Button* friends, const char* friendsPicture, engine::ui::Button* all, const char* allPicture) {
    if (friends) friends->loadTextureNormal(std::string("ui/") + friendsPicture, engine::ui::TextureResType::PLIST);
    if (all) all->loadTextureNormal(std::string("ui/") + allPicture, engine::ui::TextureResType::PLIST);
}

}  // namespace

// The two replies have separate observers, so each refills its own list without waiting for the
// other.
BarrierRankLayer::BarrierRankLayer() {
    NotificationCenterExtra* hub = NotificationCenterExtra::getInstance();
    hub->registeObserver(this, ENGINE_CALLFUNCO_SELECTOR(BarrierRankLayer::loadFriendRank), ObserverName::GateRank,
                         nullptr);
    hub->registeObserver(this, ENGINE_CALLFUNCO_SELECTOR(BarrierRankLayer::loadAllRank), ObserverName::GateRankAll,
                         nullptr);
}

// The registrations hold this object as their target, so both must be gone before it is. A name
// registered in the constructor needs its removal here.
BarrierRankLayer::~BarrierRankLayer() {
    NotificationCenterExtra* hub = NotificationCenterExtra::getInstance();
    hub->removeObserver(this, ObserverName::GateRank);
    hub->removeObserver(this, ObserverName::GateRankAll);
}

// The lists exist only after loadGUILayer, so the filling comes last. It shows what the model
// already holds, which covers replies that came before this panel was built. barrierId_ is still 0
// here; the player's position for the real level appears with a refill or a tab tap after setId.
bool BarrierRankLayer::init() {
    if (!BasicLayer::init()) return false;
    loadHomeSheet();
    loadGUILayer();
    if (!rootWidget_) return false;
    loadFriendRank(nullptr);
    loadAllRank(nullptr);
    return true;
}

void BarrierRankLayer::loadGUILayer() {
    rootWidget_ = engine::ui::LayoutReader::load("ui/Level_Select_rank.json");
    if (!rootWidget_) return;
    addChild(rootWidget_);
    friendTab_ = dynamic_cast<engine::ui::Button*>(child(rootWidget_, "Button_haoyoupaihang_0"));
    allTab_ = dynamic_cast<engine::ui::Button*>(child(rootWidget_, "Button_quanguopaihang_0"));
    setTabs(friendTab_, "button_paihang_7.png", allTab_, "button_paihang_6.png");
    if (friendTab_) {
        friendTab_->addTouchEventListener([this](engine::Ref* s, TouchEventType t) { onFriendButtonClick(s, t); });
    }
    if (allTab_) allTab_->addTouchEventListener([this](engine::Ref* s, TouchEventType t) { onAllButtonClick(s, t); });
    if (engine::ui::Widget* add = child(rootWidget_, "Button_Add")) {
        add->addTouchEventListener([this](engine::Ref* s, TouchEventType t) { onAddButtonClick(s, t); });
    }
    if (engine::ui::Widget* offline = child(rootWidget_, "Label_3")) {
        // The connection is looked at once, while the panel is built; a later change does not
        // touch this label.
        offline->setVisible(!ClientBase::Instance()->isConnected());
    }
    myRankLabel_ = dynamic_cast<engine::ui::Text*>(child(rootWidget_, "Label_rank"));

    pageView_ = engine::ui::PageView::create();
    pageView_->setPosition({110, 120});
    pageView_->setContentSize({500, 460});
    pageView_->setTouchEnabled(true);
    rootWidget_->addChild(pageView_);

    friendRank_ = engine::ui::ListView::create();
    friendRank_->setBounceEnabled(true);
    friendRank_->setTouchEnabled(false);
    friendRank_->setContentSize({500, 460});
    friendRank_->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    friendRank_->setPosition({0, 0});
    friendRank_->setItemsMargin(10);
    // The copy is taken while the list has its settings but no tag, page or rows, so both pages
    // look alike and share nothing. If the cast gives null, the panel has the friends' page alone
    // and fillRows skips the missing list.
    allRank_ = dynamic_cast<engine::ui::ListView*>(friendRank_->clone());
    friendRank_->setTag(0);
    pageView_->insertPage(friendRank_, 0);
    if (allRank_) {
        allRank_->setTag(1);
        pageView_->insertPage(allRank_, 1);
    }
}

void BarrierRankLayer::sendMsg(int level) {
    // The old entries go first, so a panel filled before the replies arrive starts empty instead
    // of showing the rows of the level asked for earlier.
    Rank::getInstance()->setFriendRankList({});
    Rank::getInstance()->setAllRankList({});
    sendRankRequest(level, 0);
    sendRankRequest(level, 1);
}

// The panel is built before the friends' reply arrives, so the reply shows the player's position
// once there is one, rather than leaving the label hidden until a tab is tapped.
void BarrierRankLayer::loadFriendRank(engine::Ref* /*sender*/) {
    showMyRank(getMyRankFriends());
    fillRows(friendRank_, Rank::getInstance()->getFriendRankList());
}

// Leaves the position label alone; the nationwide position is worked out when its tab is tapped.
void BarrierRankLayer::loadAllRank(engine::Ref* /*sender*/) { fillRows(allRank_, Rank::getInstance()->getAllRankList()); }

// Starts from an empty list each time, so a repeated reply does not double the rows. Widgets
// missing from the row layout are skipped one by one, and the rest of the row is still filled.
void BarrierRankLayer::fillRows(engine::ui::ListView* list, const std::vector<rank_>& entries) {
    if (!list) return;
    list->removeAllItems();
    for (const rank_& entry : entries) {
        engine::ui::Widget* row = engine::ui::LayoutReader::load("ui/Level_Select_4.json");
        if (!row) continue;
        if (auto* name = dynamic_cast<engine::ui::Text*>(child(row, "Label_112"))) name->setString(entry.name);
        if (auto* score = dynamic_cast<engine::ui::Text*>(child(row, "Label_111"))) {
            score->setString(std::to_string(entry.score));
        }
        if (auto* avatar = dynamic_cast<engine::ui::ImageView*>(child(row, "Image_103"))) {
            const std::string picture = HeadIconModel::getInstance()->getDataWithIconId(int(entry.iconId));
            avatar->loadTexture("ui/" + picture + ".png", engine::ui::TextureResType::PLIST);
        }
        list->pushBackCustomItem(row);
    }
    // Places come from the index in the list, so they are set once all rows are in.
    loadRank(list);
}

// Index 0 loads dlg9, index 1 dlg10 and index 2 dlg11, with the number hidden. Index 3 is the
// first to show a number, 4.
void BarrierRankLayer::loadRank(engine::ui::ListView* list) {
    const std::vector<engine::ui::Widget*>& rows = list->getItems();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        engine::ui::Widget* number = child(rows[i], "AtlasLabel_4");
        if (int(i) < kMedalRows) {
            if (number) number->setVisible(false);
            if (auto* medal = dynamic_cast<engine::ui::ImageView*>(child(rows[i], "Image_3"))) {
                medal->loadTexture("ui/Commonres/CommonDlg/dlg" + std::to_string(9 + i) + ".png",
                                   engine::ui::TextureResType::PLIST);
                medal->setScale(0.6f);
            }
            // Leaves early so that a medal row keeps its Image_105, which the later rows hide.
            continue;
        }
        if (engine::ui::Widget* background = child(rows[i], "Image_105")) background->setVisible(false);
        if (auto* atlas = dynamic_cast<engine::ui::TextAtlas*>(number)) atlas->setString(std::to_string(i + 1));
    }
}

// Returns a place counted from 1, or 0 when no entry has the player's best score. The search runs
// to the end, so among equal scores the last one counts: with 900, 700, 700 and a best of 700 the
// result is 3.
int BarrierRankLayer::myRankIn(const std::vector<rank_>& entries) const {
    const uint32_t best = uint32_t(UserDataModel::getInstance()->getBarrierScore(barrierId_));
    int position = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].score == best) position = int(i) + 1;
    }
    return position;
}

int BarrierRankLayer::getMyRankFriends() const { return myRankIn(Rank::getInstance()->getFriendRankList()); }

int BarrierRankLayer::getMyRankAll() const {
    // A level the player has not passed gives no nationwide place, whatever the entries hold: with
    // 10 as the highest passed level, level 11 returns 0 without a search.
    if (UserDataModel::getInstance()->getMaxPassedBarrier() < barrierId_) return 0;
    return myRankIn(Rank::getInstance()->getAllRankList());
}

// Takes 0 as "no place" and hides the label, so an older position does not stay on screen.
void BarrierRankLayer::showMyRank(int position) {
    if (!myRankLabel_) return;
    if (position == 0) {
        myRankLabel_->setVisible(false);
        return;
    }
    myRankLabel_->setString(ChineseTextModel::getInstance()->getVaData(kMyRankText, position));
    myRankLabel_->setVisible(true);
}

// Acts on the end of the touch, so one tap switches once. The position is worked out again here
// because the label is shared by both pages.
void BarrierRankLayer::onFriendButtonClick(engine::Ref* /*sender*/, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    setTabs(friendTab_, "button_paihang_7.png", allTab_, "button_paihang_6.png");
    if (pageView_) pageView_->scrollToPage(0);
    showMyRank(getMyRankFriends());
}

void BarrierRankLayer::onAllButtonClick(engine::Ref* /*sender*/, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    setTabs(friendTab_, "button_paihang_8.png", allTab_, "button_paihang_9.png");
    if (pageView_) pageView_->scrollToPage(1);
    showMyRank(getMyRankAll());
}

// The add-friends frame belongs to the social screens; until it is registered the button only
// plays its sound.
void BarrierRankLayer::onAddButtonClick(engine::Ref* /*sender*/, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    SoundPlayer::getInstance()->playEffectSound(PathConfig::RES_SOUND + "dakaichuangkou.mp3");
    ScreenRegistry* registry = ScreenRegistry::getInstance();
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || !registry->has("AddFriendsLayer")) return;
    // The frame hangs on the running scene, not on this panel, so it does not go away with the
    // panel.
    if (engine::Node* frame = registry->create("AddFriendsLayer")) scene->addChild(frame);
}
