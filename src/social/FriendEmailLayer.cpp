/*
 * Builds the mailbox with its three pages and passes touches and the two answer-all buttons on to
 * them. The constructor and the fill functions drop answered mails before rows are made, so that
 * each row's tag equals its mail's position. Tabs and swipes both end in btnBgMoveTo, which sets
 * currentPage_, the page that touches and answer-all work on. One touch listener splits each drag
 * between the page view and the current list. The buttons, the listener and the count of open
 * return offers are shared statics that mail rows and other dialogs reach without an instance, so
 * onExit and onClose reset them.
 */
#include "social/FriendEmailLayer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "data/player/MailModels.h"
#include "data/player/UserDataModel.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"
#include "social/AddFriendItem.h"
#include "social/FreeSpiritItem.h"
#include "social/FriendListRefresh.h"
#include "social/HelpUnlockItem.h"
#include "social/MailEmptyPanels.h"
#include "social/MailRow.h"
#include "social/SocialUi.h"

namespace {

// The values index kTabNames, tabs_, lists_ and empty_ alike and serve as page numbers in the page
// view, so their order must match the tab names below.
enum Page { kRequests = 0, kEnergy = 1, kHelp = 2 };
const char* const kTabNames[FriendEmailLayer::kPages] = {"Button_AddFriend", "Button_FreeSpirit", "Button_HelpUnlock"};

// Drops the answered mails, keeping the order of the rest; positions refer to the list as it
// was when the mailbox was last built.
template <class Model>
void prune(Model* model) {
    // For mails A, B, C with answered position 1, A and C are kept. The answered list has to be
    // emptied with the same step, since C now stands at position 1 and would otherwise count as
    // answered.
    std::vector<typename decltype(model->mailList)::value_type> kept;
    for (std::size_t i = 0; i < model->mailList.size(); ++i) {
        const bool answered =
            std::find(model->answeredList.begin(), model->answeredList.end(), int(i)) != model->answeredList.end();
        if (!answered) kept.push_back(model->mailList[i]);
    }
    model->mailList = std::move(kept);
    model->answeredList.clear();
}

template <class Model>
bool allAnswered(const Model* model) {
    return MailRow::allAnswered(model->mailList, model->answeredList);
}

// Fills in what the three mail kinds have in common; the caller adds the kind or gate. It returns
// null if the row cannot be created, and an icon id of 0 sets no picture.
template <class Row, class Mail>
Row* rowFor(const Mail& mail) {
    Row* row = Row::create();
    if (!row) return nullptr;
    row->setUserID(mail.senderId);
    if (mail.senderIconId != 0) row->setIconImg(mail.senderIconId);
    row->setNickName(mail.senderName);
    return row;
}

}  // namespace

// Left empty so that touches on child widgets are not handed to the page view here; the layer's
// own listener feeds it, and only for sideways drags.
void FriendEmailLayer::CSPageView::interceptTouchEvent(TouchEventType, engine::ui::Widget*, engine::Touch*) {}

FriendEmailLayer::FriendEmailLayer() {
    setListenerEnable(true);
    // The requests are pruned here, the other two lists in their fill functions. In each case it
    // happens before rows exist, because pruning shifts the positions used as row tags.
    prune(AddFriendModel::getInstance());
    UserDataModel* player = UserDataModel::getInstance();
    const UserData& data = player->getUserData();
    // Enough agreements open the next floor: unlockId 7 becomes 8 and the count restarts at 0,
    // whatever it had reached beyond the threshold.
    if (data.unlockAgreeNum >= kAgreementsPerFloor) {
        player->setUnlockId(unsigned(data.unlockId + 1));
        player->setUnlockAgreeNum(0);
    }
}

bool FriendEmailLayer::init() {
    if (!BasicLayer::init()) return false;
    setListenerEnable(true);
    loadGUILayer();
    return pageView_ != nullptr;
}

void FriendEmailLayer::loadGUILayer() {
    root_ = engine::ui::LayoutReader::load("ui/friend'semail_9.json");
    if (!root_) return;
    addChild(root_);
    SocialUi::onEnded(root_, "Button_Close", [this] { onClose(); });
    for (int page = 0; page < kPages; ++page) {
        tabs_[std::size_t(page)] = SocialUi::onEnded(root_, kTabNames[page], [this, page] { onTab(page); });
        if (tabs_[std::size_t(page)]) tabs_[std::size_t(page)]->setTag(page);
    }
    agreeBtn = SocialUi::find<engine::ui::Button>(root_, "Button_10");
    ignoreBtn = SocialUi::find<engine::ui::Button>(root_, "Button_9");
    SocialUi::onEnded(agreeBtn, [this] { onAgreeAllButtonClick(); });
    SocialUi::onEnded(ignoreBtn, [this] { onIgnoreAllButtonClick(); });
    highlight_ = SocialUi::find(root_, "Image_BtnBg");
    engine::ui::Widget* holder = SocialUi::find(root_, "Image_1_0_0");
    if (!holder) return;

    pageView_ = CSPageView::create();
    pageView_->setPosition({0, kListBottom});
    pageView_->setContentSize({kPageWidth, kPageHeight});
    // The page view and the lists take no touches of their own. They are driven from onTouchBegan,
    // onTouchMoved and onTouchEnded, which keeps a drag from turning the page and scrolling the
    // list at once.
    pageView_->setTouchEnabled(false);
    pageView_->addEventListener([this](engine::Ref*, engine::ui::PageView::EventType type) {
        if (type == engine::ui::PageView::EventType::TURNING) onPageViewEvent();
    });
    holder->addChild(pageView_);
    auto* list = engine::ui::ScrollView::create();
    list->setBounceEnabled(true);
    list->setTouchEnabled(false);
    list->setContentSize({kPageWidth, kPageHeight});
    list->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    list->setPosition({0, 0});
    // The clones copy the settings made above, so any setting meant for all three lists has to be
    // made before this line.
    lists_ = {list, dynamic_cast<engine::ui::ScrollView*>(list->clone()),
              dynamic_cast<engine::ui::ScrollView*>(list->clone())};
    for (int page = 0; page < kPages; ++page) pageView_->insertPage(lists_[std::size_t(page)], page);
    fillEnergy();
    fillHelp();
    fillRequests();
}

// Sizes the scroll area, never smaller than the page. For an empty page it also adds the panel,
// turns the two buttons off and sets empty_, which keeps later drags from scrolling that list.
void FriendEmailLayer::layOut(int page, int count, engine::Node* emptyPanel) {
    engine::ui::ScrollView* list = lists_[std::size_t(page)];
    list->setInnerContainerSize({kPageWidth, std::max(kRowHeight * float(count), kPageHeight)});
    if (count > 0) return;
    if (emptyPanel) {
        emptyPanel->setPosition({0, 0});
        list->addChild(emptyPanel);
    }
    empty_[std::size_t(page)] = true;
    loadBtnStatus(false);
}

void FriendEmailLayer::place(int page, int index, int count, engine::Node* row) {
    if (!row) return;
    engine::ui::ScrollView* list = lists_[std::size_t(page)];
    // This has to be the same height that layOut gave the list, as rows are measured down from its
    // top. A single row thus lies at kPageHeight - kRowHeight, at the top of the page and not at
    // its foot.
    const float inner = std::max(kRowHeight * float(count), kPageHeight);
    row->setPosition({0, inner - kRowHeight * float(index + 1)});
    // The tag is the mail's position in the model, and forEachRow finds the rows by it.
    row->setTag(index);
    list->addChild(row);
}

void FriendEmailLayer::fillEnergy() {
    FreeSpiritModel* model = FreeSpiritModel::getInstance();
    prune(model);
    const int count = int(model->mailList.size());
    layOut(kEnergy, count, count ? nullptr : FreeSpiritInSV::create());
    for (int i = 0; i < count; ++i) {
        const SpiritItem& mail = model->mailList[std::size_t(i)];
        FreeSpiritItem* row = rowFor<FreeSpiritItem>(mail);
        if (row) row->setMailType(mail.mailType);
        place(kEnergy, i, count, row);
    }
}

void FriendEmailLayer::fillHelp() {
    HelpUnlockModel* model = HelpUnlockModel::getInstance();
    prune(model);
    const int count = int(model->mailList.size());
    layOut(kHelp, count, count ? nullptr : HelpUnlockInSV::create());
    for (int i = 0; i < count; ++i) {
        const HelpItem& mail = model->mailList[std::size_t(i)];
        HelpUnlockItem* row = rowFor<HelpUnlockItem>(mail);
        if (row) row->setGateId(mail.gateId);
        place(kHelp, i, count, row);
    }
}

// Filled last and shown first: the two buttons start in the state of this page.
void FriendEmailLayer::fillRequests() {
    AddFriendModel* model = AddFriendModel::getInstance();
    const int count = int(model->mailList.size());
    layOut(kRequests, count, count ? nullptr : AddFriendInSV::create());
    for (int i = 0; i < count; ++i) place(kRequests, i, count, rowFor<AddFriendItem>(model->mailList[std::size_t(i)]));
    if (count > 0) loadBtnStatus(true);
}

void FriendEmailLayer::setListenerEnable(bool enabled) {
    // Callers may come before onEnter or after onExit, when there is no listener; the call then
    // has no effect.
    if (listener) listener->setEnabled(enabled);
}

void FriendEmailLayer::loadBtnStatus(bool enabled) {
    const struct {
        engine::ui::Button* button;
        const char* picture;
    } buttons[] = {{agreeBtn, "button/buttonbg4.png"}, {ignoreBtn, "button/buttonbg2.png"}};
    for (const auto& entry : buttons) {
        // The buttons are null before the layout is loaded and again after onExit, while mail rows
        // can call this static function at other times.
        if (!entry.button) continue;
        entry.button->setEnabled(enabled);
        entry.button->setBright(enabled);
        entry.button->loadTextureNormal(std::string("ui/") + (enabled ? entry.picture : "button/buttonbg1.png"),
                                        engine::ui::TextureResType::PLIST);
    }
}

void FriendEmailLayer::onTab(int page) {
    if (page == currentPage_) return;
    btnBgMoveTo(page);
    pageView_->scrollToPage(page);
}

void FriendEmailLayer::btnBgMoveTo(int page) {
    if (page < 0 || page >= kPages) return;
    // The page is switched before the highlight arrives, so touches and the answer-all buttons
    // work on the new page at once.
    currentPage_ = page;
    for (engine::ui::Widget* tab : tabs_) {
        // Tabs are locked during the slide and released by the callback at its end.
        if (tab) tab->setEnabled(false);
    }
    engine::ui::Widget* tab = tabs_[std::size_t(page)];
    if (!highlight_ || !tab) return;
    // Stopping a running slide also drops its callback that releases the tabs, so the new sequence
    // has to carry one too. This happens when a tab press is followed by the page view's own
    // turning event.
    highlight_->stopAllActions();
    highlight_->runAction(engine::Sequence::createWithTwoActions(
        engine::MoveTo::create(kHighlightSeconds, {tab->getPositionX(), highlight_->getPositionY()}),
        engine::CallFunc::create([this] {
            for (engine::ui::Widget* each : tabs_) {
                if (each) each->setEnabled(true);
            }
        })));
}

bool FriendEmailLayer::pageAllAnswered(int page) const {
    if (page == kRequests) return allAnswered(AddFriendModel::getInstance());
    if (page == kEnergy) return allAnswered(FreeSpiritModel::getInstance());
    return allAnswered(HelpUnlockModel::getInstance());
}

void FriendEmailLayer::onPageViewEvent() {
    const int page = pageView_->getCurPageIndex();
    // An answered energy page may still hold gifts to return, so there the count of offers decides
    // about the buttons, not the answered list.
    if (page == kEnergy && pageAllAnswered(kEnergy)) {
        loadBtnStatus(freeSpiritBackNum != 0);
    } else if (!pageAllAnswered(page)) {
        loadBtnStatus(true);
    }
    btnBgMoveTo(page);
}

void FriendEmailLayer::onAgreeAllButtonClick() {
    // Taken gifts already count as answered, so the open offers are checked separately; a second
    // press on agree-all can then send energy back. Ignore-all has no such exception.
    const bool sendBacks = currentPage_ == kEnergy && freeSpiritBackNum != 0;
    if (pageAllAnswered(currentPage_) && !sendBacks) return;
    // The accepted requests ask for the friend list once, after all of them.
    FriendListRefresh* refresh = FriendListRefresh::getInstance();
    refresh->beginBatch();
    forEachRow(true);
    refresh->endBatch();
}

void FriendEmailLayer::onIgnoreAllButtonClick() {
    if (!pageAllAnswered(currentPage_)) forEachRow(false);
}

void FriendEmailLayer::forEachRow(bool agree) {
    engine::ui::ScrollView* list = lists_[std::size_t(currentPage_)];
    const int count = int(list->getChildrenCount());
    for (int i = 0; i < count; ++i) {
        // An empty page's panel is a child too, but it is no MailRow, so the cast yields null and
        // it is skipped.
        auto* row = dynamic_cast<MailRow*>(list->getChildByTag(i));
        if (!row) continue;
        if (agree) {
            row->onAgreeButtonClick();
        } else {
            row->onDisAgreeButtonClick();
        }
    }
}

void FriendEmailLayer::onClose() {
    // The offers vanish with their rows, while the static count would live on and keep the buttons
    // enabled in the next mailbox.
    freeSpiritBackNum = 0;
    SocialUi::playSound("guanbichuangkou.mp3");
    setListenerEnable(true);
    removeFromParent();
}

void FriendEmailLayer::onEnter() {
    BasicLayer::onEnter();
    setListenerEnable(true);
    listener = engine::EventListenerTouchOneByOne::create();
    // Touches are not swallowed, so the buttons and mail rows still get them. The callbacks
    // capture this layer, which is why onExit has to remove the listener.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return onTouchBegan(touch); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) { onTouchMoved(touch); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { onTouchEnded(touch); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, -1);
}

void FriendEmailLayer::onExit() {
    setListenerEnable(true);
    if (listener) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
    // These statics outlive the layer. The null checks in setListenerEnable and loadBtnStatus rely
    // on them being cleared once the widgets go.
    listener = nullptr;
    agreeBtn = nullptr;
    ignoreBtn = nullptr;
    BasicLayer::onExit();
}

bool FriendEmailLayer::onTouchBegan(engine::Touch* touch) {
    // The direction is unknown at the start, so both the page view and the list are told of the
    // touch; the first movement then decides which one gets the rest. A touch that starts outside
    // the list area reaches neither.
    axis_ = Axis::None;
    const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    touchInside_ = engine::Rect(0, kListBottom, kPageWidth, kPageHeight).containsPoint(point);
    if (touchInside_) {
        pageView_->onTouchBegan(touch, nullptr);
        if (!empty_[std::size_t(currentPage_)]) lists_[std::size_t(currentPage_)]->onTouchBegan(touch, nullptr);
    }
    return true;
}

void FriendEmailLayer::onTouchMoved(engine::Touch* touch) {
    if (!touchInside_) return;
    if (axis_ == Axis::None) {
        const engine::Vec2 delta = touch->getDelta();
        // The first movement fixes the axis for the whole touch: (3, -8) scrolls the list, (8, 3)
        // turns the page, and equal amounts such as (5, 5) count as horizontal.
        axis_ = std::fabs(delta.x) < std::fabs(delta.y) ? Axis::Vertical : Axis::Horizontal;
    }
    if (axis_ == Axis::Horizontal) {
        pageView_->onTouchMoved(touch, nullptr);
    } else if (!empty_[std::size_t(currentPage_)]) {
        lists_[std::size_t(currentPage_)]->onTouchMoved(touch, nullptr);
    }
}

void FriendEmailLayer::onTouchEnded(engine::Touch* touch) {
    if (!touchInside_) return;
    // A tap without movement leaves the axis at None and so ends in the list, unless the page is
    // empty.
    if (axis_ == Axis::Horizontal) {
        pageView_->onTouchEnded(touch, nullptr);
    } else if (!empty_[std::size_t(currentPage_)]) {
        lists_[std::size_t(currentPage_)]->onTouchEnded(touch, nullptr);
    }
}
