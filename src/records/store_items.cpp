/*
 * Turns the store's JSON file into a StoreCatalog and decides which saved key marks an item as
 * bought. ReadCatalog reads the three category lists through ReadItem, then checks across them
 * that no key is used twice, and last resolves the quick-buy name to a hearts item. BoughtKey ties
 * loading to play: ReadItem holds each authored playerPrefsId against it, and IsBought asks the
 * store for the same key. Load hands content faults back as text in its result.
 */
#include "records/store_items.h"

#include <nlohmann/json.hpp>

#include "platform/core/strfmt.h"
#include "platform/store/prefs_store.h"
#include "progress/saved_keys.h"
#include "records/content_reader.h"

namespace game {
namespace {

using nlohmann::json;

constexpr const char* kItemName = "itemName";
constexpr const char* kDeItemName = "deItemName";
constexpr const char* kUnit = "unit";
constexpr const char* kItemSprite = "itemSprite";
constexpr const char* kPlayerPrefsId = "playerPrefsId";
constexpr IntField kCost{"cost", 0, StoreCatalog::kMaxCost};
// More hearts than the player can hold would be paid for and lost.
constexpr IntField kAmount{"amount", 1, 5};
constexpr const char* kQuickBuy = "outOfHeartsQuickBuy";
// The order is the category number: it must match the lists array in ReadCatalog and the numbers
// in StoreCatalog::Category.
constexpr const char* const kCategoryNames[StoreCatalog::kCategories] = {"generalStoreItems", "customItems",
                                                                         "levels"};

Item ReadItem(const json& entry, const std::string& category, size_t index,
              const std::function<bool(const std::string&)>& hasPicture) {
    // The name is not known yet, so faults up to here are located by a zero-based index, such as
    // "content/items.json: levels item at index 0".
    const std::string atIndex = plat::Format("%s item at index %zu", category.c_str(), index);
    if (!entry.is_object()) throw ContentError{atIndex + ": must be a JSON object"};
    Item item;
    item.itemName = ContentReader(entry, atIndex).ReadNonEmptyText(kItemName);
    // From here on faults name the item itself, which is easier to find in the file than an index.
    const ContentReader reader(entry, category + " item '" + item.itemName + "'");
    reader.RejectUnknown({kItemName, kDeItemName, kAmount.name, kUnit, kItemSprite, kCost.name, kPlayerPrefsId});
    item.deItemName = reader.ReadNonEmptyText(kDeItemName);
    item.unit = reader.ReadText(kUnit);
    if (item.unit != item_units::kHearts && item.unit != item_units::kIcon && item.unit != item_units::kChapter) {
        reader.Fail(kUnit, "must be \"Hearts\", \"Icon\" or \"Chapter\", not \"" + item.unit + "\"");
    }
    item.itemSprite = reader.ReadPicture(kItemSprite, hasPicture);
    item.cost = reader.ReadInt(kCost);
    // Other kinds keep the amount of 0 from the struct, and giving the field at all is a fault,
    // even with the value 0.
    if (item.unit == item_units::kHearts) {
        item.amount = reader.ReadInt(kAmount);
    } else if (entry.contains(kAmount.name)) {
        reader.Fail(kAmount.name, "only a hearts item gives an amount");
    }
    // The marker must be the key the purchase writes, or a bought item would stay on sale.
    item.playerPrefsId = reader.ReadText(kPlayerPrefsId);
    // For the chapter "SecretHills" the key is the name alone, and for an icon the name follows
    // "ProfileIcon". For hearts it is empty, so playerPrefsId must be empty too, which is why it
    // is read with ReadText and not ReadNonEmptyText.
    const std::string key = BoughtKey(item);
    if (item.playerPrefsId != key) {
        reader.Fail(kPlayerPrefsId, "must be \"" + key + "\", the key its purchase writes, not \"" +
                                        item.playerPrefsId + "\"");
    }
    if (keys::IsFixedKey(key)) reader.Fail(kItemName, "makes the key \"" + key + "\", which the game keeps for itself");
    return item;
}

StoreCatalog ReadCatalog(const std::string& path, const std::function<bool(const std::string&)>& hasPicture) {
    const json document = ReadContentFile(path);
    if (!document.is_object()) throw ContentError{path + ": must be a JSON object of the store's categories"};
    const ContentReader top(document, path);
    top.RejectUnknown({kCategoryNames[0], kCategoryNames[1], kCategoryNames[2], kQuickBuy});
    StoreCatalog catalog;
    std::vector<Item>* lists[StoreCatalog::kCategories] = {&catalog.generalStoreItems, &catalog.customItems,
                                                           &catalog.levels};
    // Holds pointers into the catalog's vectors. They stay valid because the lists are filled
    // completely before the first pointer is taken; a push_back after that could move the items.
    std::vector<const Item*> keyed;
    for (int cat = 0; cat < StoreCatalog::kCategories; ++cat) {
        const json& list = top.Required(kCategoryNames[cat]);
        if (!list.is_array()) top.Fail(kCategoryNames[cat], "must be a list of items");
        const std::string category = path + ": " + kCategoryNames[cat];
        for (size_t i = 0; i < list.size(); ++i) lists[cat]->push_back(ReadItem(list[i], category, i, hasPicture));
    }
    // One shared list of seen keys covers all three categories, so an icon and a chapter cannot
    // share a key either.
    for (std::vector<Item>* list : lists) {
        for (const Item& item : *list) {
            // Hearts items all have the empty key, which must not count as a duplicate.
            if (item.playerPrefsId.empty()) continue;
            for (const Item* earlier : keyed) {
                if (earlier->playerPrefsId == item.playerPrefsId) {
                    throw ContentError{path + ": item '" + item.itemName + "': field \"playerPrefsId\": \"" +
                                       item.playerPrefsId + "\" is already the key of another item"};
                }
            }
            keyed.push_back(&item);
        }
    }
    const std::string quickBuy = top.ReadText(kQuickBuy);
    for (const Item& item : catalog.generalStoreItems) {
        // Stores a copy of the item. The name alone is not enough: an icon of that name is passed
        // over, and if several hearts items share it, the last one stays.
        if (item.itemName == quickBuy && item.unit == item_units::kHearts) catalog.outOfHeartsQuickBuy = item;
    }
    // An empty itemName can stand for "not found" because ReadItem accepts no item without a name.
    if (catalog.outOfHeartsQuickBuy.itemName.empty()) {
        top.Fail(kQuickBuy, "must name a hearts item of the general items, not \"" + quickBuy + "\"");
    }
    return catalog;
}

}  // namespace

std::string BoughtKey(const std::string& unit, const std::string& itemName) {
    if (unit == item_units::kIcon) return keys::ProfileIcon(itemName);
    if (unit == item_units::kChapter) return keys::ChapterItem(itemName);
    return "";
}

// The empty key is ruled out before the store is asked, so hearts stay on sale whatever the store
// holds.
bool IsBought(const Item& item, const plat::PrefsStore& store) {
    const std::string key = BoughtKey(item);
    return !key.empty() && store.HasKey(key);
}

// Any number other than 1 or 2, even one out of range, gives the general items.
const std::vector<Item>& StoreCatalog::Category(int cat) const {
    if (cat == 1) return customItems;
    if (cat == 2) return levels;
    return generalStoreItems;
}

StoreCatalog::LoadResult StoreCatalog::Load(const std::string& path,
                                            const std::function<bool(const std::string&)>& hasPicture) {
    LoadResult result;
    result.error = CatchContentError([&] { result.catalog = ReadCatalog(path, hasPicture); });
    return result;
}

}  // namespace game
