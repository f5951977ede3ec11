/*
 * Formats into a stack buffer first and allocates for a second pass only when the text is longer.
 */
#pragma once
// printf-style formatting into a std::string (our browser build's library has no std::format).
#include <cstdarg>
#include <cstdio>
#include <string>

namespace plat {

#if defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
inline std::string Format(const char* fmt, ...) {
    char small[256];
    va_list args;
    va_start(args, fmt);
    va_list copy;
    // The first vsnprintf uses up args, so the second pass needs its own copy.
    va_copy(copy, args);
    int n = std::vsnprintf(small, sizeof small, fmt, args);
    va_end(args);
    std::string out;
    if (n < 0) {
        va_end(copy);
        return out;
    }
    // n excludes the terminator: 255 characters fit, 256 take the second pass.
    if (static_cast<size_t>(n) < sizeof small) {
        out.assign(small, static_cast<size_t>(n));
    } else {
        out.resize(static_cast<size_t>(n));
        std::vsnprintf(out.data(), out.size() + 1, fmt, copy);
    }
    va_end(copy);
    return out;
}

}  // namespace plat
