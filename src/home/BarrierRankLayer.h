#pragma once

#include <vector>

#include "app/BasicLayer.h"
#include "data/player/Rank.h"
#include "engine/ui/Widget.h"

namespace engine::ui {
class Button;
class ListView;
class PageView;
class Text;
}  // namespace engine::ui

// The score ranking of one level on two pages, the player's friends and the whole country, in
// the order the game server sent them. Each panel owns its two lists, so a panel that goes away
// while another one lives takes only its own rows with it.
class BarrierRankLayer : public BasicLayer {
public:
    using TouchEventType = engine::ui::Widget::TouchEventType;

    static constexpr int kMyRankText = 63;

    ENGINE_CREATE_FUNC(BarrierRankLayer)
    BarrierRankLayer();
    ~BarrierRankLayer() override;
    bool init() override;
    void loadGUILayer() override;
    const char* typeName() const override { return "BarrierRankLayer"; }

    // Empties both rankings of the model and asks the game server for the friends' (kind 0) and
    // then the nationwide (kind 1) ranking of the level.
    static void sendMsg(int level);
    void setId(int level) { barrierId_ = level; }
    int getId() const { return barrierId_; }
    engine::ui::Widget* getWidget() const { return rootWidget_; }

    void loadFriendRank(engine::Ref* sender);
    void loadAllRank(engine::Ref* sender);
    int getMyRankFriends() const;
    int getMyRankAll() const;
    void loadRank(engine::ui::ListView* list);

    void onFriendButtonClick(engine::Ref* sender, TouchEventType type);
    void onAllButtonClick(engine::Ref* sender, TouchEventType type);
    void onAddButtonClick(engine::Ref* sender, TouchEventType type);

    engine::ui::ListView* getFriendRank() const { return friendRank_; }
    engine::ui::ListView* getAllRank() const { return allRank_; }
    engine::ui::PageView* getPageView() const { return pageView_; }

private:
    void fillRows(engine::ui::ListView* list, const std::vector<rank_>& entries);
    void showMyRank(int position);
    int myRankIn(const std::vector<rank_>& entries) const;

    int barrierId_ = 0;
    engine::ui::Widget* rootWidget_ = nullptr;
    engine::ui::Button* friendTab_ = nullptr;
    engine::ui::Button* allTab_ = nullptr;
    engine::ui::Text* myRankLabel_ = nullptr;
    engine::ui::PageView* pageView_ = nullptr;
    engine::ui::ListView* friendRank_ = nullptr;
    engine::ui::ListView* allRank_ = nullptr;
};
