/*
 * Edits the text of whichever field holds the focus, a single handle shared by all fields.
 * ActivateInputField takes the focus, OnFrame applies the frame's typing and looks for the end of
 * the edit, and DeactivateInputField gives the focus up and fires the end event. Changes from
 * typing and from code meet in TextChanged, which tells the listeners.
 */
#include "platform/ui/text_input.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

#include "platform/input/keyboard.h"
#include "platform/scene/engine.h"
#include "platform/text/utf8.h"
#include "platform/ui/text_label.h"

namespace plat {
namespace {

Handle<TextInput> g_focused;
// The frame in which a field last lost the focus; frames count from 1.
uint64_t g_focusLostFrame = 0;

const char kCaret[] = "|";

}  // namespace

void TextInput::SetText(const std::string& text) {
    // Text from code gets the rules typing has: no control characters or line breaks.
    std::string kept = utf8::Clean(text, characterLimit_);
    if (kept == text_) return;
    text_ = std::move(kept);
    TextChanged();
}

void TextInput::SetCharacterLimit(size_t limit) {
    characterLimit_ = limit;
    // Running the current text through SetText cuts it to the new limit and notifies only if
    // something was cut.
    SetText(text_);
}

void TextInput::ClearListeners() {
    onValueChanged_.ClearRuntime();
    onEndEdit_.ClearRuntime();
}

void TextInput::SetInteractable(bool on) {
    interactable_ = on;
    if (!on) DeactivateInputField();
}

void TextInput::SetTextLabel(TextLabel* label) {
    textLabel_ = label;
    UpdateLabel();
}

void TextInput::SetPlaceholder(TextLabel* placeholder) {
    placeholder_ = placeholder;
    UpdateLabel();
}

bool TextInput::isFocused() const { return g_focused.get() == this; }

TextInput* TextInput::Focused() { return g_focused.get(); }

bool TextInput::KeyboardTakenThisFrame() {
    // Zero stands for no loss of focus so far, so it must not match a frame.
    return g_focused || (g_focusLostFrame != 0 && g_focusLostFrame == Engine::Get().frameCount());
}

void TextInput::ActivateInputField() {
    if (!interactable_ || !isActiveAndEnabled() || isFocused()) return;
    // The other field ends its edit, listeners included, before this one takes the focus.
    if (TextInput* other = g_focused.get()) other->DeactivateInputField();
    g_focused = this;
    // What was typed before this frame's focus belongs to no field.
    focusFrame_ = Engine::Get().frameCount();
    OpenKeyboard();
    RestartCaret();
}

void TextInput::DeactivateInputField() {
    if (!isFocused()) return;
    // Cleared before the listeners run, so a nested call returns at once and the end event fires
    // once per edit.
    g_focused.reset();
    g_focusLostFrame = Engine::Exists() ? Engine::Get().frameCount() : 0;
    CloseKeyboard();
    caretRoutine_.Stop();
    caretVisible_ = false;
    UpdateLabel();
    std::string finalText = text_;  // a listener may change the field
    onEndEdit_.Fire(finalText);
}

void TextInput::OnEnabled() { UpdateLabel(); }

void TextInput::OnFrame() {
    const Input& input = Engine::Get().input();
    bool pressedNow = input.pointerPressedThisFrame();
    if (!isFocused() || Engine::Get().frameCount() == focusFrame_) return;

    // Typed text goes in before Backspace is applied, and only the net result counts: an "a" typed
    // and removed in one frame notifies nobody.
    std::string before = text_;
    AppendTyped(input.textThisFrame());
    if (input.GetKeyDown(SDLK_BACKSPACE)) utf8::RemoveLastCodePoint(text_);
    if (text_ != before) TextChanged();

    bool submitted = input.GetKeyDown(SDLK_RETURN) || input.GetKeyDown(SDLK_KP_ENTER) || input.GetKeyDown(SDLK_ESCAPE);
    // A press inside the field keeps the focus.
    if (submitted || (pressedNow && !IsUnderPointer(input.pointerPosition()))) DeactivateInputField();
}

void TextInput::AppendTyped(const std::string& typed) {
    // A limit of 10 with 7 characters leaves room for 3. The min keeps the unsigned subtraction
    // from wrapping when the text is over the limit.
    const size_t room = characterLimit_ == 0 ? 0 : characterLimit_ - std::min(characterLimit_, utf8::CountCodePoints(text_));
    // A full field must stop here, because Clean takes a room of 0 as no limit.
    if (characterLimit_ != 0 && room == 0) return;
    text_ += utf8::Clean(typed, room);
}

void TextInput::TextChanged() {
    if (isFocused()) {
        RestartCaret();  // a solid caret while typing
    } else {
        UpdateLabel();
    }
    std::string changed = text_;  // a listener may change the field
    onValueChanged_.Fire(changed);
}

void TextInput::UpdateLabel() {
    if (TextLabel* label = textLabel_.get()) label->SetText(caretVisible_ ? text_ + kCaret : text_);
    // Follows the text alone, so an empty focused field shows the caret and the placeholder
    // together.
    if (TextLabel* placeholder = placeholder_.get()) placeholder->viewObject().SetActive(text_.empty());
}

void TextInput::RestartCaret() {
    caretRoutine_.Stop();
    caretRoutine_ = StartRoutine(BlinkCaret());
}

void TextInput::SetCaretVisible(bool visible) {
    caretVisible_ = visible;
    UpdateLabel();
    Engine::Get().MarkDirty();
}

// Never finishes by itself; it runs until caretRoutine_ is stopped, on a restart or when the focus
// goes.
Routine TextInput::BlinkCaret() {
    for (;;) {
        SetCaretVisible(true);
        co_await WaitForRealSeconds(kCaretBlinkSeconds);
        SetCaretVisible(false);
        co_await WaitForRealSeconds(kCaretBlinkSeconds);
    }
}

bool TextInput::IsUnderPointer(Vec2 screenPoint) const {
    ViewObject* hit = Engine::Get().HitTest(screenPoint);
    // A hit on a child, such as the text label, counts as the field.
    return hit && (hit == &viewObject() || hit->IsChildOf(&viewObject()));
}

}  // namespace plat
