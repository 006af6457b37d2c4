/*
 * Builds the world the buff tests run in and records what the buffs announce. SetUp starts a
 * scene, fills the data models with a small buff table and a full board, then creates the cell
 * layer and a node for loose cubes. A test next calls buildBuffLayer with its own grid, which sets
 * layer_ and so has to come before buff(). Time moves only through steps of the director's virtual
 * clock, and sounds are read back from the audio engine's call list. NoteLog listens from its
 * construction to its destruction, so a test creates it just before the action it watches.
 */
#include "battle/buff/BuffFixture.h"

#include "app/ResourceConfig.h"
#include "app/SoundPlayer.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "battle/CubeSprite.h"
#include "battle/GameMapHandler.h"
#include "battle/GameMapLayer.h"
#include "battle/buff/GameBuffLayer.h"
#include "data/BoardItemModels.h"
#include "data/LevelGridModels.h"
#include "data/WanDouLiHeModel.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/services/AudioEngine.h"

namespace {

// The keys a buff posts, each recorded by NoteLog.
#define BUFF_NOTE_KEYS(X)                                                 \
    X(BLOCKSPLASHED) X(DUYEDISMISSED) X(ONBUFF_JIWO_DIVIDETO_OTHER)       \
    X(ONBUFF_DUYE_DIVIDE_2) X(ONBUFF_DUYE_ADDED) X(ONBUFF_MAOQIU_DIVIDE) \
    X(ONBUFF_MAOQIU_JUMP)

struct Stage {
    const char* pattern;
    int frames;
    float time;
};

// The stage count is stored as given and not checked against the Stage arguments. The kNest row
// says 4 but fills three, because its third hit goes back to stage 1 and stage 4 never needs an
// animation. divideInto stays -1 except for kBlackFur, which names kFur.
BUFFDATASTR buffRow(int id, int type, int stages, int score, Stage s1, Stage s2, Stage s3, Stage die,
                    int divideInto = -1) {
    BUFFDATASTR row;
    row.oriItemId = id;
    row.oriItemType = type;
    row.oriItemStatusNum = stages;
    row.oriItemScore = score;
    row.oriItemIconStatus1Name = s1.pattern;
    row.oriItemActStatus1Num = s1.frames;
    row.oriItemActStatus1Time = s1.time;
    row.oriItemIconStatus2Name = s2.pattern;
    row.oriItemActStatus2Num = s2.frames;
    row.oriItemActStatus2Time = s2.time;
    row.oriItemIconStatus3Name = s3.pattern;
    row.oriItemActStatus3Num = s3.frames;
    row.oriItemActStatus3Time = s3.time;
    row.oriItemDieName = die.pattern;
    row.oriItemActDieNum = die.frames;
    row.oriItemActDieTime = die.time;
    row.oriItemStatus2Id = divideInto;
    return row;
}

// Fills the stage and death slots for which a row has no animation.
const Stage kNone{"", 0, 0};

}  // namespace

// The callback receives the sender but not the key, so each key gets its own instantiation of
// record with the key built into the selector. Both macros run over BUFF_NOTE_KEYS, so a key added
// there is registered and removed together.
#define BUFF_NOTE_REGISTER(KEY)                                                                                \
    NotificationCenterExtra::getInstance()->registeObserver(                                                   \
        this, ENGINE_CALLFUNCO_SELECTOR(NoteLog::record<&ObserverName::KEY>), ObserverName::KEY, nullptr);
#define BUFF_NOTE_REMOVE(KEY) NotificationCenterExtra::getInstance()->removeObserver(this, ObserverName::KEY);

// record is a template defined further down in this .cpp; that is enough because these
// registrations are its only uses.
NoteLog::NoteLog() { BUFF_NOTE_KEYS(BUFF_NOTE_REGISTER) }

// Tests keep their logs as locals, so the registrations have to end here; a later post would
// otherwise call into a destroyed object.
NoteLog::~NoteLog() { BUFF_NOTE_KEYS(BUFF_NOTE_REMOVE) }

// Key is the address of the ObserverName constant, since a template argument cannot be a string
// literal; it is read when the note arrives. The frame count stored beside it lets a test tell an
// immediate delivery from a delayed one.
template <const char* const* Key>
void NoteLog::record(engine::Ref* sender) {
    notes.push_back({*Key, sender, engine::Director::getInstance()->getTotalFrames()});
}

// Returns copies in delivery order, and an empty vector for a key that was not delivered. Check
// the size before indexing the result.
std::vector<Note> NoteLog::of(const std::string& key) const {
    std::vector<Note> found;
    for (const Note& note : notes) {
        if (note.key == key) found.push_back(note);
    }
    return found;
}

void BuffFixture::SetUp() {
    AppFixture::SetUp();
    // One frame is run with the new scene before the code below asks getRunningScene() for it.
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    step();
    ResourceConfig::getInstance()->bindAllPlistFile();
    // Effects have to be on, because the tests count the playEffect calls.
    SoundPlayer::getInstance()->setAllEffectSoundStatus(true);

    // The three nest rows share type 6 and differ in their stage count: 4 fires on every third
    // hit, 2 fires once, 1 never fires. kNoRow is left out on purpose, so that a test can place an
    // id without a row.
    ItemBuffModel::getInstance()->setData({
        buffRow(kVine, 1, 1, 100, {"buff_vine_%d.png", 8, 1.0f}, kNone, kNone, {"buff_vine_die_%d.png", 6, 0.5f}),
        buffRow(kVenom, 2, 1, 150, {"buff_venom_%d.png", 8, 1.0f}, kNone, kNone, {"buff_venom_die_%d.png", 6, 0.4f}),
        buffRow(kBlackFur, 3, 1, 200, {"buff_blackfur_%d.png", 8, 1.0f}, kNone, kNone,
                {"buff_blackfur_die_%d.png", 6, 0.5f}, kFur),
        buffRow(kFur, 4, 2, 150, {"buff_fur_%d.png", 8, 0.3f}, {"buff_fur2_%d.png", 8, 0.45f}, kNone,
                {"buff_fur_die_%d.png", 6, 0.6f}),
        buffRow(kNest, 6, 4, 50, {"buff_nest_%d.png", 8, 0.6f}, {"buff_nest2_%d.png", 8, 0.7f},
                {"buff_nest3_%d.png", 8, 0.8f}, {"buff_nest_die_%d.png", 6, 0.5f}),
        buffRow(kSmallNest, 6, 2, 50, {"buff_nest_%d.png", 8, 0.6f}, {"buff_nest2_%d.png", 8, 0.7f}, kNone, kNone),
        buffRow(kFullNest, 6, 1, 50, {"buff_nest_%d.png", 8, 0.6f}, kNone, kNone, kNone),
    });
    // Still pictures of every stage; the animation frames stay missing, which must not matter.
    for (const char* name : {"game/buff_vine_0.png", "game/buff_venom_0.png", "game/buff_blackfur_0.png",
                             "game/buff_fur_0.png", "game/buff_fur2_0.png", "game/buff_nest_0.png",
                             "game/buff_nest2_0.png", "game/buff_nest3_0.png"}) {
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create("game/buff_test.png", engine::Rect(0, 0, 60, 60)), name);
    }

    // Gives "1|1|...|1", 81 ones with 80 bars between them and none at the ends.
    std::string allCells;
    for (int i = 0; i < 81; ++i) allCells += i ? "|1" : "1";
    CheckPointDataModel::getInstance()->setData({{kLevel, allCells}});
    WanDouLiHeModel::getInstance()->setData({});
    cells_ = GameMapLayer::create(kLevel, MAPDATA_CELLS);
    engine::Director::getInstance()->getRunningScene()->addChild(cells_, 0, 1);
    // Only the cell layer is handed over; the other two layers stay null in these tests.
    GameMapHandler::getInstance()->setMapLayers(cells_, nullptr, nullptr);
    cubes_ = engine::Node::create();
    engine::Director::getInstance()->getRunningScene()->addChild(cubes_, 0, 7);
}

// The handler is a singleton and outlives the test, so it must let go of cells_ before the base
// class tears the rest down.
void BuffFixture::TearDown() {
    GameMapHandler::getInstance()->setMapLayers(nullptr, nullptr, nullptr);
    AppFixture::TearDown();
}

// For example {at(0, 2), "402"} gives "0|0|402|0|...". A key outside 0 to 80 is never looked up
// and so is dropped silently.
std::string BuffFixture::grid(const std::map<int, std::string>& cells) {
    std::string text;
    for (int index = 0; index < 81; ++index) {
        if (index) text += "|";
        auto found = cells.find(index);
        text += found == cells.end() ? "0" : found->second;
    }
    return text;
}

// layer_ points to the newest layer only. A test that builds a second one must first remove the
// old layer from the scene, or both stay there.
GameBuffLayer* BuffFixture::buildBuffLayer(const std::map<int, std::string>& cells) {
    CheckPointBuffData::getInstance()->setData({{kLevel, grid(cells)}});
    layer_ = GameBuffLayer::create(kLevel);
    engine::Director::getInstance()->getRunningScene()->addChild(layer_, 0, 4);
    // The idle loops sound once as the layer is built; the tests count the sounds after that.
    engine::AudioEngine::getInstance()->clearCalls();
    return layer_;
}

CubeBuff* BuffFixture::buff(int line, int row) const { return layer_->getCubeBuffContainEmpty(line, row); }

// way is cast unchecked, so it must be the number of a BLOCKSPLASHWAY value.
CubeSprite* BuffFixture::cube(int line, int row, int status, int way) {
    CubeSprite* made = CubeSprite::create(1.0f);
    made->setCubeData(201, status);
    made->setLineAndRow(line, row);
    made->setDismissWay(static_cast<BLOCKSPLASHWAY>(way));
    cubes_->addChild(made);
    return made;
}

// At 60 frames a second, 0.51 s is 30.6 frames: 30 steps run, and the caller's next step() passes
// the end. The 1e-6 covers times that fall exactly on a frame, such as 0.2 s, where rounding could
// otherwise let the twelfth step run here.
void BuffFixture::stepUntilJustBefore(double seconds) {
    const double end = engine::Director::getInstance()->getVirtualTime() + seconds;
    while (engine::Director::getInstance()->getVirtualTime() + kFrame < end - 1e-6) step();
}

// Counts since the call list was last cleared, which buildBuffLayer does. The file is given
// without its "sound/" folder.
int BuffFixture::soundsPlayed(const std::string& file) const {
    int played = 0;
    for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->calls()) {
        if (call.op == "playEffect" && call.path == "sound/" + file) ++played;
    }
    return played;
}
