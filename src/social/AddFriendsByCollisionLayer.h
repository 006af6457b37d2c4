#pragma once

#include "app/BasicLayer.h"
#include "social/CandidateRows.h"

namespace engine {
class EventListenerAcceleration;
struct Acceleration;
}  // namespace engine
namespace engine::ui {
class Widget;
}

// The shake finder, a third tab for the add-friends frame: shaking the phone plays the finder
// animation and asks for random candidates, offered in three rows with an add button each. A
// shake is an acceleration above a threshold, and shakes ask at most once per 2 s. The frame
// does not build this tab today.
class AddFriendsByCollisionLayer : public BasicLayer {
public:
    static constexpr double kShakeThreshold = 1.8;  // in g
    static constexpr double kShakeInterval = 2.0;   // seconds between two requests

    ENGINE_CREATE_FUNC(AddFriendsByCollisionLayer)
    AddFriendsByCollisionLayer();
    ~AddFriendsByCollisionLayer() override;
    bool init() override;
    void loadGUILayer() override;
    void onEnter() override;
    void onExit() override;
    const char* typeName() const override { return "AddFriendsByCollisionLayer"; }

    void onAcceleration(const engine::Acceleration& acceleration);
    // The searching state: the finder animation plays, the rows are hidden, shakes count again.
    void showAnimation();
    void loadFindUI(engine::Ref* sender);
    void refreshAddFriend(engine::Ref* sender);
    // Shakes stop counting while candidates are shown.
    void searching(float dt);

    bool isAccelerometerOn() const { return accelerometerOn_; }
    engine::ui::Widget* getFinderPanel() const { return finder_; }
    const CandidateRows& rows() const { return rows_; }

private:
    void playFinder(const char* name);
    void onBtnExchange();

    engine::ui::Widget* root_ = nullptr;
    engine::ui::Widget* finder_ = nullptr;
    CandidateRows rows_;
    engine::EventListenerAcceleration* listener_ = nullptr;
    bool accelerometerOn_ = false;
    double lastRequest_ = -kShakeInterval;
};
