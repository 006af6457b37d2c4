#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/BasicScene.h"
#include "data/player/DBHelper.h"
#include "data/player/UserData.h"
#include "support/engine/AppFixture.h"

class UserDataModel;
namespace engine::ui {
class Widget;
}  // namespace engine::ui

// A headless engine with every shipped table, a fresh player on a save of its own and a plain
// scene running, for the screens of the meta game; the link keeps what it is given (no network
// thread) unless a test connects it. Every test starts from the shipped tables and an empty
// screen registry.
class ScreenFixture : public AppFixture {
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

    BasicScene* scene() const { return scene_; }
    // The widget of that name anywhere on the fixture's scene, null when none.
    engine::ui::Widget* widget(const std::string& name) const;
    // Every node of the running scene whose type is that name.
    static std::vector<engine::Node*> nodesOfType(const std::string& type);
    // The text of the last toast on the running scene, "" when none shows.
    static std::string toastText();
    // Messages the link holds to send.
    static std::size_t sentCount();
    // Visits `node` and everything under it, parents first.
    static void walk(engine::Node* node, const std::function<void(engine::Node*)>& visit);

private:
    static void resetModels();

    std::unique_ptr<DBHelper> db_;
    BasicScene* scene_ = nullptr;
};
