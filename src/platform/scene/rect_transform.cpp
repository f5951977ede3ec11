/*
 * Computes where a rectangle of the scene tree lies from its anchors, pivot, size delta, offset,
 * scale and turn, all relative to the parent's rectangle. Setters only store a value and ask for a
 * redraw; sizes and matrices are worked out on each call by walking up the parents, so a change to
 * an ancestor shows at once and nothing needs invalidating. The walk ends at a screen root, which
 * has the fixed reference size and the canvas transform, or at an object without a parent.
 */
#include "platform/scene/rect_transform.h"

#include <algorithm>

#include "platform/scene/engine.h"
#include "platform/scene/view_object.h"

namespace plat {

// Objects that are not live change silently, without causing a frame to be drawn.
void RectTransform::Changed() {
    if (owner_->isLive() && Engine::Exists()) Engine::Get().MarkDirty();
}

// Setting equal values returns early, here and in the other setters, so repeating a value every
// frame does not force redraws.
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    if (anchorMin_ == min && anchorMax_ == max) return;
    anchorMin_ = min;
    anchorMax_ = max;
    Changed();
}

void RectTransform::SetPivot(Vec2 p) {
    if (pivot_ == p) return;
    pivot_ = p;
    Changed();
}

void RectTransform::SetSizeDelta(Vec2 s) {
    if (sizeDelta_ == s) return;
    sizeDelta_ = s;
    Changed();
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    if (anchoredPosition_ == p) return;
    anchoredPosition_ = p;
    Changed();
}

void RectTransform::SetLocalScale(Vec2 s) {
    if (localScale_ == s) return;
    localScale_ = s;
    Changed();
}

void RectTransform::SetRotation(float degrees) {
    if (rotation_ == degrees) return;
    rotation_ = degrees;
    Changed();
}

void RectTransform::Stretch() {
    SetAnchors({0, 0}, {1, 1});
    SetPivot({0.5f, 0.5f});
    SetSizeDelta({0, 0});
    SetAnchoredPosition({0, 0});
}

// Both anchors get the same point, so their span is zero and the size no longer depends on the
// parent.
void RectTransform::Place(Vec2 anchor, Vec2 pivot, Vec2 size, Vec2 anchoredPosition) {
    SetAnchors(anchor, anchor);
    SetPivot(pivot);
    SetSizeDelta(size);
    SetAnchoredPosition(anchoredPosition);
}

Vec2 RectTransform::ParentSize() const {
    const ViewObject* p = owner_->parent();
    return p ? p->rect().size() : Vec2{};
}

// The parent's lower-left corner in its own space, whose origin is its pivot: width 1080 with
// pivot 0.5 gives x = -540.
Vec2 RectTransform::ParentRectMin() const {
    const ViewObject* p = owner_->parent();
    if (!p) return {};
    return (p->rect().pivot_ * -1.0f).Scaled(p->rect().size());
}

Vec2 RectTransform::size() const {
    if (screenRoot_) return {Engine::kReferenceWidth, Engine::kReferenceHeight};
    return SizeIn(ParentSize());
}

// The anchor span takes a share of the parent and the delta is added: anchors 0 to 1 in a 1080
// parent with delta -40 give 1040.
Vec2 RectTransform::SizeIn(Vec2 parentSize) const { return (anchorMax_ - anchorMin_).Scaled(parentSize) + sizeDelta_; }

Rect RectTransform::localRect() const {
    Vec2 s = size();
    Vec2 min = (pivot_ * -1.0f).Scaled(s);
    return {min.x, min.y, s.x, s.y};
}

Vec2 RectTransform::localPosition() const {
    if (screenRoot_) return {};
    return LocalPositionIn(ParentRectMin(), ParentSize());
}

Vec2 RectTransform::LocalPositionIn(Vec2 parentRectMin, Vec2 parentSize) const {
    // The anchor reference point: where the pivot would sit with no anchored offset.
    Vec2 anchorAtPivot = anchorMin_ + (anchorMax_ - anchorMin_).Scaled(pivot_);
    return parentRectMin + anchorAtPivot.Scaled(parentSize) + anchoredPosition_;
}

// Local position moves one for one with the anchored offset, so adding the difference lands on the
// target whatever the anchors are.
void RectTransform::SetLocalPosition(Vec2 p) { SetAnchoredPosition(anchoredPosition_ + (p - localPosition())); }

Affine RectTransform::LocalMatrix() const { return LocalMatrixAt(localPosition()); }

Affine RectTransform::LocalMatrixAt(Vec2 p) const {
    if (rotation_ == 0.0f) {
        // Unturned, as nearly everything is: what the product below comes to with no turn, term
        // for term (the added zeros included, so even a zero's sign is the same), without its
        // sine and cosine.
        return {localScale_.x + 0.0f, 0.0f, 0.0f, 0.0f + localScale_.y, 0.0f + (0.0f + p.x), 0.0f + (0.0f + p.y)};
    }
    // Applied right to left: scale, then turn, both about the pivot, then the move.
    return Affine::Translate(p) * Affine::Rotate(rotation_) * Affine::Scale(localScale_);
}

Affine RectTransform::LocalToWorld() const { return WorldPlacement().toWorld; }

RectTransform::Placement RectTransform::WorldPlacement() const {
    if (screenRoot_) {
        Affine screen = Engine::Exists() ? Engine::Get().CanvasTransform() : Affine{};
        return {screen * Affine::Rotate(rotation_) * Affine::Scale(localScale_), size()};
    }
    const ViewObject* p = owner_->parent();
    if (!p) return {LocalMatrixAt(LocalPositionIn({}, {})), SizeIn({})};
    // The same sums as LocalMatrix and size, with each ancestor's size worked out once on the way down.
    const RectTransform& parent = p->rect();
    // Recursion returns the parent's matrix and size together; calling size() at every level would
    // climb the ancestors again each time.
    const Placement above = parent.WorldPlacement();
    const Vec2 parentRectMin = (parent.pivot_ * -1.0f).Scaled(above.size);
    return {above.toWorld * LocalMatrixAt(LocalPositionIn(parentRectMin, above.size)), SizeIn(above.size)};
}

Vec2 RectTransform::position() const { return LocalToWorld().Apply({0, 0}); }

void RectTransform::SetPosition(Vec2 world) {
    const ViewObject* p = owner_->parent();
    // The parent's inverse brings the world point into the space that local positions use.
    Vec2 local = p ? p->rect().LocalToWorld().Inverse().Apply(world) : world;
    SetLocalPosition(local);
}

// The upright box around the four transformed corners, so a turned rectangle gets a larger one: a
// 100 by 100 square turned 45 degrees gives about 141 by 141.
Rect RectTransform::WorldRect() const {
    Affine m = LocalToWorld();
    Rect r = localRect();
    Vec2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}), m.Apply({r.x, r.y + r.height}),
                       m.Apply({r.x + r.width, r.y + r.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Tests in local space, so a turned rectangle is matched by its real shape and not by its
// WorldRect box.
bool RectTransform::ContainsWorldPoint(Vec2 world) const {
    return localRect().Contains(LocalToWorld().Inverse().Apply(world));
}

// Unlike Changed, this asks for a redraw even when the owner is not live.
void RectTransform::ForceUpdate() {
    if (Engine::Exists()) Engine::Get().MarkDirty();
}

}  // namespace plat
