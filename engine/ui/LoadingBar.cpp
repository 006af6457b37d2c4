/*
 * Stores a bar's picture, percentage and direction, and takes its size from the picture when that
 * is known.
 */
#include "engine/ui/LoadingBar.h"

#include <cstdio>

namespace engine::ui {

LoadingBar* LoadingBar::create(const std::string& name, TextureResType type, float percent) {
    LoadingBar* bar = create();
    if (!bar) return nullptr;
    bar->loadTexture(name, type);
    bar->setPercent(percent);
    return bar;
}

std::string LoadingBar::describe() const {
    char percent[32];
    // The percentage stays within 0..100, so the text fits the buffer easily.
    std::snprintf(percent, sizeof percent, " percent=%.1f", percent_);
    return describeWith("picture=\"" + picture_.name + "\"" + percent);
}

void LoadingBar::loadTexture(const std::string& name, TextureResType type) {
    picture_ = Picture{name, type};
    Size size;
    // If the picture's size is unavailable, the name is still kept and the widget's size stays
    // unchanged.
    if (picture_.size(&size)) adaptSizeTo(size);
}

void LoadingBar::setPercent(float percent) {
    if (!(percent >= 0.f && percent <= 100.f)) return;  // also rejects NaN
    percent_ = percent;
}

void LoadingBar::copySpecialProperties(const Widget* model) {
    Widget::copySpecialProperties(model);
    const auto* bar = static_cast<const LoadingBar*>(model);
    // Assigned directly, so copying does not adapt the size to the picture again.
    picture_ = bar->picture_;
    percent_ = bar->percent_;
    direction_ = bar->direction_;
}

}  // namespace engine::ui
