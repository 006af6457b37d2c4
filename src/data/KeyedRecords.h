#pragma once

#include <map>
#include <memory>

// Records filed by their id, owned by the table's model. The first record of an id stays: a later
// one with the same id, from the same file or from a second load, is discarded.
template <class Key, class Elem>
class KeyedRecords {
public:
    bool add(Key key, std::unique_ptr<Elem> elem) {
        if (!elem) return false;
        return records_.emplace(key, std::move(elem)).second;
    }

    const Elem* find(Key key) const {
        const auto found = records_.find(key);
        return found == records_.end() ? nullptr : found->second.get();
    }

    // The field of the record, or the fallback when the id has no record.
    template <class Field>
    Field field(Key key, Field Elem::*member, Field fallback) const {
        const Elem* elem = find(key);
        return elem ? elem->*member : fallback;
    }

    const std::map<Key, std::unique_ptr<Elem>>& all() const { return records_; }
    std::size_t size() const { return records_.size(); }
    void clear() { records_.clear(); }

private:
    std::map<Key, std::unique_ptr<Elem>> records_;
};
