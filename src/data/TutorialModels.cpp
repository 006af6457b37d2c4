/*
 * Files each tutorial record under its own id and refuses a null one with false.
 */
#include "data/TutorialModels.h"

NewbieModel* NewbieModel::getInstance() {
    static NewbieModel instance;
    return &instance;
}

bool NewbieModel::setData(std::unique_ptr<NewbieElem> elem) {
    if (!elem) return false;
    // Read before the call: argument order is unspecified, so the move could empty elem first.
    const int id = elem->id;
    return records_.add(id, std::move(elem));
}

NewPlayerGiftModel* NewPlayerGiftModel::getInstance() {
    static NewPlayerGiftModel instance;
    return &instance;
}

bool NewPlayerGiftModel::setData(std::unique_ptr<NewPlayerGiftElem> elem) {
    if (!elem) return false;
    const int id = elem->ID;
    return records_.add(id, std::move(elem));
}
