/*
 * Sets up a small, known board world for the battle tests: a running scene, short item tables,
 * blank maps for level 1 and board facades without layers. A test then replaces the maps it cares
 * about, and may call buildMapLayers to put real layers on the scene and hand them to the map
 * facade. The tables and facades are singletons shared between tests, so SetUp writes them anew
 * and TearDown takes the layer pointers back out. The recorder defined here registers itself for
 * one key and collects the senders.
 */
#include "battle/BattleFixture.h"

#include "app/ResourceConfig.h"
#include "base/NotificationCenterExtra.h"
#include "battle/GameCSMHandler.h"
#include "battle/GameMapBALayer.h"
#include "battle/GameMapHandler.h"
#include "battle/GameMapLayer.h"
#include "data/BoardItemModels.h"
#include "data/LevelGridModels.h"
#include "data/WanDouLiHeModel.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "support/battle/CubeRows.h"

// Recording starts with construction, so a recorder must exist before the event it is to catch.
NoteRecorder::NoteRecorder(const std::string& key) : key_(key) {
    NotificationCenterExtra::getInstance()->registeObserver(this, ENGINE_CALLFUNCO_SELECTOR(NoteRecorder::onNote), key,
                                                            nullptr);
}

// Recorders are often locals of a test; without this the hub would be left with a registration for
// a dead object. The key is kept for this call.
NoteRecorder::~NoteRecorder() { NotificationCenterExtra::getInstance()->removeObserver(this, key_); }

namespace {

// The icon is a name pattern whose %d takes the picture number: "map_ice_%d.png" shows first as
// "game/map_ice_0.png". The time is the breaking time in seconds that the cell tests wait for.
ITEMMAPSTR mapItem(int id, int type, int order, const char* icon, int frames, float time, int score) {
    ITEMMAPSTR row;
    row.oriItemId = id;
    row.oriItemType = type;
    row.oriItemOrder = order;
    row.oriItemIconName = icon;
    row.oriItemActNum = frames;
    row.oriItemActTime = time;
    row.oriItemScore = score;
    return row;
}

}  // namespace

void BattleFixture::SetUp() {
    AppFixture::SetUp();
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    step();
    ResourceConfig::getInstance()->bindAllPlistFile();

    ItemMapModel::getInstance()->setData({
        mapItem(kIce, 1, 1, "map_ice_%d.png", 6, 0.5f, 100),
        mapItem(kCrate, 2, 5, "map_crate_%d.png", 6, 0.5f, 80),
        mapItem(kRail, 7, 7, "map_rail_%d.png", 1, 0, 0),
        mapItem(kNet, 6, 6, "map_net_%d.png", 5, 0.4f, 50),
        mapItem(kStone, 3, 5, "map_stone_%d.png", 6, 0.8f, 120),
        mapItem(kExitPic, 8, 8, "csm_exit_%d.png", 8, 2.7f, 0),
        mapItem(kEntrancePic, 8, 8, "csm_entrance_%d.png", 8, 0.5f, 0),
    });
    std::vector<ITEMDATASTR> cubes;
    // Each of the six colours gets one row per status 1 to 6, with type second, status third, then
    // score and score factor. Status 4 thus gives score 40 and factor 2.0. Tests use status 9 as
    // one without a row.
    for (int kind = 200; kind <= 205; ++kind) {
        cubes.push_back(cubeRow(kind, 1, 1, 20, 1.0f));
        cubes.push_back(cubeRow(kind, 1, 2, 30, 1.5f, 60));
        cubes.push_back(cubeRow(kind, 1, 3, 30, 1.5f, 60));
        cubes.push_back(cubeRow(kind, 1, 4, 40, 2.0f, 90));
        cubes.push_back(cubeRow(kind, 4, 5, 50, 1.0f));
        cubes.push_back(cubeRow(kind, 5, 6, 25, 1.0f));
    }
    // The super cube has a row for status 7 only.
    cubes.push_back(cubeRow(10000, 0, 7, 100, 3.0f, 150));
    cubes.push_back(cubeRow(206, 3, 1, 500, 1.0f));
    cubes.push_back(cubeRow(207, 2, 1, 100, 1.0f));
    ItemDataModel::getInstance()->setData(cubes);

    setCellMap(grid({}));
    setIceBelow(grid({}, "0"));
    setIceAbove(grid({}, "0"));
    setPortals(grid({}, "0"));
    WanDouLiHeModel::getInstance()->setData({});
    GameMapHandler::getInstance()->setMapLayers(nullptr, nullptr, nullptr);
    GameCSMHandler::getInstance()->setCSMLayers(nullptr);
}

void BattleFixture::TearDown() {
    // The facades let go of the layers before the base class tears down its part.
    GameMapHandler::getInstance()->setMapLayers(nullptr, nullptr, nullptr);
    GameCSMHandler::getInstance()->setCSMLayers(nullptr);
    AppFixture::TearDown();
}

engine::Scene* BattleFixture::scene() const { return engine::Director::getInstance()->getRunningScene(); }

// Cells are joined by "|", with no separator before the first. For example, {{1, "5"}} with fill
// "1" begins "1|5|1". An index outside 0 to 80 is silently left out.
std::string BattleFixture::grid(const std::map<int, std::string>& cells, const std::string& fill) {
    std::string text;
    for (int index = 0; index < 81; ++index) {
        if (index) text += "|";
        auto found = cells.find(index);
        text += found == cells.end() ? fill : found->second;
    }
    return text;
}

void BattleFixture::setCellMap(const std::string& text) {
    CheckPointDataModel::getInstance()->setData({{kLevel, text}});
}

void BattleFixture::setIceBelow(const std::string& text) {
    CheckPointDataBelowModel::getInstance()->setData({{kLevel, text}});
}

void BattleFixture::setIceAbove(const std::string& text) {
    CheckPointDataAboveModel::getInstance()->setData({{kLevel, text}});
}

void BattleFixture::setPortals(const std::string& text) { CheckPointCSMData::getInstance()->setData({{kLevel, text}}); }

void BattleFixture::setCollectables(int rightMove, int upMove, const std::string& dropLines) {
    WANDOULIHEDATASTR row;
    row.checkpointId = kLevel;
    row.rightMove = rightMove;
    row.upMove = upMove;
    row.wandou_dropLines = dropLines;
    WanDouLiHeModel::getInstance()->setData({row});
}

void BattleFixture::buildMapLayers() {
    cells_ = GameMapLayer::create(kLevel, MAPDATA_CELLS);
    scene()->addChild(cells_, 0, 1);
    // The facade gets the cell layer alone first, so it already knows the cells while the two ice
    // layers are being built.
    GameMapHandler::getInstance()->setMapLayers(cells_, nullptr, nullptr);
    below_ = GameMapBALayer::create(kLevel, MAPDATA_ICE_BELOW);
    scene()->addChild(below_, 0, 2);
    above_ = GameMapBALayer::create(kLevel, MAPDATA_ICE_ABOVE);
    scene()->addChild(above_, 0, 3);
    GameMapHandler::getInstance()->setMapLayers(cells_, below_, above_);
}

// Stops when one more frame would reach the end. If a frame were 1/60 s, 0.4 s would be 24 frames
// and 23 would run. The small tolerance keeps rounding from letting in the last one.
void BattleFixture::stepUntilJustBefore(double seconds) {
    const double end = engine::Director::getInstance()->getVirtualTime() + seconds;
    while (engine::Director::getInstance()->getVirtualTime() + kFrame < end - 1e-6) step();
}
