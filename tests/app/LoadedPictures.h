#pragma once

#include <string>

// The pictures the game can draw: the frames of every sheet it loads (the game's list and the
// sheets screens load for themselves) and the image files shipped under res/.
class LoadedPictures {
public:
    // Loads the sheets; call inside an AppFixture test.
    explicit LoadedPictures(std::string resourceDir);

    bool hasFrame(const std::string& name) const;
    bool hasFile(const std::string& name) const;
    bool has(const std::string& name) const { return hasFrame(name) || hasFile(name); }

private:
    std::string res_;
};
