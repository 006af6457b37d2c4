/*
 * Plays the opening and closing of a dialog as actions on its panel and mask. The enter position
 * must be set before enterAction, which starts the panel there, and endAction sends the panel back
 * to the same point.
 */
#include "app/BasicLayer.h"

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"

void BasicLayer::enterAction(engine::Node* panel, const engine::Vec2&) {
    if (!panel) return;
    // Made with alpha 150 but faded in from 0 to 120, so the 150 never shows.
    mask_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 150));
    addChild(mask_, -1);
    mask_->setOpacity(0);
    mask_->runAction(engine::FadeTo::create(kPopSeconds, kMaskOpacity));

    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Vec2 middle(0.5f * (visible.width + origin.x), 0.5f * (visible.height + origin.y));

    panel->setPosition(enterPosition_);
    panel->setScale(0);
    panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The panel overshoots to 1.1 while it travels, then settles to 1.0 in place, so the opening
    // takes 0.2 s.
    auto* grow = engine::Sequence::createWithTwoActions(engine::ScaleTo::create(kPopSeconds, 1.1f),
                                                        engine::ScaleTo::create(kPopSeconds, 1.0f));
    panel->runAction(engine::Spawn::createWithTwoActions(grow, engine::MoveTo::create(kPopSeconds, middle)));
}

void BasicLayer::endAction(engine::Node* panel) {
    if (mask_) mask_->runAction(engine::FadeTo::create(kPopSeconds, 0));
    if (!panel) {
        // With no panel there is no action to wait for, so the layer goes at once.
        removeFromParent();
        return;
    }
    // The removal is the last step of the panel's own action, so the panel must be in the running
    // scene for the dialog to close.
    auto* back = engine::Sequence::createWithTwoActions(engine::MoveTo::create(2 * kPopSeconds, enterPosition_),
                                                        engine::CallFunc::create([this] { removeFromParent(); }));
    panel->runAction(engine::Spawn::createWithTwoActions(engine::ScaleTo::create(2 * kPopSeconds, 0), back));
}
