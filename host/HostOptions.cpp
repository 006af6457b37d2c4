/*
 * Turns the command line into a HostOptions value and holds the help text. Arguments are read left
 * to right, each either setting a flag or consuming the value after it, and numeric values pass
 * through one strict parser. The first argument that fits no branch ends the parse with a message.
 * Combinations are not checked here, so the caller decides what wins when, say, both --headless
 * and --window are given.
 */
#include "HostOptions.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {
// Accepts a decimal number only if it fills the whole text, and leaves the output untouched on
// failure. A sign is allowed, so callers check the range themselves.
bool parseNumber(const char* text, long* out) {
    // strtol sets errno on overflow but does not clear it on success, so an old error would
    // otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // Three separate failures: a value outside long, no digits at all ("" or "abc"), and text left
    // after the digits ("12x").
    if (errno != 0 || end == text || *end != '\0') return false;
    *out = value;
    return true;
}
}  // namespace

// Kept by hand beside parse: a new option or a changed default has to be entered in both.
const char* HostOptions::usage() {
    return "usage: blocksplash [--headless | --window] [--frames N] [--res DIR] [--writable DIR] [--seed S] [--dump] [--help]\n"
           "                  [--script FILE] [--screenshot FILE] [--autoplay LEVEL]\n"
           "                  [--campaign [--levels N] [--offline]]\n"
           "  --headless      no window: frames on the console (the default)\n"
           "  --window        a 360 x 640 window (resizable): the mouse is a finger, Escape or\n"
           "                  Backspace the Back key; closing it ends the game\n"
           "  --frames N      run N frames of 1/60 s on the virtual clock and exit\n"
           "                  (without it, frames run in real time and commands are read from stdin)\n"
           "  --script FILE   run the console commands in FILE (frames N, tap X Y, dump, screenshot F...)\n"
           "                  on the virtual clock, then exit; \"#\" starts a comment line; with\n"
           "                  --window: frames N, click X Y (through the window's mouse events), dump\n"
           "  --res DIR       packaged resources (default: res)\n"
           "  --writable DIR  the writable folder for the save, settings and downloads\n"
           "                  (default: $XDG_DATA_HOME/blocksplash, else ~/.local/share/blocksplash)\n"
           "  --seed S        seed the random generator after start-up; with --frames or --script the\n"
           "                  wall clock also starts at 2026-01-01 00:00 UTC and follows the frames\n"
           "  --dump          print the scene tree at the end (a failed campaign: where it stopped)\n"
           "  --screenshot F  draw the running scene offscreen at the design resolution into the PNG F\n"
           "                  at the end\n"
           "  --autoplay L    the bot plays level L on the virtual clock and prints one summary line\n"
           "  --campaign      the bot plays the game through its screens on the virtual clock from the\n"
           "                  first level the writable folder's save has not passed (a fresh folder:\n"
           "                  from the start), opening the floor locks with stars, and prints one line\n"
           "                  per level, replay and floor lock and a totals line\n"
           "  --levels N      the campaign stops after level N (default: every shipped level)\n"
           "  --offline       the campaign runs without services: the update check fails and the login\n"
           "                  moves on by itself (blocksplash runs the campaign only offline; the test\n"
           "                  build's blocksplash_campaign plays it against fake services)\n"
           "  --help          print this and exit\n";
}

// The error text is written only when nullopt is returned, and the pointer must not be null. A
// repeated option simply overwrites the earlier value.
std::optional<HostOptions> HostOptions::parse(int argc, char** argv, std::string* error) {
    HostOptions options;
    // Starts at 1 because argv[0] is the program name.
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // False for the last argument, so an option that needs a value but ends the line falls
        // through to the error branch.
        const bool hasValue = i + 1 < argc;
        long number = 0;
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            // Parsing goes on after this, so a bad argument later in the line still makes the
            // whole parse fail.
            options.help = true;
        } else if (std::strcmp(arg, "--headless") == 0) {
            options.headless = true;
        } else if (std::strcmp(arg, "--window") == 0) {
            options.window = true;
        } else if (std::strcmp(arg, "--dump") == 0) {
            options.dump = true;
        } else if (std::strcmp(arg, "--frames") == 0 && hasValue && parseNumber(argv[i + 1], &number) && number >= 0) {
            // A value that is no number or is out of range fails the condition as a whole, so
            // "--frames abc" is reported as an unexpected "--frames", not "abc".
            options.frames = number;
            // Skips the value just used, which would otherwise be read as an argument of its own.
            ++i;
        } else if (std::strcmp(arg, "--seed") == 0 && hasValue && parseNumber(argv[i + 1], &number)) {
            // Negative seeds and 0 are accepted; being optional, a seed of 0 stays distinct from
            // no seed.
            options.seed = number;
            ++i;
        } else if (std::strcmp(arg, "--autoplay") == 0 && hasValue && parseNumber(argv[i + 1], &number) &&
                   number > 0 && number <= INT32_MAX) {
            // The condition has already limited the number to 1 through INT32_MAX, so the
            // narrowing from long keeps its value.
            options.autoplayLevel = static_cast<int>(number);
            ++i;
        } else if (std::strcmp(arg, "--campaign") == 0) {
            options.campaign = true;
        } else if (std::strcmp(arg, "--offline") == 0) {
            options.offline = true;
        } else if (std::strcmp(arg, "--levels") == 0 && hasValue && parseNumber(argv[i + 1], &number) && number > 0 &&
                   number <= INT32_MAX) {
            options.campaignLevels = static_cast<int>(number);
            ++i;
        } else if (std::strcmp(arg, "--res") == 0 && hasValue) {
            // Text values are taken as they stand, even when they look like an option: "--res
            // --dump" sets the folder to "--dump" and prints no tree.
            options.resDir = argv[++i];
        } else if (std::strcmp(arg, "--script") == 0 && hasValue) {
            options.script = argv[++i];
        } else if (std::strcmp(arg, "--screenshot") == 0 && hasValue) {
            options.screenshot = argv[++i];
        } else if (std::strcmp(arg, "--writable") == 0 && hasValue) {
            options.writableDir = argv[++i];
        } else {
            *error = std::string("unexpected argument: ") + arg;
            // Options read before the bad argument are discarded with the local object, so the
            // caller gets no half-filled result.
            return std::nullopt;
        }
    }
    return options;
}
