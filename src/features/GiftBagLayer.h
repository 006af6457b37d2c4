#pragma once

#include <array>

#include "app/BasicLayer.h"
#include "engine/ui/Widget.h"

// The offer of one gift bag of the gift-bag table for real money. Its items are granted when the
// host reports the success of this offer's own purchase, or when the game server confirms a
// gift-bag purchase (GIFTBAGBUY); then the sign-in board hears HideGiftBagBuy. The bag is paid
// for with money, so a grant changes no gold.
class GiftBagLayer : public BasicLayer {
public:
    static constexpr int kItems = 3;

    GiftBagLayer();
    ~GiftBagLayer() override;
    static GiftBagLayer* create(int id);
    bool init() override;
    void loadGUILayer() override;
    const char* typeName() const override { return "GiftBagLayer"; }

    void onBuy(engine::Ref* sender);
    void onNexttime(engine::Ref* sender);
    void buyGiftSuc(engine::Ref* sender);
    void updateGiftBagBuy(engine::Ref* sender);

    int getId() const { return id_; }
    engine::ui::Widget* getRoot() const { return root_; }

private:
    void initData();

    int id_ = 0;
    int buyer_ = 0;
    engine::ui::Widget* root_ = nullptr;
    std::array<engine::ui::Widget*, kItems> images_{};
    std::array<engine::ui::Widget*, kItems> counts_{};
    engine::ui::Widget* total_ = nullptr;
};
