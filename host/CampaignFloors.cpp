// The campaign at the floor locks and on a map taller than the screen.
#include "Campaign.h"
#include "CampaignMap.h"
#include "CampaignScreens.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <set>
#include <string>

#include "engine/ui/Widget.h"

using CampaignScreens::Failure;
using CampaignScreens::findScreen;

namespace {

// The tap that opens a lock parts its clouds, and 1.7 s later the lock is gone.
constexpr double kLockOpeningSeconds = 3;
// The cat waiting at the lock jumps behind it 2.5 s after that tap and, landing a second later,
// opens the first level's popup; on another floor than the lock it stays.
constexpr double kCatJumpSeconds = 5;
// A finger moves the map at most this far per drag, this far per frame.
constexpr float kDragLength = 400;
constexpr float kDragStep = 20;
// Nine floors of 1280 units: any button lies within this many drags.
constexpr int kMaxDrags = 40;

bool popupOpen() { return findScreen("BarrierSelectorLayer") != nullptr; }

}  // namespace

bool Campaign::openFloorBefore(int level) {
    const std::optional<CampaignMap::Lock> lock = CampaignMap::lockBefore(level);
    if (!lock) return true;
    std::set<int> replayed;
    while (!tapLock()) {
        const int replay = CampaignMap::levelWorthReplaying(replayed);
        if (replay == 0) {
            pressUntil("UnlockMainLayer", "Button_Close", [] { return findScreen("UnlockMainLayer") == nullptr; });
            printFloorLine(*lock, "locked");
            return false;
        }
        replayed.insert(replay);
        replayForStars(replay);
    }
    printFloorLine(*lock, "opened");
    return true;
}

bool Campaign::tapLock() {
    const auto find = [] { return CampaignMap::lockButton(); };
    bringIntoReach("Button_5", find);
    const auto opened = [] { return CampaignMap::lockButton() == nullptr; };
    pressFoundUntil("MainLayer", "Button_5", find, [&] { return opened() || findScreen("UnlockMainLayer"); },
                    kLockOpeningSeconds);
    if (!opened()) return false;
    for (const double start = clock_.seconds(); !popupOpen() && clock_.seconds() - start < kCatJumpSeconds;) clock_.frame();
    return true;
}

// The dialog's list shows the first sixteen such levels.
void Campaign::replayForStars(int level) {
    pressUntil("UnlockMainLayer", "Button_38", [] { return findScreen("TollgateNeedRepeatLayer") != nullptr; });
    const auto lantern = [level] { return CampaignMap::replayButton(level); };
    if (lantern()) {
        pressFoundUntil("TollgateNeedRepeatLayer", "Button_denglong_0", lantern, popupOpen);
    } else {
        pressUntil("TollgateNeedRepeatLayer", "Button_close", [] { return findScreen("TollgateNeedRepeatLayer") == nullptr; });
        pressUntil("UnlockMainLayer", "Button_Close", [] { return findScreen("UnlockMainLayer") == nullptr; });
        openLevelPopup(level);
    }
    const Battle battle = playBattle();
    ++totals_.tries;
    returnHome(battle.won);
    printLine("replay", level, battle, 1);
}

void Campaign::printFloorLine(const CampaignMap::Lock& lock, const char* state) {
    std::printf("floor %d %s stars %d needed %d\n", lock.floor, state, CampaignMap::stars(), lock.starsNeeded);
    std::fflush(stdout);
}

// The map bounces back when dragged past its ends; the widget is measured once it stands still.
void Campaign::bringIntoReach(const std::string& widget, const std::function<engine::ui::Widget*()>& find) {
    for (int drags = 0;; ++drags) {
        engine::ui::Widget* target = nullptr;
        engine::Vec2 last(-1, -1);
        int still = 0;
        waitUntilHeld("MainLayer", widget, [&] {
            target = find();
            if (popupOpen()) return true;
            if (!target) return false;
            const engine::Vec2 at = CampaignScreens::centre(target);
            still = at == last ? still + 1 : 0;
            last = at;
            return still >= kStillFrames;
        });
        const float offset = popupOpen() ? 0 : CampaignMap::offsetIntoReach(target);
        if (offset == 0) return;
        if (drags == kMaxDrags)
            throw Failure("MainLayer", widget,
                          "dragged the map " + std::to_string(kMaxDrags) + " times and " + widget + " never came within reach");
        dragMap(std::clamp(offset, -kDragLength, kDragLength));
    }
}

// A finger goes down on the map, moves a little each frame and lifts.
void Campaign::dragMap(float distance) {
    using Phase = engine::EventTouch::Phase;
    const int id = CampaignScreens::nextTouchId();
    engine::Vec2 at = CampaignMap::dragStart(distance);
    CampaignScreens::touch(Phase::BEGAN, id, at);
    clock_.frame();
    const int steps = std::max(1, int(std::ceil(std::fabs(distance) / kDragStep)));
    for (int step = 0; step < steps; ++step) {
        at.y += distance / float(steps);
        CampaignScreens::touch(Phase::MOVED, id, at);
        clock_.frame();
    }
    CampaignScreens::touch(Phase::ENDED, id, at);
    clock_.frame();
}
