/*
 * Flattens the player's state into named numbers twice, once as the game holds it and once after
 * emptying the models and loading the save through a separate DBHelper, then lists the names whose
 * values differ. Both snapshots read the same singletons, so the held one has to be taken before
 * the reset. Afterwards the singletons keep what the load gave them, not the state that was
 * played.
 */
#include "CampaignSaveCheck.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "data/player/DBHelper.h"
#include "data/player/Package.h"
#include "data/player/SigninModel.h"
#include "data/player/UserDataModel.h"

namespace {

// Everything the save keeps, as named numbers.
using Values = std::map<std::string, long long>;

Values snapshot() {
    UserDataModel* model = UserDataModel::getInstance();
    const UserData& user = model->getUserData();
    Values values = {
        {"gold", user.gold},
        {"silver", user.silver},
        {"stars", user.star},
        {"energy", user.physical},
        {"energy clock", user.phyStartTime},
        {"tutorial step", user.step},
        {"next floor lock", user.unlockId},
        {"floor lock consents", user.unlockAgreeNum},
        {"first play day", user.fristPlayDay},
        {"sign-in server day", SigninModel::getInstance()->getServerDay()},
        {"sign-in client day", SigninModel::getInstance()->getClientDay()},
    };
    for (const auto& [id, row] : model->getAllBarrierData()) {
        values["level " + std::to_string(id) + " stars"] = row.star;
        values["level " + std::to_string(id) + " score"] = row.score;
    }
    for (const auto& [id, item] : model->getPackage()->getAllItems()) values["bag item " + std::to_string(id)] = item->count;
    for (const auto& [day, task] : model->getAllTaskData()) {
        const std::string name = "task day " + std::to_string(day);
        values[name + " progress"] = task.com;
        values[name + " done"] = task.done;
        values[name + " start"] = task.startTime;
    }
    return values;
}

// An absent name reads as "none", which differs from a stored 0: a level held with 0 stars but
// without a row in the save is still reported.
std::string shown(const Values& values, const std::string& name) {
    const auto it = values.find(name);
    return it == values.end() ? "none" : std::to_string(it->second);
}

}  // namespace

// Defined here, where DBHelper is a complete type, because the unique_ptr member must be able to
// delete it.
CampaignSaveCheck::CampaignSaveCheck() = default;

CampaignSaveCheck::~CampaignSaveCheck() = default;

void CampaignSaveCheck::start() {
    if (fresh_) return;
    fresh_ = std::make_unique<DBHelper>();
    fresh_->startOpening(DBHelper::Frames::GoOn);
}

std::vector<std::string> CampaignSaveCheck::compareWithFreshLoad() {
    const Values held = snapshot();
    // Emptied first, so that nothing the file lacks survives from memory.
    UserDataModel::getInstance()->reset();
    SigninModel::getInstance()->setServerDay(-1);
    SigninModel::getInstance()->setClientDay(-1);
    if (!fresh_) fresh_ = std::make_unique<DBHelper>();
    DBHelper::setShared(fresh_.get());
    std::vector<std::string> differences;
    if (!fresh_->loadAllData()) differences.push_back("the save cannot be loaded");
    const Values saved = snapshot();
    // fresh_ keeps ownership and dies with this object, so the shared pointer must not outlast the
    // check.
    DBHelper::setShared(nullptr);
    // The union of both key sets, so an entry found on one side only is compared too.
    std::map<std::string, bool> names;
    for (const auto& [name, value] : held) names[name] = true;
    for (const auto& [name, value] : saved) names[name] = true;
    for (const auto& [name, unused] : names) {
        if (shown(held, name) != shown(saved, name))
            differences.push_back(name + ": shown " + shown(held, name) + ", saved " + shown(saved, name));
    }
    return differences;
}
