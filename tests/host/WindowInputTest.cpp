// Window events become the same input the headless console gives: a click is the touch that
// `tap X Y` queues at its design-space point, whatever the window's size.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/GLView.h"
#include "engine/core/Scene.h"
#include "host/WindowInput.h"
#include "support/engine/AppFixture.h"

namespace {

// One recorded touch. The position is kept as getLocation() reports it, so a window click and a
// console tap can be compared without further conversion.
struct Touch {
    engine::EventTouch::Phase phase;
    engine::Vec2 at;
};

// The fixture's window is 360x640 over a 720x1280 design, so by default one window pixel covers
// two design units on both axes.
class WindowInputTest : public AppFixture {
protected:
    // The view and its sizes are in place before the scene runs, and the listener writes to
    // touches_, the list that the window and the console path share.
    void SetUp() override {
        AppFixture::SetUp();
        engine::Director* d = engine::Director::getInstance();
        view_ = engine::GLView::create("Blocksplash");
        d->setOpenGLView(view_);
        view_->setFrameSize(360, 640);
        view_->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::EXACT_FIT);
        d->runWithScene(engine::Scene::create());
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
            touches_.push_back({engine::EventTouch::Phase::BEGAN, t->getLocation()});
            return true;
        };
        listener->onTouchEnded = [this](engine::Touch* t, engine::Event*) {
            touches_.push_back({engine::EventTouch::Phase::ENDED, t->getLocation()});
        };
        d->getEventDispatcher()->addEventListenerWithFixedPriority(listener, -1);
    }

    // The release reuses the press event, so both carry the same button and position. The step
    // comes before the caller reads touches_.
    void click(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x, e.button.y = y;
        input_.handle(e);
        e.type = SDL_MOUSEBUTTONUP;
        input_.handle(e);
        step();
    }

    // No step follows here: the next click must already be mapped with the new size.
    void resize(int w, int h) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        e.window.data1 = w, e.window.data2 = h;
        input_.handle(e);
    }

    // Clears touches_ first, so a caller must copy the touches of its click before calling this.
    std::vector<Touch> consoleTap(float x, float y) {
        touches_.clear();
        tap(engine::Vec2(x, y));
        return touches_;
    }

    // The size checks come first because the loop indexes both lists, and two empty lists would
    // otherwise count as equal.
    void expectSame(const std::vector<Touch>& window, const std::vector<Touch>& console) {
        ASSERT_EQ(window.size(), 2u);
        ASSERT_EQ(console.size(), 2u);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(window[i].phase, console[i].phase);
            EXPECT_FLOAT_EQ(window[i].at.x, console[i].at.x);
            EXPECT_FLOAT_EQ(window[i].at.y, console[i].at.y);
        }
    }

    engine::GLView* view_ = nullptr;
    WindowInput input_;
    std::vector<Touch> touches_;
};

// Window y runs down and design y runs up: 90 * 2 = 180, and 1280 - 160 * 2 = 960.
TEST_F(WindowInputTest, AClickInTheDefaultWindowIsTheConsolesTapInDesignSpace) {
    click(90, 160);
    const std::vector<Touch> window = touches_;
    expectSame(window, consoleTap(180, 960));
}

// Only the width doubles, so the two axes now scale differently: x stays 180 * 1 = 180, while y
// becomes 1280 - 480 * 2 = 320. A single factor for both axes would fail here.
TEST_F(WindowInputTest, AClickInAResizedWindowIsTheConsolesTapInDesignSpace) {
    resize(720, 640);
    click(180, 480);
    const std::vector<Touch> window = touches_;
    expectSame(window, consoleTap(180, 320));
}

// handle() returns true while the window goes on and false once it is to close, so both keys must
// return true and only the quit event false.
TEST_F(WindowInputTest, EscapeAndBackspaceAreTheBackKeyAndClosingEndsTheWindow) {
    std::vector<bool> presses;
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [&](engine::KeyCode code, engine::Event*) {
        if (code == engine::KeyCode::KEY_BACK) presses.push_back(true);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(keys, -1);
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_BACKSPACE}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        EXPECT_TRUE(input_.handle(e));
    }
    step();
    EXPECT_EQ(presses.size(), 2u);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(input_.handle(quit));
}

}  // namespace
