#pragma once

#include <functional>
#include <string>
#include <vector>

#include "CampaignMap.h"
#include "CampaignPace.h"
#include "CampaignSaveCheck.h"
#include "CampaignServer.h"
#include "HostOptions.h"
#include "VirtualClock.h"

namespace engine {
class Application;
class Node;
namespace ui {
class Widget;
}
}  // namespace engine

// The whole game played by a bot from a fresh install, the way a player does, through touches on
// the widgets of the running screens, on the virtual clock: start-up, the update check, the visitor
// login, the tutorial and the first-launch dialogs, then level after level from its home-map
// button and its popup, played by the board bot and left by the result or fail screen's button.
// It prints one line per level and a totals line; a screen that never shows the widget the bot
// waits for ends the run with that screen's and widget's names. Played against a game server, it
// checks at the end that the server was told of every passed level.
//
// A run continues the save it finds: it plays from the first level not passed yet. At each floor
// lock it taps the lock; while the stars fall short it replays the passed levels below three
// stars, lowest first and each once, and when they still fall short the run ends there with a
// line naming the floor and the stars. Buttons beyond the map's current view are brought into
// reach by dragging the map.
class Campaign {
public:
    // A lost level is tried this many times more before the bot moves on; the next level stays
    // locked, so a level lost that often ends the run.
    static constexpr int kRetries = 2;

    // `server`, when given, outlives the run; without it the campaign plays offline.
    explicit Campaign(const HostOptions& options, const CampaignServer* server = nullptr);
    int run(engine::Application& app);

private:
    struct Totals {
        int passed = 0;
        int stars = 0;
        long score = 0;
        int moves = 0;
        int tries = 0;
    };
    // What the battle display showed at the end of one try.
    struct Battle {
        bool won = false;
        int stars = 0;
        long score = 0;
        int moves = 0;
    };

    void logIn();
    // Waits for the home map, then claims today's sign-in when the map opens its board.
    void reachHome();
    void claimSignIn();
    // Plays the level, with its retries, and leaves it for the home map; true when passed.
    bool playLevel(int level);
    void openLevelPopup(int level);
    // Taps start on the level's popup and plays the battle until its result or fail screen.
    Battle playBattle();
    void waitForEnergy(int cost);
    // Leaves the result screen (won) or the fail screen for the home map.
    void returnHome(bool won);
    void printLine(const char* what, int level, const Battle& battle, int tries);
    void checkNothingLeftOpen();
    // The passed levels after which the server received no synchronisation.
    void checkSynchronised() const;

    // Frames run until the screen shows the widget where a touch reaches it, meanwhile answering
    // the dialogs that open on their own; throws CampaignScreens::Failure after `patience` virtual
    // seconds.
    engine::ui::Widget* waitFor(const std::string& screen, const std::string& widget, double patience = kPatience);
    // The same with the widget found by `find`.
    template <class Find>
    engine::ui::Widget* waitFor(const std::string& screen, const std::string& widget, double patience, Find find);
    // Frames run until `done` holds, with the dialogs answered; throws naming screen and widget.
    template <class Done>
    void waitUntil(const std::string& screen, const std::string& widget, Done done, double patience = kPatience);
    // Taps the widget once it can be touched until `done` holds, again after `retapAfter` seconds.
    template <class Done>
    void press(const std::string& screen, const std::string& widget, Done done, double patience = kPatience,
               double retapAfter = kTapEffectSeconds);
    template <class Find, class Done>
    void pressFound(const std::string& screen, const std::string& widget, Find find, Done done, double patience = kPatience,
                    double retapAfter = kTapEffectSeconds);
    // At most one touch on a dialog that opened by itself; true when one was given.
    bool answerDialogs();
    // The waits above for the campaign's other files, which do not see their templates.
    void waitUntilHeld(const std::string& screen, const std::string& widget, const std::function<bool()>& done,
                       double patience = kPatience);
    void pressUntil(const std::string& screen, const std::string& widget, const std::function<bool()>& done,
                    double retapAfter = kTapEffectSeconds);
    void pressFoundUntil(const std::string& screen, const std::string& widget,
                         const std::function<engine::ui::Widget*()>& find, const std::function<bool()>& done,
                         double retapAfter = kTapEffectSeconds);

    // --- floors and the map's scrolling (CampaignFloors.cpp)
    // Opens the floor lock before `level` when the player waits at it, as the class comment
    // says; false when it stays locked.
    bool openFloorBefore(int level);
    // Taps the lock; true when it opened, false when its dialog opened instead.
    bool tapLock();
    // Replays the level once from the open lock dialog's list of levels short of three stars,
    // or from the map when the list does not show it, and comes back to the home map.
    void replayForStars(int level);
    void printFloorLine(const CampaignMap::Lock& lock, const char* state);
    // Drags the map until the widget `find` gives lies where a tap reaches it, or until a level
    // popup the map opened by itself covers it.
    void bringIntoReach(const std::string& widget, const std::function<engine::ui::Widget*()>& find);
    void dragMap(float distance);

    static constexpr double kPatience = 120;
    // The update check and the loading of every resource come first.
    static constexpr double kStartUpPatience = 600;
    static constexpr int kDialogCooldownFrames = 30;
    static constexpr int kStillFrames = 6;
    // How long a tap may take to show its effect before the bot taps again.
    static constexpr double kTapEffectSeconds = 2;
    // The login moves on by itself after six ticks without the server's word.
    static constexpr double kLoginSeconds = 10;
    // A reply awaited by the frame that asked is handled by the link's next pump.
    static constexpr double kRepliesHandledSeconds = 0.25;

    HostOptions options_;
    const CampaignServer* server_;
    // Passed levels the server heard nothing of by the time the bot was back on the home map.
    std::vector<int> unsynchronised_;
    VirtualClock clock_;
    CampaignPace pace_;
    CampaignSaveCheck saveCheck_;
    Totals totals_;
    int dialogCooldown_ = 0;
};
