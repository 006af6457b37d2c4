#pragma once

#include <vector>

#include "app/BasicLayer.h"
#include "battle/BoardTypes.h"

class CubeSprite;
class GameMenuLayer;

// The battle's layer of short effects, the scene's child under tag 6, above the board and below
// the display. It is where cleared pieces count against the level's targets: every BLOCKSPLASHED
// lowers the display's count of its target and flies an icon to the target's panel. It also plays
// what the board asks for (rating word, bonus banner, step fire, nest throw, the items' effects,
// the line booster, the gift boxes' items); the effects that return seconds tell the board how
// long to wait. It takes no touches.
//
// Counting and flights live in GameEffectLayer.cpp, the board's shows in GameEffectShows.cpp, the
// battle items' effects in GameEffectItems.cpp.
class GameEffectLayer : public BasicLayer {
public:
    // Category of a cleared piece.
    enum Category { kOther = 0, kCube = 1, kMapItem = 2, kBuff = 3 };
    // One flight of the step fire: when it leaves the moves counter and how long it flies.
    struct StepFlight {
        float start;
        float flight;
    };

    static constexpr float kBonusBannerSeconds = 2.69f;

    static GameEffectLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    const char* typeName() const override { return "GameEffectLayer"; }

    // The display it counts on; without one nothing counts and nothing flies.
    void setMenuLayer(GameMenuLayer* menu) { menu_ = menu; }
    GameMenuLayer* getMenuLayer() const { return menu_; }

    // --- counting (GameEffectLayer.cpp)
    void onBlocksplashed(engine::Ref* sender);
    void showCubeMoveToMenu(int id, DISMISSINDEX form, int category, const engine::Vec2& worldPos);
    // A swap of two cubes of which at least one is special counts the swap targets 4 to 13.
    void advanceCubeExchange(DISMISSINDEX formA, DISMISSINDEX formB, const engine::Vec2& worldPos);
    // A collectable taken off the board (placed in world space) flies to its panel, or goes at
    // once when no flight is due.
    void showWanDouDisAction(engine::Node* piece, int kind);

    // --- shows for the board (GameEffectShows.cpp)
    void showPingJiCharactor(int level);
    float showBonusTimeEff();
    // One fire per point from the moves counter; each takes a move and posts ONBOUNSFIREACHIVEVE
    // as it lands, with or without its particle. Answers the seconds until all have landed.
    float showStepFire(const std::vector<engine::Vec2>& points);
    void showJiWoDivide(const engine::Vec2& from, const engine::Vec2& to, float duration);

    // --- battle items (GameEffectItems.cpp)
    static constexpr float kLineBoosterSeconds = 1.5f;
    // The board applied the display's chosen item to `sender` (a cube, buff or map item, or none).
    void onDaoJuBeginUsed(engine::Ref* sender);
    // The line booster flies to two cubes; answers the seconds until it reaches them.
    float hengShuEffectCartoon(const engine::Vec2& a, const engine::Vec2& b);
    // A gift box released the item: its icon flies to the item's button, which gains one use.
    void showLiheDaoJuAction(int itemId, const engine::Vec2& worldPos);
    // The big picture of an undo or of five more moves while it shows, else null.
    engine::Node* getItemPanel() const { return itemPanel_; }

    static std::vector<StepFlight> stepFireFlights(int count);
    static float stepFireDuration(int count) { return 0.2f * static_cast<float>(count) + 0.5f + 1.0f; }
    // The rating voice of a move's wave count; empty below 2.
    static std::string ratingSound(int level);

private:
    engine::Sprite* targetPicture(int id, DISMISSINDEX form, int category) const;
    void flyToPanel(engine::Node* icon, const engine::Vec2& panel, float approach);
    void gameMenuLayerUI(engine::Node* icon);
    // Item effects: the button of the chosen item plays its used animation and gives the icon's
    // start ((0, 0) without a button).
    engine::Vec2 playUsedButton(int itemId) const;
    engine::Sprite* itemIcon(int itemId) const;
    void MagicStickCartoon(engine::Ref* target);
    void AddStepCartoon();
    void itemUseCartoon();
    void littleStarPlay(float dt);
    void cartoonLayerEnd();

    engine::Size visibleSize_;
    engine::Vec2 visibleOrigin_;
    GameMenuLayer* menu_ = nullptr;
    engine::Node* itemPanel_ = nullptr;  // a child of this layer while shown
};
