/*
 * Puts one tutorial step on screen: a dim layer with a hole cut in it, and around it whatever the
 * step's row asks for. init decides whether the step is shown at all and reaches delayPrev, at
 * once or after the row's delay; delayPrev makes the mask and the touch listener, then runs
 * buildHole, buildTouchShow and showMessageBox in that order. They share step_, from which the row
 * is looked up, and mask_, whose stencil both shapes the hole and gives getMaskRect its rectangle.
 */
#include "battle/guide/NewbieGuideLayer.h"

#include "base/PathConfig.h"
#include "base/ToolFunc.h"
#include "data/TutorialModels.h"
#include "data/player/UserDataModel.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/Scene.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace {

// Hole types: a polygon, a ringed circle, a plain circle that dims nothing, nothing that dims
// nothing, two polygons.
constexpr int kPolygonHole = 1;
constexpr int kRingedCircleHole = 2;
constexpr int kClearCircleHole = 3;
constexpr int kClearHole = 4;
constexpr int kTwoPolygonHole = 5;

// Touch types: a guided drag, a guided tap, any touch, any touch with the cat.
constexpr int kDragTouch = 1;
constexpr int kTapTouch = 2;
constexpr int kCatTouch = 4;

// The circle picture is 100 px across at scale 1 per 100 px of radius.
constexpr float kCirclePictureRadius = 100.f;
constexpr float kFloorLockRadius = 60.f;
constexpr int kFloorListTag = 8245;
constexpr int kHomeMapTag = 0;

// The table may write an absent text as the word "null", which counts as empty here.
bool isSet(const std::string& text) { return !text.empty() && text != "null"; }

engine::Sprite* animationPicture(const std::string& name) {
    return ToolFunc::getSpriteFromLoadedPlist(PathConfig::RES_ANIMATION + name);
}

}  // namespace

NewbieGuideLayer* NewbieGuideLayer::create(int id) {
    auto* layer = new NewbieGuideLayer();
    if (layer->init(id)) {
        layer->autorelease();
        return layer;
    }
    // A layer that failed init was not handed to autorelease, so it is deleted directly.
    delete layer;
    return nullptr;
}

// Looked up by step_ on each call instead of being kept; null when the table has no such step, so
// callers must check.
const NewbieElem* NewbieGuideLayer::row() const { return NewbieModel::getInstance()->getData(step_); }

bool NewbieGuideLayer::init(int id) {
    if (!BasicLayer::init()) return false;
    step_ = id;
    const NewbieElem* elem = row();
    if (!elem) return false;
    // Steps of a level without a hole or a touch only count.
    if (id >= 11 && elem->holeType == 0 && elem->touchType == 0) {
        // Step 12, for example, stores 13 and is not shown: the false makes create return null.
        UserDataModel::getInstance()->setStep(unsigned(id + 1));
        return false;
    }
    if (elem->delayPrev != 0) {
        // The row gives milliseconds: 2000 waits 2 seconds. Until then mask_ is null and no touch
        // listener exists, so the layer filters nothing.
        const float seconds = float(elem->delayPrev / 1000);
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(seconds), engine::CallFuncN::create([this](engine::Node* node) { delayPrev(node); })}));
    } else {
        // Without a delay the whole step is built inside init, before create returns and before
        // the layer has a parent.
        delayPrev(this);
    }
    return true;
}

// With done set, both click flags are raised, as if the player had made both clicks; without it
// they keep their values.
void NewbieGuideLayer::closeSoon(bool done) {
    if (done) {
        firstClick_ = true;
        secondClick_ = true;
    }
    // Closing goes through an action because delayPrev may still be running inside init, when the
    // caller does not have the layer yet.
    runAction(engine::CallFuncN::create([this](engine::Node* node) { exit(node); }));
}

void NewbieGuideLayer::delayPrev(engine::Node*) {
    const NewbieElem* elem = row();
    if (!elem) {
        closeSoon(false);
        return;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    mask_ = engine::ClippingNode::create();
    addChild(mask_);
    dim_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, kDimOpacity), visible.width, visible.height);
    mask_->addChild(dim_);

    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    if (elem->jumpOverBtn != 0) addSkipButton();
    if (elem->holeType == kClearCircleHole || elem->holeType == kClearHole) {
        // These types leave the screen bright, yet buildHole still sets a stencil, since
        // getMaskRect depends on it.
        dim_->setVisible(false);
    } else {
        // Inverted, the mask draws the dim layer everywhere except inside the stencil, which makes
        // the stencil the hole.
        mask_->setInverted(true);
    }
    // A shape that does not read leaves nothing to guide: the step counts as done.
    if (!buildHole(*elem) || !buildTouchShow(*elem)) {
        closeSoon(true);
        return;
    }
    showMessageBox(*elem);
}

void NewbieGuideLayer::addSkipButton() {
    const std::string picture = PathConfig::RES_ANIMATION + "xsyd_tiaoguo.png";
    engine::ui::Button* skip = engine::ui::Button::create(picture, picture, picture, engine::ui::TextureResType::PLIST);
    // y grows upwards, so the distance from the top is subtracted: a visible height of 960 gives y
    // = 910.
    skip->setPosition(engine::Vec2(kSkipButtonX, engine::Director::getInstance()->getVisibleSize().height - kSkipButtonFromTop));
    skip->addTouchEventListener([this](engine::Ref* sender, TouchEventType type) { jumpExit(sender, type); });
    addChild(skip);
}

// Both the hole and the tapping hand take their circle from here, so they agree on the centre. The
// floor lock step ignores param1 and asks the live map instead.
bool NewbieGuideLayer::holeCircle(const NewbieElem& elem, engine::Vec2& centre, float& radius) const {
    if (step_ == kFloorLockStep) return floorLockCircle(centre, radius);
    return getCenterPtAndRadiusFromStr(centre, radius, elem.param1);
}

// Every lock panel of the map bears the next lock's name; only the next lock shows its button.
// The circle goes where the player sees that button.
bool NewbieGuideLayer::floorLockCircle(engine::Vec2& centre, float& radius) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    engine::Node* home = scene ? scene->getChildByTag(kHomeMapTag) : nullptr;
    // The tag alone does not prove that the child is the home map, so its type name is checked
    // too.
    if (!home || std::string(home->typeName()) != "MainLayer") return false;
    auto* floors = dynamic_cast<engine::ui::ScrollView*>(home->getChildByTag(kFloorListTag));
    engine::ui::Widget* button = floors ? shownLockButton(floors) : nullptr;
    if (!button) return false;
    // Converts the button's anchor point to world space, so the map's current scroll position is
    // included.
    centre = button->convertToWorldSpaceAR(engine::Vec2(0, 0));
    radius = kFloorLockRadius;
    return true;
}

// Searches depth first and returns the first visible button, or null when no panel shows one.
engine::ui::Widget* NewbieGuideLayer::shownLockButton(engine::Node* root) {
    for (engine::Node* child : root->getChildren()) {
        if (child->getName() == "CloudLock_1") {
            engine::ui::Widget* button = engine::ui::Helper::seekWidgetByName(child, "Button_5");
            if (button && button->isVisible()) return button;
            // A panel whose button is hidden or missing is not searched further; the loop goes on
            // to its siblings.
            continue;
        }
        if (engine::ui::Widget* found = shownLockButton(child)) return found;
    }
    return nullptr;
}

engine::Node* NewbieGuideLayer::polygonNode(const std::vector<engine::Vec2>& points, const engine::Vec2& origin) const {
    std::vector<engine::Vec2> local;
    // Points become relative to origin because buildHole places the stencil there. With origin
    // (100, 200) the point (300, 200) turns into (200, 0); left absolute, the shape would be
    // shifted twice.
    for (const engine::Vec2& point : points) local.push_back(point - origin);
    engine::DrawNode* shape = engine::DrawNode::create();
    shape->drawPolygon(local.data(), int(local.size()), engine::Color4F(1, 1, 1, 1), 0, engine::Color4F(0, 0, 0, 0));
    return shape;
}

bool NewbieGuideLayer::buildHole(const NewbieElem& elem) {
    engine::Node* stencil = nullptr;
    if (elem.holeType == kPolygonHole || elem.holeType == kTwoPolygonHole) {
        std::vector<engine::Vec2> first;
        getVecPtFromString(first, elem.param1);
        if (first.empty()) return false;
        // The first point becomes the stencil's lower left corner, and param2 its size. A first
        // point (100, 200) with "200;150" gives a touch rectangle from (100, 200) to (300, 350),
        // whatever the polygon's outline, so the row must keep the two in line.
        const engine::Vec2 origin = first[0];
        if (elem.holeType == kPolygonHole) {
            stencil = polygonNode(first, origin);
        } else {
            std::vector<engine::Vec2> second;
            getVecPtFromString(second, elem.param4);
            stencil = engine::Node::create();
            stencil->addChild(polygonNode(first, origin));
            stencil->addChild(polygonNode(second, origin));
        }
        stencil->setAnchorPoint(engine::Vec2(0, 0));
        stencil->setPosition(origin);
        const engine::Vec2 size = getVec2FromString(elem.param2);
        stencil->setContentSize(engine::Size(size.x, size.y));
        mask_->setAlphaThreshold(1.f);
    } else if (elem.holeType == kRingedCircleHole || elem.holeType == kClearCircleHole) {
        engine::Vec2 centre;
        float radius = 0;
        if (!holeCircle(elem, centre, radius)) return false;
        engine::Sprite* circle = animationPicture("zhezhao.png");
        if (!circle) return false;
        circle->setPosition(centre);
        // A radius of 60 gives scale 0.6.
        circle->setScale(radius / kCirclePictureRadius);
        stencil = circle;
        // Only the more opaque part of the picture counts as stencil, so the hole follows the
        // drawn circle and not the picture's square.
        mask_->setAlphaThreshold(0.5f);
        if (elem.holeType == kRingedCircleHole) {
            if (engine::Sprite* ring = animationPicture("zhezhao2.png")) {
                ring->setPosition(centre);
                ring->setScale(radius / kCirclePictureRadius);
                // The ring is a child of the layer, not of the mask, so it is not clipped. It is
                // decoration: without its picture the step still runs, while a missing circle
                // picture fails it.
                addChild(ring);
            }
        }
    } else {
        // A bare node cuts no hole. With hole type 0 the dim layer therefore covers the whole
        // screen; with kClearHole it is hidden anyway.
        stencil = engine::Node::create();
    }
    mask_->setStencil(stencil);
    return true;
}

// Adds what the touch type calls for. False means that the row's circle or points did not read,
// and delayPrev then closes the step.
bool NewbieGuideLayer::buildTouchShow(const NewbieElem& elem) {
    if (elem.touchType == kCatTouch) {
        showCat(elem);
        return true;
    }
    if (elem.touchType == kTapTouch) {
        engine::Vec2 centre;
        float radius = 0;
        if (!holeCircle(elem, centre, radius)) return false;
        // Set before the hand starts, as showNewBieHandClick2 repeats the tap only while this
        // holds.
        tapHand_ = true;
        // Aims a little up and left of the centre: (300, 400) becomes (290, 410).
        showNewBieHandClick(engine::Vec2(centre.x - 10, centre.y + 10));
        return true;
    }
    if (elem.touchType == kDragTouch) {
        std::vector<engine::Vec2> points;
        getVecPtFromString(points, elem.param3);
        if (points.size() != 2) return false;
        showDragHand(points);
        return true;
    }
    if (elem.touchType == 3) return true;
    // Reached only by touch types other than 1 to 4; here the step number, not the row, picks the
    // dialog.
    if (step_ == kGiftStep) LoadGift();
    if (step_ == kNicknameStep) LoadNickname();
    return true;
}

// The box is optional: without an id or a layout the step goes on without one. The layout keeps
// its own text unless the row brings one.
void NewbieGuideLayer::showMessageBox(const NewbieElem& elem) {
    if (!isSet(elem.msgBoxID)) return;
    engine::ui::Widget* box = engine::ui::LayoutReader::load(PathConfig::RES_UI + elem.msgBoxID);
    if (!box) return;
    box->setPosition(getVec2FromString(elem.msgBoxCoordinate));
    if (isSet(elem.msgBoxText)) {
        if (auto* text = dynamic_cast<engine::ui::Text*>(engine::ui::Helper::seekWidgetByName(box, "Label_neirong"))) {
            text->setString(elem.msgBoxText);
        }
    }
    addChild(box);
}

// Empty until delayPrev has set a stencil. For a circle this is the square around the picture, so
// its corners belong to it as well.
engine::Rect NewbieGuideLayer::getMaskRect() const {
    engine::Node* stencil = mask_ ? mask_->getStencil() : nullptr;
    return stencil ? stencil->getBoundingBox() : engine::Rect();
}
