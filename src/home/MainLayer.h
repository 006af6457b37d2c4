#pragma once

#include <array>

#include "app/BasicLayer.h"
#include "app/HomeMapMarks.h"
#include "engine/core/Geometry.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace engine {
class Armature;
}
namespace engine::ui {
class Button;
class ListView;
class LoadingBar;
class TextBMFont;
}  // namespace engine::ui

// The home map: floors of twelve level buttons in a vertical list, two drifting cloud layers,
// the cat on the next level to play and the top bar of counters and feature buttons. A tap on a
// level opens its start popup up to one level beyond the highest passed one.
class MainLayer : public BasicLayer {
public:
    using TouchEventType = engine::ui::Widget::TouchEventType;

    static constexpr int kFloorListTag = 8245;
    static constexpr int kLevelsPerFloor = 12;
    static constexpr int kMoreToComeLevel = 143;
    static constexpr int kCatZOrder = 1000000;
    static constexpr int kCatTagBase = 1000;
    static constexpr int kPopupZOrder = 16384;
    static constexpr int kTopBarZOrder = 8960;
    static constexpr float kCatLift = 80.f;

    // A level-start popup for a new level is open (the battle's end screens clear it).
    static inline bool& hasOpen = HomeMapMarks::hasOpen;
    // The cat jumps to the next level when the map is built (the result screen's Next sets it).
    static inline bool& isCatJump = HomeMapMarks::isCatJump;
    // The next tap on the floor lock unlocks without stars.
    static inline bool immediateUnlock = false;
    // The star-reward screen was opened in this process.
    static inline bool hasStarAward = false;
    // MAINLAYERSTATUS was already posted by the synchronisation handler, which writes it below.
    static inline bool& hasSync = HomeMapMarks::hasSync;

    ENGINE_CREATE_FUNC(MainLayer)
    MainLayer();
    ~MainLayer() override;
    bool init() override;
    void loadGUILayer() override;
    void onEnter() override;
    void onExit() override;
    const char* typeName() const override { return "MainLayer"; }

    // --- floors (MainLayerFloors.cpp)
    void layoutFloor(engine::Ref* sender);
    void openBarrier(engine::Ref* sender, TouchEventType type);
    void openRankAndBarrier(int level);
    void putBarrierStatus(engine::ui::Button* button);
    void lantermStatus(engine::ui::Button* button, int level);
    void loadCat(engine::ui::Button* button, int level);
    void changeCatAr(engine::Node* cat);

    // --- floor locks (MainLayerLocks.cpp)
    static constexpr int kLevelsPerLock = 15;
    static constexpr int kUnlockDialogZOrder = 1000000;
    // Puts a cloud over the level button when a lock stands on that level.
    void lockCloud(engine::ui::Button* button, int level);
    // A tap on the next lock: it opens by stars or after a payment, else the unlock dialog opens.
    void onLockButtonClick(engine::Ref* sender, TouchEventType type);
    void removeLock(engine::Node* node);
    void open(engine::Node* node);

    // --- clouds and scrolling
    void selectedItemEventScrollView(engine::Ref* sender, engine::ui::ScrollView::EventType type);
    void testCloudMove(float delta);
    void setListPersent();
    // The vertical percentage (0 top, 100 bottom) that shows the floor of the highest passed level.
    static float listPercent(int maxPassed);
    // Named by the link's reconnection; no reconnection by web login is designed yet, so it does
    // nothing.
    void reConnectHttp(float /*dt*/) {}

    // --- top bar (MainLayerTopBar.cpp)
    void layoutIcon();
    void showFuncIcon(engine::Ref* sender);
    void updateUI(engine::Ref* sender);
    void showIconTip(engine::Ref* sender);
    void showLabelAct(engine::Ref* sender, TouchEventType type);
    void openIconFunction(engine::Ref* sender, TouchEventType type);
    void isStarAwardAct();
    void isMailAct();
    void isRecipeAct();
    static int getMailNum();
    void showAwardLayer();
    void showMailLayer();
    void showRecipeLayer();

    // --- energy clock (MainLayerEnergyClock.cpp)
    void ShowIconTimeLimit(float dt);
    void IsShowPhyNoLimit();
    void showNoLimitTime();
    void showPhytime();

    engine::ui::ListView* getFloorList() const { return floorList_; }
    engine::ui::Widget* getIconWidget() const { return iconWidget_; }
    engine::Armature* getCat() const { return catArmature_; }
    engine::ui::TextBMFont* getEnergyTimerLabel() const { return energyTimerLabel_; }
    engine::ui::TextBMFont* getTaskTimerLabel() const { return taskTimerLabel_; }
    // Whether the sign-in board was opened by this map (it opens by itself at most once).
    bool hasOpenedSignIn() const { return signInOpened_; }

private:
    void askTutorialStep();
    void layoutCloud();
    void loadListView();
    void addFloor(engine::ui::Widget* floor);
    void layoutUpperFloor(engine::ui::Widget* floor, int firstLevel, int levelCount);
    void layoutFirstFloor(engine::ui::Widget* floor, int levelCount);
    void bindLevelButton(engine::ui::Button* button, int level);
    bool catWayToNext(engine::Node* floor, int level, bool jumping, const engine::Vec2& onLevel,
                      engine::Vec2& way) const;
    void showStarTarget();
    void bindIconButtons();
    void makeTimerLabels();
    void openSignInBoard();
    void addBadge(engine::ui::Widget* button, const std::string& text);
    void showEnergyPanel(bool unlimited);
    void showTaskCountdown();
    engine::ui::Widget* icon(const std::string& name) const;

    engine::Vec2 lastInnerPosition_;
    std::array<engine::ui::Widget*, 2> cloudLayers_{};
    engine::ui::Widget* iconWidget_ = nullptr;
    engine::ui::ListView* floorList_ = nullptr;
    engine::Armature* catArmature_ = nullptr;
    // Only a mark: the board is never reached through it, as it frees itself when it closes.
    bool signInOpened_ = false;
    // This map was built on the first launch; the tutorial is asked for its step on the first entry.
    bool firstLaunch_ = false;
    bool tutorialAsked_ = false;
    bool showDiscountMark_ = false;
    engine::ui::TextBMFont* energyTimerLabel_ = nullptr;
    engine::ui::TextBMFont* taskTimerLabel_ = nullptr;
};
