#pragma once

#include <string>
#include <vector>

#include "app/BasicLayer.h"
#include "engine/core/Geometry.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"

namespace engine {
class ClippingNode;
class Event;
class LayerColor;
class Touch;
namespace ui {
class Widget;
}
}  // namespace engine

struct NewbieElem;

// One tutorial step on screen, the running scene's child under the guide tag. After the step's
// delay it dims the screen but for a hole (a circle, one or two polygons, or nothing), lets only
// touches in the hole through, and shows a skip button, a message box and a tapping or dragging
// hand or the cat; it closes when the player has done what the step asks. Step 1 is the nickname
// dialog, step 2 the new-player gift. Positions are in the running scene's space, the space of
// the cubes' world positions that the board passes to the swap gate.
class NewbieGuideLayer : public BasicLayer {
public:
    using TouchEventType = engine::ui::Widget::TouchEventType;

    static constexpr int kNicknameStep = 1;
    static constexpr int kGiftStep = 2;
    static constexpr int kFloorLockStep = 151;
    static constexpr float kClickDistance = 38.f;
    static constexpr uint8_t kDimOpacity = 150;
    static constexpr int kTapHandTag = 1001;
    static constexpr int kPressedHandTag = 1002;
    // The skip button stands this far from the left and from the top of the visible area.
    static constexpr float kSkipButtonX = 100.f;
    static constexpr float kSkipButtonFromTop = 50.f;

    // Null when the step has no row, or when it only advances the stored step.
    static NewbieGuideLayer* create(int id);
    const char* typeName() const override { return "NewbieGuideLayer"; }

    virtual bool init(int id);
    virtual bool getFirstClick() const { return firstClick_; }
    virtual void setFirstClick(bool clicked) { firstClick_ = clicked; }
    virtual bool getSecondClick() const { return secondClick_; }
    virtual void setSecondClick(bool clicked) { secondClick_ = clicked; }
    virtual int getStep() const { return step_; }

    // Builds the step: mask, touch filter, skip button, hole, hand or dialog, message box.
    void delayPrev(engine::Node* node);
    // The touch filter: true takes (swallows) the touch, false passes it to what lies below.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    // Both cube centres of a swap must lie in the hole.
    bool canExchange(const engine::Vec2& from, const engine::Vec2& to) const;

    void exit(engine::Node* node);
    // Closing after a guided swap: the board's settle check looks for the next step.
    void exitByBattle(engine::Node* node);
    void jumpExit(engine::Ref* sender, TouchEventType type);
    static void delayNextStep(float);

    void showNewBieHandClick(const engine::Vec2& pos);
    void showNewBieHandClick1();
    void showNewBieHandClick2();

    void LoadNickname();
    void textFieldEvent(engine::Ref* sender, engine::ui::TextField::EventType type);
    void nickCallback(engine::Ref* sender, TouchEventType type);
    void LoadGift();
    void giftCallback(engine::Ref* sender, TouchEventType type);
    static void giftAnimation(engine::Node* node);

    // "x,y|x,y|...": stops at the first piece whose "," is missing or stands first.
    static void getVecPtFromString(std::vector<engine::Vec2>& list, const std::string& text);
    // "x;y" (also a size); (0, 0) without a ";" after at least one character.
    static engine::Vec2 getVec2FromString(const std::string& text);
    // "x,y;r"; false, with nothing read, without the "," or the ";" after it.
    static bool getCenterPtAndRadiusFromStr(engine::Vec2& centre, float& radius, const std::string& text);
    // Even-odd rule; a point on an edge or a vertex is inside, an empty polygon holds nothing.
    static bool isSpritesColliding(const engine::Vec2& point, const std::vector<engine::Vec2>& polygon);
    static bool p_online(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& point);

    // The clipping node that holds the dim layer; null until the step is built.
    engine::ClippingNode* getMaskNode() const { return mask_; }
    // The rectangle a touch must hit (the stencil's bounding box).
    engine::Rect getMaskRect() const;

private:
    const NewbieElem* row() const;
    // Closes the step at the next action pass, as done.
    void closeSoon(bool done);
    // The hole's stencil by hole type; false when the row's shape texts do not read.
    bool buildHole(const NewbieElem& elem);
    bool holeCircle(const NewbieElem& elem, engine::Vec2& centre, float& radius) const;
    // Step 151's circle: on the home map's next floor lock; false without one.
    static bool floorLockCircle(engine::Vec2& centre, float& radius);
    static engine::ui::Widget* shownLockButton(engine::Node* root);
    engine::Node* polygonNode(const std::vector<engine::Vec2>& points, const engine::Vec2& origin) const;
    bool buildTouchShow(const NewbieElem& elem);
    void showDragHand(const std::vector<engine::Vec2>& points);
    void showCat(const NewbieElem& elem);
    void showMessageBox(const NewbieElem& elem);
    void addSkipButton();
    void removeUnlessDragPending(const NewbieElem& elem);
    // A dialog layout inside the mask, growing in; the mask becomes an empty node.
    engine::ui::Widget* loadDialog(const std::string& file);

    engine::ClippingNode* mask_ = nullptr;
    engine::LayerColor* dim_ = nullptr;
    bool tapHand_ = false;
    bool firstClick_ = false;
    bool secondClick_ = false;
    int step_ = 0;
    bool nickEdited_ = false;
};
