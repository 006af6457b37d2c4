#pragma once

#include <string>

#include "base/Singleton.h"
#include "engine/core/Geometry.h"

namespace engine {
class Action;
class ActionInterval;
class Armature;
class Node;
class Sprite;
class SpriteFrame;
}  // namespace engine

// Ready-made animations that screens and board pieces share. Every operation builds its actions
// or nodes afresh with fixed timings and pictures; nothing is kept between calls. Operations that
// take a parent add their nodes to it, and each node removes itself at the end of its sequence.
// A picture that is neither a loaded sprite frame nor a file adds no node.
class AnimationManager : public Singleton<AnimationManager> {
public:
    // --- actions the caller runs on its own node
    // Down 6, up 3.007, down 0.007 in 0.1 s: the node ends 3 points lower (a cube's landing).
    engine::ActionInterval* getBounceAction();
    // `count` image files named by the pattern with 0 .. count - 1, each shown duration / count
    // seconds, played once.
    engine::ActionInterval* getFrameActionWithParam(const std::string& pattern, int count, float duration);
    // The same with frames from the loaded sprite sheets.
    engine::ActionInterval* getFrameActionWithParamFromLoadedPlist(const std::string& pattern, int count,
                                                                  float duration);
    // For ever: scale to (b, a) in `duration`, then to (a, b) in `duration` (breathing buttons).
    engine::Action* getBubbleCartoon(float duration, float a, float b);

    // --- skeletal characters; null when the exported file does not define the armature
    engine::Armature* getCatAnimation(int);
    engine::Armature* getCatCryAnimation(int);
    engine::Armature* getFriendFindAnimation(int);

    // --- nodes added to a parent
    // `count` score sparks scattered around `from`, flying to `to` after up to 0.25 s.
    void ScoreCartoon(const engine::Vec2& from, const engine::Vec2& to, int count, engine::Node* parent);
    // The score's digits rising from `from` to `to` in 0.5 s.
    void showScoreNum(int score, const engine::Vec2& from, const engine::Vec2& to, engine::Node* parent);
    // Energy icons flying one after another, within 0.2 s, to the home map's energy counter.
    void HpGetCartoon(const engine::Vec2& from, int count, engine::Node* parent);
    // A pile of coins dropping and flying to the gold (kind 1) or silver (any other) counter.
    void CoinGetCartoon(const engine::Vec2& from, int count, engine::Node* parent, int kind);
    // An item icon flying into the bag while the bag pops; successive indices leave 0.4 s apart.
    void itemGetCartoon(const engine::Vec2& from, int itemId, engine::Node* parent, int index);
    // A fire trail with a projectile from `from` to `to`, starting after `delay`.
    void showStepFireLizi(const engine::Vec2& from, const engine::Vec2& to, engine::Node* parent, float delay,
                          float duration);

    // --- nodes returned or acted on
    // The combo rating word for a combo level of 2 or more, animated for 1.2 s and then removing
    // itself; null below level 2 or without the picture.
    engine::Sprite* getPingJiCharactor(int level);
    // After `delay`, a 0.6 s flash that ends by removing the sprite.
    void setCountDownAction(engine::Sprite* sprite, float delay);

    // The pattern with its first "%d" replaced by the number; every other character stays as
    // written, so a pattern from a table never acts as a format.
    static std::string fillFrameNumber(const std::string& pattern, int number);

    // Frame animations are cut off at this many frames; counts come from the tables.
    static constexpr int kMaxFrames = 256;

private:
    friend class Singleton<AnimationManager>;
    AnimationManager() = default;

    using FrameLookup = engine::SpriteFrame* (*)(const std::string& name);
    engine::ActionInterval* frameAction(const std::string& pattern, int count, float duration, FrameLookup lookup);
    engine::Armature* loadArmature(const std::string& file, const std::string& name);
    // Where the named button of the home map's top bar lies; false without the layout or button.
    static bool topBarButtonPosition(const std::string& button, engine::Vec2& position);
};
