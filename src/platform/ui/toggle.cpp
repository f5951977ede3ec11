/*
 * Switches a toggle on or off and keeps the toggles of a group exclusive. Clicks and code both
 * reach Set, which updates the checkmark, has the group turn the others off and then notifies.
 * Membership lives in the toggle's handle and the group's list, and SetGroup changes both.
 */
#include "platform/ui/toggle.h"

#include <algorithm>

namespace plat {

void Toggle::SetGraphic(ViewObject* checkmark) {
    graphic_ = checkmark;
    UpdateGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
    ToggleGroup* old = group_.get();
    if (old == group) return;
    if (old) old->Unregister(*this);
    group_ = group;
    if (!group) return;
    group->Register(*this);
    if (isOn_) group->TurnOthersOff(*this, true);
}

void Toggle::Click() {
    if (!interactable_ || !isActiveAndEnabled()) return;
    ToggleGroup* group = group_.get();
    // Clicking the toggle that is on does nothing unless the group allows none on.
    if (isOn_ && group && !group->allowSwitchOff()) return;
    SetIsOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
    // Also ends the chain in a group: toggles already off return here, and turning one off never
    // calls the group.
    if (isOn_ == on) return;
    isOn_ = on;
    UpdateGraphic();
    // The others go off (and say so) before this one reports that it is on.
    if (on) {
        if (ToggleGroup* group = group_.get()) group->TurnOthersOff(*this, notify);
    }
    if (notify) onValueChanged_.Fire(on);
}

void Toggle::UpdateGraphic() {
    if (ViewObject* checkmark = graphic_.get()) checkmark->SetActive(isOn_);
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (const Handle<Toggle>& t : toggles_) {
        if (Toggle* toggle = t.get(); toggle && toggle->isOn()) return toggle;
    }
    return nullptr;
}

void ToggleGroup::Register(Toggle& t) { toggles_.push_back(Handle<Toggle>(&t)); }

void ToggleGroup::Unregister(Toggle& t) {
    // Handles of destroyed toggles are swept out along with this one.
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                  [&t](const Handle<Toggle>& h) { return !h || h.get() == &t; }),
                   toggles_.end());
}

void ToggleGroup::TurnOthersOff(Toggle& keep, bool notify) {
    // Copies: a listener may move toggles in or out of this group.
    std::vector<Handle<Toggle>> toggles = toggles_;
    for (const Handle<Toggle>& t : toggles) {
        Toggle* toggle = t.get();
        // A listener may have destroyed a toggle earlier in the loop, which leaves its handle
        // empty.
        if (toggle && toggle != &keep) toggle->Set(false, notify);
    }
}

}  // namespace plat
