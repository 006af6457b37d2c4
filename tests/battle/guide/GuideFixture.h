#pragma once

#include <memory>
#include <vector>

#include "data/TutorialModels.h"
#include "data/player/DBHelper.h"
#include "engine/ui/Widget.h"
#include "support/engine/AppFixture.h"

class NewbieGuideLayer;
namespace engine {
class Scene;
namespace ui {
class Button;
}
}  // namespace engine

// A running scene with the game's sheets, a fresh player with a save of its own, and the tutorial
// over the test's own rows (none until a test sets them).
class GuideFixture : public AppFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    void useSteps(const std::vector<NewbieElem>& steps, const std::vector<NewPlayerGiftElem>& gifts = {});
    // The step shown by the manager as if it continued the tutorial; null when none is shown.
    NewbieGuideLayer* show(int id);
    NewbieGuideLayer* onScreen() const;
    int storedStep() const;
    void setStoredStep(int step);
    // A button on the scene under the overlay, at `centre`, that counts its presses.
    engine::ui::Button* buttonAt(const engine::Vec2& centre, const engine::Size& size);
    engine::ui::Widget* widget(const char* name) const;

    engine::Scene* scene = nullptr;
    std::unique_ptr<DBHelper> db;
    int presses = 0;
};
