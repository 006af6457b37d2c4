#pragma once

#include <map>
#include <memory>

#include "base/Singleton.h"

// A model of records filed by their id and owned by it. The first record of an id stays: a later
// one with the same id, from the same file or from a second load, is discarded.
template <class Model, class Key, class Elem, auto IdField>
class KeyedRecords : public Singleton<Model> {
public:
    using Records = std::map<Key, std::unique_ptr<Elem>>;

    bool setData(std::unique_ptr<Elem> elem) {
        if (!elem || !static_cast<const Model*>(this)->accepts(*elem)) return false;
        const Key key = static_cast<Key>((*elem).*IdField);
        return records_.emplace(key, std::move(elem)).second;
    }

    const Elem* getData(Key key) const {
        const auto found = records_.find(key);
        return found == records_.end() ? nullptr : found->second.get();
    }

    const Records& getAllData() const { return records_; }
    std::size_t size() const { return records_.size(); }
    void clear() { records_.clear(); }

    // Every record is filed unless the model says otherwise.
    bool accepts(const Elem&) const { return true; }

protected:
    KeyedRecords() = default;

    // The field of the record, or the fallback when the id has no record.
    template <class Field>
    Field field(Key key, Field Elem::*member, Field fallback) const {
        const Elem* elem = getData(key);
        return elem ? elem->*member : fallback;
    }

private:
    Records records_;
};
