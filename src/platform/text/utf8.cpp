/*
 * Walks UTF-8 strings byte by byte to count, cut and filter characters. Counting, prefix and
 * removal only tell continuation bytes (10xxxxxx) from the rest and check nothing else. DecodeAt
 * does check sequences, and Clean relies on it to drop broken bytes.
 */
#include "platform/text/utf8.h"

namespace plat::utf8 {
namespace {

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

size_t CountCodePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char b : s) {
        if (!IsContinuation(b)) ++n;
    }
    return n;
}

size_t PrefixBytes(const std::string& s, size_t count) {
    size_t seen = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (IsContinuation(static_cast<unsigned char>(s[i]))) continue;
        // This byte starts the character after the counted ones: "aöb" with count 2 gives 3.
        if (seen == count) return i;
        ++seen;
    }
    return s.size();
}

void RemoveLastCodePoint(std::string& s) {
    while (!s.empty() && IsContinuation(static_cast<unsigned char>(s.back()))) s.pop_back();
    if (!s.empty()) s.pop_back();
}

// Needs i < s.size(). On false, cp and len may hold partial values. C3 B6 gives 3, then (3 << 6) |
// 0x36 = 0xF6.
bool DecodeAt(const std::string& s, size_t i, uint32_t& cp, size_t& len) {
    unsigned char lead = static_cast<unsigned char>(s[i]);
    if (lead < 0x80) {
        cp = lead;
        len = 1;
        return true;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        len = 2;
        cp = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        len = 3;
        cp = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        len = 4;
        cp = lead & 0x07u;
    } else {
        return false;
    }
    if (i + len > s.size()) return false;
    for (size_t k = 1; k < len; ++k) {
        unsigned char b = static_cast<unsigned char>(s[i + k]);
        if (!IsContinuation(b)) return false;
        cp = (cp << 6) | (b & 0x3Fu);
    }
    return true;
}

bool IsControl(uint32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

std::string Clean(const std::string& s, size_t limit) {
    std::string kept;
    size_t count = 0;
    for (size_t i = 0; i < s.size();) {
        uint32_t cp = 0;
        size_t len = 0;
        if (!DecodeAt(s, i, cp, len)) {
            // Skipping a single byte keeps a good character that follows a cut one.
            ++i;
            continue;
        }
        // Only kept characters count towards the limit, not dropped ones.
        if (limit != 0 && count >= limit) break;
        if (!IsControl(cp)) {
            kept.append(s, i, len);
            ++count;
        }
        i += len;
    }
    return kept;
}

}  // namespace plat::utf8
