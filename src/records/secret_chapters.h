#pragma once
// The secret chapters 9 and 10 are store items: buying one saves its item name as a key, and the
// world map shows the chapter's button once that key is present.
namespace game::secret_chapters {

struct SecretChapter {
    const char* itemName;  // the store item's name, and the key its purchase saves
    int chapter;
};

inline constexpr SecretChapter kAll[] = {{"SecretHills", 9}, {"DarevFortress", 10}};

}  // namespace game::secret_chapters
