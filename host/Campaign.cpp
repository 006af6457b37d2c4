#include "Campaign.h"
#include "CampaignScreens.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/Introspection.h"
#include "engine/core/Scene.h"
#include "engine/services/Random48.h"
#include "engine/services/WallClock.h"
#include "engine/ui/Widget.h"

#include "app/BasicLayer.h"
#include "battle/GameMenuLayer.h"
#include "battle/GameScene.h"
#include "battle/board/BoardAutoPlayer.h"
#include "battle/board/GameLayer.h"
#include "data/LevelGridModels.h"
#include "data/player/UserDataModel.h"
#include "home/BarrierSelectorLayer.h"
#include "net/link/ClientBase.h"
#include "net/link/LinkSettings.h"
#include "net/login/LoginScene.h"
#include "scenes/MainScene.h"

using CampaignScreens::Failure;

namespace {

// A battle the board bot cannot finish in this much virtual time fails the run.
constexpr double kBattlePatience = 15 * 60;
// Energy comes back one point per 600 s; waiting for a full bar takes five hours.
constexpr double kEnergyPatience = 6 * 3600;

// Dialogs that open by themselves, and the button a player presses on each: on the screen, in
// the dialog's panel.
struct DialogAnswer {
    const char* screen;
    const char* panel;
    const char* widget;
};
constexpr DialogAnswer kDialogAnswers[] = {
    {"NewbieGuideLayer", "Panel_name", "Button_Yes"},     // the nickname dialog: the offered name is kept
    {"NewbieGuideLayer", "Panel_gift", "Button_lingqu"},  // the new player's gift is claimed
    {"GameMenuLayer", "Panel_add5", "Button_Close"},      // more moves for gold are declined
};

engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

template <class Screen>
Screen* running() {
    return dynamic_cast<Screen*>(runningScene());
}

int energy() { return int(UserDataModel::getInstance()->getUserData().physical); }

// What the level popup's start takes, whatever the level.
int energyCost() { return int(BarrierSelectorLayer::kStartCost); }

}  // namespace

Campaign::Campaign(const HostOptions& options, const CampaignServer* server)
    : options_(options), server_(server), clock_(true) {}

int Campaign::run(engine::Application& app) {
    engine::WallClock::setFixed(VirtualClock::kSeededStart);
    // The frames wait for the link's thread to take each command and hand over each awaited
    // reply; at its usual pace of a pass per 200 ms that wait, not the game, would set the
    // campaign's speed. Woken by each handover and each reply, it answers as fast as the server.
    LinkSettings link;
    link.wakeOnActivity = true;
    ClientBase::Instance()->setLinkSettings(link);
    if (!app.applicationDidFinishLaunching()) {
        std::fprintf(stderr, "blocksplash: launch failed\n");
        return 1;
    }
    engine::Random48::seed(options_.seed.value_or(0));
    pace_.start(clock_.seconds());
    try {
        logIn();
        reachHome();
        saveCheck_.start();
        // The level tables and the save are read at the login.
        const int levels = options_.campaignLevels.value_or(int(CheckPointDataModel::getInstance()->size()));
        const int first = UserDataModel::getInstance()->getMaxPassedBarrier() + 1;
        // The next level opens only once this one is passed.
        for (int level = first; level <= levels && openFloorBefore(level) && playLevel(level); ++level) {
        }
        pace_.report(clock_.seconds());
        checkNothingLeftOpen();
        checkSynchronised();
    } catch (const Failure& failure) {
        std::fprintf(stderr, "campaign: %s (screens: %s)\n", failure.what(), CampaignScreens::describeRunningScene().c_str());
        if (options_.dump) std::fputs(engine::introspect::dumpTree(runningScene()).c_str(), stderr);
        return 1;
    }
    const std::vector<std::string> differences = saveCheck_.compareWithFreshLoad();
    for (const std::string& difference : differences) std::fprintf(stderr, "campaign: the save differs: %s\n", difference.c_str());
    if (!differences.empty()) return 1;
    std::printf("campaign passed %d stars %d score %ld moves %d tries %d virtual_seconds %.0f\n", totals_.passed,
                totals_.stars, totals_.score, totals_.moves, totals_.tries, clock_.seconds());
    return 0;
}

// The run ends on the home map with no popup or dialog over it.
void Campaign::checkNothingLeftOpen() {
    if (!running<MainScene>())
        throw Failure(runningScene() ? runningScene()->typeName() : "no scene", "", "the run did not end on the home map");
    const engine::Node* left = CampaignScreens::findFirst(runningScene(), [](const engine::Node* node) {
        return dynamic_cast<const BasicLayer*>(node) && std::string(node->typeName()) != "MainLayer";
    });
    if (left) throw Failure(left->typeName(), "", std::string("the run ended with ") + left->typeName() + " open");
}

// Each passed level was followed by a synchronisation the server received.
void Campaign::checkSynchronised() const {
    if (unsynchronised_.empty()) return;
    std::string levels;
    for (const int level : unsynchronised_) levels += (levels.empty() ? "" : ", ") + std::to_string(level);
    throw Failure("MainLayer", "", "the game server received no synchronisation after level " + levels);
}

// The update check, failed or with nothing new, leads to the login screen, whose buttons show
// once everything is loaded.
void Campaign::logIn() {
    waitFor("LoginLayer", "Button_Visitor", kStartUpPatience);
    press("LoginLayer", "Button_Visitor", [] { return !running<LoginScene>(); }, kPatience, kLoginSeconds);
}

void Campaign::reachHome() {
    waitUntil("MainLayer", "Button_huoli", [] { return CampaignScreens::findScreen("MainLayer") != nullptr; }, kStartUpPatience);
    claimSignIn();
}

// While today's sign-in is open, the home map opens the sign-in board by itself once the server
// has answered the map's request, which the link's next pump hands over. A player claims the
// day's reward and closes the board before going on.
void Campaign::claimSignIn() {
    if (!server_) return;
    for (const double start = clock_.seconds(); clock_.seconds() - start < kRepliesHandledSeconds;) clock_.frame();
    if (!CampaignScreens::findScreen("SignInLayer")) return;
    const auto signedToday = [] {
        return CampaignScreens::isTouchable(CampaignScreens::findWidget(CampaignScreens::findScreen("SignInLayer"), "Button_Close"));
    };
    press("SignInLayer", "Button_Signin", signedToday);
    press("SignInLayer", "Button_Close", [] { return CampaignScreens::findScreen("SignInLayer") == nullptr; });
}

// A lost level is retried twice, from its fail screen (or, short of energy, from the home map once
// energy is back); then the bot moves on. True when the level was passed.
bool Campaign::playLevel(int level) {
    const int synchronisations = server_ ? server_->synchronisationsReceived() : 0;
    Battle battle;
    int tries = 0;
    while (!battle.won && tries <= kRetries) {
        // A tap while the avatar jumps could land on the popup it is about to open.
        waitUntil("MainLayer", "the avatar's jump", CampaignMap::avatarStill, kPatience);
        if (!CampaignScreens::findScreen("BarrierSelectorLayer")) openLevelPopup(level);
        ++tries;
        battle = playBattle();
        if (battle.won) break;
        if (tries <= kRetries && energy() >= energyCost()) {
            press("GameFailLayer", "Button_27", [] { return CampaignScreens::findScreen("BarrierSelectorLayer") != nullptr; });
        } else {
            returnHome(false);
        }
    }
    totals_.tries += tries;
    if (battle.won) {
        returnHome(true);
        ++totals_.passed;
        // The home map synchronises as it opens; the frame that opened it has sent the request.
        if (server_) clock_.waitForBackgroundWork();
        if (server_ && server_->synchronisationsReceived() == synchronisations) unsynchronised_.push_back(level);
        totals_.stars += battle.stars;
        totals_.score += battle.score;
    }
    printLine("level", level, battle, tries);
    return battle.won;
}

// The map opens near the player's floor; the level's button may lie beyond its view.
void Campaign::openLevelPopup(int level) {
    waitForEnergy(energyCost());
    const std::string button = CampaignMap::levelButtonName(level);
    const auto find = [level] { return CampaignMap::levelButton(level); };
    bringIntoReach(button, find);
    pressFound("MainLayer", button, find, [] { return CampaignScreens::findScreen("BarrierSelectorLayer") != nullptr; });
}

void Campaign::returnHome(bool won) {
    if (won) {
        press("GameResultLayer", "Button_next_1", [] { return running<MainScene>() != nullptr; });
    } else {
        press("GameFailLayer", "Button_21", [] { return running<MainScene>() != nullptr; });
    }
    reachHome();
}

// Energy comes back on the wall clock, which follows the virtual one: whole-second frames pass
// the time on the home map.
void Campaign::waitForEnergy(int cost) {
    pace_.startWaiting(clock_.seconds());
    double waited = 0;
    while (energy() < cost) {
        if (waited > kEnergyPatience) throw Failure("MainLayer", "Button_huoli", "energy never reached " + std::to_string(cost));
        if (!answerDialogs()) clock_.frame(1.f);
        waited += 1;
    }
    pace_.stopWaiting(clock_.seconds());
}

// The start replaces the scene with the level's new battle, whose display has shown no outcome.
// A popup the map opened by itself may find the energy short of the start's cost.
Campaign::Battle Campaign::playBattle() {
    waitForEnergy(energyCost());
    const auto started = [] {
        GameScene* scene = running<GameScene>();
        return scene && scene->getBoard() && !scene->getMenuLayer()->getOutcome().shown;
    };
    press("BarrierSelectorLayer", "Button_kaishi_0", started);
    GameScene* scene = running<GameScene>();
    GameMenuLayer* display = scene->getMenuLayer();
    BoardAutoPlayer player(scene->getBoard(), display);
    const double start = clock_.seconds();
    while (!player.isOver()) {
        if (clock_.seconds() - start > kBattlePatience) throw Failure("GameScene", "board", "the level never ended");
        if (!answerDialogs()) player.beforeFrame();
        clock_.frame();
    }
    Battle battle;
    battle.won = display->getOutcome().won;
    battle.stars = display->getOutcome().stars;
    battle.score = long(display->getScore());
    battle.moves = scene->getBoard()->getMovesMade();
    totals_.moves += battle.moves;
    return battle;
}

void Campaign::printLine(const char* what, int level, const Battle& battle, int tries) {
    const UserData& data = UserDataModel::getInstance()->getUserData();
    std::printf("%s %d result %s stars %d score %ld moves %d tries %d energy %u gold %u silver %u\n", what, level,
                battle.won ? "won" : "lost", battle.won ? battle.stars : 0, battle.score, battle.moves, tries, data.physical,
                data.gold, data.silver);
    std::fflush(stdout);
}

engine::ui::Widget* Campaign::waitFor(const std::string& screen, const std::string& widget, double patience) {
    return waitFor(screen, widget, patience, [&] { return CampaignScreens::findWidget(CampaignScreens::findScreen(screen), widget); });
}

// A player touches a widget once it stands still: screens slide and jump in.
template <class Find>
engine::ui::Widget* Campaign::waitFor(const std::string& screen, const std::string& widget, double patience, Find find) {
    engine::ui::Widget* found = nullptr;
    engine::Vec2 last(-1, -1);
    int still = 0;
    waitUntil(screen, widget, [&] {
        found = find();
        if (!CampaignScreens::isTouchable(found)) {
            still = 0;
            return false;
        }
        const engine::Vec2 at = CampaignScreens::centre(found);
        still = at == last ? still + 1 : 0;
        last = at;
        return still >= kStillFrames;
    }, patience);
    return found;
}

template <class Done>
void Campaign::waitUntil(const std::string& screen, const std::string& widget, Done done, double patience) {
    const double start = clock_.seconds();
    while (!done()) {
        if (clock_.seconds() - start > patience)
            throw Failure(screen, widget, "waited " + std::to_string(int(patience)) + " s on " + screen + " for " + widget);
        answerDialogs();
        clock_.frame();
    }
}

// A tap that came too early (a panel about to move in, a button not yet listening) changes
// nothing: the player taps again.
template <class Done>
void Campaign::press(const std::string& screen, const std::string& widget, Done done, double patience, double retapAfter) {
    pressFound(screen, widget, [&] { return CampaignScreens::findWidget(CampaignScreens::findScreen(screen), widget); }, done,
               patience, retapAfter);
}

template <class Find, class Done>
void Campaign::pressFound(const std::string& screen, const std::string& widget, Find find, Done done, double patience,
                          double retapAfter) {
    const double start = clock_.seconds();
    while (!done()) {
        if (clock_.seconds() - start > patience)
            throw Failure(screen, widget, "pressed " + widget + " on " + screen + " for " + std::to_string(int(patience)) + " s to no effect");
        CampaignScreens::tap(waitFor(screen, widget, patience, find));
        for (double tapped = clock_.seconds(); !done() && clock_.seconds() - tapped < retapAfter;) clock_.frame();
    }
}

void Campaign::waitUntilHeld(const std::string& screen, const std::string& widget, const std::function<bool()>& done,
                             double patience) {
    waitUntil(screen, widget, done, patience);
}

void Campaign::pressUntil(const std::string& screen, const std::string& widget, const std::function<bool()>& done,
                          double retapAfter) {
    press(screen, widget, done, kPatience, retapAfter);
}

void Campaign::pressFoundUntil(const std::string& screen, const std::string& widget,
                               const std::function<engine::ui::Widget*()>& find, const std::function<bool()>& done,
                               double retapAfter) {
    pressFound(screen, widget, find, done, kPatience, retapAfter);
}

// A tapped dialog closes with an animation: the bot waits before it answers another.
bool Campaign::answerDialogs() {
    if (dialogCooldown_ > 0) {
        --dialogCooldown_;
        return false;
    }
    for (const DialogAnswer& answer : kDialogAnswers) {
        engine::ui::Widget* panel = CampaignScreens::findWidget(CampaignScreens::findScreen(answer.screen), answer.panel);
        engine::ui::Widget* button = CampaignScreens::findWidget(panel, answer.widget);
        if (!CampaignScreens::isTouchable(button)) continue;
        CampaignScreens::tap(button);
        dialogCooldown_ = kDialogCooldownFrames;
        return true;
    }
    return false;
}
