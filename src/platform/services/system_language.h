#pragma once
// The device's language as an English name ("English", "German", ...), for
// choosing the game's translation.
#include <optional>
#include <string>

namespace plat {

// The first of the device's preferred languages that has a name here: SDL's
// preferred locales (on desktop Linux taken from LANG and LANGUAGE), else the
// first of LC_ALL, LC_MESSAGES and LANG that is set; "Unknown" when neither
// gives a known language. An override, when set, wins.
std::string SystemLanguageName();

// The English name for a locale such as "de_DE.UTF-8", "pt-BR" or "en";
// "Unknown" for "C", "POSIX", "" and codes not known here.
std::string LanguageNameFromLocale(const std::string& locale);

// Makes SystemLanguageName return this name; nullopt goes back to the device's.
void SetSystemLanguageOverride(std::optional<std::string> name);

}  // namespace plat
