// The loops of the demonstrations: per picture, what happens at which second of the loop.
// Positions are taken when the script starts; every picture ends a loop as it began it.
#include "app/AnimationManager.h"
#include "base/PathConfig.h"
#include "base/ToolFunc.h"
#include "battle/help/CartoonLoop.h"
#include "battle/help/ItemCartoonLayer.h"
#include "engine/actions/Actions.h"
#include "engine/render/Animate.h"
#include "engine/render/Animation.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace {

// Every script but the reshuffle runs on this length. Loops that belong together must share it, or
// the pictures drift apart after the first round.
constexpr float kLoop = ItemCartoonLayer::kLoopSeconds;
// Tied to kBlastSeconds and to the 0.03f frame time in playBlast: 10 frames x 0.03 s = 0.3 s.
// Change the three together.
constexpr int kBlastFrames = 10;
constexpr float kBlastSeconds = 0.3f;
const char* const kCounterTimer = "add_step_counter";
const std::string kBlastPattern = PathConfig::RES_DISMISS_EFFECT + "texiao_putongbao%d.png";

// Where each cube of the reshuffle goes: {c, r} to {c, r}.
struct Shuffle {
    int c, r, toC, toR;
};
// A permutation of the twelve cells: each is a source once and a target once, and no cube keeps
// its own cell. A repeated target would stack two cubes and leave a hole.
const Shuffle kShuffle[] = {{0, 0, 1, 1}, {1, 0, 0, 2}, {2, 0, 0, 0}, {3, 0, 1, 0}, {0, 1, 3, 2}, {1, 1, 0, 1},
                            {2, 1, 1, 2}, {3, 1, 2, 0}, {0, 2, 2, 2}, {1, 2, 2, 1}, {2, 2, 3, 0}, {3, 2, 3, 1}};

// A missing picture gives the default position, so a script can work out its moves without a null
// check of its own.
engine::Vec2 at(engine::Node* node) { return node ? node->getPosition() : engine::Vec2(); }

// The button and the icon dim when the item has been used.
void runDimmed(engine::Node* node, float from) {
    // Equal start and end seconds make a step a jump. The jump back to 255 at the loop's end lets
    // the next loop start undimmed.
    CartoonLoop(kLoop).fadeTo(from, from, 100).fadeTo(kLoop, kLoop, 255).runOn(node);
}

}  // namespace

// Only appends steps to the caller's loop; the caller runs it. That lets runTimeBack put a forward
// and a backward blast on one sprite.
void ItemCartoonLayer::playBlast(CartoonLoop& loop, float at, bool backward) const {
    loop.show(at);
    if (!backward) {
        loop.at(at, AnimationManager::getInstance()->getFrameActionWithParamFromLoadedPlist(kBlastPattern, kBlastFrames,
                                                                                            kBlastSeconds));
    } else {
        std::vector<engine::SpriteFrame*> frames;
        // Frames are gathered from 9 down to 0, and a frame the sheets lack is skipped.
        for (int i = kBlastFrames - 1; i >= 0; --i) {
            if (engine::SpriteFrame* frame =
                    ToolFunc::getSpriteFrameFromLoadedPlist(AnimationManager::fillFrameNumber(kBlastPattern, i))) {
                frames.push_back(frame);
            }
        }
        // The delay runs beside the animation and holds the step at 0.3 s even with frames
        // missing: seven found frames would play for only 0.21 s. With none found, the delay
        // stands alone.
        engine::FiniteTimeAction* frameTime = engine::DelayTime::create(kBlastSeconds);
        if (!frames.empty()) {
            frameTime = engine::Spawn::create(
                {frameTime, engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, 0.03f))});
        }
        loop.at(at, frameTime);
    }
    loop.hide(at + kBlastSeconds);
}

// The labels switch as the button is pressed; the highlight pulses, then grows until the item
// is used.
void ItemCartoonLayer::runLabelsAndHighlight(float highlightFrom, float highlightTo, float hiddenFrom, float dimmedFrom) {
    // The labels cross between 0.4 and 0.5, just after the hand's tap at 0.3. At the loop's end
    // this one is set back to full and the other hidden.
    CartoonLoop(kLoop).fadeTo(0.4f, 0.5f, 0).fadeTo(kLoop, kLoop, 255).runOn(labelOn_);
    CartoonLoop(kLoop).show(0.4f, 0).fadeTo(0.4f, 0.5f, 255).hide(kLoop).runOn(labelOff_);
    // With runHammer's values the highlight reaches 180 at 0.5, drops at once to 20, climbs to 255
    // from 1.5 to 3.2 and is hidden at 3.2. The arguments must keep that order in time and not
    // start before 0.5.
    CartoonLoop(kLoop)
        .show(0.4f, 0)
        .fadeTo(0.4f, 0.5f, 180)
        .fadeTo(0.5f, 0.5f, 20)
        .fadeTo(highlightFrom, highlightTo, 255)
        .hide(hiddenFrom)
        .runOn(highlight_);
    runDimmed(button_, dimmedFrom);
    runDimmed(icon_, dimmedFrom);
}

// The hand taps the button at 0.3 and the target cell at 1.9, where the light flashes. The hammer
// strikes from 2.8 to 3.0; at 3.0 the cube disappears and the blast starts in its place.
void ItemCartoonLayer::runHammer() {
    const engine::Vec2 target = cellCentre(2, 0);
    CartoonLoop(kLoop)
        .show(0)
        .moveTo(0, 0.3f, handAt(at(button_)))
        .tap(0.3f)
        .moveTo(1.5f, 1.9f, handAt(target))
        .tap(1.9f)
        .fadeTo(2.1f, 2.5f, 0)
        .place(kLoop, handStart_)
        .runOn(hand_);
    runLabelsAndHighlight(1.5f, 3.2f, 3.2f, 3.2f);
    engine::Sprite* hammer = extras_.size() > 0 ? extras_[0] : nullptr;
    engine::Sprite* blast = extras_.size() > 1 ? extras_[1] : nullptr;
    engine::Sprite* light = extras_.size() > 2 ? extras_[2] : nullptr;
    CartoonLoop(kLoop).show(1.9f, 0).fadeTo(1.9f, 2.0f, 255).fadeTo(2.0f, 2.1f, 0).hide(2.1f).runOn(light);
    CartoonLoop(kLoop).hide(3.0f).show(kLoop).runOn(getCube(2, 0));
    // Two quick swings with a short gap between. The turns of 100 and -100 cancel out, so the
    // hammer starts each loop at the same angle.
    CartoonLoop(kLoop).show(2.8f).turn(2.8f, 2.85f, 100).hide(2.85f).show(2.95f).turn(2.95f, 3.0f, -100).hide(3.0f).runOn(hammer);
    CartoonLoop blastLoop(kLoop);
    playBlast(blastLoop, 3.0f, false);
    blastLoop.runOn(blast);
}

// Cubes (2,0) and (3,0) change places, the bottom row's first three columns vanish, and row 1
// sinks by 1.6. The clock then shows until 2.8, after which the same events run in reverse order,
// ending with the swap undone at 3.8.
void ItemCartoonLayer::runTimeBack() {
    const engine::Vec2 place30 = at(getCube(3, 0));
    const engine::Vec2 place20 = at(getCube(2, 0));
    // Move and fade cover the same 0.4 s, so they are two loops on one sprite; other scripts split
    // overlapping steps in the same way.
    CartoonLoop(kLoop).moveTo(0, 0.4f, handAt(place20)).place(kLoop, handStart_).runOn(hand_);
    CartoonLoop(kLoop).fadeTo(0, 0.4f, 0).fadeTo(kLoop, kLoop, 255).runOn(hand_);
    CartoonLoop(kLoop)
        .moveTo(0, 0.4f, place20)
        .fadeTo(1.0f, 1.3f, 0)
        .fadeTo(3.3f, 3.6f, 255)
        .moveTo(3.6f, 3.8f, place30)
        .runOn(getCube(3, 0));
    CartoonLoop(kLoop).moveTo(0, 0.4f, place30).moveTo(3.2f, 3.5f, place20).runOn(getCube(2, 0));
    for (int c : {0, 1}) CartoonLoop(kLoop).fadeTo(1.0f, 1.3f, 0).fadeTo(3.3f, 3.6f, 255).runOn(getCube(c, 0));
    const float fall = geometry_.cell.height;
    // Each cube's own place is read before its loop starts, so the rise at 3.1 ends exactly where
    // the fall began.
    for (int c : {0, 1, 2}) {
        engine::Sprite* cube = getCube(c, 1);
        const engine::Vec2 place = at(cube);
        CartoonLoop(kLoop).moveTo(1.3f, 1.6f, place - engine::Vec2(0, fall)).moveTo(3.1f, 3.4f, place).runOn(cube);
    }
    engine::Sprite* clock = extras_.size() > 0 ? extras_[0] : nullptr;
    engine::Sprite* pointer = extras_.size() > 1 && clock ? extras_[1] : nullptr;
    // The clock jumps to scale 0 as it appears, so it grows from nothing to 0.5, then swells to
    // 0.6 while fading out.
    CartoonLoop(kLoop)
        .show(1.6f)
        .scaleTo(1.6f, 1.6f, 0)
        .scaleTo(1.6f, 1.8f, 0.5f)
        .at(2.6f, engine::Spawn::create({engine::ScaleTo::create(0.2f, 0.6f), engine::FadeOut::create(0.2f)}))
        .hide(2.8f)
        .runOn(clock);
    CartoonLoop(kLoop).show(1.6f).hide(2.8f).runOn(pointer);
    // The blasts come after the clock and its pointer in extras_. Each plays forward at 1.0 as the
    // cubes fade and backward at 3.0, just before they return at 3.3.
    for (std::size_t i = clock ? (pointer ? 2 : 1) : 0; i < extras_.size(); ++i) {
        CartoonLoop blast(kLoop);
        playBlast(blast, 1.0f, false);
        playBlast(blast, 3.0f, true);
        blast.runOn(extras_[i]);
    }
}

void ItemCartoonLayer::runExchangeCube() {
    engine::Sprite* left = getCube(1, 0);
    engine::Sprite* right = getCube(2, 0);
    // Both places are read before either cube gets its loop, since each cube moves to the other's
    // place.
    const engine::Vec2 leftPlace = at(left);
    const engine::Vec2 rightPlace = at(right);
    CartoonLoop(kLoop)
        .moveTo(0, 0.3f, handAt(at(button_)))
        .tap(0.3f)
        .moveTo(1.5f, 1.9f, handAt(rightPlace, 10))
        .turn(1.9f, 2.0f, -10)
        .moveTo(2.8f, 3.2f, handAt(at(getCube(0, 0)), 10))
        .moveTo(3.2f, 3.9f, handStart_)
        .turn(3.9f, 4.0f, 10)
        .runOn(hand_);
    // The hand is faded out by 3.2, so its way back to the start, 3.2 to 3.9, is not seen. It
    // reappears at the loop's end.
    CartoonLoop(kLoop).fadeTo(3.0f, 3.2f, 0).fadeTo(kLoop, kLoop, 255).runOn(hand_);
    CartoonLoop(kLoop).moveTo(2.8f, 3.2f, rightPlace).moveTo(3.9f, 4.0f, leftPlace).runOn(left);
    CartoonLoop(kLoop).moveTo(2.8f, 3.2f, leftPlace).moveTo(3.9f, 4.0f, rightPlace).runOn(right);
    // The order is that of ExchangeCube(): the light on column 1, then the one on column 2.
    engine::Sprite* leftLight = extras_.size() > 0 ? extras_[0] : nullptr;
    engine::Sprite* rightLight = extras_.size() > 1 ? extras_[1] : nullptr;
    CartoonLoop(kLoop)
        .show(1.5f, 0)
        .fadeTo(1.5f, 2.8f, 255)
        .fadeTo(2.8f, 3.2f, 0)
        .fadeTo(3.2f, 3.3f, 255)
        .fadeTo(3.3f, 3.5f, 0)
        .hide(3.5f)
        .runOn(leftLight);
    // Lights up as the hand arrives at 1.9, stays at 140 until the swap at 2.8, and fades together
    // with the left light at 3.3.
    CartoonLoop(kLoop)
        .show(1.9f, 0)
        .fadeTo(1.9f, 2.0f, 255)
        .fadeTo(2.0f, 2.1f, 140)
        .fadeTo(2.8f, 2.9f, 255)
        .fadeTo(3.3f, 3.5f, 0)
        .hide(3.5f)
        .runOn(rightLight);
    runLabelsAndHighlight(1.5f, 1.9f, 2.0f, 2.0f);
}

void ItemCartoonLayer::runRefreshAllCube() {
    constexpr float loop = kReshuffleLoopSeconds;
    std::vector<engine::Vec2> places;
    // All targets are read before any cube gets its loop, so none is taken from a cube already on
    // its way. The list runs parallel to kShuffle: the first entry sends cube (0,0) to the place
    // of (1,1), and it travels home from 1.3 to 1.8.
    for (const Shuffle& move : kShuffle) places.push_back(at(getCube(move.toC, move.toR)));
    std::size_t i = 0;
    for (const Shuffle& move : kShuffle) {
        engine::Sprite* cube = getCube(move.c, move.r);
        CartoonLoop(loop).moveTo(0, 0.3f, places[i++]).moveTo(1.3f, 1.8f, at(cube)).runOn(cube);
    }
    const engine::Vec2 start = at(icon_);
    // The icon flies to the panel's middle and fades out there. It travels back unseen and fades
    // in again at its start, outside the panel, just as the 2.8 s loop ends.
    CartoonLoop(loop)
        .moveTo(0.3f, 0.8f, engine::Vec2(geometry_.panel.width / 2, geometry_.panel.height / 2))
        .fadeTo(0.8f, 1.3f, 0)
        .moveTo(1.3f, 2.3f, start)
        .fadeTo(2.3f, 2.8f, 255)
        .runOn(icon_);
}

void ItemCartoonLayer::runMagicCube() {
    const engine::Vec2 target = cellCentre(2, 0);
    engine::Sprite* first = getCube(0, 0);
    // The height as drawn: a picture 80 high at scale 0.5 gives 40, so the hand is later lifted by
    // 50 and seems to push up by one cube. Without the cube the lift is just 10.
    const float cubeHeight = first ? first->getContentSize().height * first->getScale() : 0;
    CartoonLoop(kLoop)
        .moveTo(0, 0.3f, handAt(at(button_)))
        .tap(0.3f)
        .moveTo(1.5f, 1.9f, handAt(target))
        .turn(1.9f, 2.0f, -10)
        .moveTo(2.8f, 3.2f, handAt(target, cubeHeight + 10))
        .place(3.9f, handStart_)
        .turn(3.9f, 4.0f, 10)
        .runOn(hand_);
    engine::Sprite* light = extras_.size() > 0 ? extras_[0] : nullptr;
    engine::Sprite* column = extras_.size() > 1 ? extras_[1] : nullptr;
    CartoonLoop(kLoop).show(1.9f, 0).fadeTo(1.9f, 2.0f, 255).hide(3.9f).runOn(light);
    // The cube fades from 2.9 to 3.2 while the column picture comes in from 3.0 to 3.4, so the two
    // blend.
    CartoonLoop(kLoop).fadeTo(2.9f, 3.2f, 0).fadeTo(kLoop, kLoop, 255).runOn(getCube(2, 0));
    CartoonLoop(kLoop).show(3.0f, 0).fadeTo(3.0f, 3.4f, 255).hide(kLoop).runOn(column);
    runLabelsAndHighlight(1.5f, 3.2f, 3.2f, 3.2f);
}

void ItemCartoonLayer::runExtraMoves() {
    // The counter's timer starts over with each loop of the icon, so that every loop counts
    // like the first: a timer left running would reach its own twentieth call at the same instant
    // as the loop's start, in either order.
    const auto restartCounter = [this] {
        // The timer's key is in use from the first loop on, so the old timer is removed before the
        // new one is set.
        unschedule(kCounterTimer);
        schedule([this](float dt) { AddStepNumCartoon(dt); }, kCounterInterval, kCounterTimer);
        resetAddStepTime();
    };
    // This direct call starts the counter without relying on the icon's loop, which calls it again
    // at its second 0.
    restartCounter();
    const engine::Vec2 start = at(icon_);
    const engine::Vec2 counter = counter_ ? counter_->getPosition() : start;
    // The jump to scale 1 at second 0 undoes the 0.6 that the previous loop ended with.
    CartoonLoop(kLoop)
        .at(0, engine::CallFunc::create(restartCounter))
        .scaleTo(0, 0, 1)
        .scaleTo(0, 0.2f, 1.2f)
        .scaleTo(0.7f, 1.7f, 0.6f)
        .runOn(icon_);
    // The flight to the counter falls inside the shrinking step above, hence the second loop. The
    // icon is hidden on arrival at 1.0, though its scale goes on changing until 1.7.
    CartoonLoop(kLoop)
        .fadeTo(0.8f, 0.8f, 160)
        .moveTo(0.8f, 1.0f, counter)
        .hide(1.0f)
        .place(kLoop, start)
        .show(kLoop)
        .runOn(icon_);
}

// Both extra-moves items share one timeline; they differ in the numbers their set-ups give the
// counter.
void ItemCartoonLayer::runAddPlayStep() { runExtraMoves(); }

void ItemCartoonLayer::runAddPlayStepthree() { runExtraMoves(); }

void ItemCartoonLayer::runBlaAndStr() {
    const engine::Vec2 start = cellCentre(2, 0);
    const engine::Vec2 targets[] = {cellCentre(1, 1), cellCentre(3, 2)};
    for (std::size_t i = 0; i < 2 && i < extras_.size(); ++i) {
        // The steps at second 0 must stay in this order: place, appearance and scale are reset
        // before the hop to (3,0) starts from them. Both copies move as one until 0.4, then part
        // for their own targets.
        CartoonLoop(kLoop)
            .place(0, start)
            .show(0)
            .scaleTo(0, 0, 0.8f)
            .at(0, engine::Spawn::create({engine::MoveTo::create(0.1f, cellCentre(3, 0)), engine::ScaleTo::create(0.1f, 1.0f)}))
            .fadeTo(0.4f, 0.4f, 180)
            .at(0.4f, engine::Spawn::create({engine::MoveTo::create(0.3f, targets[i]), engine::ScaleTo::create(0.3f, 0.6f)}))
            .hide(0.7f)
            .runOn(extras_[i]);
    }
    for (engine::Sprite* cube : {getCube(1, 1), getCube(3, 2)}) {
        CartoonLoop(kLoop).fadeTo(0.7f, 0.75f, 0).fadeTo(kLoop, kLoop, 255).runOn(cube);
    }
    // From index 2 on come the pictures laid over the two target cubes. They flicker as those
    // cubes fade at 0.7, then brighten until 2.1 and stay to the loop's end.
    for (std::size_t i = 2; i < extras_.size(); ++i) {
        CartoonLoop(kLoop)
            .show(0.7f, 0)
            .fadeTo(0.7f, 0.75f, 255)
            .fadeTo(0.75f, 0.8f, 0)
            .fadeTo(0.8f, 0.85f, 255)
            .fadeTo(0.85f, 0.9f, 0)
            .fadeTo(0.9f, 2.1f, 255)
            .hide(kLoop)
            .runOn(extras_[i]);
    }
}
