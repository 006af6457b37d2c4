/*
 * Passes questions about portals to the portal layer while one is set; without it a cell lookup
 * gives (-1, -1) and the list of chain starts is empty.
 */
#include "battle/GameCSMHandler.h"

#include "battle/GameCSMLayer.h"

CUBELINEROWDATA GameCSMHandler::getTopCSMWithLineRow(int line, int row) const {
    return layer_ ? layer_->getUpCSMWithLineRow(line, row) : CUBELINEROWDATA{-1, -1};
}

CUBELINEROWDATA GameCSMHandler::getBottomCSMWithLineRow(int line, int row) const {
    return layer_ ? layer_->getDownCSMWithLineRow(line, row) : CUBELINEROWDATA{-1, -1};
}

std::vector<CUBELINEROWDATA> GameCSMHandler::getAllFirstUpCSM() const {
    return layer_ ? layer_->getAllFirstUpCSMVec() : std::vector<CUBELINEROWDATA>();
}
