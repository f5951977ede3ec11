#include "platform/ui/text_input.h"

#include <SDL.h>

#include <cstdint>

#include "platform/scene/engine.h"
#include "platform/ui/text_label.h"

namespace plat {
namespace {

Handle<TextInput> g_focused;
// The frame in which a field last lost the focus; frames count from 1.
uint64_t g_focusLostFrame = 0;

const char kCaret[] = "|";

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

size_t CountCodePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char b : s) {
        if (!IsContinuation(b)) ++n;
    }
    return n;
}

// Bytes taken by the first `count` code points.
size_t PrefixBytes(const std::string& s, size_t count) {
    size_t seen = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (IsContinuation(static_cast<unsigned char>(s[i]))) continue;
        if (seen == count) return i;
        ++seen;
    }
    return s.size();
}

void RemoveLastCodePoint(std::string& s) {
    while (!s.empty() && IsContinuation(static_cast<unsigned char>(s.back()))) s.pop_back();
    if (!s.empty()) s.pop_back();
}

// The code point starting at s[i] and its length in bytes; false for a malformed or cut sequence.
bool DecodeAt(const std::string& s, size_t i, uint32_t& cp, size_t& len) {
    unsigned char lead = static_cast<unsigned char>(s[i]);
    if (lead < 0x80) {
        cp = lead;
        len = 1;
        return true;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        len = 2;
        cp = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        len = 3;
        cp = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        len = 4;
        cp = lead & 0x07u;
    } else {
        return false;
    }
    if (i + len > s.size()) return false;
    for (size_t k = 1; k < len; ++k) {
        unsigned char b = static_cast<unsigned char>(s[i + k]);
        if (!IsContinuation(b)) return false;
        cp = (cp << 6) | (b & 0x3Fu);
    }
    return true;
}

// C0 and C1 control characters, delete included: keys such as Tab or Return, not text.
bool IsControl(uint32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

}  // namespace

void TextInput::SetText(const std::string& text) {
    std::string kept = characterLimit_ == 0 ? text : text.substr(0, PrefixBytes(text, characterLimit_));
    if (kept == text_) return;
    text_ = std::move(kept);
    TextChanged();
}

void TextInput::SetCharacterLimit(size_t limit) {
    characterLimit_ = limit;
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
    return g_focused || (g_focusLostFrame != 0 && g_focusLostFrame == Engine::Get().frameCount());
}

void TextInput::ActivateInputField() {
    if (!interactable_ || !isActiveAndEnabled() || isFocused()) return;
    if (TextInput* other = g_focused.get()) other->DeactivateInputField();
    g_focused = this;
    // What was typed before this frame's focus belongs to no field.
    focusFrame_ = Engine::Get().frameCount();
    SDL_StartTextInput();
    RestartCaret();
}

void TextInput::DeactivateInputField() {
    if (!isFocused()) return;
    g_focused.reset();
    g_focusLostFrame = Engine::Exists() ? Engine::Get().frameCount() : 0;
    SDL_StopTextInput();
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

    std::string before = text_;
    AppendTyped(input.textThisFrame());
    if (input.GetKeyDown(SDLK_BACKSPACE)) RemoveLastCodePoint(text_);
    if (text_ != before) TextChanged();

    bool submitted = input.GetKeyDown(SDLK_RETURN) || input.GetKeyDown(SDLK_KP_ENTER) || input.GetKeyDown(SDLK_ESCAPE);
    if (submitted || (pressedNow && !IsUnderPointer(input.pointerPosition()))) DeactivateInputField();
}

void TextInput::AppendTyped(const std::string& typed) {
    size_t count = CountCodePoints(text_);
    for (size_t i = 0; i < typed.size();) {
        uint32_t cp = 0;
        size_t len = 0;
        if (!DecodeAt(typed, i, cp, len)) {
            ++i;
            continue;
        }
        if (characterLimit_ != 0 && count >= characterLimit_) return;
        if (!IsControl(cp)) {
            text_.append(typed, i, len);
            ++count;
        }
        i += len;
    }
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
    return hit && (hit == &viewObject() || hit->IsChildOf(&viewObject()));
}

}  // namespace plat
