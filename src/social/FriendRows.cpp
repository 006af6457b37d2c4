/*
 * Builds the rows of the star ranking and reads them back. fill clones a row per friend and
 * attaches the role id as the row's user object, which the lookups use to tell a friend's row from
 * the player's own. fill sets no medals or place numbers, so rank has to run after it, and again
 * whenever rows are removed. A null list is accepted: fill and rank do nothing and positionOf
 * gives -1.
 */
#include "social/FriendRows.h"

#include <string>

#include "data/ChineseTextModel.h"
#include "data/player/UserDataModel.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "social/SocialUi.h"

namespace FriendRows {

namespace {

constexpr int kSelfNameText = 45;
constexpr int kMedalRows = 3;
constexpr float kMedalScale = 0.6f;

// The friend a row shows, held by the row.
class RowFriend : public engine::Ref {
public:
    explicit RowFriend(uint32_t roleId) : roleId(roleId) {}
    const uint32_t roleId;
};

void fillRow(engine::ui::Widget* row, const std::string& name, uint32_t levels, uint32_t stars) {
    SocialUi::setText(SocialUi::find(row, "Label_name"), name);
    SocialUi::setText(SocialUi::find(row, "Label_tollgate_num"), SocialUi::levelText(levels));
    SocialUi::setText(SocialUi::find(row, "BitmapLabel_star_num"), std::to_string(stars));
}

// A row without a RowFriend gives null, which is how the player's own row is recognised.
const RowFriend* friendOf(const engine::ui::Widget* row) {
    return row ? dynamic_cast<const RowFriend*>(row->getUserObject()) : nullptr;
}

}  // namespace

engine::ui::Widget* loadSelfRow() {
    engine::ui::Widget* row = engine::ui::LayoutReader::load("ui/Friends_self.json");
    if (!row) return nullptr;
    const UserData& player = UserDataModel::getInstance()->getUserData();
    fillRow(row, ChineseTextModel::getInstance()->getDataWithCheckPointNum(kSelfNameText), player.checkPoint,
            player.star);
    SocialUi::loadHead(SocialUi::find(row, "Image_head"), int(player.picId));
    return row;
}

void fill(engine::ui::ListView* list, engine::ui::Widget* rowTemplate, engine::ui::Widget* selfRow,
          const std::vector<FriendsInfo>& friends) {
    if (!list) return;
    list->removeAllItems();
    const uint32_t ownStars = UserDataModel::getInstance()->getUserData().star;
    bool selfPlaced = false;
    for (const FriendsInfo& info : friends) {
        // Without a template no friend rows are made, but the own row is still added after the
        // loop.
        if (!rowTemplate) break;
        engine::ui::Widget* row = rowTemplate->clone();
        fillRow(row, info.name, info.level, info.stars);
        if (info.iconId != 0) SocialUi::loadHead(SocialUi::find(row, "Image_head"), int(info.iconId));
        auto* shown = new RowFriend(info.roleId);
        row->setUserObject(shown);
        // Gives up the reference from new, so the row is left as the holder.
        shown->release();
        // Relies on friends being sorted by stars, most first. With 20 own stars among 30, 20 and
        // 10, the own row goes before the friend with 20: a tie puts the player ahead.
        if (!selfPlaced && selfRow && ownStars >= info.stars) {
            list->pushBackCustomItem(selfRow);
            selfPlaced = true;
        }
        list->pushBackCustomItem(row);
    }
    if (!selfPlaced && selfRow) list->pushBackCustomItem(selfRow);
}

void rank(engine::ui::ListView* list) {
    if (!list) return;
    const std::vector<engine::ui::Widget*>& rows = list->getItems();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        engine::ui::Widget* number = SocialUi::find(rows[i], "AtlasLabel_rank");
        if (int(i) >= kMedalRows) {
            SocialUi::show(number, true);
            SocialUi::setText(number, std::to_string(i + 1));
            continue;
        }
        SocialUi::show(number, false);
        if (auto* medal = SocialUi::find<engine::ui::ImageView>(rows[i], "Image_rank")) {
            // Places 1 to 3 load dlg9, dlg10 and dlg11.
            medal->loadTexture("ui/Commonres/CommonDlg/dlg" + std::to_string(9 + i) + ".png",
                               engine::ui::TextureResType::PLIST);
            medal->setScale(kMedalScale);
        }
    }
}

bool showsFriend(const engine::ui::Widget* row) { return friendOf(row) != nullptr; }

uint32_t roleIdOf(const engine::ui::Widget* row) {
    const RowFriend* shown = friendOf(row);
    return shown ? shown->roleId : 0;
}

int positionOf(const engine::ui::ListView* list, uint32_t roleId) {
    if (!list) return -1;
    const std::vector<engine::ui::Widget*>& rows = list->getItems();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // roleIdOf also gives 0 for the own row, so showsFriend is checked first. The result is a
        // list position that counts the own row, not an index into the friends vector.
        if (showsFriend(rows[i]) && roleIdOf(rows[i]) == roleId) return int(i);
    }
    return -1;
}

}  // namespace FriendRows
