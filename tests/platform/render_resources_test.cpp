// Text and sprite pictures, drawn headless into a software renderer.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/core/strfmt.h"
#include "platform/render/font_library.h"
#include "platform/render/sprite_library.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

// Renders text and SVG sprites without a display and checks sizes, pixels, caching and log lines.
// The suite's shared state is a software renderer that draws into target_, plus one open
// FontLibrary; tests either inspect the surfaces RenderText returns or draw a texture and read
// target_ back. SpriteLibraryTest adds a temporary art folder and a new SpriteLibrary for each
// test. Captured log lines are cleared before a test starts, so counts of messages refer to that
// test alone.
constexpr SDL_Color kRed{200, 30, 40, 255};

struct Ink {
    // Counts pixels with alpha of at least 128.
    int pixels = 0;
    // Inclusive bounds of the counted pixels. With no ink the maxima stay -1 and InkIn leaves the
    // minima at the surface's width and height, so check pixels before relying on them.
    int minX = 0, minY = 0, maxX = -1, maxY = -1;
    bool wrongColour = false;
};

// Expects a 32-bit surface, since four bytes are copied, and x and y inside it. Rows are found
// through pitch, which may be larger than the width in bytes.
SDL_Color PixelAt(SDL_Surface* surface, int x, int y) {
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    Uint32 value = 0;
    std::memcpy(&value, row + x * surface->format->BytesPerPixel, sizeof value);
    SDL_Color c;
    SDL_GetRGBA(value, surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

// Pixels at least half covered inside rows [top, bottom); any visible pixel of
// another colour than `colour` is flagged.
Ink InkIn(SDL_Surface* surface, SDL_Color colour, int top = 0, int bottom = -1) {
    // The default of -1 means down to the last row.
    if (bottom < 0) {
        bottom = surface->h;
    }
    Ink ink;
    ink.minX = surface->w;
    ink.minY = surface->h;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            SDL_Color c = PixelAt(surface, x, y);
            // Fully transparent pixels are skipped, as their colour cannot be seen. Fainter edge
            // pixels are checked here even though they are too weak to count as ink below.
            if (c.a > 0 && (c.r != colour.r || c.g != colour.g || c.b != colour.b)) {
                ink.wrongColour = true;
            }
            if (c.a >= 128) {
                ++ink.pixels;
                ink.minX = std::min(ink.minX, x);
                ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y);
                ink.maxY = std::max(ink.maxY, y);
            }
        }
    }
    return ink;
}

// Sets only text, size and colour; the other fields keep TextRequest's defaults, and tests change
// them afterwards.
TextRequest Text(std::string text, int pixelSize = 32) {
    TextRequest request;
    request.text = std::move(text);
    request.pixelSize = pixelSize;
    request.colour = kRed;
    return request;
}

// Long enough to need more than two lines at a wrap width of 200 and 32 pixels.
const char* const kSentence = "The catnip cascade tumbles down over every sleepy kitten";

class RenderResourcesTest : public ::testing::Test {
protected:
    // Runs once per suite, and SpriteLibraryTest inherits it, so the statics are built again for
    // that suite after this one has torn them down.
    static void SetUpTestSuite() {
        // Must come before the video subsystem starts, because SDL picks its driver then. The
        // dummy driver needs no screen.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        target_ = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(target_, nullptr);
        // The renderer draws into target_'s memory, which is why PixelAt on target_ sees what was
        // rendered.
        renderer_ = SDL_CreateSoftwareRenderer(target_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        fonts_ = new FontLibrary();
        ASSERT_TRUE(fonts_->Open()) << fonts_->Error();
    }

    static void TearDownTestSuite() {
        delete fonts_;
        fonts_ = nullptr;
        // The renderer goes before the surface it draws into, and the video subsystem last.
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(target_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void SetUp() override {
        // Several tests provoke log lines on purpose; they are still captured, just not printed.
        // TearDown turns the echo on again.
        Log::SetEchoToStderr(false);
        Log::ClearCaptured();
    }
    void TearDown() override { Log::SetEchoToStderr(true); }

    static FontLibrary& Fonts() { return *fonts_; }

    static SDL_Renderer* renderer_;
    static SDL_Surface* target_;
    static FontLibrary* fonts_;
};

SDL_Renderer* RenderResourcesTest::renderer_ = nullptr;
SDL_Surface* RenderResourcesTest::target_ = nullptr;
FontLibrary* RenderResourcesTest::fonts_ = nullptr;

// ---- Fonts ----

TEST_F(RenderResourcesTest, OpenFindsUsableRegularAndBoldFaces) {
    EXPECT_TRUE(fs::exists(Fonts().RegularPath())) << Fonts().RegularPath();
    EXPECT_TRUE(fs::exists(Fonts().BoldPath())) << Fonts().BoldPath();
    EXPECT_NE(Fonts().Font(false, 20), nullptr);
    EXPECT_NE(Fonts().Font(true, 20), nullptr);
    // The same pointer must come back, so a style and size is opened once and then reused.
    EXPECT_EQ(Fonts().Font(false, 20), Fonts().Font(false, 20)) << "one face per style and size";
    EXPECT_NE(Fonts().Font(false, 20), Fonts().Font(false, 21));
    EXPECT_NE(Fonts().Font(false, 20), Fonts().Font(true, 20));
}

TEST_F(RenderResourcesTest, MissingFontFailsNamingThePackage) {
    FontLibrary fonts;
    EXPECT_FALSE(fonts.OpenFiles("/nonexistent/catnip.ttf", ""));
    EXPECT_FALSE(fonts.IsOpen());
    EXPECT_EQ(fonts.Error(), "No font found: install the Debian package fonts-dejavu-core");
    EXPECT_TRUE(Log::Contains("No font found: install the Debian package fonts-dejavu-core"));
    EXPECT_EQ(fonts.Font(false, 20), nullptr);
    // With no font open, rendering returns an empty result instead of crashing, so callers have to
    // check surface.
    EXPECT_EQ(fonts.RenderText(Text("Hello")).surface, nullptr);
}

TEST_F(RenderResourcesTest, UnusableBoldFallsBackToRegular) {
    FontLibrary fonts;
    ASSERT_TRUE(fonts.OpenFiles(Fonts().RegularPath(), "/nonexistent/catnip-bold.ttf"));
    // BoldPath reports the file really in use, so after the fallback it equals the regular path.
    EXPECT_EQ(fonts.BoldPath(), Fonts().RegularPath());
    TextRequest bold = Text("Bold");
    bold.bold = true;
    EXPECT_NE(fonts.RenderText(bold).surface, nullptr);
}

TEST_F(RenderResourcesTest, TextRendersInkOnlyInItsColour) {
    TextRequest request = Text("Catnip Cascade");
    RenderedText rendered = Fonts().RenderText(request);
    ASSERT_NE(rendered.surface, nullptr);
    Ink ink = InkIn(rendered.surface.get(), kRed);
    EXPECT_GT(ink.pixels, 100);
    EXPECT_FALSE(ink.wrongColour) << "anti-aliased edges keep the colour and vary only alpha";

    // Bold ink is heavier than regular ink for the same text.
    request.bold = true;
    RenderedText bold = Fonts().RenderText(request);
    ASSERT_NE(bold.surface, nullptr);
    // Works because both renderings hold the same text at the same size, so thicker strokes are
    // the only reason for more covered pixels.
    EXPECT_GT(InkIn(bold.surface.get(), kRed).pixels, ink.pixels);
}

TEST_F(RenderResourcesTest, MeasureMatchesRenderedSize) {
    struct Case {
        const char* text;
        bool bold;
        int wrap;
        TextAlign align;
    };
    // Covers plain, bold, wrapped and aligned text, explicit newlines with an empty line, and a
    // narrow wrap with umlauts. Measured and rendered sizes must agree to the pixel, or layout
    // based on the measurement would not fit the picture.
    const Case cases[] = {
        {"Level 12", false, 0, TextAlign::Left},
        {"Level 12", true, 0, TextAlign::Left},
        {kSentence, false, 180, TextAlign::Centre},
        {"first\nsecond line\n\nlast", false, 0, TextAlign::Right},
        {"Äpfel größer", true, 90, TextAlign::Left},
    };
    for (const Case& c : cases) {
        TextRequest request = Text(c.text, 28);
        request.bold = c.bold;
        request.wrapWidth = c.wrap;
        request.align = c.align;
        TextSize measured = Fonts().MeasureText(request);
        RenderedText rendered = Fonts().RenderText(request);
        ASSERT_NE(rendered.surface, nullptr) << c.text;
        EXPECT_EQ(measured.width, rendered.surface->w) << c.text;
        EXPECT_EQ(measured.height, rendered.surface->h) << c.text;
    }
}

TEST_F(RenderResourcesTest, WrapBreaksIntoMoreLinesWithinTheWidth) {
    TextRequest request = Text(kSentence);
    RenderedText single = Fonts().RenderText(request);
    request.wrapWidth = 200;
    RenderedText wrapped = Fonts().RenderText(request);
    ASSERT_NE(single.surface, nullptr);
    ASSERT_NE(wrapped.surface, nullptr);
    EXPECT_EQ(single.lineCount, 1);
    EXPECT_GT(wrapped.lineCount, 2);
    EXPECT_GT(wrapped.surface->h, single.surface->h);
    // The surface may be narrower than the wrap width, as lines break at words, but never wider.
    EXPECT_LE(wrapped.surface->w, 200);

    // A text that already fits is not broken.
    request.text = "Purr";
    EXPECT_EQ(Fonts().RenderText(request).lineCount, 1);
}

TEST_F(RenderResourcesTest, WordWiderThanTheWrapIsBrokenBetweenCharacters) {
    // One word without spaces, so there is no word boundary to break at.
    TextRequest request = Text("Schnurrhaarkätzchen", 32);
    request.wrapWidth = 70;
    RenderedText rendered = Fonts().RenderText(request);
    ASSERT_NE(rendered.surface, nullptr);
    EXPECT_GE(rendered.lineCount, 3);
    EXPECT_LE(rendered.surface->w, 70);

    // Even a wrap narrower than one character makes progress: one per line.
    request.text = "Mäh";
    request.wrapWidth = 1;
    // Three lines for three characters, although the umlaut takes two bytes in UTF-8: breaking
    // goes by character, not by byte.
    EXPECT_EQ(Fonts().RenderText(request).lineCount, 3);
}

TEST_F(RenderResourcesTest, NewlinesSplitLinesSpacedByTheFont) {
    TTF_Font* font = Fonts().Font(false, 32);
    ASSERT_NE(font, nullptr);
    const int height = TTF_FontHeight(font);
    const int skip = TTF_FontLineSkip(font);

    RenderedText two = Fonts().RenderText(Text("one\ntwo"));
    ASSERT_NE(two.surface, nullptr);
    EXPECT_EQ(two.lineCount, 2);
    // The last line takes the full font height and each line before it one line skip, so two lines
    // need height + skip and three need height + 2 * skip.
    EXPECT_EQ(two.surface->h, height + skip);
    // The second line starts at row skip, so splitting there shows ink in both lines separately.
    EXPECT_GT(InkIn(two.surface.get(), kRed, 0, skip).pixels, 0);
    EXPECT_GT(InkIn(two.surface.get(), kRed, skip).pixels, 0);

    // An empty line in the middle keeps its space and has no ink.
    RenderedText gap = Fonts().RenderText(Text("one\n\ntwo"));
    ASSERT_NE(gap.surface, nullptr);
    EXPECT_EQ(gap.lineCount, 3);
    EXPECT_EQ(gap.surface->h, height + 2 * skip);
    // These rows lie below the first line's full height and above the third line's start at 2 *
    // skip, so only the empty line could have put ink there.
    EXPECT_EQ(InkIn(gap.surface.get(), kRed, height, skip * 2).pixels, 0);
}

TEST_F(RenderResourcesTest, AlignmentPlacesEachLineInTheWidestOne) {
    const int skip = TTF_FontLineSkip(Fonts().Font(false, 32));
    struct Case {
        TextAlign align;
        const char* name;
    };
    for (const Case& c : {Case{TextAlign::Left, "left"}, Case{TextAlign::Centre, "centre"},
                          Case{TextAlign::Right, "right"}}) {
        TextRequest request = Text("A much wider first line\nab");
        request.align = c.align;
        RenderedText rendered = Fonts().RenderText(request);
        ASSERT_NE(rendered.surface, nullptr) << c.name;
        const int width = rendered.surface->w;
        // Starting at row skip leaves out the wide first line, so the bounds describe "ab" alone.
        Ink shortLine = InkIn(rendered.surface.get(), kRed, skip);
        ASSERT_GT(shortLine.pixels, 0) << c.name;
        const int middle = (shortLine.minX + shortLine.maxX) / 2;
        switch (c.align) {
            case TextAlign::Left:
                EXPECT_LT(shortLine.maxX, width / 4) << c.name;
                break;
            case TextAlign::Centre:
                // Four pixels of slack cover rounding and the uneven blank space beside the
                // glyphs.
                EXPECT_NEAR(middle, width / 2, 4) << c.name;
                break;
            case TextAlign::Right:
                EXPECT_GT(shortLine.minX, width * 3 / 4) << c.name;
                break;
        }
    }
}

TEST_F(RenderResourcesTest, UmlautsRenderAsTheirOwnGlyphs) {
    TTF_Font* font = Fonts().Font(false, 32);
    ASSERT_NE(font, nullptr);
    // The width comparison below uses this character to get the missing-glyph box, which works
    // only if the font really lacks it.
    ASSERT_FALSE(TTF_GlyphIsProvided32(font, 0x0378)) << "U+0378 is unassigned, so it is missing";
    for (Uint32 ch : {0xC4u, 0xF6u, 0xDFu}) {  // Ä ö ß
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, ch)) << ch;
    }
    // An umlaut has its base letter's advance, unlike the missing-glyph box,
    // and its dots put ink above the base letter.
    const int missing = Fonts().MeasureText(Text("\xCD\xB8")).width;
    const int a = Fonts().MeasureText(Text("A")).width;
    // If the box were as wide as A, the next check could not tell a real umlaut from a missing
    // one.
    EXPECT_NE(a, missing);
    EXPECT_EQ(Fonts().MeasureText(Text("Ä")).width, a);
    RenderedText plain = Fonts().RenderText(Text("A"));
    RenderedText umlaut = Fonts().RenderText(Text("Ä"));
    ASSERT_NE(plain.surface, nullptr);
    ASSERT_NE(umlaut.surface, nullptr);
    // Rows count downwards, so a smaller minY means ink higher up.
    EXPECT_LT(InkIn(umlaut.surface.get(), kRed).minY, InkIn(plain.surface.get(), kRed).minY);

    TextSize phrase = Fonts().MeasureText(Text("Äpfel größer"));
    TextSize ascii = Fonts().MeasureText(Text("Apfel grosser"));
    // The ß is one glyph where the plain spelling has two letters, so the phrase must be a little
    // narrower, but not by as much as a fifth, which would point to lost characters.
    EXPECT_GT(phrase.width, ascii.width * 8 / 10);
    EXPECT_LT(phrase.width, ascii.width);
}

TEST_F(RenderResourcesTest, EmptyTextHasNoPicture) {
    RenderedText rendered = Fonts().RenderText(Text(""));
    EXPECT_EQ(rendered.surface, nullptr);
    EXPECT_EQ(Fonts().MeasureText(Text("")).width, 0);
    TextTextureCache cache(Fonts());
    EXPECT_EQ(cache.Texture(renderer_, Text("")), nullptr);
    EXPECT_TRUE(Log::Captured().empty()) << "empty text is not a problem worth a log line";
}

// ---- Text textures ----

TEST_F(RenderResourcesTest, TextCacheReusesTexturesUntilTheRequestChanges) {
    TextTextureCache cache(Fonts());
    TextRequest request = Text("Score 100");
    SDL_Texture* first = cache.Texture(renderer_, request);
    ASSERT_NE(first, nullptr);
    // The same pointer shows that the texture was reused, not made again.
    EXPECT_EQ(cache.Texture(renderer_, request), first);
    int w = 0, h = 0;
    SDL_QueryTexture(first, nullptr, nullptr, &w, &h);
    TextSize measured = Fonts().MeasureText(request);
    EXPECT_EQ(w, measured.width);
    EXPECT_EQ(h, measured.height);

    TextRequest changed = request;
    changed.text = "Score 200";
    SDL_Texture* second = cache.Texture(renderer_, changed);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);

    TextRequest recoloured = request;
    recoloured.colour.g = 200;
    // Colour is part of what identifies an entry, so the same text in another colour gets a
    // texture of its own.
    EXPECT_NE(cache.Texture(renderer_, recoloured), first);
    EXPECT_EQ(cache.Size(), 3u);
    // Adding the other two entries must not have replaced the first.
    EXPECT_EQ(cache.Texture(renderer_, request), first);
}

TEST_F(RenderResourcesTest, TextCacheEvictsEntriesUnusedForEnoughFrames) {
    TextTextureCache cache(Fonts(), 2);
    TextRequest kept = Text("Moves 5");
    TextRequest dropped = Text("Level complete");
    cache.Texture(renderer_, kept);
    cache.Texture(renderer_, dropped);
    // Trace with a limit of 2: both texts are used before the first EndFrame. After two more frame
    // ends only "Moves 5" has been used again, and "Level complete" has been idle for two, which
    // is still allowed. The third EndFrame takes it over the limit, while "Moves 5" has been idle
    // for just one.
    for (int frame = 0; frame < 2; ++frame) {
        cache.EndFrame();
        cache.Texture(renderer_, kept);
    }
    EXPECT_EQ(cache.Size(), 2u) << "two unused frames are still within the limit";
    cache.EndFrame();
    EXPECT_EQ(cache.Size(), 1u);

    EXPECT_NE(cache.Texture(renderer_, dropped), nullptr) << "an evicted text is made again";
    EXPECT_EQ(cache.Size(), 2u);
    cache.Clear();
    EXPECT_EQ(cache.Size(), 0u);
}

TEST_F(RenderResourcesTest, TextTextureDrawsTheText) {
    TextTextureCache cache(Fonts());
    SDL_Texture* texture = cache.Texture(renderer_, Text("Meow"));
    ASSERT_NE(texture, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // The text has to fit into the 256 x 256 target from here, since the loop below reads every
    // pixel of its rectangle.
    SDL_Rect at{10, 10, 0, 0};
    SDL_QueryTexture(texture, nullptr, nullptr, &at.w, &at.h);
    SDL_RenderCopy(renderer_, texture, nullptr, &at);
    // SDL may queue draw calls, so the renderer is presented before target_ is read.
    SDL_RenderPresent(renderer_);
    int reddish = 0;
    for (int y = at.y; y < at.y + at.h; ++y) {
        for (int x = at.x; x < at.x + at.w; ++x) {
            SDL_Color c = PixelAt(target_, x, y);
            // Over black, the red of 200 fades with coverage, so r > 150 takes only pixels more
            // than about three quarters covered.
            reddish += (c.r > 150 && c.g < 60 && c.b < 60) ? 1 : 0;
        }
    }
    EXPECT_GT(reddish, 50);
}

// ---- Sprites ----

const char* const kTileSvg =
    "<?xml version=\"1.0\"?>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"32\" viewBox=\"0 0 64 32\">\n"
    "  <rect x=\"0\" y=\"0\" width=\"32\" height=\"32\" fill=\"#ff0000\"/>\n"
    "  <rect x=\"32\" y=\"0\" width=\"32\" height=\"32\" fill=\"#0000ff\"/>\n"
    "</svg>\n";

class SpriteLibraryTest : public RenderResourcesTest {
protected:
    void SetUp() override {
        RenderResourcesTest::SetUp();
        // Process id and test name keep runs side by side from writing into each other's folder.
        dir_ = fs::temp_directory_path() /
               Format("catnip-sprites-%d-%s", static_cast<int>(getpid()),
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_ / "art");
        WriteArt("tile", kTileSvg);
        // Has the right extension but no SVG content, so it is found and then fails to parse.
        WriteArt("broken", "this is not a picture, just some words\n");
        sprites_ = std::make_unique<SpriteLibrary>(dir_.string());
    }
    void TearDown() override {
        // The library is destroyed while the suite's renderer still exists, since
        // SDL_DestroyRenderer also frees the textures made with it.
        sprites_.reset();
        fs::remove_all(dir_);
        RenderResourcesTest::TearDown();
    }

    void WriteArt(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the library can read it. Binary mode keeps the byte count exact, which the size cap test
        // relies on.
        std::ofstream(dir_ / "art" / (name + ".svg"), std::ios::binary) << text;
    }

    static void ExpectSize(SDL_Texture* texture, int width, int height) {
        int w = 0, h = 0;
        // A null texture makes the query fail here. The ASSERT leaves only this helper; the
        // calling test runs on.
        ASSERT_EQ(SDL_QueryTexture(texture, nullptr, nullptr, &w, &h), 0);
        EXPECT_EQ(w, width);
        EXPECT_EQ(h, height);
    }

    // Draws the texture over the whole target and returns the colour at (x, y).
    static SDL_Color Drawn(SDL_Texture* texture, int width, int height, int x, int y) {
        // Green appears in neither the test art nor the placeholder, so reading green back means
        // that nothing opaque was drawn there.
        SDL_SetRenderDrawColor(renderer_, 0, 255, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_Rect at{0, 0, width, height};
        SDL_RenderCopy(renderer_, texture, nullptr, &at);
        SDL_RenderPresent(renderer_);
        return PixelAt(target_, x, y);
    }

    fs::path dir_;
    std::unique_ptr<SpriteLibrary> sprites_;
};

TEST_F(SpriteLibraryTest, RasterisesOncePerSize) {
    SDL_Texture* small = sprites_->Texture(renderer_, "tile", 32, 16);
    SDL_Texture* large = sprites_->Texture(renderer_, "tile", 128, 64);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    EXPECT_NE(small, large);
    ExpectSize(small, 32, 16);
    ExpectSize(large, 128, 64);
    EXPECT_EQ(sprites_->Texture(renderer_, "tile", 32, 16), small);
    // 32.4 rounds to 32 and 15.6 to 16, so the request lands on the entry already made for 32 x
    // 16.
    EXPECT_EQ(sprites_->Texture(renderer_, "tile", 32.4f, 15.6f), small) << "rounded to pixels";
    EXPECT_NE(small, sprites_->Placeholder(renderer_));
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(SpriteLibraryTest, RasterisedArtShowsItsColours) {
    SDL_Texture* tile = sprites_->Texture(renderer_, "tile", 128, 64);
    // At twice the natural size the red half covers x 0 to 63 and the blue half 64 to 127, so 30
    // and 100 lie well away from the seam.
    SDL_Color left = Drawn(tile, 128, 64, 30, 30);
    SDL_Color right = Drawn(tile, 128, 64, 100, 30);
    EXPECT_TRUE(left.r == 255 && left.g == 0 && left.b == 0);
    EXPECT_TRUE(right.r == 0 && right.g == 0 && right.b == 255);
}

TEST_F(SpriteLibraryTest, OtherAspectCentresTheArtOnATransparentCanvas) {
    // The 64 x 32 art already fills the width, so it keeps its scale and sits in rows 16 to 47
    // with 16 transparent rows above and below.
    SDL_Texture* square = sprites_->Texture(renderer_, "tile", 64, 64);
    ExpectSize(square, 64, 64);
    SDL_Color above = Drawn(square, 64, 64, 32, 4);    // above the 64x32 art: background
    SDL_Color inside = Drawn(square, 64, 64, 10, 32);  // the red half
    EXPECT_TRUE(above.r == 0 && above.g == 255 && above.b == 0);
    EXPECT_TRUE(inside.r == 255 && inside.g == 0 && inside.b == 0);
}

TEST_F(SpriteLibraryTest, SizesAreRoundedAndClamped) {
    struct Case {
        float in;
        int out;
    };
    // Halves round up, so 10.5 gives 11. Results stay within 1 to 4096: zero, negative numbers and
    // NaN give 1, while huge values and infinity give 4096.
    const Case cases[] = {{0.0f, 1},    {-8.0f, 1},    {0.4f, 1},           {NAN, 1},
                          {10.5f, 11},  {47.4f, 47},   {4095.6f, 4096},     {1e9f, 4096},
                          {INFINITY, 4096}};
    for (const Case& c : cases) {
        EXPECT_EQ(SpriteLibrary::PixelExtent(c.in), c.out) << c.in;
    }
    ExpectSize(sprites_->Texture(renderer_, "tile", 5000.0f, 0.0f), 4096, 1);
}

TEST_F(SpriteLibraryTest, NaturalSizeComesFromTheRootElement) {
    struct Case {
        const char* root;
        float width;
        float height;
    };
    // Absolute lengths win over the viewBox, and 72pt and 1in both come to 96 pixels. A percentage
    // is taken of the viewBox, so 50% of 80 is 40; an em length is ignored and the viewBox width
    // 30 used. In the last row the commented-out tag and stroke-width must not be mistaken for the
    // root and its width, so the width comes from the viewBox as 7 while the height stays 12.
    const Case cases[] = {
        {"<svg width=\"64\" height=\"32\">", 64, 32},
        {"<svg width='20px' height = '10px' viewBox='0 0 200 100'>", 20, 10},
        {"<svg viewBox=\"0, 0, 48 24\">", 48, 24},
        {"<svg\n  width=\"72pt\"\n  height=\"1in\">", 96, 96},
        {"<svg width=\"50%\" height=\"100%\" viewBox=\"-5 -5 80 40\">", 40, 40},
        {"<svg width=\"3em\" viewBox=\"0 0 30 60\">", 30, 60},
        {"<!-- <svgfont> --><svg stroke-width=\"9\" height=\"12\" viewBox=\"0 0 7 99\">", 7, 12},
    };
    int index = 0;
    for (const Case& c : cases) {
        // A fresh name per case keeps an answer remembered for an earlier picture from being
        // returned.
        const std::string name = Format("root%d", index++);
        // The child's own width and height of 4 would show up if anything but the root element
        // were read.
        WriteArt(name, std::string(c.root) + "<rect width=\"4\" height=\"4\"/></svg>");
        std::optional<SpriteSize> size = sprites_->NaturalSize(name);
        ASSERT_TRUE(size.has_value()) << c.root;
        EXPECT_FLOAT_EQ(size->width, c.width) << c.root;
        EXPECT_FLOAT_EQ(size->height, c.height) << c.root;
    }
}

TEST_F(SpriteLibraryTest, MissingArtLogsOnceAndShowsThePlaceholder) {
    const std::string line = "Sprite art not found: " + sprites_->PathFor("ghost");
    SDL_Texture* placeholder = sprites_->Placeholder(renderer_);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(sprites_->Texture(renderer_, "ghost", 64, 64), placeholder);
    // Another size of the same missing sprite must not log again: the failure is remembered by
    // name, not by size.
    EXPECT_EQ(sprites_->Texture(renderer_, "ghost", 32, 32), placeholder);
    EXPECT_FALSE(sprites_->NaturalSize("ghost").has_value());
    EXPECT_EQ(Log::Count(line), 1) << "logged lines: " << Log::Captured().size();
    // Together with the count above, this shows that neither the placeholder nor NaturalSize added
    // a line of its own.
    EXPECT_EQ(Log::Captured().size(), 1u);
}

TEST_F(SpriteLibraryTest, BrokenArtLogsOnceAndShowsThePlaceholder) {
    const std::string path = sprites_->PathFor("broken");
    SDL_Texture* placeholder = sprites_->Placeholder(renderer_);
    EXPECT_EQ(sprites_->Texture(renderer_, "broken", 64, 64), placeholder);
    EXPECT_EQ(sprites_->Texture(renderer_, "broken", 64, 64), placeholder);
    EXPECT_FALSE(sprites_->NaturalSize("broken").has_value());
    ASSERT_EQ(Log::Captured().size(), 1u);
    // Checks only that the path is mentioned, leaving the wording of the parser's complaint free.
    EXPECT_NE(Log::Captured()[0].find(path), std::string::npos) << Log::Captured()[0];
}

TEST_F(SpriteLibraryTest, ArtOverItsSizeCapIsRefusedUnparsed) {
    // A good picture, padded with a comment to the cap and one byte past it.
    auto padded = [](size_t bytes) {
        // Fills the comment with exactly as many x as are missing from the wanted size. bytes must
        // be at least the length of head and tail together, or the unsigned subtraction wraps
        // round.
        const std::string head = "<svg width=\"8\" height=\"8\"><!--", tail = "--></svg>";
        return head + std::string(bytes - head.size() - tail.size(), 'x') + tail;
    };
    // The cap is inclusive: 256 * 1024 = 262144 bytes still load, and 262145 do not.
    WriteArt("largest", padded(256 * 1024));
    WriteArt("huge", padded(256 * 1024 + 1));
    EXPECT_TRUE(sprites_->NaturalSize("largest").has_value());
    EXPECT_FALSE(sprites_->NaturalSize("huge").has_value());
    EXPECT_EQ(sprites_->Texture(renderer_, "huge", 64, 64), sprites_->Placeholder(renderer_));
    EXPECT_TRUE(Log::Contains("Sprite art is 262145 bytes, more than the 262144 a picture may hold: " +
                              sprites_->PathFor("huge")))
        << testing::PrintToString(Log::Captured());
}

TEST_F(SpriteLibraryTest, ArtThatIsNoRegularFileIsRefusedUnread) {
    // A named pipe would block the start for good if it were opened.
    const std::string path = sprites_->PathFor("pipe");
    // Opening a pipe for reading waits until someone opens it for writing, which nobody does here,
    // so a library that opened it would hang this test.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    EXPECT_EQ(sprites_->Texture(renderer_, "pipe", 64, 64), sprites_->Placeholder(renderer_));
    EXPECT_TRUE(Log::Contains("Sprite art is not a regular file: " + path)) << testing::PrintToString(Log::Captured());
}

TEST_F(SpriteLibraryTest, PlaceholderIsAMagentaAndBlackChecker) {
    SDL_Texture* placeholder = sprites_->Placeholder(renderer_);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(sprites_->Placeholder(renderer_), placeholder);
    bool magenta = false;
    bool black = false;
    // Samples at x 4, 12, up to 60 in row 4. Each one must be pure magenta or pure black and both
    // must turn up, without fixing which colour comes first.
    for (int x = 0; x < 64; x += 8) {
        SDL_Color c = Drawn(placeholder, 64, 64, x + 4, 4);
        magenta |= (c.r == 255 && c.g == 0 && c.b == 255);
        black |= (c.r == 0 && c.g == 0 && c.b == 0);
        EXPECT_TRUE((c.r == 255 && c.g == 0 && c.b == 255) || (c.r == 0 && c.g == 0 && c.b == 0));
    }
    EXPECT_TRUE(magenta);
    EXPECT_TRUE(black);
}

}  // namespace
}  // namespace plat
