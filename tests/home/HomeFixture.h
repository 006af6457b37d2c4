#pragma once

#include <string>
#include <vector>

#include "support/net/ScreenFixture.h"

class MainLayer;
namespace engine::ui {
class Button;
}  // namespace engine::ui

// The screen fixture with the home map's and the battle's process-wide marks cleared, and the
// home map at hand.
class HomeFixture : public ScreenFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The home map as the home scene adds it, one frame later.
    MainLayer* openHome();

    // The level button of that level on the map, null when the map has none.
    engine::ui::Button* levelButton(int level) const;
    // The level-start popups on the scene.
    std::size_t popupCount() const { return nodesOfType("BarrierSelectorLayer").size(); }

    // Logs the player in and records the reason of every synchronisation (message 1621) the
    // player state sends from now on in `syncs_`.
    void recordSyncs();

    MainLayer* home_ = nullptr;
    std::vector<int> syncs_;

private:
    static void resetMarks();
};
