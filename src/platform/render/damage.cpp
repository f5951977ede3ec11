#include "platform/render/damage.h"

#include <algorithm>

namespace plat {
namespace {

void SortedKeys(const DrawList& list, std::vector<std::pair<uint64_t, uint32_t>>& keys) {
    keys.clear();
    for (uint32_t i = 0; i < list.size(); ++i) keys.emplace_back(list[i].Hash(), i);
    std::sort(keys.begin(), keys.end());
}

int64_t Area(const SDL_Rect& r) { return int64_t{r.w} * r.h; }

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

}  // namespace

void DamageFinder::Add(const SDL_Rect& rect) {
    SDL_Rect onScreen;
    if (SDL_IntersectRect(&rect, &screen_, &onScreen)) rects_.push_back(onScreen);
}

// Two rectangles become one when their union is barely larger than they are apart, and whatever is
// left over kMaxRects goes into one box (as does a frame where much changed, without pairing them).
void DamageFinder::Merge() {
    for (bool merged = rects_.size() <= kMaxRectsToPair; merged;) {
        merged = false;
        for (size_t i = 0; i < rects_.size() && !merged; ++i) {
            for (size_t j = i + 1; j < rects_.size(); ++j) {
                const SDL_Rect u = Union(rects_[i], rects_[j]);
                if (Area(u) > (Area(rects_[i]) + Area(rects_[j])) * 5 / 4) continue;
                rects_[i] = u;
                rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
                break;
            }
        }
    }
    if (rects_.size() <= kMaxRects) return;
    SDL_Rect box = rects_[0];
    for (const SDL_Rect& r : rects_) box = Union(box, r);
    rects_.assign(1, box);
}

const std::vector<SDL_Rect>& DamageFinder::Find(const DrawList& before, const DrawList& after, int screenWidth,
                                                int screenHeight) {
    screen_ = SDL_Rect{0, 0, screenWidth, screenHeight};
    rects_.clear();
    // Pair equal commands: the k-th of a hash after with the k-th of it before.
    SortedKeys(before, beforeKeys_);
    SortedKeys(after, afterKeys_);
    matchOf_.assign(after.size(), -1);
    beforeMatched_.assign(before.size(), false);
    for (size_t a = 0, b = 0; a < afterKeys_.size() && b < beforeKeys_.size();) {
        if (afterKeys_[a].first < beforeKeys_[b].first) {
            ++a;
        } else if (beforeKeys_[b].first < afterKeys_[a].first) {
            ++b;
        } else {
            matchOf_[afterKeys_[a].second] = static_cast<int32_t>(beforeKeys_[b].second);
            beforeMatched_[beforeKeys_[b].second] = true;
            ++a, ++b;
        }
    }
    for (size_t i = 0; i < before.size(); ++i) {
        if (!beforeMatched_[i]) Add(before[i].Bounds());
    }
    // Pairs whose order held are the longest run of rising `before` positions; the rest moved.
    runTails_.clear();
    runLinks_.assign(after.size(), -1);
    for (size_t i = 0; i < after.size(); ++i) {
        const int32_t m = matchOf_[i];
        if (m < 0) continue;
        auto at = std::lower_bound(runTails_.begin(), runTails_.end(), m,
                                   [this](int32_t tail, int32_t value) { return matchOf_[static_cast<size_t>(tail)] < value; });
        if (at != runTails_.begin()) runLinks_[i] = *(at - 1);
        if (at == runTails_.end()) {
            runTails_.push_back(static_cast<int32_t>(i));
        } else {
            *at = static_cast<int32_t>(i);
        }
    }
    inOrder_.assign(after.size(), false);
    for (int32_t i = runTails_.empty() ? -1 : runTails_.back(); i >= 0; i = runLinks_[static_cast<size_t>(i)]) {
        inOrder_[static_cast<size_t>(i)] = true;
    }
    for (size_t i = 0; i < after.size(); ++i) {
        if (!inOrder_[i]) Add(after[i].Bounds());
    }
    Merge();
    return rects_;
}

}  // namespace plat
