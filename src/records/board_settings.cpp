#include "records/board_settings.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "records/content_reader.h"
#include "platform/core/strfmt.h"

namespace game {
namespace {

using nlohmann::json;

struct IntMember {
    IntField field;
    int BoardSettings::*member;
};

struct FloatMember {
    FloatField field;
    float BoardSettings::*member;
};

// Fewer than three kinds leave a board that either has no move or never settles.
constexpr int kMinPieceKinds = 3;

// Each bound keeps the board playable; pieceValue's keeps a level's score far inside an int.
const IntMember kIntFields[] = {
    {{"pieceKinds", kMinPieceKinds, 10}, &BoardSettings::pieceKinds},
    {{"pieceValue", 0, BoardSettings::kMaxPieceValue}, &BoardSettings::pieceValue},
    {{"coinPieceRate", 0, 1000}, &BoardSettings::coinPieceRate},
    {{"coinPieceCount", 0, 1000}, &BoardSettings::coinPieceCount},
};

// Times and speeds above zero and short enough to be watched: with a gravity pass a second after the
// last arrival the board already crawls. A magnitude of zero means no shake; the shake lasts
// shakeDuration / dampingSpeed seconds.
const FloatMember kFloatFields[] = {
    {{"gravityCoolDown", 0.01f, 1.0f}, &BoardSettings::gravityCoolDown},
    {{"shakeDuration", 0.01f, 2.0f}, &BoardSettings::shakeDuration},
    {{"shakeMagnitude", 0.0f, 32.0f}, &BoardSettings::shakeMagnitude},
    {{"dampingSpeed", 0.1f, 100.0f}, &BoardSettings::dampingSpeed},
    {{"killedPieceSpeed", 1.0f, 100.0f}, &BoardSettings::killedPieceSpeed},
    {{"killedPieceGravity", 1.0f, 1000.0f}, &BoardSettings::killedPieceGravity},
};

BoardSettings ReadSettings(const std::string& path, int kindsWithPictures) {
    const json document = ReadContentFile(path);
    if (!document.is_object()) throw ContentError{path + ": must be a JSON object of the board's values"};
    const ContentReader reader(document, path);
    std::vector<std::string> known;
    for (const IntMember& entry : kIntFields) known.push_back(entry.field.name);
    for (const FloatMember& entry : kFloatFields) known.push_back(entry.field.name);
    reader.RejectUnknown(known);

    BoardSettings settings;
    for (const IntMember& entry : kIntFields) settings.*entry.member = reader.ReadInt(entry.field);
    for (const FloatMember& entry : kFloatFields) settings.*entry.member = reader.ReadFloat(entry.field);
    // A kind is drawn as (0..99) / (100 / kinds) + 1: each kind has the same chance only then.
    if (100 % settings.pieceKinds != 0) {
        const std::string problem = plat::Format("must divide 100 (4, 5 or 10), not %d", settings.pieceKinds);
        reader.Fail("pieceKinds", problem);
    }
    if (settings.pieceKinds > kindsWithPictures) {
        reader.Fail("pieceKinds", plat::Format("must be at most %d: the art has pictures for %d kinds, not %d",
                                               kindsWithPictures, kindsWithPictures, settings.pieceKinds));
    }
    return settings;
}

}  // namespace

BoardSettings::LoadResult BoardSettings::Load(const std::string& path, int kindsWithPictures) {
    LoadResult result;
    result.error = CatchContentError([&] { result.settings = ReadSettings(path, kindsWithPictures); });
    return result;
}

}  // namespace game
