#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "support/engine/AppFixture.h"

namespace engine {
class Scene;
}

// Map item ids of the test tables.
enum TestItem {
    kIce = 1,    // type 1, score 100, 6 frames over 0.5 s
    kCrate = 5,  // type 2 blocker, score 80, 0.5 s
    kRail = 7,   // type 7
    kNet = 8,    // type 6 pass-through, score 50, 0.4 s
    kStone = 9,  // type 3 blocker, score 120, 0.8 s
    kExitPic = 88,
    kEntrancePic = 89,
};

// Records the senders of one notification key.
class NoteRecorder : public engine::Ref {
public:
    explicit NoteRecorder(const std::string& key);
    ~NoteRecorder() override;
    void onNote(engine::Ref* sender) { senders.push_back(sender); }
    std::vector<engine::Ref*> senders;

private:
    std::string key_;
};

// A running scene, the game's sprite sheets and small item tables of our own; the board facades
// start empty. Level 1 is the level every test fills.
class BattleFixture : public AppFixture {
protected:
    static constexpr int kLevel = 1;

    void SetUp() override;
    void TearDown() override;

    engine::Scene* scene() const;
    // 81 cells of `fill`, with the given cells (index line x 9 + row) replaced.
    static std::string grid(const std::map<int, std::string>& cells, const std::string& fill = "1");
    static int at(int line, int row) { return line * 9 + row; }
    void setCellMap(const std::string& text);
    void setIceBelow(const std::string& text);
    void setIceAbove(const std::string& text);
    void setPortals(const std::string& text);
    void setCollectables(int rightMove, int upMove, const std::string& dropLines);
    // Builds the cell layer and both ice layers on the scene and hands them to the map facade.
    void buildMapLayers();
    // Runs frames until just before `seconds` have passed since the call, then returns.
    void stepUntilJustBefore(double seconds);

    class GameMapLayer* cells_ = nullptr;
    class GameMapBALayer* below_ = nullptr;
    class GameMapBALayer* above_ = nullptr;
};
