/*
 * Runs the home map's clock, once a second. Each tick first settles whether unlimited energy is
 * still running, because the flag stored there decides which of the two energy texts follows. The
 * ordinary branch also regenerates energy, so the tick changes player state as well as labels. The
 * task countdown is refreshed in between and depends on neither.
 */
#include "base/ToolFunc.h"
#include "data/ChineseTextModel.h"
#include "data/ItemModel.h"
#include "data/TaskModel.h"
#include "data/player/UserDataModel.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextBMFont.h"
#include "home/EnergyClock.h"
#include "home/MainLayer.h"

namespace {

constexpr int kTaskDays = 7;
constexpr int kEnergyCountdownText = 46;

UserData& data() { return UserDataModel::getInstance()->getUserData(); }

// A label that does not exist is skipped, so a tick needs no check of its own.
void setTimer(engine::ui::TextBMFont* label, const std::string& text) {
    if (label) label->setString(text);
}

}  // namespace

void MainLayer::ShowIconTimeLimit(float /*dt*/) {
    IsShowPhyNoLimit();
    showTaskCountdown();
    if (data().isNoLimitPhy) showNoLimitTime();
    else showPhytime();
}

void MainLayer::IsShowPhyNoLimit() {
    UserDataModel* player = UserDataModel::getInstance();
    // A start of zero means no unlimited energy was begun, so the panel and the flag stay as they
    // are.
    if (data().noLimitTime == 0) return;
    const bool running = EnergyClock::unlimitedRunning(uint32_t(ToolFunc::getCurrentTime()), data().noLimitTime,
                                                       ItemModel::getInstance()->getItemEffect(UserDataModel::kNoLimitItem));
    showEnergyPanel(running);
    player->setIsNoLimitPhy(running);
    // Clearing the start makes the later ticks return early; the normal panel was put back just
    // above.
    if (!running) player->setNoLimitTime(0);
}

// While unlimited energy runs the energy button shows its own picture instead of the counter.
void MainLayer::showEnergyPanel(bool unlimited) {
    if (auto* button = dynamic_cast<engine::ui::Button*>(icon("Button_huoli"))) {
        button->loadTextureNormal(unlimited ? "ui/Commonres/icon/button_icon_1_2.png" : "ui/button_icon_1_1.png",
                                  engine::ui::TextureResType::PLIST);
    }
    for (const char* name : {"ProgressBar_56", "Panel_jingli"}) {
        if (engine::ui::Widget* widget = icon(name)) widget->setVisible(!unlimited);
    }
}

void MainLayer::showTaskCountdown() {
    // Once the count reaches seven the label is no longer touched.
    if (TaskModel::getInstance()->getLocalTodayTaskNum() >= kTaskDays) return;
    if (const std::tm* local = ToolFunc::getLocalTime()) setTimer(taskTimerLabel_, EnergyClock::midnightCountdown(*local));
}

void MainLayer::showNoLimitTime() {
    // A start of 1000 and an effect of 1800 leave 800 seconds at 2000, shown as "13:20".
    const long left = long(data().noLimitTime) + ItemModel::getInstance()->getItemEffect(UserDataModel::kNoLimitItem) -
                      ToolFunc::getCurrentTime();
    setTimer(energyTimerLabel_, EnergyClock::timeText(left));
}

void MainLayer::showPhytime() {
    UserDataModel* player = UserDataModel::getInstance();
    if (data().physical < UserDataModel::kMaxPhysical) {
        // Comes before the stamp is used below, so that the sums do not start from a stamp in the
        // future.
        EnergyClock::restartIfSetBack();
        const long now = ToolFunc::getCurrentTime();
        // Tested before regeneratePhysical, which works on the same energy. With three points
        // missing, more than three periods must have passed since the stamp. The tick then ends
        // without a countdown, as no next point is due.
        const bool fills = now > long(data().phyStartTime) + long(UserDataModel::kMaxPhysical - data().physical) *
                                                                 UserDataModel::kPhysicalPeriod;
        player->regeneratePhysical();
        player->setUpdateField(UPDATE_PHYSICAL);
        updateUI(this);
        if (fills) return;
        const long left = long(data().phyStartTime) + UserDataModel::kPhysicalPeriod - now;
        setTimer(energyTimerLabel_,
                 ChineseTextModel::getInstance()->getVaData(kEnergyCountdownText, EnergyClock::timeText(left)));
    } else {
        setTimer(energyTimerLabel_, "");
    }
    if (auto* bar = dynamic_cast<engine::ui::LoadingBar*>(icon("ProgressBar_56"))) {
        // The bar takes a percentage: 15 points give 50.
        bar->setPercent(float(data().physical) * 100.f / 30.f);
    }
}
