#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FeatureFixture.h"
#include "features/FoodNode.h"
#include "features/KitchenLayer.h"

// The kitchen on a link to the fake game server, which the test answers: the reply's handler
// runs in the link's pump and posts what the kitchen observes.
class KitchenFixture : public FeatureFixture {
public:
    // One slot of a food list reply.
    struct Food {
        uint16_t type;
        uint16_t level;
        uint32_t changeTime;
        uint32_t remainSeconds;
    };

protected:
    // Opens the kitchen on a connected link, without answering.
    KitchenLayer* create();
    // Opens the kitchen and answers its first food list.
    KitchenLayer* open(uint32_t level, uint32_t usedPicks, const std::vector<Food>& foods);
    // Sends the reply and pumps until its handler has posted `key`.
    void answer(uint16_t id, const FakeGameServer::Body& body, const std::string& key);
    void answerList(uint32_t level, uint32_t usedPicks, const std::vector<Food>& foods);
    static FakeGameServer::Body result(int32_t code);
    // How many messages of that id the server has received so far (after a short wait).
    std::size_t received(uint16_t id);
    // The slot's popup for that slot.
    void openPopup(int slot);
    FoodNode* slot(int n) const { return kitchen_->getFoodNodes().at(std::size_t(n)); }
    KitchenLayer* kitchen() const { return kitchen_; }

private:
    KitchenLayer* kitchen_ = nullptr;
};
