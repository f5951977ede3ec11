// The star meter: which meter the level scene's room allows, and its stars lighting up as the
// score passes the level's thresholds.
#include <gtest/gtest.h>

#include <string>

#include "board/board_fixture.h"
#include "board/match3.h"
#include "flow/game_manager.h"
#include "platform/scene/view_object.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"

namespace {

using boardtest::BoardFixture;
using plat::Vec2;
using plat::ViewObject;

// Checks the board's choice of star meter and the effect of the score on it, in the running level
// scene. The choice is made by a routine, so each test steps two frames before it reads
// `starSlider`. After that, scores go in through `AddScore`, and the meter's value, the star
// flags, the scale and colour of the stars and the score text are read back at once, with no frame
// between. The room test clears the first choice, moves the reference points and runs the same
// routine again.
class StarMeter : public BoardFixture {
protected:
    game::Match3& b() { return board(); }
    static Vec2 WorldOf(const plat::Handle<ViewObject>& o) { return o->rect().position(); }
    static const plat::Color& ColourOf(const plat::Handle<ViewObject>& o) {
        return o->GetComponent<plat::Image>()->color();
    }
};

TEST_F(StarMeter, InTheLevelSceneIsTheHorizontalOneAboveTheBoard) {
    game().Step(2);
    ASSERT_NE(b().views.starSlider, nullptr);
    EXPECT_EQ(b().views.starSlider, b().views.horizontalStarSlider);
    EXPECT_TRUE(b().views.horizontalStarSlider->viewObject().activeSelf());
    EXPECT_FALSE(b().views.verticalStarSlider->viewObject().activeSelf());
    // With `star3` as the slider's maximum, its value is the plain score and the bar is full when
    // the third threshold is reached.
    EXPECT_EQ(b().views.starSlider->maxValue(), static_cast<float>(game::GameManager::Instance()->star3));
    ViewObject& meter = b().views.horizontalStarSlider->viewObject();
    EXPECT_EQ(b().views.sliderStar1.get(), meter.Find("Star1"));
    EXPECT_EQ(b().views.sliderStar2.get(), meter.Find("Star2"));
    EXPECT_EQ(b().views.sliderStar3.get(), meter.Find("Star3"));
    EXPECT_NE(b().views.sliderStar1.get(), nullptr);
}

TEST_F(StarMeter, LightsAStarOnlyAboveItsThresholdAndOnce) {
    game().Step(2);
    ASSERT_NE(b().views.starSlider, nullptr);
    game::GameManager& manager = *game::GameManager::Instance();
    ASSERT_EQ(manager.star2, 800);
    const Vec2 unlitScale = b().views.sliderStar2->rect().localScale();
    const plat::Color unlit = ColourOf(b().views.sliderStar2);
    // Without this guard the colour checks below would also pass for a star that was white from
    // the start.
    ASSERT_NE(unlit, (plat::Color{1, 1, 1, 1}));

    b().AddScore(manager.star2);
    EXPECT_TRUE(b().sliderStar1Active) << "800 is above star1 (600)";
    EXPECT_FALSE(b().sliderStar2Active) << "a score equal to star2 does not light it";
    EXPECT_EQ(b().views.sliderStar2->rect().localScale(), unlitScale);
    EXPECT_EQ(ColourOf(b().views.sliderStar2), unlit);
    EXPECT_EQ(b().views.starSlider->value(), 800.0f);

    b().AddScore(1);
    EXPECT_TRUE(b().sliderStar2Active);
    EXPECT_EQ(b().views.sliderStar2->rect().localScale(), unlitScale * 1.25f);
    EXPECT_EQ(ColourOf(b().views.sliderStar2), (plat::Color{1, 1, 1, 1}));
    EXPECT_FALSE(b().sliderStar3Active);
    EXPECT_EQ(b().views.starSlider->value(), 801.0f);
    EXPECT_EQ(b().views.scoreText->text(), "SCORE\n801");

    // The score goes from 801 to 1301, which lights the third star. The second is passed again by
    // this call, so its scale would change here if growing were not tied to the moment of
    // lighting.
    b().AddScore(500);
    EXPECT_TRUE(b().sliderStar3Active);
    EXPECT_EQ(b().views.sliderStar2->rect().localScale(), unlitScale * 1.25f) << "a lit star grows once";
    EXPECT_EQ(b().score, 1301);
}

// The board chooses its meter again, as at the start of a level, after the reference points
// were moved.
struct RoomCase {
    const char* name;
    bool roomAbove;  // the top bar's lower edge above the board's top edge, more than 30 apart
    bool roomRight;  // the screen's right edge right of the board's, more than 20 apart
    bool horizontal, vertical;
};

// GoogleTest finds this by the argument's type and prints the case by its name in messages.
void PrintTo(const RoomCase& c, std::ostream* os) { *os << c.name; }

class StarMeterRoom : public StarMeter, public ::testing::WithParamInterface<RoomCase> {};

TEST_P(StarMeterRoom, ChoosesTheMeterThereIsRoomFor) {
    const RoomCase& c = GetParam();
    game().Step(2);
    game::Match3& m = b();
    const Vec2 boardTop = WorldOf(m.views.gameBoardTopPosition);
    const Vec2 boardRight = WorldOf(m.views.gameBoardRightPosition);
    // Points are moved only to take room away; a case that has room relies on the scene's own
    // layout. With y pointing up, this puts the bar 10 below the board's top edge.
    if (!c.roomAbove) m.views.topBarPosition->rect().SetPosition(boardTop + Vec2(0, -10));
    if (!c.roomRight) m.views.screenEdgePosition->rect().SetPosition(boardRight + Vec2(-10, 0));
    // Read after the move above, because the expected shift of the vertical meter is worked out
    // from where the edge is now.
    const Vec2 edge = WorldOf(m.views.screenEdgePosition);
    // The level's start has already chosen a meter. Clearing the pointer and hiding both sliders
    // makes what is seen later the work of the second run alone.
    m.views.starSlider = nullptr;
    m.views.horizontalStarSlider->viewObject().SetActive(false);
    m.views.verticalStarSlider->viewObject().SetActive(false);
    const Vec2 verticalAt = m.views.verticalStarSlider->rect().position();

    m.StartRoutine(m.PlaceStarSlider());
    game().Step(2);
    EXPECT_EQ(m.views.horizontalStarSlider->viewObject().activeSelf(), c.horizontal);
    EXPECT_EQ(m.views.verticalStarSlider->viewObject().activeSelf(), c.vertical);
    // The horizontal meter comes first; the vertical one is expected only where the horizontal is
    // not.
    plat::Slider* expected = c.horizontal ? m.views.horizontalStarSlider : c.vertical ? m.views.verticalStarSlider : nullptr;
    EXPECT_EQ(m.views.starSlider, expected);
    if (c.vertical) {
        // A quarter of the room to the right, towards the board.
        const float room = Vec2::Distance(edge, boardRight);
        EXPECT_NEAR(m.views.verticalStarSlider->rect().position().x, verticalAt.x - 0.25f * room, 1e-3);
        EXPECT_NEAR(m.views.verticalStarSlider->rect().position().y, verticalAt.y, 1e-3);
    }

    // 700 is above the first threshold of 600, so the star's flag depends only on there being a
    // meter, while score and text must change in all three cases.
    m.AddScore(700);
    EXPECT_EQ(m.score, 700);
    EXPECT_EQ(m.views.scoreText->text(), "SCORE\n700");
    EXPECT_EQ(m.sliderStar1Active, expected != nullptr) << "stars light only on a meter";
}

// The first case has room on both sides and so also settles which meter wins when either would
// fit.
INSTANTIATE_TEST_SUITE_P(
    Meters, StarMeterRoom,
    ::testing::Values(RoomCase{"RoomAboveTakesTheHorizontalMeter", true, true, true, false},
                      RoomCase{"RoomOnlyToTheRightTakesTheVerticalMeter", false, true, false, true},
                      RoomCase{"NoRoomTakesNoMeter", false, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
