// The content folder as a whole: the game's own loads, and a board that asks for more kinds of pieces
// than the art can draw is refused, naming the file and the field.
#include "records/game_content.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/paths.h"

namespace game {
namespace {
namespace fs = std::filesystem;

// A content folder of the game's own files, whose art is only what the test gives it (and the
// pictures of the store's items, the badges, the story, the speakers and the tutorial's steps that are
// not pieces).
class ContentFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        original_ = plat::ContentDir();
        dir_ = fs::temp_directory_path() / ("catnip-content-folder-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "art");
        for (const char* file : {"levels.json", "chapters.json", "board.json", "player.json", "items.json",
                                 "notifications.json", "game.json", "leaderboards.json", "badges.json", "story.json",
                                 "dialogues.json", "tutorial.json"}) {
            fs::copy_file(fs::path(original_) / file, dir_ / file);
        }
        for (const auto& picture : fs::directory_iterator(fs::path(original_) / "art")) {
            const std::string name = picture.path().filename().string();
            for (const char* item :
                 {"itemHearts", "profileIcon", "chapter", "badge", "story", "character", "kitten", "starLit"}) {
                if (name.rfind(item, 0) == 0) fs::copy_file(picture.path(), dir_ / "art" / name);
            }
        }
        plat::SetContentDir(dir_.string());
    }
    void TearDown() override {
        plat::SetContentDir(original_);
        fs::remove_all(dir_);
    }

    // Every picture of kinds 1 to `kinds`.
    void DrawKinds(int kinds) const {
        for (int kind = 1; kind <= kinds; ++kind) {
            for (const char* picture :
                 {"piece", "bombRadius", "bombHorizontal", "bombVertical", "bombCross", "explosion"}) {
                std::ofstream(dir_ / "art" / (picture + std::to_string(kind) + ".svg")) << "<svg/>";
            }
        }
    }

    std::string original_;
    fs::path dir_;
};

TEST_F(ContentFolderTest, TheGamesOwnContentLoads) {
    plat::SetContentDir(original_);
    EXPECT_EQ(LoadContent(), "");
    EXPECT_EQ(Content().board.pieceKinds, 5);
}

TEST_F(ContentFolderTest, EveryKindOfPieceNeedsAllOfItsPictures) {
    const std::string refused = (dir_ / "board.json").string() +
                                ": field \"pieceKinds\": must be at most 4: the art has pictures for 4 kinds, not 5";
    DrawKinds(4);
    EXPECT_EQ(LoadContent(), refused);
    DrawKinds(5);
    fs::remove(dir_ / "art" / "bombCross5.svg");
    EXPECT_EQ(LoadContent(), refused);
    DrawKinds(5);
    EXPECT_EQ(LoadContent(), "");
}

}  // namespace
}  // namespace game
