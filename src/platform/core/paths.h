#pragma once
// Where the game's authored content lives (levels, art, sounds): set once at start-up.
#include <string>

namespace plat {

const std::string& ContentDir();
void SetContentDir(std::string dir);
// A file inside the content folder, e.g. ContentPath("levels.json").
std::string ContentPath(const std::string& relative);
// Where the rendered sounds live: the folder "audio" beside the game's binary, unless set.
const std::string& AudioDir();
void SetAudioDir(std::string dir);

// Creates a folder and its parents; false (with a log line) when it cannot.
bool MakeFolders(const std::string& dir);

}  // namespace plat
