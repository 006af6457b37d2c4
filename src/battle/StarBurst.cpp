/*
 * Throws a few short-lived star sprites outwards; each runs its move and its fade side by side and
 * removes itself when the move ends.
 */
#include "battle/StarBurst.h"

#include <cmath>

#include "base/PathConfig.h"
#include "base/ToolFunc.h"
#include "battle/RandomUnit.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"

void burstStars(engine::Node* parent, const engine::Vec2& from, float radius, int zOrder, const engine::Color3B& tint) {
    for (int n = 0; parent && n < 3; ++n) {
        engine::Sprite* star = ToolFunc::getSpriteFromLoadedPlist(PathConfig::RES_PARTICLE + "xingxing.png");
        if (!star) return;
        star->setColor(tint);
        star->setScale((randomUnit() + 1) * 0.5f);
        star->setPosition(from);
        // Truncated towards zero, x stays within the radius and the root stays real: radius 50 and
        // a draw of 0.6 give (30, 40).
        float x = std::trunc(randomUnit() * radius);
        float y = std::trunc(std::sqrt(radius * radius - x * x));
        if (randomUnit() > 0.5f) x = -x;
        if (randomUnit() > 0.5f) y = -y;
        parent->addChild(star, zOrder);
        star->runAction(
            engine::Sequence::create({engine::MoveBy::create(1 + 3 * randomUnit(), engine::Vec2(x, y)), engine::RemoveSelf::create()}));
        // The fade ends at 2 s, but a shorter move removes the star earlier.
        star->runAction(engine::Sequence::create({engine::DelayTime::create(1.0f), engine::FadeOut::create(1.0f)}));
    }
}
