/*
 * Runs a fixed set of candidate rows through their states: hidden, filled, pending and sent. bind
 * collects the row widgets once, and their order then decides which candidate goes where and which
 * pending row is settled first. The state is kept in the widgets themselves: the role id is the
 * add button's tag, and a visible spinner means that a request is out.
 */
#include "social/CandidateRows.h"

#include "data/player/Friends.h"
#include "engine/actions/Actions.h"
#include "net/link/ClientBase.h"
#include "net/records/Records.h"
#include "social/SocialUi.h"

void CandidateRows::bind(engine::ui::Widget* layout, const std::vector<const char*>& names) {
    for (const char* name : names) {
        engine::ui::Widget* row = SocialUi::find(layout, name);
        if (!row) continue;
        // Names missing from the layout are skipped, so rows_ can be shorter than the list of
        // names. Rows are appended, so a second bind would add them again.
        rows_.push_back(row);
        engine::ui::Widget* add = SocialUi::find(row, "Button_44_0");
        SocialUi::onEnded(add, [add, row] { onBtnInviteFriend(add, row); });
    }
}

void CandidateRows::hideAll() {
    for (engine::ui::Widget* row : rows_) row->setVisible(false);
}

void CandidateRows::fillFromCandidates() {
    const std::vector<FriendsInfo> candidates = Friends::getInstance()->getRandomCandidates();
    // The shorter of the two lists sets the end: eight candidates for five rows fill five, and two
    // candidates touch only the first two rows.
    for (std::size_t k = 0; k < candidates.size() && k < rows_.size(); ++k) {
        engine::ui::Widget* row = rows_[k];
        const FriendsInfo& candidate = candidates[k];
        row->setVisible(true);
        SocialUi::loadHead(SocialUi::find(row, "Image_9"), int(candidate.iconId));
        SocialUi::setText(SocialUi::find(row, "Label_friend1"), candidate.name);
        SocialUi::setText(SocialUi::find(row, "Label_463"), SocialUi::levelText(candidate.level));
        if (engine::ui::Widget* add = SocialUi::find(row, "Button_44_0")) {
            add->setVisible(true);
            // The id passes through a signed tag and is cast back in onBtnInviteFriend. With a
            // 32-bit int, 3000000000 is stored as -1294967296 and comes back as 3000000000.
            add->setTag(int(candidate.roleId));
        }
        SocialUi::show(SocialUi::find(row, "Label_460"), false);
        engine::ui::Widget* spinner = SocialUi::find(row, "Image_852");
        // A reused row may still be pending from the previous candidate; hiding its spinner keeps
        // markFirstPendingSent from marking the new candidate as sent.
        if (spinner) spinner->stopAllActions();
        SocialUi::show(spinner, false);
    }
}

void CandidateRows::markFirstPendingSent() {
    for (engine::ui::Widget* row : rows_) {
        engine::ui::Widget* spinner = SocialUi::find(row, "Image_852");
        if (!spinner || !spinner->isVisible()) continue;
        spinner->stopAllActions();
        spinner->setVisible(false);
        SocialUi::show(SocialUi::find(row, "Label_460"), true);
        return;
    }
}

void CandidateRows::spin(engine::ui::Widget* image) {
    if (!image) return;
    image->setVisible(true);
    // The old rotation is stopped first, since two repeating turns on one image would add up. One
    // turn takes three seconds, which is 120 degrees a second.
    image->stopAllActions();
    image->runAction(engine::RepeatForever::create(engine::RotateBy::create(kSpinSeconds, 360)));
}

void CandidateRows::onBtnInviteFriend(engine::ui::Widget* button, engine::ui::Widget* row) {
    // Hiding the button right away prevents a second request for the same candidate;
    // fillFromCandidates shows it again.
    button->setVisible(false);
    tagGMPKG_FRIENDS_ADD_REQ request;
    request.token = SocialUi::token();
    request.roleId = uint32_t(button->getTag());
    ClientBase::Instance()->sendMsg(GMPKG_FRIENDS_ADD_REQ, &request, false);
    spin(SocialUi::find(row, "Image_852"));
}
