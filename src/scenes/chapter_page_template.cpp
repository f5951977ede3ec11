#include "scenes/chapter_page_template.h"

#include <cmath>
#include <string>

#include "flow/chapter.h"
#include "flow/chapter_buttons.h"
#include "flow/level.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/kit.h"
#include "records/game_content.h"
#include "scenes/level_views.h"

namespace game {
namespace {

using plat::Vec2;
using plat::ViewObject;
namespace kit = plat::kit;

constexpr float kPlateSize = 160.0f;
constexpr float kBadgeSize = 76.0f;
constexpr float kStarSize = 52.0f;
constexpr float kPawSize = 40.0f;
constexpr float kPawPitch = 62.0f;  // paw prints along the trail
constexpr float kArrowSize = 132.0f;
constexpr float kArrowRow = 1810.0f;
constexpr float kPi = 3.14159265f;

// Each chapter's own colour, for the plates of its level buttons: grasslands green, winter blue,
// desert sand, mountain grey, emerald, forest violet, cave teal, castle red, hills gold, fortress black.
constexpr uint32_t kPlateTints[] = {0xc9f0a8, 0xd2e8ff, 0xf8e2a8, 0xdcdfe6, 0x9ff0c6,
                                    0xdcc6f6, 0x9ed8d2, 0xf6b4aa, 0xffe38e, 0xa9a2b6};

// The lock badge of an unlockable level bounces a few times when the page is drawn, then rests:
// a still page costs nothing.
plat::AnimationClip UnlockableClip() {
    plat::AnimationClip clip;
    clip.name = Level::kUnlockableTrigger;
    clip.length = 1.6f;
    clip.apply = [](ViewObject& badge, float t) {
        const float bounce = std::fabs(std::sin(kPi * t / 0.4f)) * (1.0f - t / 1.6f);
        badge.rect().SetLocalScale({1.0f + 0.25f * bounce, 1.0f + 0.25f * bounce});
        badge.rect().SetRotation(12.0f * std::sin(2.0f * kPi * t / 0.4f) * (1.0f - t / 1.6f));
    };
    return clip;
}

// Child 0 the plate with the level's number, child 1 the lock badge, child 2 the star row.
void LevelButton(ViewObject& page, const LevelData& data, Vec2 at, plat::Color tint) {
    ViewObject& root = At(page, data.levelID, at, {kPlateSize, kPlateSize});
    ViewObject& plate = kit::Filling(root, "Plate");
    kit::Picture(plate, "levelPlate", true).SetColor(tint);
    ViewObject& number = kit::Filling(plate, "Number");
    number.rect().SetSizeDelta({-50.0f, -60.0f});
    kit::ValueLabel(number, std::to_string(data.level), {72.0f, kit::kInk}).SetBestFit(true, 36.0f);

    ViewObject& badge = kit::Placed(root, "Lock", {1.0f, 1.0f}, {kBadgeSize, kBadgeSize}, {14.0f, 10.0f});
    kit::Picture(badge, "iconLock").SetPreserveAspect(true);
    plat::Animator& animator = badge.AddComponent<plat::Animator>();
    animator.AddClip(UnlockableClip());
    animator.AddTrigger(Level::kUnlockableTrigger, Level::kUnlockableTrigger);

    ViewObject& stars = kit::Placed(root, "Stars", {0.5f, 0.0f}, {3 * kStarSize, kStarSize}, {0.0f, -30.0f});
    for (int i = 0; i < 3; ++i) {
        ViewObject& star = kit::Placed(stars, "Star" + std::to_string(i + 1), {0.0f, 0.5f}, {kStarSize, kStarSize},
                                       {kStarSize * i, 0.0f});
        kit::Picture(star, "starUnlit").SetPreserveAspect(true);
    }
    stars.SetActive(false);

    root.AddComponent<plat::Button>();
    root.AddComponent<Level>().SetLevel(data);
}

// Paw prints from one level button to the next along a gentle curve, bowing to alternate sides
// from one stretch to the next, each print turned the way the trail goes.
void Trail(ViewObject& trail, Vec2 from, Vec2 to, int stretch, int& paws) {
    const Vec2 d{to.x - from.x, to.y - from.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    const float bow = (stretch % 2 == 0 ? 0.22f : -0.22f) * length;
    const Vec2 control{(from.x + to.x) * 0.5f - d.y / length * bow, (from.y + to.y) * 0.5f + d.x / length * bow};
    auto at = [&](float t) {
        const float u = 1.0f - t;
        return Vec2{u * u * from.x + 2 * u * t * control.x + t * t * to.x,
                    u * u * from.y + 2 * u * t * control.y + t * t * to.y};
    };
    // Walk the curve in small steps, dropping a print every pitch, clear of both plates.
    constexpr int kSamples = 64;
    const float clear = kPlateSize * 0.5f + kPawSize * 0.25f;
    float walked = kPawPitch * 0.5f;
    Vec2 previous = from;
    for (int k = 1; k <= kSamples; ++k) {
        const Vec2 p = at(static_cast<float>(k) / kSamples);
        const Vec2 step{p.x - previous.x, p.y - previous.y};
        walked += std::sqrt(step.x * step.x + step.y * step.y);
        previous = p;
        const auto distance = [&p](Vec2 q) { return std::hypot(p.x - q.x, p.y - q.y); };
        if (walked < kPawPitch || distance(from) < clear || distance(to) < clear) continue;
        walked = 0.0f;
        // Left and right paws a little to either side of the trail.
        const float along = std::hypot(step.x, step.y);
        const float side = (paws % 2 == 0 ? 10.0f : -10.0f) / along;
        ViewObject& paw = At(trail, "Paw" + std::to_string(paws++), {p.x - step.y * side, p.y + step.x * side},
                             {kPawSize, kPawSize});
        kit::Picture(paw, "pawPrint");
        paw.rect().SetRotation(std::atan2(-step.y, step.x) * 180.0f / kPi - 90.0f);
    }
}

void NextButton(ViewObject& page, int starsRequired) {
    ViewObject& o = At(page, "NextChapterButton", {1080.0f - 110.0f, kArrowRow}, {kArrowSize, kArrowSize});
    kit::Picture(o, "chapterArrow", true);
    plat::Button& button = o.AddComponent<plat::Button>();
    button.SetInteractable(false);
    ViewObject& picture = kit::Filling(o, "Picture");
    kit::Picture(picture, "chapterArrowLocked");
    picture.SetActive(false);
    NextChapterButton& next = o.AddComponent<NextChapterButton>();
    next.starsRequired = starsRequired;
    next.spriteObject = &picture;
    next.buttonLocked = "chapterArrowLocked";
    next.buttonUnlocked = "chapterArrowOpen";
}

void PreviousButton(ViewObject& page) {
    ViewObject& o = At(page, "PreviousChapterButton", {110.0f, kArrowRow}, {kArrowSize, kArrowSize});
    kit::Picture(o, "chapterArrowBack", true);
    o.AddComponent<plat::Button>();
    o.AddComponent<PreviousChapterButton>();
}

}  // namespace

plat::ViewTemplate ChapterPageTemplate(int chapter) {
    return [chapter](ViewObject& page) {
        const ChapterPage* authored = Content().chapters.Page(chapter);
        page.rect().Stretch();
        kit::Picture(kit::Filling(page, "Background"), "background" + std::to_string(chapter));
        ViewObject& trail = kit::Filling(page, "Trail");
        Chapter& levels = page.AddComponent<Chapter>();
        if (!authored) return;
        const plat::Color tint = plat::Color::Hex(kPlateTints[chapter - 1]);
        int paws = 0;
        const Vec2* previous = nullptr;
        for (const LevelData* data : Content().levels.Chapter(chapter)) {
            const Vec2& at = authored->levelPositions[static_cast<size_t>(data->level - 1)];
            if (previous) Trail(trail, *previous, at, data->level, paws);
            previous = &at;
            LevelButton(page, *data, at, tint);
            levels.levels.push_back(page.Find(data->levelID)->GetComponent<Level>());
        }
        if (authored->starsRequired) NextButton(page, *authored->starsRequired);
        if (authored->previousButton) PreviousButton(page);
    };
}

}  // namespace game
