#pragma once

#include <map>
#include <memory>
#include <string>

#include "data/KeyedRecords.h"

// One tutorial step ("NewbieGuide.json").
struct NewbieElem {
    int id = 0;  // level x 10 + n; 1 the nickname dialog, 2 the new-player gift
    int jumpOverBtn = 0;
    int holeType = 0;
    int touchType = 0;
    int haveNext = 0;
    int delayPrev = 0;  // milliseconds
    int delayNext = 0;  // milliseconds
    std::string msgBoxID;
    std::string msgBoxText;
    std::string msgBoxCoordinate;  // "x;y"
    std::string param1;
    std::string param2;
    std::string param3;
    std::string param4;
};

// One entry of the new-player gift ("Newplayergift.json").
struct NewPlayerGiftElem {
    int ID = 0;
    int RewardID = 0;
    int RewardNUM = 0;
    int SilverNUM = 0;
};

class NewbieModel : public KeyedRecords<NewbieModel, int, NewbieElem, &NewbieElem::id> {
private:
    friend class Singleton<NewbieModel>;
    NewbieModel() = default;
};

// The gift dialog walks the entry numbers from 0 up to the number of entries.
class NewPlayerGiftModel : public KeyedRecords<NewPlayerGiftModel, int, NewPlayerGiftElem, &NewPlayerGiftElem::ID> {
private:
    friend class Singleton<NewPlayerGiftModel>;
    NewPlayerGiftModel() = default;
};
