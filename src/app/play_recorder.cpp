#include "app/play_recorder.h"

#include <SDL_keyboard.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "board/move_pieces.h"
#include "board/node_piece.h"
#include "platform/core/strfmt.h"
#include "platform/scene/engine.h"
#include "platform/scene/view_object.h"

namespace app {
PlayRecorder::PlayRecorder(const std::string& path, const std::string& header, plat::Engine& engine, bool stampFrames)
    : engine_(engine), stampFrames_(stampFrames) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error_ = "cannot write the play script " + path + " (" + std::strerror(errno) + ")";
        return;
    }
    std::fputs(header.c_str(), file_);
    std::fflush(file_);
    engine_.input().SetObserver(this);
}

PlayRecorder::~PlayRecorder() {
    if (engine_.input().observer() == this) engine_.input().SetObserver(nullptr);
    if (file_) std::fclose(file_);
}

void PlayRecorder::Finish() {
    if (!file_) return;
    engine_.input().SetObserver(nullptr);
    // The frame that ran last (the stamps of input tell of the frame to come).
    Stamp last = Now();
    last.frame = engine_.frameCount();
    ScriptLine quit;
    quit.command = ScriptCommand::Quit;
    Write(quit, last);
    std::fclose(file_);
    file_ = nullptr;
}

PlayRecorder::Stamp PlayRecorder::Now() const {
    // Input handed over now reaches the coming frame; a script line runs once the frame before it
    // has passed its time (see ScriptRunner).
    return {engine_.frameCount() + 1, engine_.realTime()};
}

void PlayRecorder::Write(ScriptLine line, Stamp at) {
    // Taps and drags are written when let go but stamped with their press, so a key pressed while a
    // piece was held is already written; a script's times only go forward, so the drag takes its time.
    at.frame = std::max(at.frame, lastWritten_.frame);
    at.seconds = std::max(at.seconds, lastWritten_.seconds);
    lastWritten_ = at;
    if (stampFrames_) {
        line.atFrame = at.frame;
    } else {
        line.atSeconds = at.seconds;
    }
    std::fprintf(file_, "%s\n", FormatScriptLine(line).c_str());
    std::fflush(file_);
}

void PlayRecorder::WriteComment(const std::string& text) {
    std::fprintf(file_, "# %s\n", text.c_str());
    std::fflush(file_);
}

void PlayRecorder::OnPointer(const plat::PointerInput& input) {
    if (input.action == plat::PointerAction::Press) {
        pressed_ = plat::Handle<plat::ViewObject>(engine_.PressTargetAt(input.position));
        pressedAt_ = Now();
    } else if (input.action == plat::PointerAction::Release) {
        OnRelease(input.position);
        pressed_.reset();
    } else if (input.action == plat::PointerAction::Cancel) {
        pressed_.reset();  // a cancelled press clicks nothing, whatever release comes later
    }
}

void PlayRecorder::OnRelease(plat::Vec2 position) {
    plat::ViewObject* target = pressed_.get();
    if (!target) return;
    // A held piece that leans onto a neighbour swaps with it on this release (a piece let go
    // where it was, or pressed while the board could not take a move, changes nothing).
    if (target->GetComponent<game::NodePiece>()) {
        const game::MovePieces* drag = game::MovePieces::Instance();
        if (!drag || !drag->moving || !drag->newIndex || drag->newIndex->Equals(drag->moving->index)) return;
        ScriptLine line;
        line.command = ScriptCommand::Drag;
        line.cell = drag->moving->index;
        line.to = *drag->newIndex;
        Write(line, pressedAt_);
        return;
    }
    // A click: the release is over the object that took the press (the engine's rule).
    plat::ViewObject* over = engine_.HitTest(position);
    if (!over || (over != target && !over->IsChildOf(target))) return;
    std::string path = target->Path();
    if (engine_.FindByPath(path) != target) {
        WriteComment(plat::Format("frame %llu: a tap on %s, which another object's path also names",
                                  static_cast<unsigned long long>(pressedAt_.frame), path.c_str()));
        return;
    }
    ScriptLine line;
    line.command = ScriptCommand::Tap;
    line.text = path;
    Write(line, pressedAt_);
}

void PlayRecorder::OnKeyDown(int32_t keycode) {
    if (*SDL_GetKeyName(keycode) == '\0') {
        WriteComment(plat::Format("frame %llu: a key with no name (%d)", static_cast<unsigned long long>(Now().frame),
                                  static_cast<int>(keycode)));
        return;
    }
    ScriptLine line;
    line.command = ScriptCommand::Key;
    line.keycode = keycode;
    Write(line, Now());
}

void PlayRecorder::OnText(const std::string& utf8) {
    ScriptLine line;
    line.command = ScriptCommand::Text;
    line.text = utf8;
    Write(line, Now());
}

void PlayRecorder::OnAppPause(bool paused) {
    ScriptLine line;
    line.command = paused ? ScriptCommand::Pause : ScriptCommand::Resume;
    Write(line, Now());
}

}  // namespace app
