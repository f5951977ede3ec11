#include "records/board_settings.h"

#include <climits>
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

const IntMember kIntFields[] = {
    {{"pieceKinds", 1, 10}, &BoardSettings::pieceKinds},
    {{"pieceValue", 0, INT_MAX}, &BoardSettings::pieceValue},
    {{"coinPieceRate", 0, INT_MAX}, &BoardSettings::coinPieceRate},
    {{"coinPieceCount", 0, INT_MAX}, &BoardSettings::coinPieceCount},
};

// Times and speeds must be above zero; a magnitude of zero means no shake.
const FloatMember kFloatFields[] = {
    {{"gravityCoolDown", false}, &BoardSettings::gravityCoolDown},
    {{"shakeDuration", false}, &BoardSettings::shakeDuration},
    {{"shakeMagnitude", true}, &BoardSettings::shakeMagnitude},
    {{"dampingSpeed", false}, &BoardSettings::dampingSpeed},
    {{"killedPieceSpeed", false}, &BoardSettings::killedPieceSpeed},
    {{"killedPieceGravity", false}, &BoardSettings::killedPieceGravity},
};

BoardSettings ReadSettings(const std::string& path) {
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
        const std::string problem = plat::Format("must divide 100 (1, 2, 4, 5 or 10), not %d", settings.pieceKinds);
        reader.Fail("pieceKinds", problem);
    }
    return settings;
}

}  // namespace

BoardSettings::LoadResult BoardSettings::Load(const std::string& path) {
    LoadResult result;
    result.error = CatchContentError([&] { result.settings = ReadSettings(path); });
    return result;
}

}  // namespace game
