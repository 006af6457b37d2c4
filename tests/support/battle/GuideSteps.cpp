/*
 * Prepares the tutorial's manager and its two tables for a test, builds rows for them and finds
 * the overlay they lead to. Both ways of preparing drop the old manager first, so no progress
 * carries over from an earlier test.
 */
#include "support/battle/GuideSteps.h"

#include <memory>

#include "battle/NewbieGuideMgr.h"
#include "battle/guide/NewbieGuideLayer.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

void GuideSteps::useShipped() {
    NewbieGuideMgr::Destroy();
    NewbieModel::getInstance()->clear();
    NewPlayerGiftModel::getInstance()->clear();
    NewbieGuideMgr::Instance();
}

void GuideSteps::use(const std::vector<NewbieElem>& steps, const std::vector<NewPlayerGiftElem>& gifts) {
    useShipped();
    // useShipped leaves the shipped rows behind, so both tables are emptied again; the new manager
    // stays.
    NewbieModel::getInstance()->clear();
    NewPlayerGiftModel::getInstance()->clear();
    // The tables receive copies, so the caller's vectors need not outlive the call.
    for (const NewbieElem& step : steps) NewbieModel::getInstance()->setData(std::make_unique<NewbieElem>(step));
    for (const NewPlayerGiftElem& gift : gifts) {
        NewPlayerGiftModel::getInstance()->setData(std::make_unique<NewPlayerGiftElem>(gift));
    }
}

NewbieElem GuideSteps::row(int id, int holeType, int touchType, int haveNext) {
    NewbieElem elem;
    elem.id = id;
    elem.holeType = holeType;
    elem.touchType = touchType;
    elem.haveNext = haveNext;
    return elem;
}

NewbieElem GuideSteps::wholeScreenDrag(int id) {
    NewbieElem drag = row(id, 1, 1);
    // The four corners of a 720 by 1280 rectangle.
    drag.param1 = "0,0|720,0|720,1280|0,1280";
    drag.param2 = "720;1280";
    drag.param3 = "0,0|1,1";
    return drag;
}

NewbieGuideLayer* GuideSteps::onScreen() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // A missing child and a node of another type both give null.
    return scene ? dynamic_cast<NewbieGuideLayer*>(scene->getChildByTag(NewbieGuideMgr::kGuideLayerTag)) : nullptr;
}
