/*
 * Drives sliders, toggles, text fields and animators through a real Engine whose time comes from a
 * ManualClock, so a frame runs when a test asks for it. Input is queued on the engine and handled
 * in the frame that follows; the tests then read the widget, its child objects and the lists
 * filled by listeners. A base fixture builds the screen, and one fixture per widget adds the code
 * that builds and reads it. Text focus is static state shared by all fields, so a test must not
 * leave an edit running.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/scene/component.h"
#include "platform/scene/engine.h"
#include "platform/time/clock.h"
#include "platform/ui/animation_clips.h"
#include "platform/ui/animator.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_input.h"
#include "platform/ui/text_label.h"
#include "platform/ui/toggle.h"

namespace plat {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// The screen the widgets belong to: their run-time listeners are bound with it.
struct Screen : Component {};

// A 1080 x 1920 screen with one canvas at scale 1, so canvas children placed by their lower left
// corner sit at those screen pixels.
class WidgetTest : public testing::Test {
protected:
    WidgetTest() : engine_(clock_) {
        engine_.SetScreenSize(1080, 1920);
        canvas_ = &engine_.CreateRoot("Canvas");
        canvas_->AddComponent<Canvas>();
        screen_ = &canvas_->AddComponent<Screen>();
    }
    void SetUp() override { Log::ClearCaptured(); }

    // The corner is the lower left one in screen pixels: corner {100, 900} with size {800, 40}
    // covers x 100 to 900 and y 900 to 940.
    ViewObject& AddBox(const std::string& name, Vec2 corner, Vec2 size) {
        ViewObject& box = canvas_->AddChild(name);
        box.AddComponent<Image>();
        box.rect().Place({0, 0}, {0, 0}, size, corner);
        return box;
    }

    FrameResult Frame(double seconds = kFrame) {
        // The clock moves before the frame runs, so the frame sees the given seconds as its
        // elapsed time.
        clock_.Advance(seconds);
        return engine_.RunFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // One event, one frame: when this returns, the engine has already handled the event.
    void Pointer(PointerAction action, Vec2 at) {
        engine_.input().PushPointer(action, at);
        Frame();
    }
    void Press(Vec2 at) { Pointer(PointerAction::Press, at); }
    void Move(Vec2 at) { Pointer(PointerAction::Move, at); }
    void Release(Vec2 at) { Pointer(PointerAction::Release, at); }
    // Takes two frames, one for the press and one for the release. Tests that need something to
    // happen in between call Press and Release themselves.
    void Tap(Vec2 at) {
        Press(at);
        Release(at);
    }
    void Type(const std::string& text) {
        engine_.input().PushText(text);
        Frame();
    }
    void Key(int32_t key) {
        engine_.input().PushKeyDown(key);
        Frame();
    }

    // The order of these two members matters: the engine is built from the clock, and members are
    // destroyed in reverse, so the clock has to outlive the engine.
    ManualClock clock_{0};
    Engine engine_;
    ViewObject* canvas_ = nullptr;
    Screen* screen_ = nullptr;
};

// ---------------------------------------------------------------- slider

// A bar from x 100 to 900 (y 900..940) with a fill and a handle.
struct SliderRig {
    // Pointers into the scene, which owns the objects; they are good for as long as the slider
    // stays in it.
    Slider* slider;
    ViewObject* fill;
    ViewObject* handle;
};

class SliderTest : public WidgetTest {
protected:
    SliderRig MakeSlider(float min, float max) {
        ViewObject& bar = AddBox("Slider", {100, 900}, {800, 40});
        ViewObject& fill = bar.AddChild("Fill");
        fill.AddComponent<Image>();
        // The fill starts with no width between its anchors and adds none of its own, so how much
        // of the bar it covers comes from the right anchor that the slider moves.
        fill.rect().SetAnchors({0, 0}, {0, 1});
        fill.rect().SetSizeDelta({0, 0});
        ViewObject& handle = bar.AddChild("Handle");
        handle.AddComponent<Image>();
        handle.rect().SetAnchors({0, 0}, {0, 1});
        // The handle's two x anchors move together, so its width has to come from this size: 40
        // pixels around its place on the bar.
        handle.rect().SetSizeDelta({40, 0});
        Slider& slider = bar.AddComponent<Slider>();
        slider.SetMaxValue(max);
        slider.SetMinValue(min);
        slider.SetFillRect(&fill);
        slider.SetHandleRect(&handle);
        Frame();
        return {&slider, &fill, &handle};
    }
    // Turns a place along the bar, 0 to 1, into a screen x. X(0.25) is 100 + 200 = 300, which on a
    // range of 0 to 10 stands for the value 2.5.
    static float X(float normalised) { return 100.0f + 800.0f * normalised; }
};

TEST_F(SliderTest, PressAndDragFollowThePointerAndReportEachChangeOnce) {
    SliderRig rig = MakeSlider(0, 10);
    std::vector<float> heard;
    rig.slider->AddValueChangedListener(*screen_, [&](float v) { heard.push_back(v); });

    Press({X(0.25f), 920});
    EXPECT_FLOAT_EQ(rig.slider->value(), 2.5f);
    EXPECT_TRUE(rig.slider->isDragging());
    Frame();  // held still: no new value

    Move({X(0.75f), 1500});  // off the bar: the drag goes on
    EXPECT_FLOAT_EQ(rig.slider->value(), 7.5f);
    EXPECT_FLOAT_EQ(rig.fill->rect().anchorMax().x, 0.75f);
    // Both of the handle's anchors move to 0.75, while of the fill's just the right one does; its
    // left anchor stays at 0.
    EXPECT_FLOAT_EQ(rig.handle->rect().anchorMin().x, 0.75f);
    EXPECT_FLOAT_EQ(rig.handle->rect().anchorMax().x, 0.75f);
    EXPECT_FLOAT_EQ(rig.fill->rect().anchorMin().x, 0.0f);

    // Far beyond the right end of the bar, so the value stops at the maximum.
    Move({5000, 920});
    EXPECT_FLOAT_EQ(rig.slider->value(), 10.0f);
    Release({5000, 920});
    EXPECT_FALSE(rig.slider->isDragging());
    // Nothing is pressed any more. If the drag were still alive, this move would set the value to
    // 1.
    Move({X(0.1f), 920});
    EXPECT_FLOAT_EQ(rig.slider->value(), 10.0f);

    // A press on the fill (a child) reaches the slider too.
    Press({X(0.375f), 920});
    Release({X(0.375f), 920});
    EXPECT_FLOAT_EQ(rig.slider->value(), 3.75f);

    // One entry per change. The still frame, the releases at an unchanged place and the move after
    // the release add nothing.
    EXPECT_EQ(heard, (std::vector<float>{2.5f, 7.5f, 10.0f, 3.75f}));
}

TEST_F(SliderTest, ValuesAreClampedAndRoundedWhenWholeNumbers) {
    struct Case {
        bool whole;
        float set;
        float expected;
    };
    const Case cases[] = {
        {false, 2.25f, 2.25f}, {false, -1.0f, 0.0f}, {false, 11.0f, 10.0f}, {false, 5.0f, 5.0f},
        {true, 2.4f, 2.0f},    {true, 2.6f, 3.0f},   {true, 10.6f, 10.0f},  {true, -0.4f, 0.0f},
    };
    SliderRig rig = MakeSlider(0, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.whole ? "whole " : "") << c.set);
        // Must come first: the listener from the round before refers to that round's fired and
        // last, which no longer exist, and the calls below could change the value.
        rig.slider->ClearListeners();
        rig.slider->SetWholeNumbers(c.whole);
        // Each round starts from 5, set quietly. The row that sets 5 again therefore expects no
        // event at all.
        rig.slider->SetValueWithoutNotify(5.0f);
        int fired = 0;
        float last = -100.0f;
        rig.slider->AddValueChangedListener(*screen_, [&](float v) {
            ++fired;
            last = v;
        });
        rig.slider->SetValue(c.set);
        // The same value a second time must not be reported, so a fired count of 2 would show a
        // repeated event. This holds for clamped input too: 11 becomes 10 both times.
        rig.slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(rig.slider->value(), c.expected);
        EXPECT_EQ(fired, c.expected == 5.0f ? 0 : 1);
        if (fired) {
            EXPECT_FLOAT_EQ(last, c.expected);
        }
    }
    rig.slider->ClearListeners();
    EXPECT_FALSE(std::signbit(rig.slider->value()));  // -0.4 rounds to a plain 0

    // Dragging whole numbers reports a step only when the rounded value moves.
    std::vector<float> heard;
    rig.slider->AddValueChangedListener(*screen_, [&](float v) { heard.push_back(v); });
    // On 0 to 10 the three places are 3.1, 3.4 and 3.6. The first two round to 3 and the last to
    // 4, so the middle move is silent and two values are heard.
    Press({X(0.31f), 920});
    Move({X(0.34f), 920});
    Move({X(0.36f), 920});
    Release({X(0.36f), 920});
    EXPECT_EQ(heard, (std::vector<float>{3.0f, 4.0f}));
}

TEST_F(SliderTest, RangeChangesReclampAndQuietOrLockedSlidersStayStill) {
    SliderRig rig = MakeSlider(0, 10);
    int templateHeard = 0;
    std::vector<float> heard;
    rig.slider->AddTemplateValueChangedListener([&](float) { ++templateHeard; });
    rig.slider->AddValueChangedListener(*screen_, [&](float v) { heard.push_back(v); });

    // Sets 8 without an event, but the bar still follows: 8 of 10 puts the fill's right anchor at
    // 0.8.
    rig.slider->SetValueWithoutNotify(8.0f);
    EXPECT_FLOAT_EQ(rig.fill->rect().anchorMax().x, 0.8f);
    // The value 8 no longer fits and becomes 4, which fills the bar. This change is reported, and
    // it is the single entry expected in heard at the end.
    rig.slider->SetMaxValue(4.0f);
    EXPECT_FLOAT_EQ(rig.slider->value(), 4.0f);
    EXPECT_FLOAT_EQ(rig.fill->rect().anchorMax().x, 1.0f);
    rig.slider->SetMaxValue(8.0f);  // the value stays, its place on the bar moves
    EXPECT_FLOAT_EQ(rig.slider->value(), 4.0f);
    EXPECT_FLOAT_EQ(rig.handle->rect().anchorMin().x, 0.5f);

    rig.slider->SetInteractable(false);
    // This would be 7.2 on the range of 0 to 8, but a locked slider ignores the pointer.
    Press({X(0.9f), 920});
    Release({X(0.9f), 920});
    EXPECT_FLOAT_EQ(rig.slider->value(), 4.0f);

    rig.slider->ClearListeners();
    // Code may still set a locked slider. The run-time listener is gone by now, so heard stays as
    // it was, while the template listener counts its second event after the clamp to 4.
    rig.slider->SetValue(1.0f);
    EXPECT_EQ(heard, (std::vector<float>{4.0f}));
    EXPECT_EQ(templateHeard, 2);
    EXPECT_EQ(rig.slider->listenerCount(), 1u);
}

// ---------------------------------------------------------------- toggle

class ToggleTest : public WidgetTest {
protected:
    // A 100 x 100 toggle with a checkmark child.
    Toggle& MakeToggle(const std::string& name, Vec2 corner, std::vector<std::string>* log = nullptr) {
        ViewObject& box = AddBox(name, corner, {100, 100});
        ViewObject& check = box.AddChild("Checkmark");
        check.AddComponent<Image>();
        Toggle& toggle = box.AddComponent<Toggle>();
        toggle.SetGraphic(&check);
        if (log) {
            // The name is copied into the listener, because the caller's string is a temporary
            // that is gone by the time a tap arrives. The log is held by pointer, so it has to
            // outlive the events.
            toggle.AddValueChangedListener(*screen_,
                                           [log, name](bool on) { log->push_back(name + (on ? " on" : " off")); });
        }
        return toggle;
    }
    static Vec2 Centre(const Toggle& t) { return t.rect().WorldRect().Center(); }
    // Reads the child's own active flag, which the toggle switches to show or hide its graphic.
    static bool CheckShown(const Toggle& t) { return t.viewObject().Find("Checkmark")->activeSelf(); }
};

TEST_F(ToggleTest, ClickFlipsItAndShowsTheCheckmarkWhileOn) {
    std::vector<std::string> heard;
    Toggle& toggle = MakeToggle("Music", {100, 100}, &heard);
    Frame();
    EXPECT_FALSE(CheckShown(toggle));

    Tap(Centre(toggle));
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(CheckShown(toggle));
    Tap(Centre(toggle));
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(CheckShown(toggle));

    // The quiet setter still updates the checkmark; what it leaves out is the event, as the list
    // at the end shows.
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(CheckShown(toggle));
    toggle.SetIsOn(true);  // no change, no event

    toggle.SetInteractable(false);
    // The locked toggle keeps its state, and the tap adds nothing to the list.
    Tap(Centre(toggle));
    EXPECT_TRUE(toggle.isOn());
    EXPECT_EQ(heard, (std::vector<std::string>{"Music on", "Music off"}));
}

TEST_F(ToggleTest, GroupKeepsOneOnAndEachTurnedOffToggleSaysSo) {
    std::vector<std::string> heard;
    ToggleGroup& group = canvas_->AddChild("Tabs").AddComponent<ToggleGroup>();
    Toggle& a = MakeToggle("A", {100, 100}, &heard);
    Toggle& b = MakeToggle("B", {300, 100}, &heard);
    Toggle& c = MakeToggle("C", {500, 100}, &heard);
    // All three are off when they join, so joining changes nothing and the group starts with no
    // active toggle.
    for (Toggle* t : {&a, &b, &c}) t->SetGroup(&group);
    Frame();
    EXPECT_FALSE(group.AnyTogglesOn());
    EXPECT_EQ(group.ActiveToggle(), nullptr);

    Tap(Centre(a));
    Tap(Centre(b));
    EXPECT_EQ(group.ActiveToggle(), &b);
    EXPECT_FALSE(a.isOn());
    EXPECT_FALSE(CheckShown(a));
    Tap(Centre(b));  // the one that is on stays on
    EXPECT_TRUE(b.isOn());
    c.SetIsOn(true);
    EXPECT_EQ(group.ActiveToggle(), &c);
    // When another toggle takes over, the old one's "off" is reported before the new one's "on".
    // The second tap on B leaves no entry, because the group does not let its last toggle go.
    EXPECT_EQ(heard, (std::vector<std::string>{"A on", "A off", "B on", "B off", "C on"}));

    // A toggle that joins while on takes over.
    heard.clear();
    Toggle& d = MakeToggle("D", {700, 100}, &heard);
    // D is turned on quietly before it joins, so the one event left to hear is "C off", caused by
    // the joining itself.
    d.SetIsOnWithoutNotify(true);
    d.SetGroup(&group);
    EXPECT_EQ(group.ActiveToggle(), &d);
    EXPECT_EQ(heard, (std::vector<std::string>{"C off"}));
}

TEST_F(ToggleTest, GroupThatAllowsSwitchOffLetsTheLastOneGo) {
    ToggleGroup& group = canvas_->AddChild("Filters").AddComponent<ToggleGroup>();
    // With this set, a second tap on A turns it off and leaves the group with none on, which the
    // group in the test before refuses.
    group.SetAllowSwitchOff(true);
    Toggle& a = MakeToggle("A", {100, 100});
    Toggle& b = MakeToggle("B", {300, 100});
    a.SetGroup(&group);
    b.SetGroup(&group);
    Frame();
    Tap(Centre(a));
    Tap(Centre(a));
    EXPECT_FALSE(a.isOn());
    EXPECT_FALSE(group.AnyTogglesOn());

    // A destroyed member leaves the group.
    Tap(Centre(b));
    // From here on b must not be used; the test asks the group instead. The frame that follows
    // lets the removal take effect.
    engine_.Destroy(&b.viewObject());
    Frame();
    EXPECT_FALSE(group.AnyTogglesOn());
}

// ---------------------------------------------------------------- text input

class TextInputTest : public WidgetTest {
protected:
    // A running edit ends when the engine tears the scene down, after these recorders are gone.
    void TearDown() override {
        // The recorder lists belong to this class and are destroyed before the base class's
        // engine. Ending the edit now lets the end-edit listener write to them while they still
        // exist.
        if (TextInput* focused = TextInput::Focused()) focused->DeactivateInputField();
    }

    // A 600 x 100 field with a text label and a placeholder, and recorders for its events.
    TextInput& MakeInput(const std::string& name, Vec2 corner) {
        ViewObject& box = AddBox(name, corner, {600, 100});
        ViewObject& text = box.AddChild("Text");
        text.rect().Stretch();
        TextLabel& label = text.AddComponent<TextLabel>();
        ViewObject& hint = box.AddChild("Placeholder");
        hint.rect().Stretch();
        TextLabel& placeholder = hint.AddComponent<TextLabel>("Your name");
        TextInput& input = box.AddComponent<TextInput>();
        input.SetTextLabel(&label);
        input.SetPlaceholder(&placeholder);
        // The name is copied for the same reason as in MakeToggle. The lists are reached through
        // the fixture, so fields made in one test share them and the name tells their entries
        // apart.
        input.AddValueChangedListener(*screen_,
                                      [this, name](const std::string& t) { changes.push_back(name + ":" + t); });
        input.AddEndEditListener(*screen_, [this, name](const std::string& t) { ends.push_back(name + ":" + t); });
        return input;
    }
    static Vec2 Centre(const TextInput& t) { return t.rect().WorldRect().Center(); }
    static std::string Shown(const TextInput& t) {
        // The label's text as drawn, which includes the caret bar while it is visible; text() of
        // the field leaves it out.
        return t.viewObject().Find("Text")->GetComponent<TextLabel>()->text();
    }
    static bool PlaceholderShown(const TextInput& t) { return t.viewObject().Find("Placeholder")->activeSelf(); }

    std::vector<std::string> changes;
    std::vector<std::string> ends;
};

TEST_F(TextInputTest, ClickFocusesTypingAppendsAndReturnEndsTheEditOnce) {
    TextInput& input = MakeInput("Name", {100, 1200});
    Frame();
    EXPECT_TRUE(PlaceholderShown(input));

    // Press and Release are separate here so that text can be queued for the very frame whose
    // release gives the field its focus. That text must not end up in the field.
    Press(Centre(input));
    engine_.input().PushText("zz");  // typed before the field had focus
    Release(Centre(input));
    ASSERT_TRUE(input.isFocused());
    EXPECT_EQ(TextInput::Focused(), &input);
    EXPECT_EQ(Shown(input), "|");
    Type("Mia");
    EXPECT_EQ(input.text(), "Mia");
    EXPECT_EQ(Shown(input), "Mia|");
    EXPECT_FALSE(PlaceholderShown(input));

    Key(SDLK_RETURN);
    EXPECT_FALSE(input.isFocused());
    EXPECT_EQ(Shown(input), "Mia");
    Key(SDLK_RETURN);
    Type("x");  // no longer listening
    EXPECT_EQ(input.text(), "Mia");
    // One entry rather than three: the text arrives as one piece and is reported once. The lists
    // also show that the second Return and the later x had no effect.
    EXPECT_EQ(changes, (std::vector<std::string>{"Name:Mia"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"Name:Mia"}));
}

TEST_F(TextInputTest, EachEndingKeyEndsTheEdit) {
    TextInput& input = MakeInput("Name", {100, 1200});
    Frame();
    for (int32_t key : {SDLK_RETURN, SDLK_KP_ENTER, SDLK_ESCAPE}) {
        SCOPED_TRACE(key);
        // Cleared for each key, so the size of 1 below counts the ends caused by that key alone.
        ends.clear();
        input.ActivateInputField();
        Key(key);
        EXPECT_FALSE(input.isFocused());
        EXPECT_EQ(ends.size(), 1u);
    }
}

TEST_F(TextInputTest, CharacterLimitCountsCodePointsAndNeverSplitsOne) {
    struct Case {
        size_t limit;
        std::string text;
        std::string expected;
    };
    // Limits count code points, not bytes: "Jö" is two code points in three bytes, and the emoji
    // is one in four. A byte limit would cut them short or split them. Limit 0 means no limit.
    const Case cases[] = {
        {4, "Jörgen", "Jörg"},  {2, "Jörg", "Jö"},     {1, "ö", "ö"},
        {3, "日本語です", "日本語"}, {1, "😀x", "😀"}, {0, "Jörgen", "Jörgen"},
    };
    TextInput& input = MakeInput("Name", {100, 1200});
    Frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " / " + std::to_string(c.limit));
        input.SetCharacterLimit(c.limit);
        // Emptied before each attempt, so that setting the text and typing it are both measured
        // from nothing and must be cut alike.
        input.SetText("");
        input.SetText(c.text);
        EXPECT_EQ(input.text(), c.expected);

        input.SetText("");
        input.ActivateInputField();
        Type(c.text);
        EXPECT_EQ(input.text(), c.expected);
        // Ends the edit, so the next round's new limit and text meet a field without focus.
        input.DeactivateInputField();
    }

    // A lower limit cuts what is there.
    input.SetCharacterLimit(0);
    input.SetText("Jörg");
    input.SetCharacterLimit(2);
    EXPECT_EQ(input.text(), "Jö");
}

TEST_F(TextInputTest, TypingStopsAtTheLimitAndBackspaceRemovesWholeCodePoints) {
    TextInput& input = MakeInput("Name", {100, 1200});
    input.SetCharacterLimit(4);
    Frame();
    input.ActivateInputField();
    Type("Jö");
    Type("rg");
    EXPECT_EQ(input.text(), "Jörg");
    // Forgets the changes made while filling the field, so the check below sees just the rejected
    // letter.
    changes.clear();
    Type("e");
    EXPECT_EQ(input.text(), "Jörg");
    EXPECT_TRUE(changes.empty());

    // The first two presses remove g and r. The third removes ö, which is two bytes in UTF-8 and
    // must go in one step.
    Key(SDLK_BACKSPACE);
    Key(SDLK_BACKSPACE);
    EXPECT_EQ(input.text(), "Jö");
    Key(SDLK_BACKSPACE);
    EXPECT_EQ(input.text(), "J");
    Key(SDLK_BACKSPACE);
    Key(SDLK_BACKSPACE);  // nothing left
    EXPECT_EQ(input.text(), "");
    // Five presses give four entries, because the last one finds the field already empty and
    // reports nothing.
    EXPECT_EQ(changes, (std::vector<std::string>{"Name:Jör", "Name:Jö", "Name:J", "Name:"}));

    // Control characters are keys, not text.
    Type("a\tb\r\x7f" "c\u0085d");
    // The limit is still 4, so the four letters fit only if the control characters are dropped
    // before counting. The literal is split after \x7f because the c would otherwise be read as
    // another hex digit.
    EXPECT_EQ(input.text(), "abcd");
}

TEST_F(TextInputTest, APressElsewhereEndsTheEditButAPressOnTheFieldDoesNot) {
    TextInput& input = MakeInput("Name", {100, 1200});
    ViewObject& button = AddBox("Play", {100, 300}, {300, 100});
    Frame();
    Tap(Centre(input));
    Type("Mia");

    // A second tap on the focused field keeps the edit running, so no end is recorded.
    Tap(Centre(input));
    EXPECT_TRUE(input.isFocused());
    EXPECT_TRUE(ends.empty());

    // The press alone takes the focus away; the checks come before the release, which must not add
    // a second end.
    Press(button.rect().WorldRect().Center());
    EXPECT_FALSE(input.isFocused());
    Release(button.rect().WorldRect().Center());
    Frame();
    EXPECT_EQ(ends, (std::vector<std::string>{"Name:Mia"}));
}

TEST_F(TextInputTest, OnlyOneFieldIsFocusedAndHidingOneEndsItsEdit) {
    TextInput& first = MakeInput("First", {100, 1200});
    TextInput& second = MakeInput("Second", {100, 1000});
    Frame();
    Tap(Centre(first));
    Type("A");
    Tap(Centre(second));
    EXPECT_TRUE(second.isFocused());
    EXPECT_FALSE(first.isFocused());

    // Focusing a field from code also ends the edit of the other one, just as the tap did.
    first.ActivateInputField();
    EXPECT_TRUE(first.isFocused());
    EXPECT_FALSE(second.isFocused());

    first.viewObject().SetActive(false);
    EXPECT_EQ(TextInput::Focused(), nullptr);
    // Each loss of focus gives one end: the tap on the second field, the first field's activation,
    // which ends the second's edit with empty text, and the hiding of the first.
    EXPECT_EQ(ends, (std::vector<std::string>{"First:A", "Second:", "First:A"}));

    // A locked field cannot be focused.
    second.SetInteractable(false);
    Tap(Centre(second));
    EXPECT_FALSE(second.isFocused());
}

// A shortcut key reads whether the keyboard is a field's; a recorder ticks before the field and one
// after it, since a Return that ends the edit drops the focus in the middle of the frame.
struct ShortcutRecorder : Component {
    std::vector<bool> taken;  // one entry per frame in which S went down
    void OnFrame() override {
        if (Engine::Get().input().GetKeyDown(SDLK_s)) taken.push_back(TextInput::KeyboardTakenThisFrame());
    }
};

TEST_F(TextInputTest, TheKeyboardIsAFieldsWhileItIsFocusedAndInTheFrameItsEditEnds) {
    // The order in which these three are added is the order in which they tick, so one recorder
    // runs before the field and the other after it.
    ShortcutRecorder& before = AddBox("Before", {0, 0}, {10, 10}).AddComponent<ShortcutRecorder>();
    TextInput& input = MakeInput("Name", {100, 1200});
    ShortcutRecorder& after = AddBox("After", {0, 20}, {10, 10}).AddComponent<ShortcutRecorder>();
    Frame();
    auto pressS = [&](std::initializer_list<int32_t> with) {
        // All keys are queued before the one frame runs, so S and a Return given with it arrive in
        // the same frame.
        engine_.input().PushKeyDown(SDLK_s);
        for (int32_t key : with) engine_.input().PushKeyDown(key);
        Frame();
    };
    pressS({});  // no field focused yet
    Tap(Centre(input));
    pressS({});
    pressS({SDLK_RETURN});  // the edit ends in this frame
    pressS({});
    // One entry per call of pressS: before any focus, while focused, in the frame whose Return
    // ends the edit, and after it. The third must be true for both recorders, although the focus
    // has already gone when the later one ticks.
    const std::vector<bool> expected = {false, true, true, false};
    EXPECT_EQ(before.taken, expected);
    EXPECT_EQ(after.taken, expected);
    EXPECT_FALSE(input.isFocused());
}

TEST_F(TextInputTest, CaretBlinksEveryHalfSecondWithoutRedrawingInBetween) {
    TextInput& input = MakeInput("Name", {100, 1200});
    Frame();
    input.ActivateInputField();
    Type("ab");
    EXPECT_EQ(Shown(input), "ab|");
    // Nothing changes in this frame, so nothing is drawn. The frame tells how long the loop may
    // sleep: the caret turns at 0.5 s and one frame of that has passed.
    FrameResult quiet = Frame();
    EXPECT_TRUE(quiet.idle);
    EXPECT_FALSE(quiet.drew);
    EXPECT_NEAR(quiet.wakeInSeconds, 0.5 - kFrame, 1e-6);

    // About 0.467 s after typing, just short of the half second, so the caret still shows.
    Frame(0.45);
    EXPECT_EQ(Shown(input), "ab|");
    // About 0.567 s in total: the caret has gone, and that change has to be drawn.
    FrameResult off = Frame(0.1);
    EXPECT_TRUE(off.drew);
    EXPECT_EQ(Shown(input), "ab");
    // About 1.117 s in total, past the second turn, so the caret is back.
    Frame(0.55);
    EXPECT_EQ(Shown(input), "ab|");
}

TEST_F(TextInputTest, ClearListenersKeepsTemplateListenersOfBothEvents) {
    TextInput& input = MakeInput("Name", {100, 1200});
    int templateChanges = 0;
    int templateEnds = 0;
    input.AddTemplateValueChangedListener([&](const std::string&) { ++templateChanges; });
    input.AddTemplateEndEditListener([&](const std::string&) { ++templateEnds; });
    input.ClearListeners();
    // One template listener for each of the two events. The fixture's recorders were run-time
    // listeners and are gone, which is why changes and ends stay empty below.
    EXPECT_EQ(input.listenerCount(), 2u);
    Frame();
    input.ActivateInputField();
    Type("Z");
    Key(SDLK_RETURN);
    EXPECT_EQ(templateChanges, 1);
    EXPECT_EQ(templateEnds, 1);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(ends.empty());
}

// ---------------------------------------------------------------- animator

// A clip whose pose is its own time, readable as the object's x position.
AnimationClip Track(const std::string& name, float length, bool loop, const std::string& next = "") {
    AnimationClip clip;
    clip.name = name;
    clip.length = length;
    clip.loop = loop;
    clip.next = next;
    clip.apply = [](ViewObject& target, float t) { target.rect().SetAnchoredPosition({t, 0}); };
    return clip;
}

class AnimatorTest : public WidgetTest {
protected:
    // Three kinds of clip: one that loops, one that leads on to another state when it ends, and
    // one that ends without a next state.
    Animator& MakeAnimator(const std::string& name) {
        Animator& a = AddBox(name, {500, 500}, {100, 100}).AddComponent<Animator>();
        a.AddClip(Track("idle", 1.0f, true));
        a.AddClip(Track("pop", 0.5f, false, "idle"));
        a.AddClip(Track("swing", 0.25f, false));
        return a;
    }
    // Reads back the clip time that Track's pose wrote into the x position.
    static float Pose(const Animator& a) { return a.rect().anchoredPosition().x; }
    // Frames until the state is entered; false if it never is within the given seconds.
    bool RunUntilState(const Animator& a, const std::string& state, double seconds) {
        // Two frames of slack cover rounding in the division and the frame in which the state
        // changes: 0.5 s gives about 32 tries.
        for (int i = 0; i < static_cast<int>(seconds / kFrame) + 2; ++i) {
            Frame();
            if (a.currentState() == state) return true;
        }
        return false;
    }
};

TEST_F(AnimatorTest, TriggersMoveBetweenStatesAndWaitForATransition) {
    Animator& a = MakeAnimator("Cat");
    a.SetDefaultState("idle");
    // AddTrigger names no state to start from, while AddTransition names one. That is why Pop
    // works from idle, whereas Swing has to wait while the animator is in pop.
    a.AddTrigger("Pop", "pop");
    a.AddTransition("idle", "Swing", "swing");
    Frame();
    EXPECT_EQ(a.currentState(), "idle");

    a.SetTrigger("Pop");
    Frame();
    EXPECT_EQ(a.currentState(), "pop");
    EXPECT_FALSE(a.IsTriggerSet("Pop"));
    // The new state is shown from its first moment; the frame that enters it does not also move it
    // on.
    EXPECT_FLOAT_EQ(Pose(a), 0.0f);

    a.SetTrigger("Swing");  // nothing leads from "pop": it waits
    Frame();
    EXPECT_EQ(a.currentState(), "pop");
    EXPECT_TRUE(a.IsTriggerSet("Swing"));
    // The clip pop runs out after 0.5 s and leads to idle. The waiting Swing trigger fires in the
    // frame after that, so idle is seen for a single frame.
    ASSERT_TRUE(RunUntilState(a, "idle", 0.5));
    Frame();
    EXPECT_EQ(a.currentState(), "swing");
    EXPECT_FALSE(a.IsTriggerSet("Swing"));

    a.Play("idle");
    a.SetTrigger("Swing");
    // Taken back before a frame has run, so the transition that would now fit does not happen.
    a.ResetTrigger("Swing");
    Frames(3);
    EXPECT_EQ(a.currentState(), "idle");
}

// A trigger that cannot fire waits; whatever may let it (a new transition, a state entered, even
// one whose clip is missing) has it looked at again in the next frame.
TEST_F(AnimatorTest, AWaitingTriggerFiresOnceSomethingLetsIt) {
    Animator& a = MakeAnimator("Cat");
    a.SetDefaultState("idle");
    a.AddTrigger("Lost", "nowhere");
    a.AddTrigger("Pop", "pop");
    a.AddTransition("pop", "Swing", "swing");
    Frame();
    a.SetTrigger("Swing");  // nothing leads from "idle" yet
    Frames(2);
    EXPECT_EQ(a.currentState(), "idle");
    // The new transition is enough to have the waiting trigger looked at again; it does not need
    // to be set a second time.
    a.AddTransition("idle", "Swing", "swing");
    Frame();
    EXPECT_EQ(a.currentState(), "swing");

    a.Play("idle");
    a.SetTrigger("Lost");  // comes first and leads to no state: the triggers after it still go
    a.SetTrigger("Pop");
    a.SetTrigger("Swing");
    // Traced by frame: Lost is used up without changing the state, then Pop enters pop, then Swing
    // leaves it by the transition added first. One trigger is acted on per frame.
    Frame();
    EXPECT_EQ(a.currentState(), "idle");
    Frame();
    EXPECT_EQ(a.currentState(), "pop");
    Frame();
    EXPECT_EQ(a.currentState(), "swing");
}

TEST_F(AnimatorTest, ClipLengthIsTheCurrentStatesAndUnknownStatesAreRefused) {
    Animator& a = MakeAnimator("Cat");
    // Before a state has been entered the name is empty and the length is 0.
    EXPECT_EQ(a.CurrentClipLength(), 0.0f);
    EXPECT_EQ(a.currentState(), "");
    a.Play("pop");
    EXPECT_FLOAT_EQ(a.CurrentClipLength(), 0.5f);
    a.Play("swing");
    EXPECT_FLOAT_EQ(a.CurrentClipLength(), 0.25f);
    // An unknown state is refused: the animator stays in swing and logs its own object's name and
    // the state asked for.
    a.Play("dance");
    EXPECT_EQ(a.currentState(), "swing");
    EXPECT_TRUE(Log::Contains("Animator on Cat has no state 'dance' to enter"));
}

TEST_F(AnimatorTest, LoopingClipsGoRoundAndOthersEndInTheNextStateOrTheirLastPose) {
    Animator& a = MakeAnimator("Cat");
    a.Play("idle");
    Frames(150);  // 2.5 s of a 1 s loop
    EXPECT_EQ(a.currentState(), "idle");
    EXPECT_TRUE(a.isPlaying());
    // The normalised time keeps counting across rounds, so 2.5 means two and a half loops, while
    // the pose uses the time within the current round, 0.5 s.
    EXPECT_NEAR(a.normalizedTime(), 2.5f, 1e-3f);
    EXPECT_NEAR(Pose(a), 0.5f, 1e-3f);

    a.Play("pop");
    EXPECT_TRUE(RunUntilState(a, "idle", 0.5));
    EXPECT_FLOAT_EQ(Pose(a), 0.0f);

    a.Play("swing");
    // Half a second, twice the clip's length. With no next state, the animator stays in swing,
    // holds the last pose and stops its time at 1 instead of counting on.
    Frames(30);
    EXPECT_EQ(a.currentState(), "swing");
    EXPECT_FALSE(a.isPlaying());
    EXPECT_FLOAT_EQ(Pose(a), 0.25f);
    EXPECT_FLOAT_EQ(a.normalizedTime(), 1.0f);
}

TEST_F(AnimatorTest, ScaledClipsStandStillAtTimeScaleZeroAndUnscaledOnesGoOn) {
    Animator& scaled = MakeAnimator("Board");
    Animator& unscaled = MakeAnimator("PauseMenu");
    unscaled.SetUseUnscaledTime(true);
    scaled.Play("idle");
    unscaled.Play("idle");
    // At scale 0 the game's time stands still while real time goes on, so just the animator set to
    // unscaled time moves: 30 frames make half of its 1 s loop.
    engine_.SetTimeScale(0.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(scaled.normalizedTime(), 0.0f);
    EXPECT_NEAR(unscaled.normalizedTime(), 0.5f, 1e-3f);

    // A paused clip changes nothing, so the loop may sleep; resuming the game wakes it at once.
    unscaled.Play("swing");
    Frames(30);
    EXPECT_FALSE(unscaled.isPlaying());
    Frame();
    // Idle although the scaled animator is still in the middle of its loop, since at time scale 0
    // that loop has nothing to change.
    EXPECT_TRUE(Frame().idle);
    engine_.SetTimeScale(1.0f);
    EXPECT_FALSE(Frame().idle);
    // Together with the frame in the line above this makes 30 frames at scale 1, so the paused
    // clip goes on from 0 to 0.5 without catching up on the pause.
    Frames(29);
    EXPECT_NEAR(scaled.normalizedTime(), 0.5f, 1e-3f);
}

TEST_F(AnimatorTest, AFinishedClipLetsTheFrameGoIdle) {
    Animator& a = AddBox("Star", {500, 500}, {100, 100}).AddComponent<Animator>();
    a.AddClip(ScalePopClip("appear", 0.25f));
    a.SetDefaultState("appear");
    int frames = 0;
    // The body runs before the condition, so at least one frame is checked. The clip needs about
    // 15 frames; the cap of 60 keeps one that does not end from hanging the test.
    do {
        FrameResult r = Frame();
        // This holds for the last round too: the frame that reaches the final pose must still draw
        // it and must not be idle yet.
        EXPECT_TRUE(r.drew);
        EXPECT_FALSE(r.idle);
    } while (a.isPlaying() && ++frames < 60);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_EQ(a.rect().localScale(), Vec2(1.0f, 1.0f));
    // One more frame passes before the check, so the idle frame is looked for after the clip's end
    // has been dealt with.
    Frame();
    EXPECT_TRUE(Frame().idle);
}

TEST(AnimationClips, ShapesStartAndEndWhereTheyShould) {
    // No engine is needed: a clip's apply works on any object, so the shapes can be sampled
    // directly at chosen times.
    auto target = ViewObject::Create("Star");
    // Poses the target at time t and reads back one number, the x scale or the rotation. The
    // target keeps that pose until the next sample.
    auto sample = [&](const AnimationClip& clip, float t, bool scale) {
        clip.apply(*target, t);
        return scale ? target->rect().localScale().x : target->rect().rotation();
    };
    // Lowest and highest value over 201 evenly spaced samples, both ends of the clip included. The
    // start values lie far outside any expected pose, so the first sample replaces them.
    auto extremes = [&](const AnimationClip& clip, bool scale) {
        float lo = 1e9f, hi = -1e9f;
        for (int i = 0; i <= 200; ++i) {
            float v = sample(clip, clip.length * static_cast<float>(i) / 200.0f, scale);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        return std::pair<float, float>(lo, hi);
    };

    AnimationClip pulse = PulsateClip("pulse", 2.0f, 0.9f, 1.1f);
    EXPECT_TRUE(pulse.loop);
    EXPECT_FLOAT_EQ(sample(pulse, 0.0f, true), 0.9f);
    // Halfway through the 2 s clip is the peak; the start and the end are both at the low value.
    EXPECT_FLOAT_EQ(sample(pulse, 1.0f, true), 1.1f);
    EXPECT_NEAR(sample(pulse, 2.0f, true), 0.9f, 1e-6f);  // round again without a jump
    auto [pulseLo, pulseHi] = extremes(pulse, true);
    EXPECT_GE(pulseLo, 0.9f - 1e-6f);
    EXPECT_LE(pulseHi, 1.1f + 1e-6f);
    // Looks at the pose left by the last sample: x and y must match, so the pulse does not distort
    // the object.
    EXPECT_EQ(target->rect().localScale().x, target->rect().localScale().y);

    AnimationClip swing = SwingClip("swing", 0.5f, 10.0f);
    EXPECT_FALSE(swing.loop);
    EXPECT_FLOAT_EQ(sample(swing, 0.0f, false), 0.0f);
    auto [swingLo, swingHi] = extremes(swing, false);
    // The bounds are loose on purpose of the shape: it must swing clearly to both sides, without
    // going past the 10 it was given.
    EXPECT_LT(swingLo, -3.0f);
    EXPECT_GT(swingHi, 5.0f);
    EXPECT_LE(swingHi, 10.0f);
    // An exact comparison, because a clip that does not loop leaves its last pose standing, and a
    // small remainder would keep the object tilted.
    EXPECT_EQ(sample(swing, 0.5f, false), 0.0f);

    AnimationClip pop = ScalePopClip("pop", 0.4f);
    EXPECT_FALSE(pop.loop);
    EXPECT_EQ(sample(pop, 0.0f, true), 0.0f);
    auto [popLo, popHi] = extremes(pop, true);
    EXPECT_EQ(popLo, 0.0f);
    // The pop overshoots to about 1.15 before it settles. The samples may fall just beside the
    // peak, hence the tolerance.
    EXPECT_NEAR(popHi, 1.15f, 1e-3f);
    // Also exact: the object must be left at its full size.
    EXPECT_EQ(sample(pop, 0.4f, true), 1.0f);
}

}  // namespace
}  // namespace plat
