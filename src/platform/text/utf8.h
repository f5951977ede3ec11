#pragma once
// UTF-8 text counted in characters (code points), so "ö" and an emoji are one character each.
#include <cstddef>
#include <cstdint>
#include <string>

namespace plat::utf8 {

size_t CountCodePoints(const std::string& s);
// Bytes taken by the first `count` code points.
size_t PrefixBytes(const std::string& s, size_t count);
void RemoveLastCodePoint(std::string& s);
// The code point starting at s[i] and its length in bytes; false for a malformed or cut sequence.
bool DecodeAt(const std::string& s, size_t i, uint32_t& cp, size_t& len);
// C0 and C1 control characters, delete included: keys such as Tab or Return, not text.
bool IsControl(uint32_t cp);
// `s` without control characters (line breaks included) and malformed bytes, cut to `limit`
// characters (0: no limit).
std::string Clean(const std::string& s, size_t limit);

}  // namespace plat::utf8
