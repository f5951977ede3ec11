/*
 * Finds usable font files, lays text out in lines, draws it into surfaces and keeps the textures
 * made from them. Opening only records paths that passed a test-open; faces are opened per style
 * and size when first asked for. Measuring and rendering share LayOut, so a measured size is the
 * size of the picture drawn later. TextTextureCache sits on top: a miss renders through the
 * FontLibrary it refers to, which must outlive such calls, and EndFrame ages the entries, so it
 * belongs once at the end of each frame.
 */
#include "platform/render/font_library.h"

#include <algorithm>
#include <functional>

#include "platform/core/log.h"
#include "platform/core/strfmt.h"
#include "platform/render/system_fonts.h"

namespace plat {
namespace {

// Bounds the pixel size so a stray value cannot ask FreeType for a giant face.
constexpr int kMaxPixelSize = 1024;
// The size at which a font file is test-opened to see that it is usable.
constexpr int kProbeSize = 16;
// Where Debian's fonts-dejavu-core puts the faces of kFamily.
constexpr const char* kPackagedRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kPackagedBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

int ClampPixelSize(int pixelSize) { return std::clamp(pixelSize, 1, kMaxPixelSize); }

// Opening the file is the test, so SDL_ttf must already be started. After a failed open
// TTF_GetError still holds the reason, which OpenFiles logs.
bool FontFileUsable(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), kProbeSize);
    if (!font) {
        return false;
    }
    TTF_CloseFont(font);
    return true;
}

// Keeps the order of preference of the list; an empty result means that no file could be opened.
std::string FirstUsable(const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        if (FontFileUsable(file)) {
            return file;
        }
    }
    return {};
}

// The file of the font package the game installs comes first: starting fontconfig (its
// configuration, its caches, then a sort of every installed font) costs more than a level's play,
// so it is asked only when that file is missing.
std::string FindFace(const char* packaged, const char* family, bool bold) {
    return FontFileUsable(packaged) ? std::string(packaged) : FirstUsable(SystemFontFiles(family, bold));
}

// A line that cannot be measured counts as 0 wide, just like an empty one, and RenderText skips
// both.
int LineWidth(TTF_Font* font, const std::string& line) {
    int w = 0;
    int h = 0;
    if (line.empty() || TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) {
        return 0;
    }
    return w;
}

// Bytes of the longest prefix of `word` (at least one character) that fits `width`.
size_t FittingPrefix(TTF_Font* font, const std::string& word, int width) {
    int extent = 0;
    int count = 0;
    TTF_MeasureUTF8(font, word.c_str(), width, &extent, &count);
    // One character is taken even when it is wider than the line or measuring failed; otherwise
    // the loop in WrapParagraph that cuts long words would never end.
    count = std::max(count, 1);
    size_t bytes = 0;
    for (int chars = 0; chars < count && bytes < word.size(); ++chars) {
        ++bytes;
        // SDL_ttf counts characters but the string is cut in bytes, so the continuation bytes
        // (10xxxxxx) go with their lead byte: two characters of "né" are three bytes.
        while (bytes < word.size() && (static_cast<unsigned char>(word[bytes]) & 0xC0) == 0x80) {
            ++bytes;
        }
    }
    return bytes;
}

// Greedy word wrap of one paragraph (no "\n" in it); words wider than the line
// are broken between characters.
void WrapParagraph(TTF_Font* font, const std::string& paragraph, int wrapWidth,
                   std::vector<std::string>& lines) {
    // An empty paragraph leaves here as one empty line, which is how blank lines keep their
    // height.
    if (wrapWidth <= 0 || LineWidth(font, paragraph) <= wrapWidth) {
        lines.push_back(paragraph);
        return;
    }
    std::string line;
    bool fresh = true;   // nothing placed on `line` yet
    bool broke = false;  // the paragraph has already been broken once
    size_t start = 0;
    // Start may equal the size, so a trailing space yields one last empty word: "a " gives "a" and
    // "". The step past the end then stops the loop.
    while (start <= paragraph.size()) {
        size_t end = paragraph.find(' ', start);
        if (end == std::string::npos) {
            end = paragraph.size();
        }
        std::string word = paragraph.substr(start, end - start);
        start = end + 1;
        if (word.empty() && fresh && broke) {
            continue;  // spaces at a break point vanish
        }
        // An empty word stands for an extra space. At the start of the paragraph it is placed as
        // an empty line that is no longer fresh, so " a" keeps its leading space.
        std::string candidate = fresh ? word : line + " " + word;
        if (LineWidth(font, candidate) <= wrapWidth) {
            line = std::move(candidate);
            fresh = false;
            continue;
        }
        // The word did not fit behind what is already there: that line is finished and the word
        // starts the next one.
        if (!fresh) {
            lines.push_back(std::move(line));
            line.clear();
            broke = true;
        }
        // Whole lines are cut off a word that is too wide even alone; the remainder stays open so
        // that the next word can follow it.
        while (LineWidth(font, word) > wrapWidth) {
            size_t cut = FittingPrefix(font, word, wrapWidth);
            lines.push_back(word.substr(0, cut));
            word.erase(0, cut);
            broke = true;
        }
        line = std::move(word);
        // Nothing is left when the last piece was cut off whole, or when the word was only a space
        // that did not fit. The line then still counts as fresh, so no empty line is added.
        fresh = line.empty();
    }
    if (!fresh) {
        lines.push_back(std::move(line));
    }
}

// In a box of 100 a line of 40 starts at 0, 30 or 60 for left, centre and right.
int AlignedX(TextAlign align, int lineWidth, int boxWidth) {
    switch (align) {
        case TextAlign::Centre:
            return (boxWidth - lineWidth) / 2;
        case TextAlign::Right:
            return boxWidth - lineWidth;
        case TextAlign::Left:
            break;
    }
    return 0;
}

// Adds a rendered line's coverage to the text picture. Both are ARGB8888 and
// every pixel carries the text colour, so only alpha needs combining; doing it
// here keeps the colour exact where SDL's blend would round it.
void AddCoverage(const SDL_Surface* line, SDL_Surface* target, int left, int top, Uint32 rgb) {
    // Starting at -top skips the rows above the target, as the inner loop does for columns left of
    // it; the other bounds cut off what sticks out below and to the right.
    for (int y = std::max(0, -top); y < line->h && top + y < target->h; ++y) {
        const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(line->pixels) +
                                                          y * line->pitch);
        auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) +
                                              (top + y) * target->pitch);
        for (int x = std::max(0, -left); x < line->w && left + x < target->w; ++x) {
            const Uint32 add = src[x] >> 24;
            if (add == 0) {
                continue;
            }
            const Uint32 had = dst[left + x] >> 24;
            // Where lines overlap, the new coverage fills part of what the old one left open: 128
            // over 128 gives 128 + 128 * 127 / 255 = 191. The sum cannot pass 255, so it stays
            // within the alpha byte.
            const Uint32 alpha = add + had * (255 - add) / 255;
            dst[left + x] = (alpha << 24) | rgb;
        }
    }
}

void HashCombine(size_t& seed, size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

}  // namespace

// Compares the same fields that TextRequestHash mixes. A field that changes the picture has to be
// added here, or the cache would return another request's texture.
bool TextRequest::operator==(const TextRequest& other) const {
    return text == other.text && pixelSize == other.pixelSize && colour.r == other.colour.r &&
           colour.g == other.colour.g && colour.b == other.colour.b && colour.a == other.colour.a &&
           bold == other.bold && wrapWidth == other.wrapWidth && align == other.align;
}

size_t TextRequestHash::operator()(const TextRequest& request) const {
    size_t seed = std::hash<std::string>()(request.text);
    const SDL_Color& c = request.colour;
    uint32_t rgba = (uint32_t{c.r} << 24) | (uint32_t{c.g} << 16) | (uint32_t{c.b} << 8) | c.a;
    HashCombine(seed, rgba);
    HashCombine(seed, static_cast<size_t>(request.pixelSize));
    HashCombine(seed, static_cast<size_t>(request.wrapWidth));
    // The shift leaves the lowest bit free for bold, so each pair of alignment and weight has its
    // own value: right-aligned bold is 2 * 2 + 1 = 5.
    HashCombine(seed, (static_cast<size_t>(request.align) << 1) | (request.bold ? 1 : 0));
    return seed;
}

FontLibrary::~FontLibrary() {
    // Faces have to be closed while SDL_ttf is still running.
    CloseFonts();
    if (ttfStarted_) {
        TTF_Quit();
    }
}

// Can be called repeatedly: the flag lets TTF_Init succeed once per library, matched by the one
// TTF_Quit in the destructor.
bool FontLibrary::StartTtf() {
    if (!ttfStarted_) {
        if (TTF_Init() != 0) {
            error_ = Format("Cannot start the font renderer: %s", TTF_GetError());
            Log::Write(error_);
            return false;
        }
        ttfStarted_ = true;
    }
    return true;
}

void FontLibrary::CloseFonts() {
    for (auto& [key, font] : fonts_) {
        // Sizes that failed to open are kept as null entries.
        if (font) {
            TTF_CloseFont(font);
        }
    }
    fonts_.clear();
}

bool FontLibrary::Open() {
    // Has to come before the search for faces, which test-opens files.
    if (!StartTtf()) {
        return false;
    }
    // fontconfig's answer is kept for the process (tools start the game many times in one).
    static const std::string regular = FindFace(kPackagedRegular, kFamily, false);
    static const std::string bold = FindFace(kPackagedBold, kFamily, true);
    return OpenFiles(regular, bold);
}

bool FontLibrary::OpenFiles(const std::string& regularPath, const std::string& boldPath) {
    // Cached faces are keyed by style and size, not by path, so those of the previous files must
    // go. Pointers handed out by Font() end here too. As the paths are cleared as well, a failure
    // below leaves the library closed.
    CloseFonts();
    regularPath_.clear();
    boldPath_.clear();
    error_.clear();
    if (!StartTtf()) {
        return false;
    }
    if (!FontFileUsable(regularPath)) {
        if (!regularPath.empty()) {
            Log::Write(Format("Cannot open the font file %s: %s", regularPath.c_str(), TTF_GetError()));
        }
        error_ = kMissingFontError;
        Log::Write(error_);
        return false;
    }
    regularPath_ = regularPath;
    if (FontFileUsable(boldPath)) {
        boldPath_ = boldPath;
    } else {
        Log::Write(Format("No bold font found; bold text uses %s", regularPath.c_str()));
        boldPath_ = regularPath;
    }
    return true;
}

TTF_Font* FontLibrary::Font(bool bold, int pixelSize) {
    if (!IsOpen()) {
        return nullptr;
    }
    const int size = ClampPixelSize(pixelSize);
    // The key holds the clamped size, so 0 and 1 share a face. The entry is made before opening,
    // so a failure is logged once and stays null until CloseFonts instead of being retried on each
    // call.
    auto [it, inserted] = fonts_.try_emplace({bold, size}, nullptr);
    if (inserted) {
        const std::string& path = bold ? boldPath_ : regularPath_;
        it->second = TTF_OpenFont(path.c_str(), size);
        if (!it->second) {
            Log::Write(Format("Cannot open the font file %s at %d px: %s", path.c_str(), size,
                              TTF_GetError()));
        }
    }
    return it->second;
}

// Without a font the layout has no lines and no size. Empty text still has one empty line: width
// 0, but the height of the font.
FontLibrary::Layout FontLibrary::LayOut(const TextRequest& request) {
    Layout layout;
    layout.font = Font(request.bold, request.pixelSize);
    if (!layout.font) {
        return layout;
    }
    size_t start = 0;
    while (true) {
        size_t end = request.text.find('\n', start);
        // For the last paragraph end is npos; the huge count that results is cut by substr to the
        // rest of the text.
        WrapParagraph(layout.font, request.text.substr(start, end - start), request.wrapWidth,
                      layout.lines);
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    for (const std::string& line : layout.lines) {
        layout.lineWidths.push_back(LineWidth(layout.font, line));
        layout.size.width = std::max(layout.size.width, layout.lineWidths.back());
    }
    const int lineCount = static_cast<int>(layout.lines.size());
    // The line skip separates the tops of lines and the last one needs the full font height: with
    // a height of 28 and a skip of 30, three lines take 28 + 2 * 30 = 88.
    layout.size.height =
        TTF_FontHeight(layout.font) + (lineCount - 1) * TTF_FontLineSkip(layout.font);
    return layout;
}

TextSize FontLibrary::MeasureText(const TextRequest& request) { return LayOut(request).size; }

RenderedText FontLibrary::RenderText(const TextRequest& request) {
    Layout layout = LayOut(request);
    RenderedText result;
    result.lineCount = static_cast<int>(layout.lines.size());
    // No line has any width, so there is no picture, though the line count is still reported.
    if (layout.size.width <= 0) {
        return result;
    }
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, layout.size.width, layout.size.height, 32,
                                                     SDL_PIXELFORMAT_ARGB8888));
    if (!target) {
        Log::Write(Format("Cannot make a %dx%d surface for text: %s", layout.size.width,
                          layout.size.height, SDL_GetError()));
        return result;
    }
    const SDL_Color& c = request.colour;
    // The alpha byte stays 0: a colour of 255, 128, 0 becomes 0x00FF8000.
    const Uint32 rgb = (Uint32{c.r} << 16) | (Uint32{c.g} << 8) | c.b;
    SDL_FillRect(target.get(), nullptr, rgb);  // transparent, already in the text colour
    const int lineSkip = TTF_FontLineSkip(layout.font);
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        // A blank line draws nothing but keeps its place, since each top comes from the line's
        // index.
        if (layout.lineWidths[i] == 0) {
            continue;
        }
        SurfacePtr line(TTF_RenderUTF8_Blended(layout.font, layout.lines[i].c_str(), c));
        // AddCoverage reads 32-bit pixels with alpha in the top byte. The old surface is freed
        // only after the conversion has read it, and a failed conversion ends in the null check
        // below.
        if (line && line->format->format != SDL_PIXELFORMAT_ARGB8888) {
            line.reset(SDL_ConvertSurfaceFormat(line.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        }
        if (!line) {
            Log::Write(Format("Cannot render the text \"%s\": %s", layout.lines[i].c_str(),
                              TTF_GetError()));
            continue;
        }
        AddCoverage(line.get(), target.get(),
                    AlignedX(request.align, layout.lineWidths[i], layout.size.width),
                    static_cast<int>(i) * lineSkip, rgb);
    }
    result.surface = std::move(target);
    return result;
}

TextTextureCache::TextTextureCache(FontLibrary& fonts, int framesToKeep)
    : fonts_(fonts), framesToKeep_(std::max(framesToKeep, 0)) {}

TextTextureCache::~TextTextureCache() { Clear(); }

// The cache keeps ownership of the texture, which the caller may use until EndFrame or Clear
// destroys it.
SDL_Texture* TextTextureCache::Texture(SDL_Renderer* renderer, const TextRequest& request) {
    PerRenderer& entries = entries_[renderer];
    auto it = entries.find(request);
    if (it == entries.end()) {
        Entry entry;
        RenderedText rendered = fonts_.RenderText(request);
        if (rendered.surface) {
            entry.texture = SDL_CreateTextureFromSurface(renderer, rendered.surface.get());
            if (!entry.texture) {
                Log::Write(Format("Cannot make a texture for the text \"%s\": %s",
                                  request.text.c_str(), SDL_GetError()));
            }
        }
        // A null texture is stored as well, so empty or failed text is not rendered again on every
        // frame.
        it = entries.emplace(request, entry).first;
    }
    // Hits and new entries are both stamped, which is what keeps a label in use alive.
    it->second.lastUsedFrame = frame_;
    return it->second.texture;
}

void TextTextureCache::EndFrame() {
    ++frame_;
    for (auto renderer = entries_.begin(); renderer != entries_.end();) {
        PerRenderer& entries = renderer->second;
        for (auto it = entries.begin(); it != entries.end();) {
            // With 120 frames to keep, an entry last used in frame 0 survives until the counter
            // reaches 121. With 0, even one used in the frame just ended goes.
            if (frame_ - it->second.lastUsedFrame > static_cast<uint64_t>(framesToKeep_)) {
                if (it->second.texture) {
                    SDL_DestroyTexture(it->second.texture);
                }
                it = entries.erase(it);
            } else {
                ++it;
            }
        }
        // A renderer without entries is dropped, so its pointer does not stay behind as a key.
        renderer = entries.empty() ? entries_.erase(renderer) : std::next(renderer);
    }
}

void TextTextureCache::Clear() {
    for (auto& [renderer, entries] : entries_) {
        for (auto& [request, entry] : entries) {
            if (entry.texture) {
                SDL_DestroyTexture(entry.texture);
            }
        }
    }
    entries_.clear();
}

// Counts entries over all renderers, including those that hold no texture.
size_t TextTextureCache::Size() const {
    size_t size = 0;
    for (const auto& [renderer, entries] : entries_) {
        size += entries.size();
    }
    return size;
}

}  // namespace plat
