#pragma once

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

// The base of the five scenes. The Back key (acted on when released) closes the dialog the
// running scene shows under tag 1000, else pauses a running battle, else asks whether to quit.
class BasicScene : public engine::Scene {
public:
    // The tag of the dialog that the Back key closes.
    static constexpr int kBackKeyDialogTag = 1000;

    bool init() override;
    void onEnter() override;
    virtual void onKeyPressed(engine::KeyCode keyCode, engine::Event* event);
    // The quit dialog's answer: a flag other than 0 ends the application.
    void buttonCallBack(engine::Node* button, int* flag);

private:
    bool keyListenerInstalled_ = false;
};
