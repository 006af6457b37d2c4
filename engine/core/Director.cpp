/*
 * Runs the frames and moves scenes on and off the stage. A scene is held by one reference, which
 * travels with its pointer between nextScene_, runningScene_ and sceneStack_ and is released when
 * the scene is dropped. A replacement waits in nextScene_ until the frame's updates are over,
 * while a push or a pop acts at once. end() merely raises a flag, which mainLoop turns into a
 * purge at the end of a frame.
 */
#include "engine/core/Director.h"

#include "engine/core/ActionManager.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/GLView.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"

namespace engine {

namespace {
Director* g_director = nullptr;
constexpr float kDefaultDesignWidth = 720.f;
constexpr float kDefaultDesignHeight = 1280.f;
}  // namespace

// The director lives for the whole process: nodes destroyed during exit still reach it.
Director* Director::getInstance() {
    if (!g_director) g_director = new Director();
    return g_director;
}

bool Director::hasInstance() { return g_director != nullptr; }

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()) {}

void Director::mainLoop(float dt) {
    // A skipped call leaves the frame count and the virtual time as they were.
    if (ended_ || !animating_) return;
    inFrame_ = true;
    ++totalFrames_;
    // Advanced before any callback runs, so callbacks see the time at the end of their frame: with
    // dt = 0.5, those of the first frame read 0.5.
    virtualTime_ += dt;
    eventDispatcher_->dispatchQueuedEvents();
    MainThreadQueue::getInstance().drain();
    actionManager_->update(dt);
    scheduler_->update(dt);
    // The swap comes before the check for the end, so a scene requested in the same frame as end()
    // still enters, then leaves in the purge.
    if (nextScene_) swapToNextScene();
    if (endRequested_) {
        purgeScenes();
        ended_ = true;
    }
    inFrame_ = false;
    // Comes last, so objects autoreleased during the frame live through all its steps, the scene
    // swap included.
    AutoreleasePool::getInstance().clear();
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (runningScene_) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    // Set before onEnter, so that code called from there already finds this scene as the running
    // one.
    runningScene_ = scene;
    scene->onEnter();
}

void Director::replaceScene(Scene* scene) {
    // Asking twice for the same pending scene must not take a second reference. When different
    // scenes are requested in one frame, the last one wins and the earlier one is released without
    // having entered.
    if (!scene || scene == nextScene_) return;
    scene->retain();
    if (nextScene_) nextScene_->release();
    nextScene_ = scene;
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    if (!runningScene_) {
        runWithScene(scene);
        return;
    }
    // The covered scene leaves the stage without cleanup and keeps its reference, so popScene can
    // let it enter again.
    runningScene_->onExit();
    sceneStack_.push_back(runningScene_);
    // With no running scene, runWithScene starts the new one at once instead of passing it to
    // replaceScene.
    runningScene_ = nullptr;
    runWithScene(scene);
}

void Director::popScene() {
    if (sceneStack_.empty()) {
        end();
        return;
    }
    Scene* below = sceneStack_.back();
    sceneStack_.pop_back();
    if (runningScene_) {
        runningScene_->onExit();
        runningScene_->cleanup();
        runningScene_->release();
    }
    runningScene_ = below;
    runningScene_->onEnter();
}

void Director::end() { endRequested_ = true; }

void Director::swapToNextScene() {
    Scene* next = nextScene_;
    // Cleared first, so a replaceScene called from onExit or onEnter below is kept for the next
    // frame's swap.
    nextScene_ = nullptr;
    Scene* old = runningScene_;
    runningScene_ = next;
    if (old) {
        old->onExit();
        old->cleanup();
    }
    next->onEnter();
    // The old scene is released only after the new one has entered. If a scene replaces itself, it
    // exits and enters again, and this drops the extra reference.
    if (old) old->release();
}

void Director::purgeScenes() {
    if (nextScene_) {
        nextScene_->release();
        nextScene_ = nullptr;
    }
    Scene* old = runningScene_;
    runningScene_ = nullptr;
    if (old) {
        old->onExit();
        old->cleanup();
        old->release();
    }
    while (!sceneStack_.empty()) {
        Scene* scene = sceneStack_.back();
        sceneStack_.pop_back();
        // Scenes on the stack had their onExit when they were covered, so only the cleanup is left
        // to do.
        scene->cleanup();
        scene->release();
    }
}

void Director::setOpenGLView(GLView* view) {
    if (view == view_) return;
    // Retains the new view before releasing the old one.
    if (view) view->retain();
    if (view_) view_->release();
    view_ = view;
}

Size Director::getWinSize() const {
    return view_ ? view_->getDesignResolutionSize() : Size(kDefaultDesignWidth, kDefaultDesignHeight);
}

Size Director::getVisibleSize() const { return view_ ? view_->getVisibleSize() : getWinSize(); }

Vec2 Director::getVisibleOrigin() const { return view_ ? view_->getVisibleOrigin() : Vec2(); }

void Director::reset() {
    // Scenes go first, while the managers still hold the actions, timers and listeners their nodes
    // may want to remove. The pool is drained after all of these, since tearing them down may hand
    // it more objects.
    purgeScenes();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    eventDispatcher_->removeAllEventListeners();
    MainThreadQueue::getInstance().clear();
    setOpenGLView(nullptr);
    AutoreleasePool::getInstance().clear();
    animationInterval_ = 1.0 / 60;
    totalFrames_ = 0;
    virtualTime_ = 0;
    animating_ = true;
    ended_ = false;
    endRequested_ = false;
    inFrame_ = false;
}

}  // namespace engine
