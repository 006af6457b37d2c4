#pragma once

union SDL_Event;

// Turns window events into what a phone would give the game: the left mouse button into one
// touch in design space (through the view's resolution policy), Escape and Backspace into the Back
// key, focus loss and gain into background and foreground, a resize into a new frame size.
class WindowInput {
public:
    // False when the event asks to close the window.
    bool handle(const SDL_Event& event);

private:
    int touchId_ = 0;
    bool pressed_ = false;
};
