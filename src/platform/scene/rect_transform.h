#pragma once
// The UI rectangle of a view object: anchors in the parent's rectangle, a pivot, a size,
// and a local position, scale and rotation. World space is screen pixels with y up.
#include "platform/core/math.h"

namespace plat {

class ViewObject;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: the lower left corner
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

class RectTransform {
public:
    explicit RectTransform(ViewObject* owner) : owner_(owner) {}
    RectTransform(const RectTransform&) = delete;
    RectTransform& operator=(const RectTransform&) = delete;

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    Vec2 localScale() const { return localScale_; }
    float rotation() const { return rotation_; }  // degrees, counter-clockwise

    void SetAnchors(Vec2 min, Vec2 max);
    void SetAnchor(Vec2 both) { SetAnchors(both, both); }
    void SetPivot(Vec2 p);
    void SetSizeDelta(Vec2 s);
    void SetAnchoredPosition(Vec2 p);
    void SetLocalScale(Vec2 s);
    void SetRotation(float degrees);

    // Convenience: fill the parent completely (anchors 0..1, no size delta, centred).
    void Stretch();
    // Convenience: a fixed size at an anchor point, positioned by the pivot.
    void Place(Vec2 anchor, Vec2 pivot, Vec2 size, Vec2 anchoredPosition);

    // The rectangle's size (from the parent's size and the anchors) and its corners in local space.
    Vec2 size() const;
    Rect localRect() const;
    // The pivot's position in the parent's local space (the parent's pivot is the origin).
    Vec2 localPosition() const;
    void SetLocalPosition(Vec2 p);

    // The pivot in world space (screen pixels, y up), and back.
    Vec2 position() const;
    void SetPosition(Vec2 world);

    // Local space of this rectangle to world space.
    Affine LocalToWorld() const;
    // The corners' bounding box in world space.
    Rect WorldRect() const;
    bool ContainsWorldPoint(Vec2 world) const;

    // Recomputes nothing (positions are always derived on demand), but marks the screen for redraw:
    // a forced layout refresh.
    void ForceUpdate();

    // Canvas roots take their size (the reference size) and placement (scaled and letterboxed)
    // from the screen instead of a parent.
    void SetScreenRoot(bool on) { screenRoot_ = on; }

    // This rectangle's placement in its parent's local space.
    Affine LocalMatrix() const;

private:
    struct Placement {
        Affine toWorld;
        Vec2 size;
    };
    Placement WorldPlacement() const;
    Vec2 ParentSize() const;
    Vec2 ParentRectMin() const;
    Vec2 SizeIn(Vec2 parentSize) const;
    Vec2 LocalPositionIn(Vec2 parentRectMin, Vec2 parentSize) const;
    Affine LocalMatrixAt(Vec2 localPosition) const;
    void Changed();

    ViewObject* owner_;
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100.0f, 100.0f};
    Vec2 anchoredPosition_{};
    Vec2 localScale_{1.0f, 1.0f};
    float rotation_ = 0.0f;
    bool screenRoot_ = false;
};

}  // namespace plat
