#pragma once

#include <string>

// The cube vocabulary shared by the board: kinds, statuses and the names of the cube pictures.
namespace CubePictures {

constexpr int kFirstColourKind = 200;  // yellow, the colour a nest forces
constexpr int kColourCount = 6;        // kinds 200 to 205
constexpr int kSuperKind = 10000;

// What a cube status shows and which form it gives; `known` is false for any other status, which
// keeps the form and shows an empty word.
struct StatusLook {
    bool known = false;
    const char* word = "";
    int form = 0;
};
StatusLook lookOfStatus(int status);

// Whether a form loops its 7-frame animation (line, column, wrap, super).
bool formLoops(int form);

// The still picture of a kind with a picture word; the super cube has its own.
std::string stillPicture(int kind, const std::string& word);
// The still picture of a form of that kind; empty for a value that is not a form.
std::string formStillPicture(int kind, int form);
// The frame pattern ("%d" for the frame number) of a form's loop; empty without a loop.
std::string formLoopPattern(int kind, int form);

constexpr int kFormLoopFrames = 7;
constexpr float kFormLoopTime = 0.8f;

}  // namespace CubePictures
