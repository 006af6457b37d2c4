#pragma once

#include "base/Singleton.h"
#include "engine/core/Ref.h"

// The real-money purchase that a feature screen started last. The host reports each success
// without saying which purchase it was, so a success belongs to the purchase started last, and
// only to the screen that started it. Starting replaces the record; a success does not clear it,
// since the host reports one success per purchase and two late successes must both be honoured.
// A gold pack is paid for, so its gold is credited here, even after its screen has closed; a
// success with nothing ever started changes nothing.
class PurchaseRecord : public engine::Ref, public Singleton<PurchaseRecord> {
public:
    enum class Kind { None, RechargePack, GiftBag };

    // A number for one screen, never handed out twice.
    int newBuyer() { return ++lastBuyer_; }
    // Records the purchase and hands it to the host.
    void start(int buyer, Kind kind, int product, int code, int price);
    bool startedBy(int buyer) const { return buyer != 0 && buyer == buyer_; }
    Kind kind() const { return kind_; }
    int product() const { return product_; }
    // Forgets the last purchase (tests).
    void reset();

private:
    friend class Singleton<PurchaseRecord>;
    PurchaseRecord();
    ~PurchaseRecord() override;
    void onRechargeSuc(engine::Ref*);

    int lastBuyer_ = 0;
    int buyer_ = 0;
    Kind kind_ = Kind::None;
    int product_ = 0;
};
