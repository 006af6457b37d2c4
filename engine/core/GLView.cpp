/*
 * Maps between the device frame and the design space through one pair of scales. Setting the frame
 * size or the design resolution recomputes the pair in updateScale(); the conversions and the
 * visible area then only read it, with the scaled design area centred in the frame. Sizes
 * therefore have to be set before points are converted.
 */
#include "engine/core/GLView.h"

#include <algorithm>

namespace engine {

GLView* GLView::create(const std::string& title) { return createWithRect(title, Rect(0, 0, 960, 640)); }

GLView* GLView::createWithRect(const std::string& title, const Rect& rect) {
    GLView* view = new (std::nothrow) GLView();
    if (view && view->init(title, rect)) return static_cast<GLView*>(view->autorelease());
    delete view;
    return nullptr;
}

bool GLView::init(const std::string& title, const Rect& rect) {
    title_ = title;
    setFrameSize(rect.size.width, rect.size.height);
    // updateScale() returned early above because the design size was still zero, so the scales
    // stay 1 and match a design equal to the frame.
    designSize_ = frameSize_;
    viewPort_ = Rect(0, 0, frameSize_.width, frameSize_.height);
    return true;
}

void GLView::setFrameSize(float width, float height) {
    frameSize_ = Size(width, height);
    updateScale();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) return;
    designSize_ = Size(width, height);
    policy_ = policy;
    updateScale();
}

void GLView::updateScale() {
    if (designSize_.width <= 0 || designSize_.height <= 0) return;
    scaleX_ = frameSize_.width / designSize_.width;
    scaleY_ = frameSize_.height / designSize_.height;
    switch (policy_) {
        case ResolutionPolicy::NO_BORDER: scaleX_ = scaleY_ = std::max(scaleX_, scaleY_); break;
        case ResolutionPolicy::SHOW_ALL: scaleX_ = scaleY_ = std::min(scaleX_, scaleY_); break;
        case ResolutionPolicy::FIXED_HEIGHT: scaleX_ = scaleY_; break;
        case ResolutionPolicy::FIXED_WIDTH: scaleY_ = scaleX_; break;
        case ResolutionPolicy::EXACT_FIT:
        case ResolutionPolicy::UNKNOWN: break;
    }
}

Size GLView::getVisibleSize() const {
    if (policy_ == ResolutionPolicy::NO_BORDER)
        return Size(frameSize_.width / scaleX_, frameSize_.height / scaleY_);
    return designSize_;
}

Vec2 GLView::getVisibleOrigin() const {
    if (policy_ == ResolutionPolicy::NO_BORDER) {
        // A 960x640 frame over a 480x480 design scales by max(2, 1.33) = 2, so 480x320 is visible
        // from (0, 80).
        const Size visible = getVisibleSize();
        return Vec2((designSize_.width - visible.width) / 2, (designSize_.height - visible.height) / 2);
    }
    return Vec2(0, 0);
}

Vec2 GLView::frameToDesign(const Vec2& p) const {
    // The margin is split evenly on both sides: a 1000x640 frame showing 480x320 under SHOW_ALL
    // scales by 2 and leaves offsetX 20, so frame point (20, 0) becomes design point (0, 320).
    const float offsetX = (frameSize_.width - designSize_.width * scaleX_) / 2;
    const float offsetY = (frameSize_.height - designSize_.height * scaleY_) / 2;
    return Vec2((p.x - offsetX) / scaleX_, designSize_.height - (p.y - offsetY) / scaleY_);
}

Vec2 GLView::designToFrame(const Vec2& p) const {
    const float offsetX = (frameSize_.width - designSize_.width * scaleX_) / 2;
    const float offsetY = (frameSize_.height - designSize_.height * scaleY_) / 2;
    return Vec2(p.x * scaleX_ + offsetX, (designSize_.height - p.y) * scaleY_ + offsetY);
}

}  // namespace engine
