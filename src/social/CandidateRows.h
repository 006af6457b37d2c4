#pragma once

#include <vector>

namespace engine::ui {
class Widget;
}

// The candidate rows of the random-players tab and of the shake finder: avatar, name, level and
// an add button whose tag carries the candidate's role id. A row is pending from its add button
// until a friend-request reply marks it sent (the rows top down, whichever was pressed first:
// the replies say nothing of the request they answer).
class CandidateRows {
public:
    static constexpr float kSpinSeconds = 3.0f;

    // Keeps the rows of those names in the layout and binds their add buttons.
    void bind(engine::ui::Widget* layout, const std::vector<const char*>& names);
    void hideAll();
    // Fills the rows from the first random candidates; rows without one stay hidden.
    void fillFromCandidates();
    // The first pending row, top down, is marked sent.
    void markFirstPendingSent();
    const std::vector<engine::ui::Widget*>& rows() const { return rows_; }

    static void spin(engine::ui::Widget* image);

private:
    static void onBtnInviteFriend(engine::ui::Widget* button, engine::ui::Widget* row);

    std::vector<engine::ui::Widget*> rows_;
};
