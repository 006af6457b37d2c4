#pragma once

#include <vector>

#include "base/CubeLineRowData.h"
#include "battle/LevelGridLayer.h"

class CubeCSM;

// The portal layer, the topmost board layer: one portal cell for every cell of the level's portal
// grid that defines a portal. It never changes during a level.
class GameCSMLayer : public LevelGridLayer {
public:
    static GameCSMLayer* create(int level);
    bool init(int level);

    // The first portal cell at that line and row answers; (-1, -1) without one.
    CUBELINEROWDATA getUpCSMWithLineRow(int line, int row) const;
    CUBELINEROWDATA getDownCSMWithLineRow(int line, int row) const;
    std::vector<CUBELINEROWDATA> getAllFirstUpCSMVec() const;
    const std::vector<CubeCSM*>& getAllCSM() const { return portals_; }

    const char* typeName() const override { return "GameCSMLayer"; }

private:
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);
    GameCSMLayer() = default;
    void addMapWithData();
    const CubeCSM* find(int line, int row) const;

    std::vector<CubeCSM*> portals_;
};
