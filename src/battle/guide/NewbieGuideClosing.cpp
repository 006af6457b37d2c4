// The touch filter, the swap gate and the ways a step closes.
#include "battle/NewbieGuideMgr.h"
#include "battle/guide/NewbieGuideLayer.h"
#include "data/TutorialModels.h"
#include "data/player/UserDataModel.h"
#include "engine/core/Director.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace {

// Values of a step's touchType as onTouchBegan reads them: 1 asks for a drag between two points, 3
// and 4 close the step on a touch anywhere, and other values close it only on a touch inside the
// hole.
constexpr int kDragTouch = 1;
constexpr int kAnyTouch = 3;
constexpr int kCatTouch = 4;
const char* const kNextStepTimer = "guide_next_step";

int storedStep() { return UserDataModel::getInstance()->getUserData().step; }

}  // namespace

bool NewbieGuideLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // Returning false lets the touch through to what lies below, true holds it back. Without a
    // mask nothing is filtered; with a mask but no step data everything is held back.
    if (!mask_) return false;
    const NewbieElem* elem = row();
    if (!elem) return true;
    const engine::Vec2 at = touch->getLocation();
    const bool inside = getMaskRect().containsPoint(at);
    if (inside && elem->touchType == kDragTouch) {
        std::vector<engine::Vec2> points;
        getVecPtFromString(points, elem->param3);
        // param3 must give exactly two points, the start and the end of the drag.
        if (points.size() != 2) return true;
        if (at.distance(points[0]) <= kClickDistance) firstClick_ = true;
        // The end counts only after the start: touching the end first sets neither flag.
        // removeUnlessDragPending needs both before it lets the layer go.
        if (firstClick_ && at.distance(points[1]) < kClickDistance) secondClick_ = true;
        return false;
    }
    if (inside || elem->touchType == kAnyTouch || elem->touchType == kCatTouch) {
        // The control under the hole still gets the touch.
        tapHand_ = false;
        closeSoon(false);
        return false;
    }
    return true;
}

bool NewbieGuideLayer::canExchange(const engine::Vec2& from, const engine::Vec2& to) const {
    const NewbieElem* elem = row();
    if (!elem) return true;
    // Both ends of the swap must lie in the hole. With a radius of 100, ends 60 and 130 away from
    // the centre are refused, while a distance of exactly 100 still passes.
    if (elem->holeType == 2 || elem->holeType == 3) {
        engine::Vec2 centre;
        float radius = 0;
        // A circle that does not read guides nothing.
        if (!getCenterPtAndRadiusFromStr(centre, radius, elem->param1)) return true;
        return from.distance(centre) <= radius && to.distance(centre) <= radius;
    }
    if (elem->holeType == 1) {
        std::vector<engine::Vec2> polygon;
        getVecPtFromString(polygon, elem->param1);
        // A polygon without points would refuse every swap and leave the player stuck, so it
        // restricts nothing.
        if (polygon.empty()) return true;
        return isSpritesColliding(from, polygon) && isSpritesColliding(to, polygon);
    }
    return true;
}

// A guided drag stays until the board has made its swap.
void NewbieGuideLayer::removeUnlessDragPending(const NewbieElem& elem) {
    if (elem.touchType == kDragTouch && !(firstClick_ && secondClick_)) return;
    // Removal may drop the last reference while exit and exitByBattle still have to read step_.
    // The extra reference keeps the layer alive through the call, and autorelease gives it back
    // later.
    retain();
    removeFromParentAndCleanup(true);
    autorelease();
}

void NewbieGuideLayer::exit(engine::Node*) {
    const NewbieElem* elem = row();
    if (!elem) return;
    const int haveNext = elem->haveNext;
    const int delayNext = elem->delayNext;
    removeUnlessDragPending(*elem);
    // The new step must be stored before delayNextStep runs, because that reads the stored step.
    UserDataModel::getInstance()->setStep(unsigned(step_ + 1));
    if (haveNext == 0) return;
    if (delayNext == 0) {
        delayNextStep(0);
        return;
    }
    // The timer belongs to the scene, since the layer may be gone when it fires. delayNext is in
    // milliseconds: 1500 waits 1.5 s.
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
        scene->scheduleOnce(&NewbieGuideLayer::delayNextStep, float(delayNext) / 1000.f, kNextStepTimer);
    }
}

void NewbieGuideLayer::exitByBattle(engine::Node*) {
    const NewbieElem* elem = row();
    if (!elem) return;
    removeUnlessDragPending(*elem);
    // Unlike exit, this stores the next step without starting it.
    UserDataModel::getInstance()->setStep(unsigned(step_ + 1));
}

void NewbieGuideLayer::jumpExit(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::BEGAN) return;
    NewbieGuideMgr::Instance()->setCanJumpStep(true);
    closeSoon(true);
}

void NewbieGuideLayer::delayNextStep(float) {
    // No layer is at hand here, so the step comes from the player's data instead of step_.
    NewbieGuideMgr::Instance()->CheckNewbieGuide(storedStep(), NEWBIE_START_CONTINUE);
}
