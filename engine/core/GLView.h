#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

enum class ResolutionPolicy { EXACT_FIT, NO_BORDER, SHOW_ALL, FIXED_HEIGHT, FIXED_WIDTH, UNKNOWN };

// The drawing surface as the game sees it: a frame in device points and a design resolution the
// game lays out in. Headless it is only geometry; the desktop host draws on top of it.
class GLView : public Ref {
public:
    static GLView* create(const std::string& title);
    static GLView* createWithRect(const std::string& title, const Rect& rect);

    const std::string& getViewName() const { return title_; }
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frameSize_; }
    void setViewPortInPoints(float x, float y, float w, float h) { viewPort_ = Rect(x, y, w, h); }
    const Rect& getViewPortRect() const { return viewPort_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // The part of the design area that is visible, in design units.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // A point of the frame (origin top-left, y down, device points) in design space (y up).
    Vec2 frameToDesign(const Vec2& framePoint) const;
    // The other way: a design point on the frame.
    Vec2 designToFrame(const Vec2& designPoint) const;

private:
    bool init(const std::string& title, const Rect& rect);
    void updateScale();

    std::string title_;
    Size frameSize_;
    Rect viewPort_;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::UNKNOWN;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
};

}  // namespace engine
