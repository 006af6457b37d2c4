#pragma once

namespace engine {

// The one application object. The host constructs it, calls the launch handler once the drawing
// surface exists and the two life-cycle handlers when the app leaves and returns to the foreground.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* getInstance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
