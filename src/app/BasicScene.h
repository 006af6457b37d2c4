#pragma once

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

// The base of the five scenes. The Back key (acted on when released) closes the dialog the
// running scene shows under tag 1000, else hands the key to the running scene's onBackKey: a
// battle pauses, any other scene asks whether to quit.
class BasicScene : public engine::Scene {
public:
    // The tag of the dialog that the Back key closes.
    static constexpr int kBackKeyDialogTag = 1000;

    bool init() override;
    void onEnter() override;
    virtual void onKeyPressed(engine::KeyCode keyCode, engine::Event* event);
    // The Back key when no dialog is open: asks whether to quit.
    virtual void onBackKey();
    // The quit dialog's answer: a flag other than 0 ends the application.
    void buttonCallBack(engine::Node* button, int* flag);

private:
    bool keyListenerInstalled_ = false;
};
