/*
 * Checks how a locale string becomes an English language name, and how the system's language is
 * picked from an override and four locale variables. The first test hands strings straight to the
 * mapping; the others ask SystemLanguageName, whose answer depends on process-wide state. Their
 * fixture therefore clears the variables before each test and puts them and the override back
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/services/system_language.h"

namespace plat {
namespace {

TEST(SystemLanguage, LocaleToEnglishName) {
    struct Case {
        const char* locale;
        const char* name;
    };
    // The rows cover letter case, both separators, encoding and modifier suffixes, the old codes
    // iw and in, and inputs with no usable two-letter language.
    const Case cases[] = {
        {"de_DE.UTF-8", "German"}, {"en", "English"},        {"en_US", "English"},   {"fr-CA", "French"},
        {"es_ES@euro", "Spanish"}, {"it_IT.UTF-8", "Italian"}, {"pt-BR", "Portuguese"}, {"EN_GB", "English"},
        {"ja_JP", "Japanese"},     {"zh_Hans_CN", "Chinese"}, {"nb_NO", "Norwegian"}, {"iw_IL", "Hebrew"},
        {"in_ID", "Indonesian"},   {"C", "Unknown"},          {"C.UTF-8", "Unknown"}, {"POSIX", "Unknown"},
        {"", "Unknown"},           {"xx_XX", "Unknown"},      {"eng", "Unknown"},     {"_DE", "Unknown"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LanguageNameFromLocale(c.locale), c.name) << "'" << c.locale << "'";
    }
}

// Sets the locale variables for one test and puts the originals back after it.
class SystemLanguageEnvironment : public testing::Test {
protected:
    static constexpr const char* kVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

    void SetUp() override {
        for (int i = 0; i < 4; ++i) {
            const char* value = std::getenv(kVariables[i]);
            if (value) {
                // Copied into a string, because the pointer from getenv may not survive the
                // unsetenv below.
                saved_[i] = value;
            }
            unsetenv(kVariables[i]);
        }
    }
    void TearDown() override {
        SetSystemLanguageOverride(std::nullopt);
        for (int i = 0; i < 4; ++i) {
            if (saved_[i]) {
                setenv(kVariables[i], saved_[i]->c_str(), 1);
            } else {
                unsetenv(kVariables[i]);
            }
        }
    }
    // An empty optional means the variable did not exist, so TearDown unsets it rather than
    // storing an empty value.
    std::optional<std::string> saved_[4];
};

TEST_F(SystemLanguageEnvironment, ReadsTheDevicesLocale) {
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(SystemLanguageName(), "German");
    // With no language from SDL, the variables decide, LC_ALL first.
    setenv("LANG", "C", 1);
    setenv("LC_MESSAGES", "es_ES.UTF-8", 1);
    EXPECT_EQ(SystemLanguageName(), "Spanish");
    setenv("LC_ALL", "fr_FR.UTF-8", 1);
    EXPECT_EQ(SystemLanguageName(), "French");
    // LC_MESSAGES still says Spanish here, yet C in LC_ALL gives Unknown: the lookup does not fall
    // through to the next variable.
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(SystemLanguageName(), "Unknown");
}

TEST_F(SystemLanguageEnvironment, OverrideWinsUntilCleared) {
    setenv("LANG", "it_IT.UTF-8", 1);
    SetSystemLanguageOverride("Japanese");
    EXPECT_EQ(SystemLanguageName(), "Japanese");
    SetSystemLanguageOverride(std::nullopt);
    EXPECT_EQ(SystemLanguageName(), "Italian");
}

}  // namespace
}  // namespace plat
