/*
 * Shows one invited friend's progress. bindPanel has to come first, then the setters, then
 * initWithDataNow, which copies the stored values into the widgets once; later setter calls do not
 * redraw the row. Afterwards a tap on the avatar slides the tip out or back.
 */
#include "social/InviteFriend.h"

#include <algorithm>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "social/SocialUi.h"

namespace {
const char* const kChestNames[InviteFriend::kChests] = {"Button_rewardOne", "Button_rewardTwo", "Button_rewardThree",
                                                        "Button_rewardFour"};
constexpr float kMarkerStart = 0.25f;
constexpr float kFirstChestPercent = 25;
}  // namespace

void InviteFriend::bindPanel(engine::ui::Widget* panel) {
    panel_ = panel;
    for (int i = 0; i < kChests; ++i) chests_[std::size_t(i)] = SocialUi::find<engine::ui::Button>(panel, kChestNames[i]);
    bar_ = SocialUi::find<engine::ui::LoadingBar>(panel, "ProgressBar");
    head_ = SocialUi::find(panel, "headPhoto");
    stars_ = SocialUi::find(panel, "Star_Number");
    nameLabel_ = SocialUi::find(panel, "Label_Name");
    tip_ = SocialUi::find(panel, "Panel_Tip");
    marker_ = SocialUi::find(panel, "Player");
}

float InviteFriend::percentFor(int passNum) {
    // Below one level the bar shows a fixed stub. Otherwise 1 level gives 26, 18 gives 43 and 75
    // gives 100, where the cap starts to hold.
    if (passNum < 1) return kEmptyPercent;
    return std::min(100.f, float(passNum) / 75.f * 75.f + kFirstChestPercent);
}

void InviteFriend::initWithDataNow() {
    const float percent = percentFor(passNum_);
    if (bar_) bar_->setPercent(percent);
    // With no level passed only the bar is set: labels, marker and avatar tap stay as they were.
    if (passNum_ < 1) return;
    for (int chest = 1; chest <= kChests; ++chest) {
        engine::ui::Button* button = getChest(chest);
        if (!button || !getRewardFlag(chest)) continue;
        button->setBright(false);
        button->setEnabled(false);
    }
    SocialUi::setText(nameLabel_, getName());
    SocialUi::setText(stars_, std::to_string(starNum_));
    SocialUi::show(tip_, existFlag_);
    if (marker_ && bar_) {
        const float width = bar_->getContentSize().width;
        const float headWidth = head_ ? head_->getContentSize().width : 0;
        // The terms add up to the end of the bar's fill, less half the avatar's width. Width 400,
        // 43 percent and a 60 wide avatar give 100 + 72 - 30 = 142.
        marker_->setPositionX(width * kMarkerStart + width * (percent - kFirstChestPercent) / 100.f - headWidth / 2);
    }
    SocialUi::onEnded(head_, [this] { onPlayerClick(); });
    SocialUi::loadHead(SocialUi::find(marker_, "Image_HeadIcon"), iconId_);
}

void InviteFriend::onPlayerClick() {
    if (!tip_) return;
    tip_->setVisible(true);
    const float width = tip_->getContentSize().width;
    // The move is relative, so existFlag_ must match where the tip stands: out moves it left by
    // its width, in moves it right.
    tip_->runAction(engine::MoveBy::create(kTipSeconds, engine::Vec2(existFlag_ ? -width : width, 0)));
    existFlag_ = !existFlag_;
}
