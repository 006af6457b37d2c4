/*
 * Switches an item between its chosen and unchosen look with short animations. bind must come
 * first, with the cost panel at rest, because showChoose later returns the panel to the position
 * stored there.
 */
#include "home/BarrierItem.h"

#include "engine/actions/Actions.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/Widget.h"

void BarrierItem::bind(engine::ui::Widget* chosenMark, engine::ui::TextBMFont* costLabel,
                       engine::ui::Widget* costPanel) {
    chosenMark_ = chosenMark;
    costLabel_ = costLabel;
    costPanel_ = costPanel;
    if (costPanel_) restPosition_ = costPanel_->getPosition();
}

// The visible mark is the only record of the choice; no separate flag has to be kept in step.
bool BarrierItem::isChosen() const { return chosenMark_ && chosenMark_->isVisible(); }

void BarrierItem::showChoose(bool chosen) {
    if (chosenMark_) chosenMark_->setVisible(chosen);
    if (chosen) {
        if (costLabel_) costLabel_->setOpacity(255);
        if (costPanel_) {
            costPanel_->setScale(1.0f);
            // The move is relative: a panel resting at y 100 ends at 60, so unchoosing has to
            // restore the stored position.
            costPanel_->runAction(engine::Spawn::create({engine::FadeOut::create(0.2f), engine::ScaleTo::create(0.2f, 1.3f),
                                                         engine::MoveBy::create(0.2f, {0, -40})}));
        }
        if (chosenMark_) {
            chosenMark_->setScale(2.0f);
            chosenMark_->runAction(
                engine::Spawn::createWithTwoActions(engine::FadeIn::create(0.3f), engine::ScaleTo::create(0.3f, 1.0f)));
        }
        return;
    }
    if (costPanel_) costPanel_->setScale(1.0f);
    if (costLabel_) costLabel_->setOpacity(0);
    // Leaves the mark transparent, so that the next FadeIn starts from nothing.
    if (chosenMark_) chosenMark_->setOpacity(0);
    if (costPanel_) {
        // Back to where it rests even when the flight off has not ended yet.
        costPanel_->stopAllActions();
        costPanel_->setOpacity(255);
        costPanel_->setPosition(restPosition_);
    }
}
