#pragma once

#include <vector>

#include "base/CubeLineRowData.h"
#include "engine/core/Geometry.h"

class CubeSprite;

// Everything on the cells besides the cubes, as the board asks about it: the cells with their map
// items, ice and rails, the buffs and the portals. In a battle these are the map, buff and portal
// facades; a test hands the board a small board of its own. Points are in the board layer's space.
class BoardCells {
public:
    virtual ~BoardCells() = default;

    // --- cells, map items, ice and rails
    virtual bool isCubeBlockExist(int line, int row) const = 0;
    // The cell's centre.
    virtual engine::Vec2 getPosWithLineRow(int line, int row) const = 0;
    // -1 when the row has no cell.
    virtual int getLowestLineNumWithRow(int row) const = 0;
    virtual bool isRailBetweenTwoCube(const CUBELINEROWDATA& a, const CUBELINEROWDATA& b) const = 0;
    // The cells and their map items let the two cubes change places.
    virtual bool isTwoCubeCanSwap(const CUBELINEROWDATA& a, const CUBELINEROWDATA& b) const = 0;
    // A map item above the cube holds it in place.
    virtual bool isNoMoveBlockHere(int line, int row) const = 0;
    // The cell of the ice-above stack under the point, if any.
    virtual bool findBlockAbovePoint(const engine::Vec2& point, CUBELINEROWDATA& cell) const = 0;
    virtual void restoreMapStatus() = 0;
    virtual void resetMapStatus() = 0;

    // --- buffs
    virtual bool isManTengHere(int line, int row) const = 0;
    // The cube there is not matched.
    virtual bool isDismissRestrictBuffExist(int line, int row) const = 0;
    // The cube there is held in place.
    virtual bool isNoMoveBuffExist(int line, int row) const = 0;
    virtual bool isBuffSwapAllowed(CubeSprite* a, CubeSprite* b) const = 0;
    virtual bool isAnyBuffInAction() const = 0;
    // The cell of the buff under the point, if any.
    virtual bool findBuffAtPoint(const engine::Vec2& point, CUBELINEROWDATA& cell) const = 0;
    virtual void restoreBuffStatus() = 0;
    virtual void resetBuffStatus() = 0;

    // --- portals; (-1, -1) means no link
    virtual std::vector<CUBELINEROWDATA> getAllFirstUpCSM() const = 0;
    // The entrance whose cubes come out at this exit.
    virtual CUBELINEROWDATA getTopCSMWithLineRow(int line, int row) const = 0;
    // The exit where cubes falling into this entrance come out.
    virtual CUBELINEROWDATA getBottomCSMWithLineRow(int line, int row) const = 0;
};
