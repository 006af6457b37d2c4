/*
 * Runs the game without a window in one of four ways: a level played by the bot, a script, a fixed
 * number of frames, or live commands from stdin. Script and stdin lines go through the same
 * interpreter, which queues touches and keys for the frames that follow. A script advances the
 * game only through its frames commands, while the stdin loop runs one frame per pass at real-time
 * pace. The files must be prepared before anything loads, and outside the bot run the final dump
 * and screenshot come after the last frame.
 */
#include "HeadlessHost.h"
#include "HostFiles.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/BackgroundWork.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/GLView.h"
#include "engine/core/Introspection.h"
#include "engine/core/Scene.h"
#include "engine/render/draw/OffscreenCanvas.h"
#include "engine/services/Random48.h"
#include "engine/services/WallClock.h"
#include "engine/ui/TextField.h"

#include "app/ResourceConfig.h"
#include "battle/GameScene.h"
#include "battle/GameMenuLayer.h"
#include "battle/board/AutoPlayFrameStepper.h"
#include "battle/board/BoardAutoPlayer.h"
#include "data/DataModelOperater.h"
#include "data/LevelGridModels.h"
#include "scenes/AppDelegate.h"

namespace {
constexpr int kFramesPerSecond = 60;
constexpr float kFrame = 1.f / kFramesPerSecond;
// Longer than any transfer or connection attempt may take by its own timeouts.
constexpr std::chrono::milliseconds kNetworkPatience(45000);

engine::Director* director() { return engine::Director::getInstance(); }

const char* kCommands =
    "commands: tap X Y | down X Y | move X Y | up X Y | type TEXT | back | background | foreground | frames N | dump | screenshot FILE | quit\n"
    "  (X, Y in design space: 720 x 1280, origin bottom-left)\n";

// In seconds, and a whole number of days (20454 x 86400), so a run starts at midnight UTC. The
// usage text in HostOptions.cpp names the same instant, so change both together.
constexpr int64_t kAutoplayClockStart = 1767225600;
}  // namespace

// The bot plays one level in its battle scene, without the update, login and loading scenes.
int HeadlessHost::runAutoplay(int level) {
    // The search paths have to be set before the tables and picture lists below are loaded from
    // them.
    HostFiles::prepare(options_);
    engine::Director* d = director();
    // No application object launches on this path, so the view it would need is made here unless
    // one is already set.
    if (!d->getOpenGLView()) {
        engine::GLView* view = engine::GLView::create("Blocksplash");
        view->setFrameSize(AppDelegate::kFrameWidth, AppDelegate::kFrameHeight);
        d->setOpenGLView(view);
    }
    d->getOpenGLView()->setDesignResolutionSize(AppDelegate::kDesignWidth, AppDelegate::kDesignHeight,
                                                engine::ResolutionPolicy::EXACT_FIT);
    DataModelOperater::getInstance()->initAllDataModel();
    // Checked after the tables are loaded and before any scene is built, so an unknown level ends
    // with a message and status 1.
    if (CheckPointInitData::getInstance()->getAllData().count(level) == 0) {
        std::fprintf(stderr, "blocksplash: no level %d in the tables\n", level);
        return 1;
    }
    ResourceConfig::getInstance()->bindAllPlistFile();
    // Without --seed the bot still plays from a fixed seed, 0, so plain runs of a level start
    // alike. The seed and the clock are set before the scene is created, so whatever it draws or
    // reads while being built is covered too.
    const long seed = options_.seed.value_or(0);
    engine::Random48::seed(seed);
    engine::WallClock::setFixed(kAutoplayClockStart);

    GameScene* scene = GameScene::create(level);
    if (!scene || !scene->getBoard() || !scene->getMenuLayer()) {
        std::fprintf(stderr, "blocksplash: the board of level %d cannot be built\n", level);
        return 1;
    }
    d->runWithScene(scene);
    GameMenuLayer* display = scene->getMenuLayer();
    BoardAutoPlayer player(scene->getBoard(), display);
    AutoPlayFrameStepper frames;
    // The bot plays the level to its result inside this call, taking its frames from the stepper;
    // runFrames is not involved.
    const BoardAutoPlayer::Result result = player.play(frames);
    std::printf("%s\n", BoardAutoPlayer::summaryLine(level, seed, static_cast<long>(display->getScore()), result).c_str());
    return 0;
}

int HeadlessHost::run(engine::Application& app) {
    // The bot run returns from here, so the launch, the script, --dump and --screenshot do not
    // apply to it.
    if (options_.autoplayLevel) return runAutoplay(*options_.autoplayLevel);
    HostFiles::prepare(options_);
    // A seeded run on the virtual clock is repeatable: its wall clock starts at a fixed instant
    // and moves on with the frames.
    virtualWallClock_ = options_.seed && (options_.frames || !options_.script.empty());
    // Set before the launch, so start-up code already reads the fixed time.
    if (virtualWallClock_) engine::WallClock::setFixed(kAutoplayClockStart);
    if (!app.applicationDidFinishLaunching()) {
        std::fprintf(stderr, "blocksplash: launch failed\n");
        return 1;
    }
    // Seeded after the launch: however many numbers start-up draws, the sequence for the frames
    // below begins at the same place.
    if (options_.seed) engine::Random48::seed(*options_.seed);

    // A script takes precedence over --frames, which then only counts as set. --frames 0 still
    // lands in the second branch, runs nothing and does not fall back to stdin.
    if (!options_.script.empty()) {
        if (!runScript(options_.script)) return 1;
    } else if (options_.frames) {
        runFrames(*options_.frames);
    } else {
        runInteractive();
    }

    if (options_.dump) std::fputs(engine::introspect::dumpTree(director()->getRunningScene()).c_str(), stdout);
    if (!options_.screenshot.empty() && !screenshot(options_.screenshot)) return 1;
    return 0;
}

bool HeadlessHost::screenshot(const std::string& file) {
    // The canvas has one pixel per design unit, so positions in the picture match the coordinates
    // the commands take, apart from the direction of y.
    engine::OffscreenCanvas canvas(AppDelegate::kDesignWidth, AppDelegate::kDesignHeight,
                                   engine::Size(AppDelegate::kDesignWidth, AppDelegate::kDesignHeight), BLOCKSPLASH_FONT);
    canvas.draw(director()->getRunningScene());
    if (canvas.savePng(file)) return true;
    std::fprintf(stderr, "blocksplash: cannot write the screenshot %s\n", file.c_str());
    return false;
}

void HeadlessHost::runFrames(long frames) {
    // Zero or a negative count runs nothing, and a game that ends stops the loop early.
    for (long i = 0; i < frames && !director()->isEnded(); ++i) {
        // The virtual clock waits for the network, so that a run does not depend on how fast
        // the services answer; a transfer gives up within its own timeouts.
        if (!engine::BackgroundWork::getInstance().waitIdle(kNetworkPatience)) {
            // Only a report: the frame below still runs, and the next one waits again for up to
            // the full limit.
            std::fprintf(stderr, "blocksplash: network work still running after %lld s; frames go on\n",
                         static_cast<long long>(kNetworkPatience.count() / 1000));
        }
        director()->mainLoop(kFrame);
        // The counter lives across calls, so split runs add up: two calls of 30 frames advance the
        // wall clock by one second, and after 90 frames the remaining 30 count towards the next
        // second.
        if (virtualWallClock_ && ++virtualFrames_ % kFramesPerSecond == 0) engine::WallClock::advance(1);
    }
}

bool HeadlessHost::runScript(const std::string& file) {
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "blocksplash: cannot read the script %s\n", file.c_str());
        return false;
    }
    std::string line;
    while (std::getline(in, line) && !director()->isEnded()) {
        // Only a # in the first column marks a comment; with a blank before it, the line reaches
        // execute as an unknown command.
        if (!line.empty() && line[0] == '#') continue;
        // quit ends the script but is not a failure, so run still does the final dump and
        // screenshot.
        if (!execute(line)) break;
    }
    return true;
}

void HeadlessHost::runInteractive() {
    std::fputs(kCommands, stdout);
    std::fflush(stdout);
    const auto interval = std::chrono::duration<double>(director()->getAnimationInterval());
    auto next = std::chrono::steady_clock::now();
    bool inputOpen = true;
    while (!director()->isEnded()) {
        // The zero timeout makes poll return at once, so the game keeps its pace while nobody
        // types. At most one line is taken per frame.
        pollfd in{STDIN_FILENO, POLLIN, 0};
        if (inputOpen && poll(&in, 1, 0) > 0) {
            std::string line;
            if (!std::getline(std::cin, line)) {
                // A closed stdin keeps reporting itself as ready, so polling stops for good here.
                inputOpen = false;  // stdin closed: keep running until the game ends
            } else if (!execute(line)) {
                return;
            }
        }
        director()->mainLoop(kFrame);
        // The deadline advances by a fixed step instead of restarting from the current time, so a
        // slow frame is made up by shorter sleeps afterwards.
        next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(interval);
        std::this_thread::sleep_until(next);
    }
}

// Each branch tests the name and reads its operands in one condition, so a command with missing or
// malformed operands matches nothing and ends at the help text: "tap 10" fails on Y, and no later
// branch accepts "tap".
bool HeadlessHost::execute(const std::string& line) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    float x = 0, y = 0;
    auto* input = director()->getEventDispatcher();
    using Phase = engine::EventTouch::Phase;
    if (command == "quit") return false;
    if (command == "tap" && words >> x >> y) {
        // Both phases must carry the same id to form one touch: with touchId_ at 4, the increment
        // makes it 5 and the ENDED below reuses 5.
        input->queueTouch(Phase::BEGAN, ++touchId_, engine::Vec2(x, y));
        input->queueTouch(Phase::ENDED, touchId_, engine::Vec2(x, y));
    } else if (command == "down" && words >> x >> y) {
        input->queueTouch(Phase::BEGAN, ++touchId_, engine::Vec2(x, y));
    } else if (command == "move" && words >> x >> y) {
        // Move and up refer to the latest id, so one finger at a time can be followed; a tap
        // between down and up takes that id over.
        input->queueTouch(Phase::MOVED, touchId_, engine::Vec2(x, y));
    } else if (command == "up" && words >> x >> y) {
        input->queueTouch(Phase::ENDED, touchId_, engine::Vec2(x, y));
    } else if (command == "type") {
        // The rest of the line, without the blank after the command, goes to the field the last
        // tap attached to the keyboard.
        std::string text;
        std::getline(words >> std::ws, text);
        if (engine::ui::TextField* field = engine::ui::TextField::getAttached()) field->insertText(text);
        else std::fputs("no text field is attached\n", stdout);
    } else if (command == "back") {
        // A press and its release, queued together as one full stroke of the key.
        input->queueKey(engine::KeyCode::KEY_BACK, true);
        input->queueKey(engine::KeyCode::KEY_BACK, false);
    } else if (command == "background") {
        engine::Application::getInstance()->applicationDidEnterBackground();
    } else if (command == "foreground") {
        engine::Application::getInstance()->applicationWillEnterForeground();
    } else if (long n = 0; command == "frames" && words >> n) {
        runFrames(n);
    } else if (std::string file; command == "screenshot" && words >> file) {
        // The result is dropped on purpose of continuing: a failed write is reported on stderr and
        // the following commands still run.
        screenshot(file);
    } else if (command == "dump") {
        std::fputs(engine::introspect::dumpTree(director()->getRunningScene()).c_str(), stdout);
    } else if (!command.empty()) {
        std::fputs(kCommands, stdout);
    }
    // Stdout is block-buffered when it is a pipe or a file; flushing after each command lets a
    // reader see the answer before sending the next one.
    std::fflush(stdout);
    return true;
}
