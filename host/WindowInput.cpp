/*
 * Translates SDL events into calls on the engine singletons. Mouse and key input is queued on the
 * Director's event dispatcher, while focus and resize events act on the Application and the view
 * at once. A touch spans several calls to handle: the press sets pressed_ and takes a new
 * touchId_, and the moves and the release that follow reuse that id. The return value is the
 * loop's signal to go on or stop.
 */
#include "WindowInput.h"

#include <SDL.h>

#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/GLView.h"

namespace {
engine::Vec2 design(int x, int y) {
    // The view is fetched for each event, so a resize applies to the next touch. Without a view
    // the window coordinates pass through unconverted.
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    const engine::Vec2 frame(static_cast<float>(x), static_cast<float>(y));
    return view ? view->frameToDesign(frame) : frame;
}

bool isBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK; }
}  // namespace

bool WindowInput::handle(const SDL_Event& event) {
    auto* input = engine::Director::getInstance()->getEventDispatcher();
    using Phase = engine::EventTouch::Phase;
    switch (event.type) {
    case SDL_QUIT:
        return false;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT && !pressed_) {
            pressed_ = true;
            input->queueTouch(Phase::BEGAN, ++touchId_, design(event.button.x, event.button.y));
        }
        break;
    case SDL_MOUSEMOTION:
        // Motion without a held button has no touch to belong to and is dropped.
        if (pressed_) input->queueTouch(Phase::MOVED, touchId_, design(event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && pressed_) {
            pressed_ = false;
            input->queueTouch(Phase::ENDED, touchId_, design(event.button.x, event.button.y));
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Holding the key down makes SDL send repeats; skipping them leaves one press and one
        // release.
        if (isBackKey(event.key.keysym.sym) && !event.key.repeat)
            input->queueKey(engine::KeyCode::KEY_BACK, event.type == SDL_KEYDOWN);
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            engine::Application::getInstance()->applicationDidEnterBackground();
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            engine::Application::getInstance()->applicationWillEnterForeground();
        } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            if (engine::GLView* view = engine::Director::getInstance()->getOpenGLView())
                view->setFrameSize(static_cast<float>(event.window.data1), static_cast<float>(event.window.data2));
        } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            return false;
        }
        break;
    default:
        break;
    }
    return true;
}
