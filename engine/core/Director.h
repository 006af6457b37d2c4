#pragma once

#include <memory>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Scene;
class Scheduler;

// Owns the running scene and runs frames. The host calls mainLoop(dt) once per frame; tests call
// it with dt = 1/60 on a virtual clock. One frame runs, in this order: queued input events, jobs
// posted to the main thread, the action manager, per-frame updates and timers, the pending scene
// swap, and the autorelease pool.
class Director {
public:
    static Director* getInstance();
    static bool hasInstance();

    void mainLoop(float dt);

    Scene* getRunningScene() const { return runningScene_; }
    // The first scene starts at once when nothing runs yet; otherwise it replaces the running one.
    void runWithScene(Scene* scene);
    // Takes effect after the current frame's updates; the old scene leaves the stage and is released.
    void replaceScene(Scene* scene);
    // Puts a scene above the running one (kept, not running) / returns to the one below.
    void pushScene(Scene* scene);
    void popScene();
    // Ends the application: the running scene leaves at the end of the frame and no frame runs after.
    void end();
    bool isEnded() const { return ended_; }

    // The host's frame loop: while stopped, mainLoop does nothing (the app is in the background).
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }

    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return view_; }
    // Design size, or 720 x 1280 before a view exists.
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }

    unsigned long getTotalFrames() const { return totalFrames_; }
    double getVirtualTime() const { return virtualTime_; }
    bool isInFrame() const { return inFrame_; }

    // Back to the state of a fresh start: no scenes, timers, actions, listeners or view; the pool
    // drained. Tests call it between cases.
    void reset();

private:
    Director();
    void swapToNextScene();
    void purgeScenes();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    std::vector<Scene*> sceneStack_;  // scenes pushed under the running one
    GLView* view_ = nullptr;
    double animationInterval_ = 1.0 / 60;
    unsigned long totalFrames_ = 0;
    double virtualTime_ = 0;
    bool animating_ = true;
    bool ended_ = false;
    bool endRequested_ = false;
    bool inFrame_ = false;
};

}  // namespace engine
