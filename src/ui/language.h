#pragma once
// The language rule: a text is shown in German when the current language is "German", and in
// English for every other value ("English", a system language's name, none).
#include <string>

namespace game {

inline constexpr const char* kGerman = "German";
inline constexpr const char* kEnglish = "English";

bool IsGerman(const std::string& language);
// The game manager's language under the rule; English when there is no game manager.
bool GermanIsChosen();
// The form of a two-form text for the current language.
const std::string& InCurrentLanguage(const std::string& english, const std::string& german);

}  // namespace game
