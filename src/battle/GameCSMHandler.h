#pragma once

#include <vector>

#include "base/CubeLineRowData.h"
#include "base/Singleton.h"

class GameCSMLayer;

// The board's way to the portals of the running battle; it holds only a reference to the layer.
class GameCSMHandler : public Singleton<GameCSMHandler> {
public:
    void setCSMLayers(GameCSMLayer* layer) { layer_ = layer; }
    GameCSMLayer* getCSMLayer() const { return layer_; }
    // The cell whose cubes come out at (line, row); (-1, -1) without one.
    CUBELINEROWDATA getTopCSMWithLineRow(int line, int row) const;
    // The cell where cubes falling into (line, row) come out; (-1, -1) without one.
    CUBELINEROWDATA getBottomCSMWithLineRow(int line, int row) const;
    // The cells whose exit portal starts a chain of portals, in layer order.
    std::vector<CUBELINEROWDATA> getAllFirstUpCSM() const;

private:
    friend class Singleton<GameCSMHandler>;
    GameCSMHandler() = default;
    GameCSMLayer* layer_ = nullptr;
};
