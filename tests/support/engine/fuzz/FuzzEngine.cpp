/*
 * Sets up one engine that all inputs of a fuzzing run share, and cuts raw input into values. Since
 * the engine is not reset between inputs, state a harness leaves in it reaches the next one.
 */
#include "support/engine/fuzz/FuzzTarget.h"

#include <cstdlib>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Random48.h"
#include "engine/services/WallClock.h"

#ifndef BLOCKSPLASH_RES_DIR
#error "fuzz harnesses need BLOCKSPLASH_RES_DIR"
#endif

namespace fuzz {

namespace {
// First used before the exit handler is registered, so the string is still alive when the handler
// reads it.
std::string& scratch() {
    static std::string dir;
    return dir;
}
}  // namespace

void startHeadlessEngine() {
    // A filled path marks the engine as started, so later calls do nothing.
    if (!scratch().empty()) return;
    char pattern[] = "/tmp/blocksplash-fuzz-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    scratch() = std::string(pattern) + "/";
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath(scratch());
    files->setSearchPaths({BLOCKSPLASH_RES_DIR});
    engine::WallClock::setFixed(1767225600);
    engine::Random48::seed(20260101);
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    stepFrames(1);
    // The scratch folder goes with the process.
    std::atexit([] { engine::FileUtils::getInstance()->removeDirectory(scratch()); });
}

const std::string& scratchDir() { return scratch(); }

void stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop(1.f / 60);
}

std::uint8_t Input::byte() {
    if (size_ == 0) return 0;
    --size_;
    return *data_++;
}

std::uint16_t Input::u16() {
    // The low byte is read in its own statement to fix the order: 0x34, 0x12 gives 0x1234.
    const std::uint16_t low = byte();
    return std::uint16_t(low | (byte() << 8));
}

std::string Input::text(std::size_t count) {
    // Asking for more than is left gives what there is.
    if (count > size_) count = size_;
    std::string out(reinterpret_cast<const char*>(data_), count);
    data_ += count;
    size_ -= count;
    return out;
}

std::string Input::rest() { return text(size_); }

}  // namespace fuzz
