#pragma once
// The levels of the world map as authored in content/levels.json, with the values derived from
// them, and the loader that checks the file.
#include <string>
#include <vector>

#include "records/array_layout.h"

namespace game {

struct LevelData {
    static constexpr int kMaxTurns = 999;

    int chapter = 0;          // 1 to 10
    int level = 0;            // the number within the chapter, 1 to 8
    std::string levelID;      // "<chapter>-<level>", e.g. "2-3"
    int levelNumber = 0;      // the chapter's digits followed by the level's, e.g. 23
    int turns = 0;
    int star3 = 0;            // the score for three stars
    int star2 = 0;
    int star1 = 0;
    ArrayLayout boardLayout;

    // A level from its authored values, with the derived ones worked out.
    static LevelData Make(int chapter, int level, int turns, int star3, ArrayLayout layout);

    static std::string LevelId(int chapter, int level);
    static int LevelNumber(int chapter, int level);
    // star3 x 0.8 and star3 x 0.6, in single precision, truncated toward zero.
    static int Star2(int star3);
    static int Star1(int star3);
    // The online leaderboard a level's scores go to: its identifier up to level number 88, "9" for
    // the secret chapter 9 (89 to 100), "10" above.
    static std::string LeaderboardKey(int levelNumber, const std::string& levelID);
};

class LevelCatalog {
public:
    struct LoadResult;

    // Reads and checks the levels file. On a fault the result holds one line naming the file,
    // the level and the field, and no levels.
    static LoadResult Load(const std::string& path);

    // The level with this identifier, or none.
    const LevelData* Find(const std::string& levelID) const;
    // Every level, in the order of the file.
    const std::vector<LevelData>& levels() const { return levels_; }
    // The levels of one chapter, in the order of the file; they point into this catalog.
    std::vector<const LevelData*> Chapter(int chapter) const;

private:
    std::vector<LevelData> levels_;
};

struct LevelCatalog::LoadResult {
    LevelCatalog catalog;
    std::string error;  // empty when the file was read
    bool ok() const { return error.empty(); }
};

}  // namespace game
