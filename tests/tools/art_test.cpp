// The game's pictures in content/art: every one is there, at the size the game lays
// out, drawn by the engine's SVG rasteriser without gaps, using only what that
// rasteriser can draw, and the folder stays small.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/render/sprite_library.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

// What a picture's opaque pixels must look like once rasterised.
enum class Cover {
    Full,   // every pixel opaque: tiles and backgrounds leave no holes
    Piece,  // a shape filling most of its frame, so it reads at board size
    Bomb,   // a ring or arrows reaching out to the frame's edges
    Some,   // anything visible at all
};

// The width and height are the natural size the file must declare; the cover chooses which check
// its drawn pixels go through.
struct Picture {
    std::string name;
    float width;
    float height;
    Cover cover;
};

// The one list that the loading, feature, cover and folder tests all walk. A new picture needs an
// entry here with its exact size, or the folder test reports its file as unasked for; an entry
// without a file fails the loading test.
std::vector<Picture> AllPictures() {
    std::vector<Picture> all;
    auto add = [&](const std::string& name, float w, float h, Cover cover) {
        all.push_back({name, w, h, cover});
    };
    // Each kind brings six pictures: the piece, its four bombs and its explosion, so five kinds
    // make thirty. The number at the end of the name is the kind, as in bombCross3.
    for (int kind = 1; kind <= 5; ++kind) {
        const std::string k = std::to_string(kind);
        add("piece" + k, 64, 64, Cover::Piece);
        for (const char* bomb : {"bombRadius", "bombHorizontal", "bombVertical", "bombCross"}) {
            add(bomb + k, 64, 64, Cover::Bomb);
        }
        add("explosion" + k, 128, 128, Cover::Some);
    }
    add("pieceCoin", 32, 32, Cover::Some);
    for (const char* block :
         {"blockGrassStone", "blockIce", "blockEmeraldCrystal", "blockCastleBrick"}) {
        add(block, 64, 64, Cover::Full);
    }
    // Backgrounds are held to the strictest cover, where a single pixel that is not fully opaque
    // fails.
    for (int chapter = 1; chapter <= 10; ++chapter) {
        add("background" + std::to_string(chapter), 1080, 1920, Cover::Full);
    }
    add("topBar", 1080, 260, Cover::Some);
    add("boardFrame", 544, 800, Cover::Some);  // see-through on purpose
    add("panel", 200, 200, Cover::Some);
    add("banner", 600, 132, Cover::Some);
    add("cloud", 360, 200, Cover::Some);
    for (const char* button : {"buttonGreen", "buttonRed", "buttonBlue"}) {
        add(button, 240, 120, Cover::Some);
    }
    for (const char* icon : {"iconHeart", "iconHeartEmpty", "iconCoin", "iconExit", "iconRestart",
                             "iconTurns", "starLit", "starUnlit", "iconLock", "iconInfo", "iconCheckmark",
                             "levelUnlockable", "starPrevious", "podium1", "podium2", "podium3", "iconSettings",
                             "iconVideo", "iconLeaderboard"}) {
        add(icon, 96, 96, Cover::Some);
    }
    for (const char* group : {"stars1", "stars2", "stars3"}) add(group, 288, 96, Cover::Some);
    // The number stands inside the name, from combo2x to combo11x; there is no combo1x in the
    // list.
    for (int count = 2; count <= 11; ++count) {
        add("combo" + std::to_string(count) + "x", 300, 160, Cover::Some);
    }
    for (const char* special : {"specialSweet", "specialPurrfect", "specialClawsome",
                                "specialMeowgical", "specialCatastrophic"}) {
        add(special, 600, 200, Cover::Some);
    }
    add("starMeterHorizontal", 900, 60, Cover::Some);
    add("starMeterFillHorizontal", 900, 60, Cover::Some);
    add("starMeterVertical", 60, 700, Cover::Some);
    add("starMeterFillVertical", 60, 700, Cover::Some);
    add("kitten", 240, 300, Cover::Some);
    add("kittenDance", 240, 300, Cover::Some);
    add("kittenBlink", 240, 300, Cover::Some);
    add("kittenWave", 240, 300, Cover::Some);
    add("kittenJump", 240, 300, Cover::Some);
    add("logo", 900, 400, Cover::Some);
    for (const char* item : {"itemHearts1", "itemHearts3", "itemHearts5", "profileIconRira", "profileIconVazozoz",
                             "profileIconDuzore", "profileIconRoz", "chapterSecretHills", "chapterDarevFortress"}) {
        add(item, 192, 192, Cover::Some);
    }
    add("iconStore", 96, 96, Cover::Some);
    add("levelPlate", 160, 160, Cover::Some);
    add("pawPrint", 64, 64, Cover::Some);
    for (const char* plate : {"chapterArrow", "chapterArrowLocked", "chapterArrowOpen", "chapterArrowBack",
                              "levelIconGreen", "levelIconRed", "levelIconBlue", "levelIconViolet"}) {
        add(plate, 132, 132, Cover::Some);
    }
    add("treasureChest", 240, 200, Cover::Some);
    for (const char* badge : {"badgeGrasslands", "badgeWinterlands", "badgeDesertlands", "badgeMountRurer",
                              "badgeEmeraldCity", "badgeEnchantedForest", "badgeSecretCave", "badgeAronsCastle",
                              "badgeHomeAtLast", "badgeCoins", "badgeStars", "badgeListener", "badgeSecretHills",
                              "badgeDarevFortress", "badgeRegularGuest", "badgeNewLook", "badgeLockFilter"}) {
        add(badge, 192, 192, Cover::Some);
    }
    for (int slide = 1; slide <= 5; ++slide) add("story" + std::to_string(slide), 1000, 1000, Cover::Some);
    add("characterZividirari", 192, 192, Cover::Some);
    return all;
}

std::string ArtDir() { return ContentDir() + "/art"; }

// Read as binary so the text is byte for byte what the file holds. A file that cannot be opened
// gives an empty string; whether each picture exists is checked by the loading test.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Pictures rasterised through the engine's sprite library into a software renderer.
class ArtTest : public ::testing::Test {
protected:
    // The side of the square target in pixels. It has to hold the largest drawing made here, the
    // board frame at its full 544 x 800; the bigger backgrounds are drawn at a quarter, 270 x 480.
    static constexpr int kTarget = 1100;

    // Runs once for the whole suite, so the tests share one renderer, one surface and one sprite
    // library. The order is fixed: SDL first, then the surface, then the renderer that draws into
    // it. A failed assertion leaves the later pointers null.
    static void SetUpTestSuite() {
        // The hint must come before SDL_Init, which picks the video driver; the dummy driver lets
        // the tests run without a display.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        target_ = SDL_CreateRGBSurfaceWithFormat(0, kTarget, kTarget, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(target_, nullptr) << SDL_GetError();
        renderer_ = SDL_CreateSoftwareRenderer(target_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        sprites_ = new SpriteLibrary(ContentDir());
    }

    // Taken down in reverse order: SDL_DestroyRenderer also frees the textures made with the
    // renderer, so the library goes before it, and the surface stays until nothing draws into it
    // any more.
    static void TearDownTestSuite() {
        delete sprites_;
        sprites_ = nullptr;
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(target_);
        SDL_Quit();
    }

    // Clearing the captured lines ties what Log::Captured() returns to the running test; the
    // loading test turns each such line into a failure, so leftovers from an earlier test would be
    // blamed on it.
    void SetUp() override {
        Log::SetEchoToStderr(false);
        Log::ClearCaptured();
    }
    void TearDown() override { Log::SetEchoToStderr(true); }

    // The picture drawn at w x h pixels onto a transparent target, as ARGB pixels.
    static std::vector<Uint32> Draw(const std::string& name, int w, int h) {
        // The target is shared by every drawing, so it is wiped to alpha 0 first; otherwise pixels
        // of the previous picture would show through the gaps of this one and count as drawn.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        SDL_Texture* texture =
            sprites_->Texture(renderer_, name, static_cast<float>(w), static_cast<float>(h));
        SDL_Rect at{0, 0, w, h};
        SDL_RenderCopy(renderer_, texture, nullptr, &at);
        std::vector<Uint32> pixels(static_cast<size_t>(w) * h);
        // The last argument is the length of a row in bytes: a picture 64 pixels wide gives 64 * 4
        // = 256. Rows are thus packed without padding, and the pixel at x, y is found at y * w +
        // x.
        SDL_RenderReadPixels(renderer_, &at, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             w * static_cast<int>(sizeof(Uint32)));
        return pixels;
    }

    static SDL_Renderer* renderer_;
    static SDL_Surface* target_;
    static SpriteLibrary* sprites_;
};

SDL_Renderer* ArtTest::renderer_ = nullptr;
SDL_Surface* ArtTest::target_ = nullptr;
SpriteLibrary* ArtTest::sprites_ = nullptr;

// Alpha is the top byte of an ARGB pixel: 0x80FF0000 gives 0x80, that is 128, which just counts as
// opaque in the cover test.
int Alpha(Uint32 argb) { return static_cast<int>(argb >> 24); }

// Largest difference of one channel between two ARGB pixels.
int Difference(Uint32 a, Uint32 b) {
    int most = 0;
    // Four rounds take blue, green, red and alpha in turn. Each byte is made an int before
    // subtracting, as unsigned values would wrap below zero: 0xFF102030 against 0xFF122030 gives
    // 2, from the red channel.
    for (int shift = 0; shift < 32; shift += 8) {
        most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xff) -
                                       static_cast<int>((b >> shift) & 0xff)));
    }
    return most;
}

TEST_F(ArtTest, EveryPictureLoadsAtTheSizeTheGameLaysOut) {
    for (const Picture& picture : AllPictures()) {
        SCOPED_TRACE(picture.name);
        // An assertion, not an expectation: the size and the texture of a missing file mean
        // nothing, so the test stops at the first one.
        ASSERT_TRUE(fs::exists(sprites_->PathFor(picture.name))) << sprites_->PathFor(picture.name);
        const auto size = sprites_->NaturalSize(picture.name);
        ASSERT_TRUE(size.has_value());
        EXPECT_EQ(size->width, picture.width);
        EXPECT_EQ(size->height, picture.height);
        // Drawn at a quarter of its size to save time, 1080 x 1920 becoming 270 x 480. The
        // placeholder stands for a picture that could not be drawn, so getting that very texture
        // is a failure.
        EXPECT_NE(sprites_->Texture(renderer_, picture.name, picture.width / 4, picture.height / 4),
                  sprites_->Placeholder(renderer_));
    }
    // A picture may yield a texture and still have something logged about it, so every captured
    // line fails the test with its own text.
    for (const std::string& line : Log::Captured()) {
        ADD_FAILURE() << line;
    }
}

// The engine's rasteriser (nanosvg) has no text, filters, masks, clip paths, <use>,
// stylesheets, images or rgba() colours, and it ignores a gradient that is
// defined after the shape that uses it: such art would silently draw wrong.
TEST_F(ArtTest, PicturesUseOnlyWhatTheRasteriserDraws) {
    // These are searched as plain text anywhere in the file, inside an SVG comment too. "href="
    // also catches "xlink:href=", and "<use" catches any element whose name begins that way.
    const char* const kUnsupported[] = {"<text", "<filter", "<mask", "<clipPath", "<use",
                                        "<style", "<image", "href=", "rgba(", "@import"};
    for (const Picture& picture : AllPictures()) {
        SCOPED_TRACE(picture.name);
        const std::string svg = ReadText(sprites_->PathFor(picture.name));
        for (const char* element : kUnsupported) {
            EXPECT_EQ(svg.find(element), std::string::npos) << element;
        }
        // Walks through each reference in the file. In fill="url(#sky)" the name starts 5
        // characters after the match and runs to the closing bracket, which gives "sky"; the next
        // search starts one character further on.
        for (size_t at = svg.find("url(#"); at != std::string::npos; at = svg.find("url(#", at + 1)) {
            const size_t end = svg.find(')', at);
            ASSERT_NE(end, std::string::npos);
            const std::string id = svg.substr(at + 5, end - at - 5);
            // The quotes on both sides keep "sky" from matching the definition of "sky2". An id
            // that is not found gives npos, the largest size_t, so a gradient that is missing
            // altogether fails the comparison below as well.
            const size_t defined = svg.find("id=\"" + id + "\"");
            EXPECT_LT(defined, at) << "gradient " << id << " is used before it is defined";
        }
    }
}

TEST_F(ArtTest, RasterisedPicturesCoverWhatTheyShould) {
    for (const Picture& picture : AllPictures()) {
        SCOPED_TRACE(picture.name);
        // large pictures are checked at a quarter of their size to stay quick
        const float scale = std::max(picture.width, picture.height) > 600 ? 0.25f : 1.0f;
        // Cut to whole pixels: the board frame becomes 136 x 200, while the banner, exactly 600
        // wide, is not above the limit and stays at 600 x 132.
        const int w = static_cast<int>(picture.width * scale);
        const int h = static_cast<int>(picture.height * scale);
        const std::vector<Uint32> pixels = Draw(picture.name, w, h);
        int opaque = 0;
        // The box starts inside out so that the first opaque pixel sets all four sides. With none
        // at all a 64 pixel wide picture ends with inkW = -1 - 64 + 1 = -64, which fails the
        // minimum sizes below.
        int minX = w, minY = h, maxX = -1, maxY = -1;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Half alpha is the line for ink, so the faint outer pixels of a smoothed edge do
                // not widen the box.
                if (Alpha(pixels[static_cast<size_t>(y) * w + x]) >= 128) {
                    ++opaque;
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
            }
        }
        const int inkW = maxX - minX + 1;
        const int inkH = maxY - minY + 1;
        switch (picture.cover) {
            case Cover::Full: {
                // Stricter than the ink test above: a pixel at alpha 254 is already a hole, since
                // a thin seam would let what lies behind a tile shine through.
                const auto holes = std::count_if(pixels.begin(), pixels.end(),
                                                 [](Uint32 p) { return Alpha(p) < 255; });
                EXPECT_EQ(holes, 0) << "pixels not fully covered";
                break;
            }
            case Cover::Piece:
                // The longer side is held to 52 and the shorter to 40, so a shape may lie or
                // stand: 56 x 42 and 42 x 56 both pass, 56 x 38 does not.
                EXPECT_GE(std::max(inkW, inkH), 52) << "the shape should fill about 56 of 64";
                EXPECT_GE(std::min(inkW, inkH), 40);
                break;
            case Cover::Bomb:
                // The shorter side is left free, because a mark running along one direction may be
                // thin across it.
                EXPECT_GE(std::max(inkW, inkH), 60) << "the bomb's mark should reach the edges";
                break;
            case Cover::Some:
                // More than a twentieth of the frame: for 64 x 64 that is 4096 / 20 = 204 in whole
                // numbers, so 205 opaque pixels are needed.
                EXPECT_GT(opaque, w * h / 20) << "almost nothing is drawn";
                break;
        }
    }
}

// A 9-slice picture stretches its middle band: across that band every column must
// be the same, or stretched panels and buttons would smear their corners. The
// board frame is flat down its middle too, since it stretches both ways evenly.
TEST_F(ArtTest, NineSlicePicturesAreEvenAcrossTheirMiddle) {
    // The border is the width in pixels of the band kept unstretched on each side; evenDownwards
    // asks for the same evenness from top to bottom.
    struct Slice {
        const char* name;
        int width, height, border;
        bool evenDownwards;
    };
    const Slice kSlices[] = {{"boardFrame", 544, 800, 32, true},
                             {"panel", 200, 200, 48, false},
                             {"buttonGreen", 240, 120, 40, false},
                             {"buttonRed", 240, 120, 40, false},
                             {"buttonBlue", 240, 120, 40, false}};
    for (const Slice& slice : kSlices) {
        SCOPED_TRACE(slice.name);
        const std::vector<Uint32> pixels = Draw(slice.name, slice.width, slice.height);
        auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * slice.width + x]; };
        int worstAcross = 0;
        for (int y = 0; y < slice.height; ++y) {
            // Each pixel is compared with the first column of the middle band, not with its
            // neighbour, so a slow drift adds up and is caught. For the panel, columns 48 to 151
            // are held against column 48 of the same row.
            for (int x = slice.border; x < slice.width - slice.border; ++x) {
                worstAcross = std::max(worstAcross, Difference(at(x, y), at(slice.border, y)));
            }
        }
        // A difference of up to 2 out of 255 in a channel still counts as even.
        EXPECT_LE(worstAcross, 2);
        // Asked of the board frame alone, where rows 32 to 767 are held against row 32; the panel
        // and the buttons may be shaded from top to bottom.
        if (slice.evenDownwards) {
            int worstDown = 0;
            for (int x = 0; x < slice.width; ++x) {
                for (int y = slice.border; y < slice.height - slice.border; ++y) {
                    worstDown = std::max(worstDown, Difference(at(x, y), at(x, slice.border)));
                }
            }
            EXPECT_LE(worstDown, 2);
        }
    }
}

TEST_F(ArtTest, FolderHoldsOnlyThePicturesAndStaysSmall) {
    // File names without their folder, so the walk below accepts a picture in a subfolder too.
    std::set<std::string> expected;
    for (const Picture& picture : AllPictures()) {
        expected.insert(picture.name + ".svg");
    }
    std::uintmax_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(ArtDir())) {
        if (!entry.is_regular_file()) {
            continue;
        }
        // Added before the name is checked, so a file that does not belong still counts towards
        // the limit.
        total += entry.file_size();
        EXPECT_TRUE(expected.count(entry.path().filename().string()))
            << "a file no picture name asks for: " << entry.path();
    }
    // The limit is 600 * 1024 = 614400 bytes, and the total has to stay below it.
    EXPECT_LT(total, 600u * 1024u) << "the art folder holds " << total << " bytes";
}

}  // namespace
}  // namespace plat
