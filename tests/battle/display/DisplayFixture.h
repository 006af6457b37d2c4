#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "support/engine/AppFixture.h"

class GameMenuLayer;

// The battle display of a level of our own, on a running scene with the game's sprite sheets.
class DisplayFixture : public AppFixture {
protected:
    static constexpr int kLevel = 901;

    void SetUp() override;
    void TearDown() override;
    // The rules row of kLevel: goal kind, moves, AWARD text, the three star thresholds.
    void setLevel(int kind, int moves, const std::string& award, int64_t one, int64_t two, int64_t three,
                  const std::string& icons = "");
    // Builds the display of kLevel and adds it to the running scene.
    GameMenuLayer* show();
    // A board without cubes and the effects layer over the display, so that an item the display
    // hands on is applied, announced, shown and booked.
    void addItemPath();
    // Counts the posts it hears.
    class NoteCounter : public engine::Ref {
    public:
        void heard(engine::Ref*) { ++count; }
        int count = 0;
    };

    // The shop rows of kLevel's item strip, for the next setLevel.
    std::vector<int32_t> battleItems;
    GameMenuLayer* menu = nullptr;
    // ONGAMEOVER posts heard so far (queued ones arrive with the next frame).
    NoteCounter* gameOvers = nullptr;
};
