#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/BasicScene.h"
#include "data/player/DBHelper.h"
#include "data/player/UserData.h"
#include "support/engine/AppFixture.h"

class MainLayer;
class UserDataModel;
namespace engine::ui {
class Button;
class Widget;
}  // namespace engine::ui

// A headless engine with every shipped table, a fresh player on a save of its own and a plain
// scene running; the link keeps what it is given (no network thread) unless a test connects it.
class HomeFixture : public AppFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    static UserDataModel& player();
    static UserData& data();
    // Levels 1 to `count` passed with these stars (the score of the level's star threshold).
    static void pass(int level, int stars);
    static void passAll(int count, int stars);
    // The level table holds `count` levels.
    static void setLevelCount(int count);
    // The last level of the shipped level table.
    static int lastShippedLevel();

    // The home map as the home scene adds it, one frame later.
    MainLayer* openHome();
    engine::Scene* scene() const { return scene_; }

    // The level button of that level on the map, null when the map has none.
    engine::ui::Button* levelButton(int level) const;
    engine::ui::Widget* widget(const std::string& name) const;
    // Every node of the running scene whose type is that name.
    std::vector<engine::Node*> nodesOfType(const std::string& type) const;
    std::string toastText() const;
    // The level-start popups on the scene.
    std::size_t popupCount() const { return nodesOfType("BarrierSelectorLayer").size(); }

    static std::size_t sentCount();
    MainLayer* home_ = nullptr;

private:
    static void resetModels();

    std::unique_ptr<DBHelper> db_;
    BasicScene* scene_ = nullptr;
};
