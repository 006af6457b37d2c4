#pragma once

#include <map>
#include <set>

// Entries by number that the holder owns and frees; copies of the map share the entries.
template <class T>
class OwningMap {
public:
    OwningMap() = default;
    OwningMap(const OwningMap&) = delete;
    OwningMap& operator=(const OwningMap&) = delete;
    ~OwningMap() { clear(); }

    // Frees the current entries and takes ownership of the given ones; an entry handed back
    // again is kept, not freed.
    void replace(const std::map<int, T*>& entries) {
        std::set<T*> kept;
        for (const auto& [key, entry] : entries) kept.insert(entry);
        for (auto& [key, entry] : entries_) {
            if (!kept.count(entry)) delete entry;
        }
        entries_ = entries;
    }
    void clear() {
        for (auto& [key, entry] : entries_) delete entry;
        entries_.clear();
    }
    const std::map<int, T*>& all() const { return entries_; }
    T* find(int key) const {
        const auto found = entries_.find(key);
        return found == entries_.end() ? nullptr : found->second;
    }

private:
    std::map<int, T*> entries_;
};
