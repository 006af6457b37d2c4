// Level 1's battle scene and the quit dialog drawn offscreen by the software renderer and checked
// by their pixels. The stand-in art gives each cube kind one flat colour at its centre and the
// board's cells a flat tile colour at their corners; those are what these tests read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "app/QuitLayer.h"
#include "app/ResourceConfig.h"
#include "battle/CubeSprite.h"
#include "battle/GameScene.h"
#include "battle/board/GameLayer.h"
#include "data/DataModelOperater.h"
#include "data/player/UserDataModel.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/render/Sprite.h"
#include "engine/render/draw/OffscreenCanvas.h"
#include "scenes/AppDelegate.h"
#include "support/engine/AppFixture.h"

namespace {
constexpr int kW = 720, kH = 1280;
constexpr int kPastLevelOneTutorial = 20;

// The colours scripts/gen_art.py gives the cube kinds and the board's cells.
engine::Color3B kindColour(int kind) {
    switch (kind) {
    case 200: return {220, 40, 40};
    case 201: return {40, 160, 60};
    case 202: return {40, 90, 220};
    case 203: return {240, 200, 30};
    case 204: return {170, 60, 200};
    case 205: return {240, 130, 30};
    default: return {0, 0, 0};
    }
}
constexpr engine::Color3B kCellColour(60, 70, 110);

bool near(const engine::Color4B& got, const engine::Color3B& want, int tolerance) {
    return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
           std::abs(got.b - want.b) <= tolerance;
}

void forEachNode(engine::Node* node, const std::function<void(engine::Node*)>& visit) {
    visit(node);
    for (engine::Node* child : node->getChildren()) forEachNode(child, visit);
}

bool shownOnScreen(engine::Node* node) {
    for (engine::Node* n = node; n; n = n->getParent())
        if (!n->isVisible() || n->getOpacity() == 0) return false;
    return true;
}

engine::Rect worldBox(engine::Node* node) {
    const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(node->getContentSize().width, node->getContentSize().height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

class BattleDrawingTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        engine::Director* d = engine::Director::getInstance();
        engine::GLView* view = engine::GLView::create("Blocksplash");
        view->setFrameSize(AppDelegate::kFrameWidth, AppDelegate::kFrameHeight);
        d->setOpenGLView(view);
        view->setDesignResolutionSize(AppDelegate::kDesignWidth, AppDelegate::kDesignHeight,
                                      engine::ResolutionPolicy::EXACT_FIT);
        DataModelOperater::getInstance()->initAllDataModel();
        ResourceConfig::getInstance()->bindAllPlistFile();
        // A player past level 1's tutorial, whose step would dim the board.
        UserDataModel::getInstance()->getUserData().step = kPastLevelOneTutorial;
        scene_ = GameScene::create(1);
        ASSERT_NE(scene_, nullptr);
        ASSERT_NE(scene_->getBoard(), nullptr);
        d->runWithScene(scene_);
        step(2);
    }

    void draw() { canvas_.draw(engine::Director::getInstance()->getRunningScene()); }

    GameScene* scene_ = nullptr;
    engine::OffscreenCanvas canvas_{kW, kH, engine::Size(kW, kH), BLOCKSPLASH_FONT};
};

TEST_F(BattleDrawingTest, LevelOneBoardShowsItsCellsAndEachCubeInItsKindsColour) {
    ASSERT_TRUE(canvas_.isReady());
    stepSeconds(6);  // past the level's objective tip, which fades in and out over the board
    draw();

    int lit = 0;
    for (int y = 0; y < kH; y += 16)
        for (int x = 0; x < kW; x += 16) lit += canvas_.pixel(x, y).r + canvas_.pixel(x, y).g + canvas_.pixel(x, y).b > 0;
    EXPECT_GT(lit, kW * kH / 256 / 10) << "the picture is nearly blank";

    const engine::Rect board = worldBox(scene_->getBoard());
    int cells = 0, cubes = 0;
    forEachNode(scene_, [&](engine::Node* node) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        if (sprite && sprite->getPictureName() == "game/gezibg.png" && shownOnScreen(sprite)) {
            const engine::Rect cell = worldBox(sprite);
            EXPECT_TRUE(board.containsPoint(engine::Vec2(cell.getMidX(), cell.getMidY())))
                << "cell at " << cell.getMidX() << "," << cell.getMidY() << " outside the board";
            // The corner of a cell is not under its cube's round gem.
            const engine::Color4B corner = canvas_.pixelAtDesign(engine::Vec2(cell.getMinX() + 3, cell.getMinY() + 3));
            EXPECT_TRUE(near(corner, kCellColour, 40)) << "cell corner " << int(corner.r) << "," << int(corner.g) << ","
                                                       << int(corner.b);
            ++cells;
        }
        auto* cube = dynamic_cast<CubeSprite*>(node);
        if (cube && shownOnScreen(cube) && cube->getCubeKind() >= 200 && cube->getCubeKind() <= 205) {
            const engine::Vec2 centre = cube->convertToWorldSpaceAR(engine::Vec2());
            const engine::Color4B got = canvas_.pixelAtDesign(centre);
            EXPECT_TRUE(near(got, kindColour(cube->getCubeKind()), 12))
                << "cube of kind " << cube->getCubeKind() << " at " << centre.x << "," << centre.y << " shows "
                << int(got.r) << "," << int(got.g) << "," << int(got.b);
            ++cubes;
        }
    });
    EXPECT_GT(cells, 20);
    EXPECT_GT(cubes, 20);
}

// The quit dialog grows in without a mask of its own: its panel must cover the board under it and
// leave the rest of the scene as it was.
TEST_F(BattleDrawingTest, QuitDialogPanelIsDrawnAboveTheBoard) {
    ASSERT_TRUE(canvas_.isReady());
    stepSeconds(6);
    draw();
    const engine::Vec2 outside(360, 120), insidePanel(90, 500);
    const engine::Color4B before = canvas_.pixelAtDesign(outside);
    const engine::Color4B underPanel = canvas_.pixelAtDesign(insidePanel);

    ASSERT_NE(QuitLayer::show(nullptr, 1000), nullptr);
    step(30);  // past the dialog's growth
    draw();

    const engine::Color4B after = canvas_.pixelAtDesign(outside);
    EXPECT_TRUE(near(after, engine::Color3B(before.r, before.g, before.b), 0)) << "the scene outside the panel changed";
    EXPECT_FALSE(near(underPanel, engine::Color3B(40, 40, 60), 20)) << "the board under the panel looks like the panel";
    // The panel's colour (40, 40, 60 at 230 of 255) over the dimmed board.
    const engine::Color4B panel = canvas_.pixelAtDesign(insidePanel);
    EXPECT_TRUE(near(panel, engine::Color3B(40, 40, 60), 20))
        << "panel shows " << int(panel.r) << "," << int(panel.g) << "," << int(panel.b);
}

}  // namespace
