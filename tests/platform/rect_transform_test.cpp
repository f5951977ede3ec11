// UI rectangles: anchors, pivot, size, positions (anchored, local, world), scale and rotation, on
// screens of several sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>

#include "engine_fixture.h"
#include "platform/ui/canvas.h"

namespace plat::enginetest {
namespace {

using enginetest::operator<<;

// Checks where UI rectangles end up by building a small tree in an engine and comparing what
// RectTransform reports with tables worked out by hand. The tables hold canvas units with y
// pointing up, and LayoutRig::OnScreen turns them into world coordinates, so one table serves
// screens of several shapes. The parameterised suites draw their screens from kScreenShapes. A
// test builds its own rig, sets anchors, pivot, size, scale or rotation, and only then reads
// positions and world rectangles.
constexpr float kNear = 1e-3f;

// Near in both coordinates.
testing::AssertionResult VecNear(const char* actualText, const char* expectedText, Vec2 actual, Vec2 expected) {
    // The tolerance is absolute and applies to x and y separately. A NaN coordinate fails too,
    // because comparing it gives false.
    if (std::fabs(actual.x - expected.x) <= kNear && std::fabs(actual.y - expected.y) <= kNear) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << actualText << " is (" << actual.x << ", " << actual.y << "), expected "
                                       << expectedText << " = (" << expected.x << ", " << expected.y << ")";
}
// EXPECT_PRED_FORMAT2 passes VecNear the source text of both arguments, so a failure names the
// expressions. A bare Vec2{1, 2} must stand in parentheses, or the preprocessor splits it at the
// comma.
#define EXPECT_VEC_NEAR(actual, expected) EXPECT_PRED_FORMAT2(VecNear, actual, expected)

// Goes on after a mismatch, so one run shows all the fields that are off.
void ExpectRectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, kNear) << "x";
    EXPECT_NEAR(actual.y, expected.y, kNear) << "y";
    EXPECT_NEAR(actual.width, expected.width, kNear) << "width";
    EXPECT_NEAR(actual.height, expected.height, kNear) << "height";
}



// A canvas with a 400 x 300 parent rectangle whose pivot is its centre, at canvas units
// (300, 350); so the parent covers x 100..500 and y 200..500.
struct LayoutRig : EngineRig {
    explicit LayoutRig(const ScreenCase& screen) : screen(screen) {
        engine.SetScreenSize(screen.width, screen.height);
        canvas = &engine.CreateRoot("Canvas");
        canvas->AddComponent<Canvas>();
        parent = &canvas->AddChild("Parent");
        // Anchored at the canvas corner (0, 0), the centre pivot lands on (300, 350), which puts
        // the left edge at 300 - 400 / 2 = 100 and the bottom at 350 - 300 / 2 = 200.
        parent->rect().Place({0, 0}, {0.5f, 0.5f}, {400, 300}, {300, 350});
    }
    Vec2 OnScreen(Vec2 units) const { return screen.canvasCorner + units * screen.scale; }
    // Only the corner is shifted by the canvas corner; width and height are lengths and take the
    // scale alone.
    Rect OnScreen(const Rect& units) const {
        Vec2 corner = OnScreen(Vec2{units.x, units.y});
        return {corner.x, corner.y, units.width * screen.scale, units.height * screen.scale};
    }

    ScreenCase screen;
    ViewObject* canvas = nullptr;
    ViewObject* parent = nullptr;
};

// ---------------------------------------------------------------- anchors, pivot and size

struct PlaceCase {
    // Goes into the test name, so gtest accepts only letters, digits and underscores here, and no
    // two rows may share a label.
    std::string label;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    // Expected: the distance between the anchors within the parent, plus sizeDelta. MiddleBand
    // spans 0.75 - 0.25 of 400, so it is 200 wide; its anchors share one height, so it is 0 + 30 =
    // 30 high.
    Vec2 size;
    Vec2 localPosition;  // of the pivot, from the parent's pivot
    Rect units;          // the rectangle in canvas units
};

// TopLeftInset traced: the anchor (0, 1) is the parent's top left, (100, 500). Adding (32, -32)
// puts the pivot at (132, 468), which is (-168, 118) from the parent's pivot (300, 350). The pivot
// is the child's own top left, so 40 units of height reach down to y 428.
const PlaceCase kPlacements[] = {
    {"TopLeftInset", {0, 1}, {0, 1}, {0, 1}, {50, 40}, {32, -32}, {50, 40}, {-168, 118}, {132, 428, 50, 40}},
    {"Centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0}, {100, 100}, {0, 0}, {250, 300, 100, 100}},
    {"CentredAndMoved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {10, -20}, {100, 100}, {10, -20},
     {260, 280, 100, 100}},
    {"BottomRightInset", {1, 0}, {1, 0}, {1, 0}, {60, 20}, {-10, 10}, {60, 20}, {190, -140}, {430, 210, 60, 20}},
    {"Stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {400, 300}, {0, 0}, {100, 200, 400, 300}},
    {"StretchedWithMargins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {0, 0}, {360, 280}, {0, 0},
     {120, 210, 360, 280}},
    {"StretchedWithCornerPivot", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {10, 5}, {400, 300}, {-190, -145},
     {110, 205, 400, 300}},
    {"BottomBar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 50}, {0, 0}, {400, 50}, {0, -150}, {100, 200, 400, 50}},
    {"MiddleBand", {0.25f, 0.5f}, {0.75f, 0.5f}, {0.5f, 0.5f}, {0, 30}, {0, 0}, {200, 30}, {0, 0},
     {200, 335, 200, 30}},
    {"RightColumn", {1, 0}, {1, 1}, {1, 1}, {80, 0}, {0, 0}, {80, 300}, {200, 150}, {420, 200, 80, 300}},
};

class Placement : public ::testing::TestWithParam<std::tuple<PlaceCase, ScreenCase>> {};

TEST_P(Placement, AnchorsPivotAndSizePlaceTheRectangle) {
    const auto& [c, screen] = GetParam();
    LayoutRig rig(screen);
    RectTransform& r = rig.parent->AddChild("Child").rect();
    r.SetAnchors(c.anchorMin, c.anchorMax);
    r.SetPivot(c.pivot);
    r.SetSizeDelta(c.sizeDelta);
    r.SetAnchoredPosition(c.anchoredPosition);

    EXPECT_VEC_NEAR(r.size(), c.size);
    EXPECT_VEC_NEAR(r.anchoredPosition(), c.anchoredPosition);
    EXPECT_VEC_NEAR(r.localPosition(), c.localPosition);
    const Rect expected = rig.OnScreen(c.units);
    ExpectRectNear(r.WorldRect(), expected);
    // The pivot lies at the rectangle's corner plus the pivot's fraction of its size. For
    // BottomRightInset x is 430 + 1 * 60 = 490, ten units inside the parent's right edge.
    EXPECT_VEC_NEAR(r.position(), rig.OnScreen(Vec2{c.units.x + c.pivot.x * c.units.width,
                                                    c.units.y + c.pivot.y * c.units.height}));
    // The centre is inside; one world unit left of the left edge or above the top edge is outside.
    // The edges themselves are not probed.
    EXPECT_TRUE(r.ContainsWorldPoint(expected.Center()));
    EXPECT_FALSE(r.ContainsWorldPoint({expected.x - 1, expected.Center().y}));
    EXPECT_FALSE(r.ContainsWorldPoint({expected.Center().x, expected.y + expected.height + 1}));
}

INSTANTIATE_TEST_SUITE_P(RectTransform, Placement, testing::Combine(testing::ValuesIn(kPlacements), testing::ValuesIn(kScreenShapes)),
                         [](const auto& info) {
                             return std::get<0>(info.param).label + "_On" + std::get<1>(info.param).label;
                         });

// ---------------------------------------------------------------- scale and rotation

// A 100 x 50 child at the parent's centre; and in it, a grandchild pinned to the child's top left.
struct TurnCase {
    std::string label;
    Vec2 pivot;
    Vec2 scale;
    float rotation;
    Rect bounds;        // the child's corners' bounding box, canvas units
    Vec2 grandchild;    // the grandchild's pivot, canvas units
};

// QuarterTurn traced: the child's top left is (-50, 25) from its pivot. A positive rotation turns
// anticlockwise, taking (x, y) to (-y, x), so the corner moves to (-25, -50), at (275, 300). Scale
// comes on top: in TurnedAndDoubled the same corner is (-50, -100) away, at (250, 250).
const TurnCase kTurns[] = {
    {"Plain", {0.5f, 0.5f}, {1, 1}, 0, {250, 325, 100, 50}, {250, 375}},
    {"Doubled", {0.5f, 0.5f}, {2, 2}, 0, {200, 300, 200, 100}, {200, 400}},
    {"WiderOnly", {0.5f, 0.5f}, {2, 1}, 0, {200, 325, 200, 50}, {200, 375}},
    {"DoubledAboutACorner", {0, 0}, {2, 2}, 0, {300, 350, 200, 100}, {300, 450}},
    {"QuarterTurn", {0.5f, 0.5f}, {1, 1}, 90, {275, 300, 50, 100}, {275, 300}},
    {"QuarterTurnAboutACorner", {0, 0}, {1, 1}, 90, {250, 350, 50, 100}, {250, 350}},
    {"HalfTurn", {0.5f, 0.5f}, {1, 1}, 180, {250, 325, 100, 50}, {350, 325}},
    {"TurnedAndDoubled", {0.5f, 0.5f}, {2, 2}, 90, {250, 250, 100, 200}, {250, 250}},
};

class ScaleAndRotation : public ::testing::TestWithParam<std::tuple<TurnCase, ScreenCase>> {};

TEST_P(ScaleAndRotation, TurnAndScaleAboutThePivotAndCarryTheChildren) {
    const auto& [c, screen] = GetParam();
    LayoutRig rig(screen);
    ViewObject& child = rig.parent->AddChild("Child");
    // The pivot sits on the parent's centre whatever its value, so the corner cases extend up and
    // right from (300, 350) before they are turned.
    child.rect().Place({0.5f, 0.5f}, c.pivot, {100, 50}, {0, 0});
    child.rect().SetLocalScale(c.scale);
    child.rect().SetRotation(c.rotation);
    ViewObject& grandchild = child.AddChild("Grandchild");
    // Anchor and pivot are both the top left with no offset, so the grandchild's position is
    // exactly the child's top left corner, wherever scale and rotation carry it.
    grandchild.rect().Place({0, 1}, {0, 1}, {10, 10}, {0, 0});

    ExpectRectNear(child.rect().WorldRect(), rig.OnScreen(c.bounds));
    EXPECT_VEC_NEAR(grandchild.rect().position(), rig.OnScreen(c.grandchild));
    EXPECT_VEC_NEAR(child.rect().size(), (Vec2{100, 50})) << "scale and rotation leave the size alone";
    EXPECT_TRUE(child.rect().ContainsWorldPoint(rig.OnScreen(Vec2{c.bounds.x, c.bounds.y} +
                                                             Vec2{c.bounds.width, c.bounds.height} * 0.5f)));
}

INSTANTIATE_TEST_SUITE_P(RectTransform, ScaleAndRotation, testing::Combine(testing::ValuesIn(kTurns), testing::ValuesIn(kScreenShapes)),
                         [](const auto& info) {
                             return std::get<0>(info.param).label + "_On" + std::get<1>(info.param).label;
                         });

// ---------------------------------------------------------------- setting positions

class SettingPositions : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(SettingPositions, WorldAndLocalPositionsRoundTrip) {
    LayoutRig rig(GetParam());
    // Turning the parent makes local and world axes differ, so mixing up the two kinds of position
    // cannot go unnoticed.
    rig.parent->rect().SetRotation(90);
    RectTransform& r = rig.parent->AddChild("Child").rect();
    r.Place({1, 1}, {0, 1}, {40, 40}, {0, 0});

    r.SetLocalPosition({10, 20});
    EXPECT_VEC_NEAR(r.localPosition(), (Vec2{10, 20}));
    // Turned a quarter: the parent's x axis points up the screen, its y axis to the left.
    EXPECT_VEC_NEAR(r.position(), rig.OnScreen(Vec2{300 - 20, 350 + 10}));

    const Vec2 world = rig.OnScreen(Vec2{123, 456});
    r.SetPosition(world);
    EXPECT_VEC_NEAR(r.position(), world);
    // The way back from world to local undoes the quarter turn: (123, 456) is (-177, 106) from the
    // parent's pivot, and (x, y) becomes (y, -x), giving (106, 177).
    EXPECT_VEC_NEAR(r.localPosition(), (Vec2{456 - 350, 300 - 123}));
    EXPECT_VEC_NEAR(r.anchoredPosition(), (r.localPosition() - Vec2{200, 150}))
        << "the anchored position counts from the anchor point (the parent's top right)";
}

INSTANTIATE_TEST_SUITE_P(RectTransform, SettingPositions, testing::ValuesIn(kScreenShapes), CaseName());

TEST(CanvasRect, ACanvasHasTheReferenceSizeAndAStretchedChildFillsIt) {
    LayoutRig rig(kScreenShapes[2]);
    // A size delta set on the canvas must not change its size, which stays 1080 x 1920.
    rig.canvas->rect().SetSizeDelta({10, 10});
    EXPECT_VEC_NEAR(rig.canvas->rect().size(), (Vec2{1080, 1920}));
    RectTransform& full = rig.canvas->AddChild("Full").rect();
    full.Stretch();
    EXPECT_VEC_NEAR(full.size(), (Vec2{1080, 1920}));
    ExpectRectNear(full.WorldRect(), rig.OnScreen(Rect{0, 0, 1080, 1920}));
    ExpectRectNear(full.WorldRect(), rig.canvas->rect().WorldRect());
}

}  // namespace
}  // namespace plat::enginetest
