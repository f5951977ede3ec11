#pragma once
// A one-line text field. A click (or ActivateInputField) focuses it; only one field is focused at
// a time. While focused it takes typed text and Backspace, shows a blinking caret, and ends the
// edit on Return, Enter, Escape, a press anywhere else, or when it is hidden or made
// non-interactable. The character limit counts code points, so "ö" is one character.
#include <cstddef>
#include <functional>
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/pointer_handler.h"
#include "platform/ui/ui_event.h"

namespace plat {

class TextLabel;

class TextInput : public Component, public PointerHandler {
public:
    using Listener = std::function<void(const std::string&)>;
    static constexpr float kCaretBlinkSeconds = 0.5f;

    const std::string& text() const { return text_; }
    // Cut to the character limit (never inside a code point); listeners hear only real changes.
    void SetText(const std::string& text);
    // 0: no limit. A lower limit cuts the current text.
    size_t characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(size_t limit);

    // Every change of the text, by typing or from code. Run-time listeners are heard only while their
    // owner is enabled, never once it is destroyed.
    void AddTemplateValueChangedListener(Listener l) { onValueChanged_.AddTemplateListener(std::move(l)); }
    void AddValueChangedListener(Component& owner, Listener l) { onValueChanged_.AddListener(owner, std::move(l)); }
    // Once when an edit ends, with the final text.
    void AddTemplateEndEditListener(Listener l) { onEndEdit_.AddTemplateListener(std::move(l)); }
    void AddEndEditListener(Component& owner, Listener l) { onEndEdit_.AddListener(owner, std::move(l)); }
    // Removes the run-time listeners of both events.
    void ClearListeners();
    size_t listenerCount() const { return onValueChanged_.listenerCount() + onEndEdit_.listenerCount(); }

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);

    // The label that shows the text (and the caret), and the one shown instead while the text is empty.
    void SetTextLabel(TextLabel* label);
    void SetPlaceholder(TextLabel* placeholder);

    bool isFocused() const;
    // The focused field, if any.
    static TextInput* Focused();
    // Whether this frame's keys belong to a field: one is focused, or one lost the focus in this
    // frame (to the Return that ended its edit, say). Keyboard shortcuts stay quiet then, whether
    // they look before or after the field in the frame.
    static bool KeyboardTakenThisFrame();
    void ActivateInputField();
    // Ends the edit (firing onEndEdit) if this field is focused.
    void DeactivateInputField();

    void OnPointerClick(const PointerEvent&) override { ActivateInputField(); }

protected:
    void OnEnabled() override;
    void OnFrame() override;
    void OnDisabled() override { DeactivateInputField(); }

private:
    void AppendTyped(const std::string& typed);
    void TextChanged();
    void UpdateLabel();
    void RestartCaret();
    void SetCaretVisible(bool visible);
    Routine BlinkCaret();
    bool IsUnderPointer(Vec2 screenPoint) const;

    std::string text_;
    size_t characterLimit_ = 0;
    bool interactable_ = true;
    bool caretVisible_ = false;
    uint64_t focusFrame_ = 0;
    RoutineHandle caretRoutine_;
    Handle<TextLabel> textLabel_;
    Handle<TextLabel> placeholder_;
    UiEvent<const std::string&> onValueChanged_;
    UiEvent<const std::string&> onEndEdit_;
};

}  // namespace plat
