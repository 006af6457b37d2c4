#include "battle/NewbieGuideMgr.h"

#include "base/PathConfig.h"
#include "battle/GameResultLayerStatics.h"
#include "battle/guide/NewbieGuideLayer.h"
#include "data/JsonDataReader.h"
#include "data/TutorialModels.h"
#include "data/player/UserDataModel.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

namespace {

engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

// Steps this far behind the stored one are over for good.
constexpr int kStepsOfALevel = 9;

}  // namespace

NewbieGuideMgr::NewbieGuideMgr() {
    JsonDataReader::initNewbieGuideData(PathConfig::RES_DATA + "NewbieGuide.json", NewbieModel::getInstance());
    JsonDataReader::initNewPlayerGiftData(PathConfig::RES_DATA + "Newplayergift.json", NewPlayerGiftModel::getInstance());
}

const NewbieElem* NewbieGuideMgr::row(int id) { return NewbieModel::getInstance()->getData(id); }

int NewbieGuideMgr::storedStep() { return UserDataModel::getInstance()->getUserData().step; }

NewbieGuideLayer* NewbieGuideMgr::overlay() {
    engine::Scene* scene = runningScene();
    return scene ? dynamic_cast<NewbieGuideLayer*>(scene->getChildByTag(kGuideLayerTag)) : nullptr;
}

void NewbieGuideMgr::CheckNewbieGuide(int id, NewbieStartPos pos) {
    if (storedStep() - id > kStepsOfALevel) return;
    if (canJumpStep_) {
        markChainsDone(id);
        return;
    }
    if (id < 10 || (pos != NEWBIE_START_MAIN && pos != NEWBIE_START_BATTLE)) {
        showStep(id);
        return;
    }
    const int base = id - id % 10;
    bool metInFirst = false;
    const int following = followingChain(base, id, metInFirst);
    if (metInFirst) {
        // A level left mid-tutorial starts its chain over; the home map has nothing to show.
        if (pos == NEWBIE_START_BATTLE) showStep(base);
        return;
    }
    showFollowingChain(following, id, pos);
}

// The step itself is done unseen, and so is the chain that starts right after it.
void NewbieGuideMgr::markChainsDone(int id) {
    UserDataModel* player = UserDataModel::getInstance();
    player->setStep(unsigned(id + 1));
    for (int k = id + 1; const NewbieElem* rec = row(k); ++k) {
        player->setStep(unsigned(k + 1));
        if (rec->haveNext == 0) return;
    }
}

int NewbieGuideMgr::followingChain(int base, int id, bool& metInFirst) {
    metInFirst = false;
    if (!row(base)) return base + 1;
    int k = base;
    metInFirst = k == id;
    while (row(k)->haveNext != 0) {
        // A chain without its closing row ends at the gap.
        if (!row(k + 1)) return k + 2;
        ++k;
        metInFirst = metInFirst || k == id;
    }
    return k + 1;
}

// The home-map chain starts over at its first id. A first row with a delay waits for the win
// after which the map opens the next level's popup by itself.
void NewbieGuideMgr::showFollowingChain(int first, int id, NewbieStartPos pos) {
    for (int k = first; const NewbieElem* rec = row(k); ++k) {
        if (k == id) {
            if (pos != NEWBIE_START_MAIN) return;
            const bool waitsForTheWin = GameResultLayerStatics::isOpenGate != UserDataModel::getInstance()->getMaxPassedBarrier();
            if (waitsForTheWin && row(first)->delayPrev > 0) return;
            showStep(first);
            return;
        }
        if (rec->haveNext == 0) return;
    }
}

void NewbieGuideMgr::showStep(int id) {
    engine::Scene* scene = runningScene();
    if (!scene) return;
    NewbieGuideLayer* layer = NewbieGuideLayer::create(id);
    if (!layer) return;
    scene->addChild(layer, kGuideLayerTag, kGuideLayerTag);
    UserDataModel::getInstance()->setStep(unsigned(id));
}

void NewbieGuideMgr::BattleCheckNewbieGuide() {
    if (!isTouchOver_) return;
    CheckNewbieGuide(storedStep(), NEWBIE_START_CONTINUE);
    isTouchOver_ = false;
}

void NewbieGuideMgr::TouchOver() {
    NewbieGuideLayer* layer = overlay();
    if (!layer) return;
    layer->setFirstClick(true);
    layer->setSecondClick(true);
    layer->exitByBattle(layer);
    isTouchOver_ = true;
}

bool NewbieGuideMgr::isGuideExist() const {
    engine::Scene* scene = runningScene();
    return scene && scene->getChildByTag(kGuideLayerTag) != nullptr;
}

bool NewbieGuideMgr::canExchange(const engine::Vec2& from, const engine::Vec2& to) const {
    const NewbieGuideLayer* layer = overlay();
    return !layer || layer->canExchange(from, to);
}
