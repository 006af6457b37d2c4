/*
 * Turns cube kinds, statuses and forms into picture names and frame patterns. A status is looked
 * up in one table that gives its picture word and its form; a form finds its word through the same
 * table, by using its number as a status. The super cube stays out of this scheme: it has one
 * picture set of its own, whatever the word.
 */
#include "battle/CubePictures.h"

#include "base/PathConfig.h"
#include "battle/BoardTypes.h"

namespace CubePictures {

namespace {

struct StatusRow {
    int status;
    const char* word;
    int form;
};

// Statuses 5 and 6 are pictures of normal cubes.
constexpr StatusRow kStatusRows[] = {
    {1, "click", DISMISS_NORMAL}, {2, "line", DISMISS_LINE},   {3, "column", DISMISS_COLUMN}, {4, "wrap", DISMISS_WRAP},
    {5, "box", DISMISS_NORMAL},   {6, "ball", DISMISS_NORMAL}, {7, "click", DISMISS_SUPER},
};

std::string superPicture(const std::string& suffix) { return PathConfig::RES_GAME + "cube_super_click_" + suffix; }

std::string kindPicture(int kind, const std::string& word, const std::string& suffix) {
    // Kind 202 with "line" and "0.png" gives RES_GAME followed by cube202_line_0.png.
    return PathConfig::RES_GAME + "cube" + std::to_string(kind) + "_" + word + "_" + suffix;
}

// The word of a form: the status of the same number names it.
const char* formWord(int form) {
    if (form == DISMISS_SUPER || form < DISMISS_NORMAL || form > DISMISS_WRAP) return nullptr;
    return lookOfStatus(form).word;
}

}  // namespace

StatusLook lookOfStatus(int status) {
    for (const StatusRow& row : kStatusRows) {
        if (row.status == status) return StatusLook{true, row.word, row.form};
    }
    return StatusLook{};
}

bool formLoops(int form) {
    return form == DISMISS_LINE || form == DISMISS_COLUMN || form == DISMISS_WRAP || form == DISMISS_SUPER;
}

std::string stillPicture(int kind, const std::string& word) {
    if (kind == kSuperKind) return superPicture("0.png");
    return kindPicture(kind, word, "0.png");
}

std::string formStillPicture(int kind, int form) {
    if (form == DISMISS_SUPER) return superPicture("0.png");
    const char* word = formWord(form);
    return word ? kindPicture(kind, word, "0.png") : std::string();
}

std::string formLoopPattern(int kind, int form) {
    if (!formLoops(form)) return std::string();
    if (form == DISMISS_SUPER) return superPicture("%d.png");
    // Super has been dealt with above, so a looping form must have a word here; a null from
    // formWord could not become a string.
    return kindPicture(kind, formWord(form), "%d.png");
}

}  // namespace CubePictures
