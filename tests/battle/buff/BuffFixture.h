#pragma once

#include <map>
#include <string>
#include <vector>

#include "support/engine/AppFixture.h"

#include "base/CubeLineRowData.h"
#include "engine/core/Ref.h"

class CubeBuff;
class CubeSprite;
class GameBuffLayer;
class GameMapLayer;

namespace engine {
class Node;
}

// Buff ids of the test table; the times are all different, so a busy time tells which
// animation ran.
enum TestBuff {
    kVine = 401,       // type 1, one stage, score 100; dies in 0.5 s
    kVenom = 402,      // type 2, one stage, score 150; dies in 0.4 s
    kBlackFur = 403,   // type 3, one stage, score 200; divides into a furball
    kFur = 404,        // type 4, two stages (0.3 s, 0.45 s), score 150; dies in 0.6 s
    kNest = 406,       // type 6, four stages (0.6, 0.7, 0.8 s), score 50
    kSmallNest = 407,  // type 6, two stages
    kFullNest = 408,   // type 6, one stage
    kNoRow = 499,      // not in the table
};

// One delivered notification.
struct Note {
    std::string key;
    engine::Ref* sender;
    unsigned long frame;  // the director's frame count at delivery
};

// Records every buff notification, BLOCKSPLASHED and DUYEDISMISSED included, in delivery order.
class NoteLog : public engine::Ref {
public:
    NoteLog();
    ~NoteLog() override;
    std::vector<Note> notes;
    // The notes of one key.
    std::vector<Note> of(const std::string& key) const;
    int count(const std::string& key) const { return static_cast<int>(of(key).size()); }

private:
    template <const char* const* Key>
    void record(engine::Ref* sender);
};

// A running scene with the game's sheets, our own buff table, a cell layer of 81 cells handed to
// the map facade, and pictures for the stage frames of the test buffs.
class BuffFixture : public AppFixture {
protected:
    static constexpr int kLevel = 1;

    void SetUp() override;
    void TearDown() override;

    // 81 cell texts of "0" with the given cells (index line x 9 + row) replaced.
    static std::string grid(const std::map<int, std::string>& cells);
    static int at(int line, int row) { return line * 9 + row; }
    // The buff layer of the given buff grid, on the scene, with the sounds of its building
    // forgotten.
    GameBuffLayer* buildBuffLayer(const std::map<int, std::string>& cells);
    CubeBuff* buff(int line, int row) const;
    // A cube of kind 201 with that status on (line, row), removed by `way`; the scene keeps it.
    CubeSprite* cube(int line, int row, int status, int way);
    // Runs frames until the next one would reach `seconds` after the call.
    void stepUntilJustBefore(double seconds);
    int soundsPlayed(const std::string& file) const;

    GameMapLayer* cells_ = nullptr;
    GameBuffLayer* layer_ = nullptr;
    engine::Node* cubes_ = nullptr;
};
