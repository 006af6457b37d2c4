#pragma once

#include <optional>
#include <string>

// What the command line asks of the desktop host.
struct HostOptions {
    bool headless = false;
    bool window = false;  // a desktop window instead of the console
    std::optional<long> frames;  // run this many frames of 1/60 s on the virtual clock, then exit
    std::string resDir = "res";
    std::string writableDir;  // empty: the user's data folder (HostFiles::defaultDataFolder)
    std::optional<long> seed;
    bool dump = false;
    bool help = false;
    std::string script;  // console commands run on the virtual clock, then exit
    std::string screenshot;  // draw the running scene offscreen into this PNG at the end
    std::optional<int> autoplayLevel;  // play this level by the bot without the scenes, print a summary
    bool campaign = false;  // the bot plays the game from start-up through the levels (Campaign)
    std::optional<int> campaignLevels;  // up to that level; all shipped levels when unset
    bool offline = false;  // the campaign without services: the update check and the login fail

    // Null message on success; otherwise what was wrong.
    static std::optional<HostOptions> parse(int argc, char** argv, std::string* error);
    static const char* usage();
};
