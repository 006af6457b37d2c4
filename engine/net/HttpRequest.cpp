/*
 * Copies, moves and assigns requests so that each non-null target_ stands for one reference held
 * by that object.
 */
#include "engine/net/HttpRequest.h"

#include <utility>

#include "engine/core/Ref.h"

namespace engine {

HttpRequest::HttpRequest(const HttpRequest& other)
    : url_(other.url_),
      type_(other.type_),
      data_(other.data_),
      headers_(other.headers_),
      tag_(other.tag_),
      callback_(other.callback_),
      target_(other.target_) {
    if (target_) target_->retain();
}

// The source's target_ becomes null, so its destructor releases nothing and the reference count is
// not touched.
HttpRequest::HttpRequest(HttpRequest&& other) noexcept
    : url_(std::move(other.url_)),
      type_(other.type_),
      data_(std::move(other.data_)),
      headers_(std::move(other.headers_)),
      tag_(std::move(other.tag_)),
      callback_(std::move(other.callback_)),
      target_(std::exchange(other.target_, nullptr)) {}

// other arrives as a finished copy or a moved value; after the swaps it holds the old target and
// releases it when destroyed, so self-assignment works too.
HttpRequest& HttpRequest::operator=(HttpRequest other) noexcept {
    std::swap(url_, other.url_);
    std::swap(type_, other.type_);
    std::swap(data_, other.data_);
    std::swap(headers_, other.headers_);
    std::swap(tag_, other.tag_);
    std::swap(callback_, other.callback_);
    std::swap(target_, other.target_);
    return *this;
}

HttpRequest::~HttpRequest() {
    if (target_) target_->release();
}

void HttpRequest::setResponseCallback(Ref* target, Callback callback) {
    // Retaining first matters when target is already target_: releasing first could drop its last
    // reference.
    if (target) target->retain();
    if (target_) target_->release();
    target_ = target;
    callback_ = std::move(callback);
}

}  // namespace engine
