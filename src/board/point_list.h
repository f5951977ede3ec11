#pragma once
// An ordered list of cells kept inline: a match group or a blast never holds a cell twice, so the
// 96 cells of the board bound it, and the settling builds many of these a frame without the heap.
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <new>

#include "board/point.h"

namespace game {

class PointList {
public:
    static constexpr size_t kCapacity = 96;
    using value_type = Point;
    using size_type = size_t;
    using iterator = Point*;
    using const_iterator = const Point*;

    PointList() = default;
    PointList(std::initializer_list<Point> points) {
        for (Point p : points) push_back(p);
    }

    PointList(const PointList& o) { *this = o; }
    PointList& operator=(const PointList& o) {
        size_ = o.size_;
        std::copy(o.begin(), o.end(), begin());
        return *this;
    }

    void push_back(Point p) {
        assert(size_ < kCapacity && "a list of distinct board cells holds at most 96");
        if (size_ < kCapacity) new (&storage_[size_++ * sizeof(Point)]) Point(p);
    }
    void clear() { size_ = 0; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    Point& operator[](size_t i) { return begin()[i]; }
    const Point& operator[](size_t i) const { return begin()[i]; }
    Point* begin() { return std::launder(reinterpret_cast<Point*>(storage_)); }
    Point* end() { return begin() + size_; }
    const Point* begin() const { return std::launder(reinterpret_cast<const Point*>(storage_)); }
    const Point* end() const { return begin() + size_; }

    // Equal to any list of the same cells in the same order (a std::vector<Point>, for one).
    template <class Cells>
    bool operator==(const Cells& o) const {
        return std::equal(begin(), end(), std::begin(o), std::end(o));
    }

private:
    // Left uninitialised: a list is made for every cell looked at, and only its used part is read.
    alignas(Point) unsigned char storage_[kCapacity * sizeof(Point)];
    size_t size_ = 0;
};

}  // namespace game
