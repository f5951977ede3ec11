#pragma once
// Writes down a play as a play script while it happens, from the input the engine is handed: a
// press and release on one view object is a tap by its path, a piece leant onto a neighbour and
// let go is a drag by cell, and keys, text and the app's pause and resume are as they came. Each
// line is stamped with its frame (headless runs, whose frames are exact) or its seconds since the
// start, and written at once, so a run that crashes leaves its script behind.
//
// A tap and a drag are stamped with the frame of their press; they replay as a quick gesture from
// there (a press and release; a press, six moves and a release).
#include <cstdio>
#include <string>

#include "app/play_script.h"
#include "platform/input/input.h"
#include "platform/scene/handle.h"

namespace plat {
class Engine;
class ViewObject;
}  // namespace plat

namespace app {

class PlayRecorder : public plat::InputObserver {
public:
    // Starts the file with the header (comment lines) and listens to the engine's input.
    PlayRecorder(const std::string& path, const std::string& header, plat::Engine& engine, bool stampFrames);
    ~PlayRecorder() override;
    PlayRecorder(const PlayRecorder&) = delete;
    PlayRecorder& operator=(const PlayRecorder&) = delete;

    // "" when the file is being written, else why it cannot be.
    const std::string& error() const { return error_; }
    // Ends the script with a quit at the last frame that ran, and closes it.
    void Finish();

    void OnPointer(const plat::PointerInput& input) override;
    void OnKeyDown(int32_t keycode) override;
    void OnText(const std::string& utf8) override;
    void OnAppPause(bool paused) override;

private:
    struct Stamp {
        uint64_t frame = 0;
        double seconds = 0.0;
    };
    Stamp Now() const;
    void Write(ScriptLine line, Stamp at);
    void WriteComment(const std::string& text);
    void OnRelease(plat::Vec2 position);

    plat::Engine& engine_;
    bool stampFrames_;
    std::FILE* file_ = nullptr;
    std::string error_;
    plat::Handle<plat::ViewObject> pressed_;
    Stamp pressedAt_;
    Stamp lastWritten_;
};

}  // namespace app
