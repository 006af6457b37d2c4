#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// What every fuzz harness defines: one input in, no result; a fault is a crash, a failed
// assertion or a sanitizer report. The same harness links either with libFuzzer (clang,
// scripts/fuzz) or with FuzzDriver.cpp, which replays its seed corpus and a bounded, seeded run
// of mutations under ctest.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Optional: called once before the first input.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace fuzz {

// A headless engine for a whole fuzzing run: resources from res/, a scratch writable folder of
// its own, the wall clock and the random generator fixed, a plain scene running.
void startHeadlessEngine();
// The scratch writable folder (ends in "/").
const std::string& scratchDir();
// Runs frames of 1/60 s on the virtual clock.
void stepFrames(int frames);

// Reads the input as a little sequence of choices, then hands out the rest.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    // The next byte, 0 when the input is spent.
    std::uint8_t byte();
    // The next two bytes as a little-endian number, 0 when spent.
    std::uint16_t u16();
    // Up to `count` of the next bytes as text.
    std::string text(std::size_t count);
    // Everything not yet handed out.
    std::string rest();
    std::size_t left() const { return size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

}  // namespace fuzz
