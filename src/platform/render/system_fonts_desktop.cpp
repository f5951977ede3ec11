#include "platform/render/system_fonts.h"

#include <fontconfig/fontconfig.h>

#if defined(__SANITIZE_ADDRESS__)
#define CATNIP_LEAK_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CATNIP_LEAK_CHECKS 1
#endif
#endif
#if defined(CATNIP_LEAK_CHECKS)
#include <sanitizer/lsan_interface.h>
#endif

namespace plat {
namespace {

// fontconfig lists every installed font; a usable one is among the first few.
constexpr size_t kMaxCandidates = 16;

// fontconfig loses a few hundred bytes while it parses its configuration, once
// per process; keep that out of the leak checker's reports.
bool StartFontconfig() {
#if defined(CATNIP_LEAK_CHECKS)
    __lsan::ScopedDisabler fontconfigLeaksOnce;
#endif
    return FcInit() == FcTrue;
}

}  // namespace

std::vector<std::string> SystemFontFiles(const char* family, bool bold) {
    std::vector<std::string> files;
    if (!StartFontconfig()) {
        return files;
    }
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* set = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
    if (set) {
        for (int i = 0; i < set->nfont && files.size() < kMaxCandidates; ++i) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch) {
                files.emplace_back(reinterpret_cast<const char*>(file));
            }
        }
        FcFontSetDestroy(set);
    }
    FcPatternDestroy(pattern);
    return files;
}

}  // namespace plat
