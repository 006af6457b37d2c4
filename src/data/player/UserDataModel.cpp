/*
 * Applies changes to the player's record and passes them on: a new gold, silver or energy amount
 * queues a redraw code, posts to observers and saves the player row, and gold also goes to the
 * game server when logged in. Energy is refilled by comparing a saved start time with now, not by
 * a running timer. Level results and task states live in maps by number, and testTaskCom joins
 * them with the task table to complete days.
 */
#include "data/player/UserDataModel.h"

#include <algorithm>

#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "base/ToolFunc.h"
#include "data/BarrierModel.h"
#include "data/ChineseTextModel.h"
#include "data/ItemModel.h"
#include "data/TaskModel.h"
#include "data/player/DBHelper.h"
#include "data/player/InviteFriends.h"
#include "data/player/Kitchen.h"
#include "data/player/Package.h"
#include "data/player/Shop.h"
#include "data/player/TodayTask.h"

namespace {

constexpr uint32_t kCounterTextFrom = 10000;
constexpr int kCounterTextId = 87;
constexpr int kStarsToWinTaskDay = 3;
constexpr int kThreeStarTaskDay = 6;
const char* const kDefaultNickname = "PlayerNmae";

void post(const char* key) { NotificationCenterExtra::getInstance()->postNotification(nullptr, key); }

uint32_t now() { return uint32_t(ToolFunc::getCurrentTime()); }

}  // namespace

UserDataModel::UserDataModel() { reset(); }

// Defined here because the header only declares Shop, Package, InviteFriends and Kitchen, and
// unique_ptr needs the full types to delete them.
UserDataModel::~UserDataModel() = default;

// Replaces the holders, so pointers taken earlier from getPackage, getShop, getInviteFriends or
// getKitchen dangle afterwards.
void UserDataModel::reset() {
    data_ = UserData();
    shop_ = std::make_unique<Shop>();
    package_ = std::make_unique<Package>();
    inviteFriends_ = std::make_unique<InviteFriends>();
    kitchen_ = std::make_unique<Kitchen>();
    updateFields_.clear();
    loginSuc_ = false;
    barriers_.clear();
    tasks_.clear();
}

void UserDataModel::save() { DBHelper::shared()->saveData(); }

void UserDataModel::Login(const std::string& token) {
    // Stored before the login is sent, because the port is handed only this model.
    data_.token = token;
    if (data_.nick.empty()) data_.nick = kDefaultNickname;
    if (serverPort_.login) serverPort_.login(*this);
}

// The cast turns an unsigned argument into the field's own type, which is signed for step or
// phyStartTime.
#define USER_DATA_SETTER_DEFINITION(name, type, field)              \
    void UserDataModel::name(type value) {                          \
        data_.field = static_cast<decltype(data_.field)>(value);    \
        save();                                                     \
    }
USER_DATA_SETTERS(USER_DATA_SETTER_DEFINITION)
#undef USER_DATA_SETTER_DEFINITION

void UserDataModel::setNick(const std::string& nick) {
    // With a three-byte character at bytes 29 to 31, end starts at 31, steps back over two
    // continuation bytes to 29, and the whole character is dropped.
    std::size_t end = std::min(nick.size(), kMaxNickBytes);
    // A cut inside a character goes back to its first byte.
    if (end < nick.size()) {
        while (end > 0 && (static_cast<unsigned char>(nick[end]) & 0xC0) == 0x80) --end;
    }
    data_.nick = nick.substr(0, end);
    save();
}

// ---- gold and silver

void UserDataModel::goldChanged(int reason) {
    // Queued before the posts, so an observer that reads the queue at once finds the code.
    setUpdateField(UPDATE_GOLD);
    post(ObserverName::MAINUI);
    post(ObserverName::SHOPUI);
    post(ObserverName::BUYUI);
    save();
    SynchronizeUserData(reason, false);
}

void UserDataModel::setCoin(unsigned value, int reason) {
    data_.gold = value;
    goldChanged(reason);
}

void UserDataModel::addCoin(unsigned delta, int reason) {
    // Spending 50 of 200 passes 4294967246 and the sum wraps to 150. The balance is not compared
    // here, so a spend must be covered beforehand.
    data_.gold += delta;
    goldChanged(reason);
}

void UserDataModel::silverChanged() {
    setUpdateField(UPDATE_SILVER);
    post(ObserverName::MAINUI);
    save();
}

void UserDataModel::setSilver(unsigned value) {
    data_.silver = value;
    silverChanged();
}

void UserDataModel::addSilver(unsigned delta) {
    data_.silver += delta;
    silverChanged();
}

// ---- energy

void UserDataModel::physicalChanged() {
    setUpdateField(UPDATE_PHYSICAL);
    post(ObserverName::MAINUI);
    save();
}

void UserDataModel::setPhysical(unsigned value) {
    const bool rises = value > data_.physical;
    // From 30 to 25 the clock starts now. From 25 to 20 it keeps running, so the time already
    // waited for the next point is not lost. Both tests need the old amount and so come before the
    // assignment.
    const bool fallsFromFull = data_.physical >= kMaxPhysical && value < kMaxPhysical;
    if (rises || fallsFromFull) {
        data_.phyStartTime = int32_t(now());
        save();
    }
    data_.physical = std::min<unsigned>(value, kMaxPhysical);
    physicalChanged();
}

int UserDataModel::addPhysical(unsigned delta) {
    // The 64-bit sum cannot wrap before the cap. A negative amount passed as unsigned would
    // therefore fill the energy; lowering it takes setPhysical.
    data_.physical = uint32_t(std::min<uint64_t>(uint64_t(data_.physical) + delta, kMaxPhysical));
    physicalChanged();
    return 1;
}

void UserDataModel::UseNoLimitPhy() {
    if (package_->getItemNum(kNoLimitItem) < 1) return;
    // Only the start is stored here; the flag isNoLimitPhy is set by the next refreshNoLimitPhy.
    data_.noLimitTime = now();
    save();
    post(ObserverName::MAINUI);
    package_->delItem(kNoLimitItem, 1);
}

void UserDataModel::refreshNoLimitPhy() {
    const int64_t elapsed = int64_t(now()) - int64_t(data_.noLimitTime);
    data_.isNoLimitPhy =
        data_.noLimitTime != 0 && elapsed < ItemModel::getInstance()->getItemEffect(kNoLimitItem);
    // Zeroing the start also keeps later calls from saving the row again.
    if (!data_.isNoLimitPhy && data_.noLimitTime != 0) setNoLimitTime(0);
}

void UserDataModel::regeneratePhysical() {
    if (data_.physical >= kMaxPhysical) return;
    const int64_t clock = data_.phyStartTime;
    const int64_t current = now();
    // At 27 energy three points are missing, so more than 1800 s since the clock fills it up at
    // once.
    if (clock + int64_t(kMaxPhysical - data_.physical) * kPhysicalPeriod < current) {
        setPhysical(kMaxPhysical);
        return;
    }
    const int64_t elapsed = current - clock;
    const int64_t points = elapsed / kPhysicalPeriod;
    // After 1300 s at 27 energy two points are due, and counting begins anew from now. The elapsed
    // time was taken before, so the new stamp does not change the points.
    if (elapsed >= kPhysicalPeriod) setPhyStartTime(unsigned(current));
    // A clock stamp in the future gives negative points, which are raised to 0 so that energy
    // never falls here.
    setPhysical(unsigned(data_.physical + std::max<int64_t>(points, 0)));
}

void UserDataModel::restartPhysicalClockIfSetBack() {
    if (data_.physical >= kMaxPhysical) return;
    const int64_t current = now();
    // With the stamp at 5000 and now at 1400 the wait would show 4200 s; after the restart it is
    // 600.
    if (current < int64_t(data_.phyStartTime)) setPhyStartTime(unsigned(current));
}

long UserDataModel::getPhysicalSecondsLeft() const {
    // Zero or negative when a point is due but not yet credited; full energy is not looked at.
    return long(int64_t(data_.phyStartTime) + kPhysicalPeriod - int64_t(now()));
}

// ---- level results

void UserDataModel::setBarrierData(int id, int score, int star, bool save) {
    const BarrierData result{id, score, star};
    barriers_[id] = result;
    if (!save) return;
    DBHelper::shared()->saveBarrierData(result);
    // The parameter save hides the method of that name, hence the this->.
    this->save();
}

int UserDataModel::getBarrierScore(int id) const {
    const auto found = barriers_.find(id);
    return found == barriers_.end() ? 0 : found->second.score;
}

int UserDataModel::getBarrierStar(int id) const {
    const auto found = barriers_.find(id);
    if (found == barriers_.end()) return 0;
    return BarrierModel::getInstance()->getScoreStar(uint32_t(id), uint32_t(found->second.score));
}

// The map is ordered by level id, so the last key is the highest; gaps do not matter, and results
// for 1, 2 and 7 give 7.
int UserDataModel::getMaxPassedBarrier() const { return barriers_.empty() ? 0 : barriers_.rbegin()->first; }

// ---- task states

void UserDataModel::setTaskData(int day, int com, int done, int startTime, bool save) {
    const TaskData state{day, com, done, startTime};
    tasks_[day] = state;
    if (save) DBHelper::shared()->saveTaskData(state);
}

TaskData UserDataModel::getTaskData(int day) const {
    const auto found = tasks_.find(day);
    return found == tasks_.end() ? TaskData{day, 0, 0, 1} : found->second;
}

int UserDataModel::IsTaskCom(int day) const {
    const auto found = tasks_.find(day);
    return found == tasks_.end() ? 0 : found->second.com;
}

int UserDataModel::IsTaskDone(int day) const {
    const auto found = tasks_.find(day);
    return found == tasks_.end() ? 0 : found->second.done;
}

// Day 6 asks for three stars on the named level; every other day for that level reached.
bool UserDataModel::taskConditionHolds(int day, int passion) const {
    if (day == kThreeStarTaskDay) return getBarrierStar(passion) >= kStarsToWinTaskDay;
    // Compared as 64-bit signed values, since a negative passion would otherwise turn into a huge
    // unsigned number.
    return int64_t(passion) <= int64_t(data_.checkPoint);
}

void UserDataModel::testTaskCom() {
    TodayTask* today = TodayTask::getInstance();
    int i = 0;
    for (const auto& [day, row] : TaskModel::getInstance()->getTaskData()) {
        ++i;
        const int todayNum = today->getTodayTaskNum();
        if (i > todayNum) break;
        // States are looked up by the row's position but stored under its DAY, so the table must
        // list days 1, 2, 3 and on without gaps.
        const auto state = tasks_.find(i);
        const bool exists = state != tasks_.end();
        // On day 3 an open day 1 counts only if it was reopened (done is 2); day 3 itself needs no
        // entry yet.
        const bool considered = (exists && state->second.done == 2) || i == todayNum;
        // Without the com test a collected reward (2) would fall back to complete (1).
        if (!considered || (exists && state->second.com != 0)) continue;
        // Writing done as 1 and the start as 0 also ends a reopening.
        if (taskConditionHolds(row.DAY, row.PASSION)) setTaskData(row.DAY, 1, 1, 0, true);
    }
}

// ---- texts and synchronisation

std::string UserDataModel::counterText(uint32_t amount) {
    // 9999 stays "9999", while 25000 passes 2 to the text and drops the remainder.
    if (amount < kCounterTextFrom) return std::to_string(amount);
    return ChineseTextModel::getInstance()->getVaData(kCounterTextId, int(amount / kCounterTextFrom));
}

void UserDataModel::SynchronizeUserData(int reason, bool fromLogin) {
    // Before login gold changes still arrive here, but they are only saved on the device.
    if (!loginSuc_) return;
    if (serverPort_.synchronize) serverPort_.synchronize(*this, reason, fromLogin);
}
