#include "WindowHost.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "HostFiles.h"
#include "WindowInput.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Scene.h"
#include "engine/render/draw/SceneDrawer.h"
#include "engine/render/draw/SdlPainter.h"
#include "scenes/AppDelegate.h"

namespace {
constexpr float kFrame = 1.f / 60;
}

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
        {
            engine::SdlPainter painter(renderer, engine::Size(AppDelegate::kDesignWidth, AppDelegate::kDesignHeight),
                                       BLOCKSPLASH_FONT);
            WindowInput input;
            const auto interval = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(director->getAnimationInterval()));
            auto next = std::chrono::steady_clock::now();
            bool open = true;
            for (long frame = 0; open && !director->isEnded() && (!options_.frames || frame < *options_.frames); ++frame) {
                SDL_Event event;
                while (open && SDL_PollEvent(&event)) open = input.handle(event);
                director->mainLoop(kFrame);
                painter.beginFrame();
                engine::SceneDrawer(painter).draw(director->getRunningScene());
                SDL_RenderPresent(renderer);
                next += interval;
                std::this_thread::sleep_until(next);
            }
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}
