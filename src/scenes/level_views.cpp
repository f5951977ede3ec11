/*
 * Builds the views around the board into roots supplied by the caller: bar, star meters, frame,
 * corner buttons and kitten. The builders create named children, set their sprites and starting
 * texts and attach the components that act later; they keep no state between calls. Other code
 * finds the children again by the names and paths in the header, so a renamed child has to be
 * renamed there as well. The star meter and the kitten are switched off as the last step of their
 * building.
 */
#include "scenes/level_views.h"

#include <string>

#include "board/dancing_kitten.h"
#include "board/kitten_animations.h"
#include "flow/scene_buttons.h"
#include "platform/ui/animator.h"
#include "platform/ui/kit.h"
#include "platform/ui/slider.h"

namespace game {
namespace {

using plat::Vec2;
using plat::ViewObject;
namespace kit = plat::kit;

using top_bar::kBarHeight;
using top_bar::kBarWidth;
using top_bar::kLeftColumn;
using top_bar::kLowerBand;
using top_bar::kMiddleColumn;
using top_bar::kRightColumn;
using top_bar::kUpperBand;
constexpr float kHeartSize = 50.0f;
constexpr float kHeartPitch = 56.0f;
constexpr float kPlateSize = 112.0f;
constexpr float kPlateRow = 322.0f;  // below the bar, above the board's frame
constexpr float kPlateInset = 76.0f;


const kit::LabelStyle kColumnText{40.0f, kit::kInk};

}  // namespace

// Anchors to the parent's top-left corner with the pivot in the child's middle. The rect's y axis
// points up, hence the flipped sign: a centre of {200, 74} becomes an offset of {200, -74}.
ViewObject& At(ViewObject& parent, const std::string& name, Vec2 centre, Vec2 size) {
    ViewObject& o = parent.AddChild(name);
    o.rect().Place({0.0f, 1.0f}, {0.5f, 0.5f}, size, {centre.x, -centre.y});
    return o;
}

void BuildTopBar(ViewObject& bar) {
    bar.rect().Place({0.5f, 1.0f}, {0.5f, 1.0f}, {kBarWidth, kBarHeight}, {});
    kit::Picture(bar, "topBar", true);

    // The columns keep clear of one another at these widths: score covers 50 to 350, turns 425 to
    // 655 and best 730 to 1030 of the bar's 1080.
    ViewObject& score = At(bar, top_bar::kScore, {kLeftColumn, kUpperBand}, {300, 100});
    kit::Label(score, {"SCORE\n0", "PUNKTE\n0"}, kColumnText);
    ViewObject& best = At(bar, top_bar::kBest, {kRightColumn, kUpperBand}, {300, 100});
    kit::Label(best, {"BEST\n0", "REKORD\n0"}, kColumnText);

    // The hourglass stands left of the number, so two-digit turns never reach it.
    ViewObject& turns = At(bar, "Turns", {kMiddleColumn, kUpperBand}, {230, 96});
    ViewObject& icon = kit::Placed(turns, "Icon", {0.0f, 0.5f}, {76, 76});
    kit::Picture(icon, "iconTurns").SetPreserveAspect(true);
    ViewObject& number = kit::Placed(turns, "Label", {1.0f, 0.5f}, {140, 96});
    kit::ValueLabel(number, "0", {72.0f, kit::kInk});

    // The returned pointers are dropped here; in this bar the hearts, timer and coins stay
    // reachable through the names in top_bar.
    BuildHeartsAndCoins(bar);
}

HeartsAndCoins BuildHeartsAndCoins(ViewObject& bar) {
    HeartsAndCoins views;
    ViewObject& hearts = At(bar, top_bar::kHearts, {kLeftColumn, kLowerBand},
                            {kHeartPitch * top_bar::kHeartCount, kHeartSize});
    for (int i = 0; i < top_bar::kHeartCount; ++i) {
        // Each heart sits in a slot 56 wide with its 6 spare units split evenly, so the offsets
        // run 3, 59, 115, 171, 227 and the last heart ends at 277 of the row's 280.
        ViewObject& heart = kit::Placed(hearts, "Heart" + std::to_string(i), {0.0f, 0.5f}, {kHeartSize, kHeartSize},
                                        {kHeartPitch * i + (kHeartPitch - kHeartSize) * 0.5f, 0.0f});
        kit::Picture(heart, "iconHeart").SetPreserveAspect(true);
        // Kept in slot order, so hearts[i] is the object named "Heart" plus i. The pointers do not
        // own the views and are valid only as long as the bar's children are.
        views.hearts.push_back(&heart);
    }
    ViewObject& timer = At(bar, top_bar::kHeartsTimer, {kMiddleColumn, kLowerBand}, {200, 56});
    views.heartsTimer = &kit::ValueLabel(timer, "", {34.0f, kit::kInk});

    // The coin and its count as one group centred under the best column; the count starts after
    // the coin and never runs under it.
    views.coins = kit::IconCounter(bar, "Coins", "iconCoin", {0.0f, 1.0f}, {210, 52}, {kRightColumn, -kLowerBand},
                                   "0", {40.0f, kit::kInk, plat::TextAnchor::MiddleLeft})
                      .label;
    return views;
}

void BuildStarMeter(ViewObject& meter, bool vertical) {
    kit::SlicedPicture(meter, vertical ? "starMeterVertical" : "starMeterHorizontal", 30.0f);
    ViewObject& fill = meter.AddChild("Fill");
    // The fill spans the track's thickness but has no length yet: anchors {0, 0} to {1, 0} when
    // vertical, {0, 0} to {0, 1} when horizontal. The zero size delta adds nothing to that, so its
    // extent comes from the anchors alone.
    fill.rect().SetAnchors({0, 0}, {vertical ? 1.0f : 0.0f, vertical ? 0.0f : 1.0f});
    fill.rect().SetSizeDelta({0, 0});
    fill.rect().SetPivot({0, 0});
    // Sliced, so the fill keeps the track's full thickness and round ends from its first point.
    kit::SlicedPicture(fill, vertical ? "starMeterFillVertical" : "starMeterFillHorizontal", 30.0f);
    plat::Slider& slider = meter.AddComponent<plat::Slider>();
    slider.SetVertical(vertical);
    slider.SetFillRect(&fill);
    // The meter only displays progress; without this the player could drag it like a volume
    // slider.
    slider.SetInteractable(false);
    // The stars sit where their thresholds fall on the meter: three fifths, four fifths, the end.
    const float along[3] = {0.6f, 0.8f, 1.0f};
    // Each star is centred on its threshold, so Star1 of a vertical meter is anchored at {0.5,
    // 0.6}, and half of Star3's 96 units reach past the meter's end.
    for (int i = 0; i < 3; ++i) {
        Vec2 at = vertical ? Vec2{0.5f, along[i]} : Vec2{along[i], 0.5f};
        ViewObject& star = meter.AddChild("Star" + std::to_string(i + 1));
        star.rect().Place(at, {0.5f, 0.5f}, {96, 96}, {});
        kit::Picture(star, "starLit").SetColor(kit::kUnlitStar);
    }
    meter.SetActive(false);
}

void BuildBoardFrame(ViewObject& root) {
    ViewObject& frame = root.AddChild("BoardFrame");
    frame.rect().Stretch();
    // On a stretched rect the size delta is added to the parent's size instead of being the size,
    // so 40 in all means 20 on each side.
    frame.rect().SetSizeDelta({40, 40});
    kit::SlicedPicture(frame, "boardFrame", 32.0f);
}

void BuildExitButton(ViewObject& root) {
    kit::IconButton(root, "ExitButton", "iconExit", kit::ButtonKind::No, {0.0f, 1.0f}, kPlateSize,
                    {kPlateInset, -kPlateRow}, nullptr)
        .viewObject()
        .AddComponent<LoadWorldMapButton>();
}

void BuildRestartButton(ViewObject& root) {
    kit::IconButton(root, "RestartButton", "iconRestart", kit::ButtonKind::Other, {1.0f, 1.0f}, kPlateSize,
                    {-kPlateInset, -kPlateRow}, nullptr)
        .viewObject()
        .AddComponent<ReloadSceneButton>();
}

void BuildKittenStage(ViewObject& stage) {
    ViewObject& kitten = kit::Placed(stage, "DancingKitten", {0.5f, 0.5f}, {240, 300});
    // The picture is a child of its own, so the animator poses it while the DancingKitten
    // component sits on the parent object, and the two do not work on the same rect.
    ViewObject& picture = kit::Filling(kitten, "Picture");
    kit::Picture(picture, "kitten");
    AddKittenAnimations(picture.AddComponent<plat::Animator>());
    DancingKitten& dancer = kitten.AddComponent<DancingKitten>();
    dancer.danceAnimation = KittenDanceClip();
    dancer.waveAnimation = KittenWaveClip();
    // A plain pointer into the stage, so the stage has to outlive the dancer. Its rect is the area
    // the kitten may use.
    dancer.stage = &stage.rect();
    kitten.SetActive(false);
}

}  // namespace game
