#pragma once
// The board's authored values, the same for every level, as given in content/board.json, and
// the loader that checks the file. Every field must be given: there are no defaults.
#include <string>

namespace game {

struct BoardSettings {
    static constexpr int kMaxPieceValue = 1000;

    int pieceKinds = 0;             // kinds of pieces drawn: 4, 5 or 10 (dividing 100), each with its pictures
    float gravityCoolDown = 0;      // seconds of game time from the last arrival to the gravity pass
    float shakeDuration = 0;        // seconds of the board's shake, also the pause between bombs
    float shakeMagnitude = 0;       // board units the shake moves the board by
    float dampingSpeed = 0;         // how fast the shake runs out
    int pieceValue = 0;             // points per cleared cell
    int coinPieceRate = 0;          // spawned pieces per coin
    int coinPieceCount = 0;         // spawned pieces counted towards the first coin of a level
    float killedPieceSpeed = 0;     // flight speed of a cleared piece's falling decoration
    float killedPieceGravity = 0;   // and its pull downwards

    struct LoadResult;

    // Reads and checks the file; the art has pictures for kinds 1 to `kindsWithPictures`. On a fault
    // the result holds one line naming the file and the field.
    static LoadResult Load(const std::string& path, int kindsWithPictures);
};

struct BoardSettings::LoadResult {
    BoardSettings settings;
    std::string error;  // empty when the file was read
    bool ok() const { return error.empty(); }
};

}  // namespace game
