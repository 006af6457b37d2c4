#pragma once

#include "base/Singleton.h"
#include "engine/core/Ref.h"

// The gold pack whose purchase a recharge screen started. A pack is paid for, so its gold is
// credited on every success that belongs to that purchase (the recharge port says whose the last
// purchase is), even after its screen has closed; a success of any later purchase credits nothing.
class PackPurchase : public engine::Ref, public Singleton<PackPurchase> {
public:
    // Starts the pack's purchase for the screen `buyer` and remembers the pack.
    void start(int buyer, int pack);
    // Forgets the pack (tests).
    void reset();

private:
    friend class Singleton<PackPurchase>;
    PackPurchase();
    ~PackPurchase() override;
    void onRechargeSuc(engine::Ref*);

    int buyer_ = 0;
    int pack_ = 0;
};
