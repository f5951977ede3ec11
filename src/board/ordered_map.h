#pragma once
// A small map that keeps its entries in the order they were added (blast maps and new-bomb maps
// are walked in that order). Linear lookups: these maps hold a handful of entries.
#include <utility>
#include <vector>

namespace game {

template <class Key, class Value>
class OrderedMap {
public:
    bool Contains(const Key& k) const { return Find(k) != nullptr; }
    const Value* Find(const Key& k) const {
        for (auto& e : entries_) {
            if (e.first == k) return &e.second;
        }
        return nullptr;
    }
    // Adds the entry unless the key is there already; true when it was added.
    bool Add(const Key& k, const Value& v) {
        if (Contains(k)) return false;
        entries_.emplace_back(k, v);
        return true;
    }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }
    size_t size() const { return entries_.size(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<std::pair<Key, Value>> entries_;
};

}  // namespace game
