#pragma once

#include <string>
#include <vector>

#include "app/BasicLayer.h"
#include "engine/ui/Widget.h"

class CartoonLoop;
namespace engine {
class Label;
class Sprite;
}  // namespace engine

// How an item works, as a small scripted scene: a few cubes, the item's button and icon and a
// pointing hand, still until its play button is pressed, then looping for as long as it is on the
// stage. Nothing is played by the real board and no game state changes. Cells are counted in
// columns c from the left and rows r from the bottom; four cells span the panel.
class ItemCartoonLayer : public BasicLayer {
public:
    using TouchEventType = engine::ui::Widget::TouchEventType;

    static constexpr int kCounterTag = 1000;
    static constexpr int kPlayText = 23;
    static constexpr int kColumns = 4;
    static constexpr float kLoopSeconds = 4.0f;
    static constexpr float kReshuffleLoopSeconds = 2.8f;
    static constexpr float kCounterInterval = 0.2f;

    ENGINE_CREATE_FUNC(ItemCartoonLayer)
    const char* typeName() const override { return "ItemCartoonLayer"; }

    // A demonstration of `id` in its scene widget, added to `parent` (the buy dialog's help panel,
    // a help list row).
    static ItemCartoonLayer* ItemCartoon(int id, engine::Node* parent);

    void setItemId(int id) { itemId_ = id; }
    int getItemId() const { return itemId_; }
    void addItemCartoon(int id);
    void onPlayButtonClick(engine::Ref* sender, TouchEventType type);

    void Hammer();
    void TimeBack();
    void ExchangeCube();
    void RefreshAllCube();
    void MagicCube();
    void AddPlayStep();
    void AddPlayStepthree();
    void BlaAndStr();
    void runHammer();
    void runTimeBack();
    void runExchangeCube();
    void runRefreshAllCube();
    void runMagicCube();
    void runAddPlayStep();
    void runAddPlayStepthree();
    void runBlaAndStr();

    void resetAddStepTime();
    void AddStepNumCartoon(float);

    engine::Layer* getStage() const { return stage_; }
    engine::ui::Widget* getSceneWidget() const { return sceneWidget_; }
    engine::ui::Widget* getPlayButton() const { return playButton_; }
    // Every picture of the scene, in the order the set-up made them.
    const std::vector<engine::Node*>& getProps() const { return props_; }
    // The cube picture on cell (c, r); null where the scene has none.
    engine::Sprite* getCube(int c, int r) const;
    int getMovesShown() const { return movesShown_; }

private:
    struct Geometry {
        engine::Size panel;  // P, the demonstration's panel
        engine::Size cell;   // u, the cell picture's own size
        float scale = 1;     // s: four cells span the panel
        int baseRow = 0;     // b: 1 under an item button
    };

    engine::Vec2 cellCentre(int c, int r) const;
    // The picture added to the stage as a prop; null when the sheets lack it.
    engine::Sprite* addProp(const std::string& picture, const engine::Vec2& at, int zOrder, float scale);
    // A sprite without a picture, for the blast frames.
    engine::Sprite* addBlank(const engine::Vec2& at, int zOrder);
    engine::Sprite* placeProp(engine::Sprite* prop, const engine::Vec2& at, int zOrder, float scale);
    // Cells and cubes from kinds listed bottom row first; a kind of 0 is the super cube.
    void addBoard(const std::vector<std::vector<int>>& rows, int baseRow);
    // The item button with its highlight and labels, and the item's icon, above the band.
    void addItemButton();
    void addHand(const engine::Vec2& start);
    void addHandBesideTheIcon();
    void addCounter(int base, int added);
    void addExtraMovesScene(int base, int added);
    // "At" a place for the hand: the tap offset and a lift.
    engine::Vec2 handAt(const engine::Vec2& place, float lift = 20) const;
    engine::Sprite* overCube(const std::string& picture, int c, int r, int zOrder);
    void runLabelsAndHighlight(float highlightFrom, float highlightTo, float hiddenFrom, float dimmedFrom);
    void runExtraMoves();
    void playBlast(CartoonLoop& loop, float at, bool backward) const;

    std::vector<engine::Node*> props_;
    std::vector<engine::Sprite*> cubes_;  // cell (c, r) at r x 4 + c
    engine::Layer* stage_ = nullptr;
    engine::ui::Widget* sceneWidget_ = nullptr;
    engine::ui::Widget* playButton_ = nullptr;
    int itemId_ = 504;
    Geometry geometry_;
    // The pieces the scripts move besides the cubes.
    engine::Sprite* button_ = nullptr;
    engine::Sprite* highlight_ = nullptr;
    engine::Sprite* icon_ = nullptr;
    engine::Sprite* labelOn_ = nullptr;   // "ui_2.png", shown
    engine::Sprite* labelOff_ = nullptr;  // "ui_1.png", hidden
    engine::Sprite* hand_ = nullptr;
    engine::Vec2 handStart_;
    std::vector<engine::Sprite*> extras_;  // per script, in the order of its set-up
    engine::Label* counter_ = nullptr;
    int movesShown_ = 5;
    int baseMoves_ = 5;
    int addedMoves_ = 5;
    float counterTime_ = 0.f;
};
