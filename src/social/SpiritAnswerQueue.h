#pragma once

#include <deque>

#include "base/Singleton.h"
#include "engine/core/Ref.h"

class FreeSpiritItem;

// The energy rows waiting for the game server, in send order, one queue per notification: takes
// wait for SpiritAgreeANDGet, gives and send-backs both for BegSpiritSend. The acknowledgements
// carry nothing of the row they answer, and the server answers in order, so each one settles the
// oldest row of its queue. A row that goes away keeps its place, empty, so later answers still
// find their own rows.
class SpiritAnswerQueue : public engine::Ref, public Singleton<SpiritAnswerQueue> {
public:
    void waitForTake(FreeSpiritItem* row) { takes_.push_back(row); }
    void waitForGive(FreeSpiritItem* row) { gives_.push_back(row); }
    void forget(const FreeSpiritItem* row);

private:
    friend class Singleton<SpiritAnswerQueue>;
    SpiritAnswerQueue();
    ~SpiritAnswerQueue() override;
    void onTaken(engine::Ref* sender);
    void onGiven(engine::Ref* sender);
    static FreeSpiritItem* oldest(std::deque<FreeSpiritItem*>& queue);

    std::deque<FreeSpiritItem*> takes_;
    std::deque<FreeSpiritItem*> gives_;
};
