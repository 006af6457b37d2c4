/*
 * Matches server acknowledgements to waiting rows by order alone. The constructor subscribes to
 * both notifications and the destructor drops the subscriptions; each answer pops one entry from
 * its queue and, if that entry still holds a row, tells the row.
 */
#include "social/SpiritAnswerQueue.h"

#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "social/FreeSpiritItem.h"

SpiritAnswerQueue::SpiritAnswerQueue() {
    NotificationCenterExtra* hub = NotificationCenterExtra::getInstance();
    hub->registeObserver(this, ENGINE_CALLFUNCO_SELECTOR(SpiritAnswerQueue::onTaken), ObserverName::SpiritAgreeANDGet,
                         nullptr);
    hub->registeObserver(this, ENGINE_CALLFUNCO_SELECTOR(SpiritAnswerQueue::onGiven), ObserverName::BegSpiritSend,
                         nullptr);
}

SpiritAnswerQueue::~SpiritAnswerQueue() { NotificationCenterExtra::getInstance()->removeAll(this); }

void SpiritAnswerQueue::forget(const FreeSpiritItem* row) {
    for (std::deque<FreeSpiritItem*>* queue : {&takes_, &gives_}) {
        for (FreeSpiritItem*& waiting : *queue) {
            // Entries are nulled, not erased: with A and B waiting and A gone, the first answer
            // uses up A's place and the second still reaches B.
            if (waiting == row) waiting = nullptr;
        }
    }
}

FreeSpiritItem* SpiritAnswerQueue::oldest(std::deque<FreeSpiritItem*>& queue) {
    if (queue.empty()) return nullptr;
    FreeSpiritItem* row = queue.front();
    queue.pop_front();
    return row;
}

void SpiritAnswerQueue::onTaken(engine::Ref* /*sender*/) {
    if (FreeSpiritItem* row = oldest(takes_)) row->onTakeAnswered();
}

void SpiritAnswerQueue::onGiven(engine::Ref* /*sender*/) {
    if (FreeSpiritItem* row = oldest(gives_)) row->onGiveAnswered();
}
