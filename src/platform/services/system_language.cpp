/*
 * Turns a locale into an English language name and picks the device's language with it.
 * SystemLanguageName tries the override, then SDL's preferred locales, then the environment
 * variables, and stops at the first that gives a name. Both device sources go through KnownName,
 * which turns "Unknown" into nullopt so that the next source gets its turn. Only the override is
 * kept between calls; the device is asked afresh each time.
 */
#include "platform/services/system_language.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <utility>

namespace plat {
namespace {

// Doubles as the mark of a failed lookup in KnownName, so no language in the table may bear this
// name.
const char kUnknown[] = "Unknown";

// The lookup compares whole codes one after another, so several codes may share a name, as nb, nn
// and no do.
struct LanguageCode {
    const char* code;  // ISO 639-1, lower case
    const char* name;
};

// Alphabetical by code, with the old codes Android still reports (in, iw).
const LanguageCode kLanguages[] = {
    {"af", "Afrikaans"},  {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},  {"bn", "Bengali"},
    {"bs", "Bosnian"},    {"ca", "Catalan"},    {"cs", "Czech"},      {"cy", "Welsh"},      {"da", "Danish"},
    {"de", "German"},     {"el", "Greek"},      {"en", "English"},    {"es", "Spanish"},    {"et", "Estonian"},
    {"eu", "Basque"},     {"fa", "Persian"},    {"fi", "Finnish"},    {"fil", "Filipino"},  {"fo", "Faroese"},
    {"fr", "French"},     {"ga", "Irish"},      {"gl", "Galician"},   {"he", "Hebrew"},     {"hi", "Hindi"},
    {"hr", "Croatian"},   {"hu", "Hungarian"},  {"hy", "Armenian"},   {"id", "Indonesian"}, {"in", "Indonesian"},
    {"is", "Icelandic"},  {"it", "Italian"},    {"iw", "Hebrew"},     {"ja", "Japanese"},   {"ka", "Georgian"},
    {"kk", "Kazakh"},     {"ko", "Korean"},     {"lt", "Lithuanian"}, {"lv", "Latvian"},    {"mk", "Macedonian"},
    {"ms", "Malay"},      {"mt", "Maltese"},    {"nb", "Norwegian"},  {"nl", "Dutch"},      {"nn", "Norwegian"},
    {"no", "Norwegian"},  {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},
    {"sk", "Slovak"},     {"sl", "Slovenian"},  {"sq", "Albanian"},   {"sr", "Serbian"},    {"sv", "Swedish"},
    {"sw", "Swahili"},    {"ta", "Tamil"},      {"th", "Thai"},       {"tl", "Filipino"},   {"tr", "Turkish"},
    {"uk", "Ukrainian"},  {"ur", "Urdu"},       {"vi", "Vietnamese"}, {"zh", "Chinese"},
};

std::optional<std::string>& Override() {
    static std::optional<std::string> name;
    return name;
}

// A known name, or nothing.
std::optional<std::string> KnownName(const char* locale) {
    if (!locale) {
        return std::nullopt;
    }
    std::string name = LanguageNameFromLocale(locale);
    if (name == kUnknown) {
        return std::nullopt;
    }
    return name;
}

std::optional<std::string> FromSdl() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) {
        return std::nullopt;
    }
    std::optional<std::string> found;
    // SDL ends the array with an entry whose language is null. Unknown languages are passed over:
    // "eo", then "de", gives "German".
    for (const SDL_Locale* l = locales; l->language && !found; ++l) {
        found = KnownName(l->language);
    }
    SDL_free(locales);
    return found;
}

// POSIX precedence: LC_ALL over LC_MESSAGES over LANG.
std::optional<std::string> FromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset, but the first non-empty one decides even when
        // unknown: LC_ALL=C with LANG=de_DE gives nullopt.
        if (value && *value) {
            return KnownName(value);
        }
    }
    return std::nullopt;
}

}  // namespace

std::string LanguageNameFromLocale(const std::string& locale) {
    // The language is the leading letters: "de" of "de_DE.UTF-8", "pt" of "pt-BR".
    std::string code;
    // Takes the whole run of letters, so "fil-PH" gives "fil" and not "fi". The casts matter
    // because isalpha and tolower are undefined for negative char values.
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            break;
        }
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (const LanguageCode& language : kLanguages) {
        if (code == language.code) {
            return language.name;
        }
    }
    return kUnknown;
}

std::string SystemLanguageName() {
    // Returned as set, without a look at the table; even an empty name wins.
    if (Override()) {
        return *Override();
    }
    if (std::optional<std::string> name = FromSdl()) {
        return *name;
    }
    if (std::optional<std::string> name = FromEnvironment()) {
        return *name;
    }
    return kUnknown;
}

void SetSystemLanguageOverride(std::optional<std::string> name) { Override() = std::move(name); }

}  // namespace plat
