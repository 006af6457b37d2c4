#include "WindowHost.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "HostFiles.h"
#include "VirtualClock.h"
#include "WindowInput.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Introspection.h"
#include "engine/core/Scene.h"
#include "engine/render/draw/SceneDrawer.h"
#include "engine/render/draw/SdlPainter.h"
#include "scenes/AppDelegate.h"

namespace {

constexpr float kFrame = 1.f / 60;

// The window's frames: events in, one frame of the game, the scene drawn and shown.
class WindowFrames {
public:
    explicit WindowFrames(SDL_Renderer* renderer)
        : renderer_(renderer),
          painter_(renderer, engine::Size(AppDelegate::kDesignWidth, AppDelegate::kDesignHeight), BLOCKSPLASH_FONT) {}

    // Frames at the display's pace until the game ends or the window closes (or `count` ran).
    void runRealTime(std::optional<long> count) {
        const auto interval = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(director()->getAnimationInterval()));
        auto next = std::chrono::steady_clock::now();
        for (long frame = 0; open_ && !director()->isEnded() && (!count || frame < *count); ++frame) {
            step(nullptr);
            next += interval;
            std::this_thread::sleep_until(next);
        }
    }

    // The commands of a script, one a line ("#" starts a comment): `frames N` runs N frames on
    // the virtual clock (each waits for the network and image work in flight, as the headless
    // host's do), `click X Y` presses and releases the left mouse button at a design point through
    // the window's own events, `dump` prints the scene tree, `quit` stops. False when the file
    // cannot be read.
    bool runScript(const std::string& file) {
        std::ifstream in(file);
        if (!in) {
            std::fprintf(stderr, "blocksplash: cannot read the script %s\n", file.c_str());
            return false;
        }
        std::string line;
        while (open_ && !director()->isEnded() && std::getline(in, line)) {
            std::istringstream words(line);
            std::string command;
            words >> command;
            float x = 0, y = 0;
            if (long n = 0; command == "frames" && words >> n) {
                for (long i = 0; i < n && open_ && !director()->isEnded(); ++i) step(&clock_);
            } else if (command == "click" && words >> x >> y) {
                click(engine::Vec2(x, y));
            } else if (command == "dump") {
                std::fputs(engine::introspect::dumpTree(director()->getRunningScene()).c_str(), stdout);
            } else if (command == "quit") {
                break;
            }
        }
        return true;
    }

private:
    static engine::Director* director() { return engine::Director::getInstance(); }

    // One frame on the virtual clock when one is given, else at the display's pace.
    void step(VirtualClock* clock) {
        SDL_Event event;
        while (open_ && SDL_PollEvent(&event)) open_ = input_.handle(event);
        if (clock) {
            clock->frame();
        } else {
            director()->mainLoop(kFrame);
        }
        painter_.beginFrame();
        engine::SceneDrawer(painter_).draw(director()->getRunningScene());
        SDL_RenderPresent(renderer_);
    }

    static void click(const engine::Vec2& design) {
        const engine::Vec2 at = director()->getOpenGLView()->designToFrame(design);
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.x = static_cast<int>(at.x);
            event.button.y = static_cast<int>(at.y);
            SDL_PushEvent(&event);
        }
    }

    SDL_Renderer* renderer_;
    engine::SdlPainter painter_;
    WindowInput input_;
    VirtualClock clock_{false};
    bool open_ = true;
};

}  // namespace

int WindowHost::run(engine::Application& app) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "blocksplash: no window: %s\n", SDL_GetError());
        return 1;
    }
    // Without a display SDL may fall back to drivers that show nothing; that is no window either.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
        std::fprintf(stderr, "blocksplash: no window: no display (video driver %s)\n", driver.c_str());
        SDL_Quit();
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Blocksplash", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          static_cast<int>(AppDelegate::kFrameWidth),
                                          static_cast<int>(AppDelegate::kFrameHeight), SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    // A display without acceleration (Xvfb) still gets pictures through the software renderer.
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "blocksplash: no window: %s\n", SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }

    HostFiles::prepare(options_);
    int status = 0;
    engine::Director* director = engine::Director::getInstance();
    if (!app.applicationDidFinishLaunching()) {
        std::fprintf(stderr, "blocksplash: launch failed\n");
        status = 1;
    } else {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        director->getOpenGLView()->setFrameSize(static_cast<float>(w), static_cast<float>(h));
        WindowFrames frames(renderer);
        if (!options_.script.empty()) {
            status = frames.runScript(options_.script) ? 0 : 1;
        } else {
            frames.runRealTime(options_.frames);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}
