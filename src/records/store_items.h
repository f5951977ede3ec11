#pragma once
// The store's items as authored in content/items.json: the three categories of the store, and the
// hearts item the out-of-hearts pop-up sells at once. Every item is checked when the file loads.
#include <functional>
#include <string>
#include <vector>

namespace plat {
class PrefsStore;
}

namespace game {

namespace item_units {
inline constexpr const char* kHearts = "Hearts";    // bought again and again
inline constexpr const char* kIcon = "Icon";        // a player icon, bought once
inline constexpr const char* kChapter = "Chapter";  // a secret chapter, bought once
}  // namespace item_units

struct Item {
    std::string itemName;       // English name; an icon's and a chapter's saved key is built from it
    std::string deItemName;     // German name
    int amount = 0;             // hearts the item gives; 0 for the others
    std::string unit;           // one of item_units
    std::string itemSprite;     // its picture in content/art
    int cost = 0;               // whole Durero-Devur: the price checked and the price taken
    std::string playerPrefsId;  // the key whose presence marks it bought; empty for hearts

    const std::string& Name(bool german) const { return german ? deItemName : itemName; }
};

// The one key a purchase of this kind and name writes and every reader asks for: "ProfileIcon"
// and the name for an icon, the name alone for a chapter, none ("") for hearts and other kinds.
std::string BoughtKey(const std::string& unit, const std::string& itemName);
inline std::string BoughtKey(const Item& item) { return BoughtKey(item.unit, item.itemName); }

// Bought already: the item's key is in the store. Hearts never are.
bool IsBought(const Item& item, const plat::PrefsStore& store);

struct StoreCatalog {
    static constexpr int kCategories = 3;
    static constexpr int kMaxCost = 1'000'000;

    std::vector<Item> generalStoreItems;  // category 0
    std::vector<Item> customItems;        // category 1: the player icons
    std::vector<Item> levels;             // category 2: the secret chapters, 9 then 10
    Item outOfHeartsQuickBuy;             // a hearts item of the general category

    // Category 0 to 2.
    const std::vector<Item>& Category(int cat) const;

    struct LoadResult;
    // Reads and checks the file; `hasPicture` says whether the art has a picture of that name. On a
    // fault the result holds one line naming the file, the item and the field.
    static LoadResult Load(const std::string& path, const std::function<bool(const std::string&)>& hasPicture);
};

struct StoreCatalog::LoadResult {
    StoreCatalog catalog;
    std::string error;  // empty when the file was read
    bool ok() const { return error.empty(); }
};

}  // namespace game
