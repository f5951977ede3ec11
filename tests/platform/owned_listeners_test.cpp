// Run-time listeners of the widgets are bound with the component they belong to: a pop-up hidden
// or gone, or a scene unloaded, no longer hears the widgets it bound, even those that live on.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_input.h"
#include "platform/ui/toggle.h"

namespace plat::enginetest {
namespace {

struct Popup : Component {};

// A widget made under `parent`, with `heard` bound to one of its events for `owner`; gives what
// fires that event once more.
using BindWidget =
    std::function<std::function<void()>(ViewObject& parent, Component& owner, std::function<void()> heard)>;

struct EventCase {
    std::string label;
    BindWidget bind;
};

const EventCase kEventCases[] = {
    {"ButtonClick",
     [](ViewObject& parent, Component& owner, std::function<void()> heard) -> std::function<void()> {
         Button& button = parent.AddChild("Button").AddComponent<Button>();
         button.AddListener(owner, heard);
         return [&button] { button.Click(); };
     }},
    {"SliderChange",
     [](ViewObject& parent, Component& owner, std::function<void()> heard) -> std::function<void()> {
         Slider& slider = parent.AddChild("Slider").AddComponent<Slider>();
         slider.SetMaxValue(100.0f);
         slider.AddValueChangedListener(owner, [heard](float) { heard(); });
         return [&slider] { slider.SetValue(slider.value() + 1.0f); };
     }},
    {"ToggleChange",
     [](ViewObject& parent, Component& owner, std::function<void()> heard) -> std::function<void()> {
         Toggle& toggle = parent.AddChild("Toggle").AddComponent<Toggle>();
         toggle.AddValueChangedListener(owner, [heard](bool) { heard(); });
         return [&toggle] { toggle.SetIsOn(!toggle.isOn()); };
     }},
    {"TextInputChange",
     [](ViewObject& parent, Component& owner, std::function<void()> heard) -> std::function<void()> {
         TextInput& input = parent.AddChild("Input").AddComponent<TextInput>();
         input.AddValueChangedListener(owner, [heard](const std::string&) { heard(); });
         return [&input] { input.SetText(input.text() + "a"); };
     }},
    {"TextInputEndEdit",
     [](ViewObject& parent, Component& owner, std::function<void()> heard) -> std::function<void()> {
         TextInput& input = parent.AddChild("Input").AddComponent<TextInput>();
         input.AddEndEditListener(owner, [heard](const std::string&) { heard(); });
         return [&input] {
             input.ActivateInputField();
             input.DeactivateInputField();
         };
     }},
};

// What becomes of the listener's owner, a pop-up of the "Level" scene, before the event fires.
struct OwnerCase {
    const char* name;
    std::function<void(EngineRig&, ViewObject& popup)> meanwhile;
    int heard;
};

const OwnerCase kOwnerCases[] = {
    {"shown", [](EngineRig&, ViewObject&) {}, 1},
    {"hidden", [](EngineRig&, ViewObject& popup) { popup.SetActive(false); }, 0},
    {"hidden and shown again",
     [](EngineRig&, ViewObject& popup) {
         popup.SetActive(false);
         popup.SetActive(true);
     },
     1},
    {"destroyed",
     [](EngineRig& r, ViewObject& popup) {
         r.engine.Destroy(&popup);
         r.Step();
     },
     0},
    {"its scene unloaded",
     [](EngineRig& r, ViewObject&) {
         r.engine.LoadScene("Level");
         r.Step();
     },
     0},
};

class OwnedListeners : public EngineTableTest<EventCase> {};

TEST_P(OwnedListeners, AreHeardOnlyWhileTheirOwnerIsEnabled) {
    ViewObject& widgets = engine.CreateRoot("Widgets");  // lives on across scene loads
    engine.DontDestroyOnLoad(widgets);
    ViewObject* popup = nullptr;
    engine.RegisterScene("Level", [&] { popup = &engine.CreateRoot("Popup"); });
    for (const OwnerCase& owner : kOwnerCases) {
        SCOPED_TRACE(owner.name);
        engine.LoadSceneNow("Level");
        int heard = 0;
        std::function<void()> fire = GetParam().bind(widgets, popup->AddComponent<Popup>(), [&heard] { ++heard; });
        owner.meanwhile(*this, *popup);
        fire();
        EXPECT_EQ(heard, owner.heard);
        engine.Destroy(widgets.child(0));
        Step();
    }
}

INSTANTIATE_TEST_SUITE_P(Widgets, OwnedListeners, testing::ValuesIn(kEventCases), CaseName());

}  // namespace
}  // namespace plat::enginetest
