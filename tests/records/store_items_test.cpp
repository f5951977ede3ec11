// The store's items: the game's own file, and each fault of an item refused with one line naming
// the file, the item and the field, so that a bought item can never stay on sale or be paid for
// without its key.
#include "records/store_items.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace game {
namespace {

// Accepts every picture name, so the test of the game's own items doesn't depend on the art.
bool AnyPicture(const std::string&) { return true; }

TEST(StoreItemsTest, TheGamesOwnItemsAreTheHeartsTheFourIconsAndTheTwoSecretChapters) {
    const auto result = StoreCatalog::Load(std::string(CATNIP_CONTENT_DIR) + "/items.json", AnyPicture);
    ASSERT_TRUE(result.ok()) << result.error;
    const StoreCatalog& store = result.catalog;
    // Hearts are used up and can be bought again, so these items carry no key that would mark them
    // as owned.
    for (const Item& item : store.generalStoreItems) {
        EXPECT_EQ(item.unit, item_units::kHearts) << item.itemName;
        EXPECT_EQ(item.playerPrefsId, "") << item.itemName;
    }
    ASSERT_EQ(store.customItems.size(), 4u);
    // The order matters: the loop compares by index, so moving an icon in the file fails here even
    // when its fields are right.
    const char* const icons[] = {"Rira", "Vazozoz", "Duzore", "Roz"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(store.customItems[i].itemName, icons[i]);
        // The one spelling: the key the purchase writes and the icon choice reads.
        EXPECT_EQ(store.customItems[i].playerPrefsId, std::string("ProfileIcon") + icons[i]);
        EXPECT_EQ(BoughtKey(store.customItems[i]), store.customItems[i].playerPrefsId);
    }
    ASSERT_EQ(store.levels.size(), 2u);
    // A chapter's key is its plain English name, without the prefix that the icons' keys have.
    for (const Item& chapter : store.levels) EXPECT_EQ(chapter.playerPrefsId, chapter.itemName);
    EXPECT_EQ(store.outOfHeartsQuickBuy.unit, item_units::kHearts);
}

// Gives each test a directory of its own to write an item file in. The name is the same for all
// tests of one process, which works because TearDown removes the directory before the next SetUp
// creates it.
class StoreItemFaults : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("catnip-items-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        path_ = (dir_ / "items.json").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // The file with one icon item, `icon`, among a hearts item and a chapter.
    std::string Load(const std::string& icon, const std::string& quickBuy = "1 Heart") {
        // The text of `icon` goes into the array unchanged, so a test can pass an item of another
        // unit, or two items joined by a comma. The other lists stay valid, and the default quick
        // buy names the one hearts item, so a fault can come only from what the test passes in.
        std::ofstream(path_, std::ios::binary)
            << R"({"generalStoreItems": [{"itemName": "1 Heart", "deItemName": "1 Herz", "amount": 1,
                   "unit": "Hearts", "itemSprite": "heart", "cost": 15, "playerPrefsId": ""}],
                   "customItems": [)" << icon << R"(],
                   "levels": [{"itemName": "Secret Hills", "deItemName": "Geheime Hügel", "unit": "Chapter",
                   "itemSprite": "hills", "cost": 400, "playerPrefsId": "Secret Hills"}],
                   "outOfHeartsQuickBuy": ")" << quickBuy << "\"}";
        // Only the error is returned, and an empty one means the file was accepted. The picture
        // check knows every name but "missing", which lets one case ask for a picture that isn't
        // there.
        return StoreCatalog::Load(path_, [](const std::string& name) { return name != "missing"; }).error;
    }

    std::filesystem::path dir_;
    std::string path_;
};

// Supplies the fields the icon cases share and leaves cost, key and extras to the caller. The
// fixed part ends in a comma, so `fields` must hold at least one field and must not end in a comma
// itself.
std::string Icon(const std::string& fields) {
    return R"({"itemName": "Vazozoz", "deItemName": "Vazozoz", "unit": "Icon", "itemSprite": "cat", )" + fields + "}";
}

TEST_F(StoreItemFaults, EachFaultNamesTheFileTheItemAndTheField) {
    // The valid icon is loaded first: this shows that the surrounding file is accepted, so each
    // refusal below comes from the field its case changes.
    EXPECT_EQ(Load(Icon(R"("cost": 120, "playerPrefsId": "ProfileIconVazozoz")")), "");
    struct Case {
        std::string icon;
        std::string field;
        std::string problem;
    };
    // Each case breaks one field and leaves the others valid, since the comparison below allows
    // for one fault only. Cases that change a field set by Icon() write the whole item out.
    const Case cases[] = {
        // The price checked and the price taken are one whole number.
        {Icon(R"("cost": 120.5, "playerPrefsId": "ProfileIconVazozoz")"), "cost", "must be a whole number"},
        {Icon(R"("cost": -1, "playerPrefsId": "ProfileIconVazozoz")"), "cost", "must be from 0 to 1000000, not -1"},
        {Icon(R"("cost": "120", "playerPrefsId": "ProfileIconVazozoz")"), "cost", "must be a whole number"},
        {Icon(R"("playerPrefsId": "ProfileIconVazozoz")"), "cost", "missing"},
        // A key that its purchase does not write would leave the icon on sale after it was paid for.
        {Icon(R"("cost": 120, "playerPrefsId": "ProfileIconCatmint")"), "playerPrefsId",
         "must be \"ProfileIconVazozoz\", the key its purchase writes, not \"ProfileIconCatmint\""},
        {Icon(R"("cost": 120, "playerPrefsId": "ProfileIconVazozoz", "amount": 2)"), "amount",
         "only a hearts item gives an amount"},
        {R"({"itemName": "Coins", "deItemName": "Münzen", "unit": "Chapter", "itemSprite": "cat", "cost": 1,
             "playerPrefsId": "Coins"})",
         "itemName", "makes the key \"Coins\", which the game keeps for itself"},
        {R"({"itemName": "Vazozoz", "deItemName": "Vazozoz", "unit": "Potion", "itemSprite": "cat", "cost": 1,
             "playerPrefsId": ""})",
         "unit", "must be \"Hearts\", \"Icon\" or \"Chapter\", not \"Potion\""},
        {R"({"itemName": "Vazozoz", "deItemName": "", "unit": "Icon", "itemSprite": "cat", "cost": 1,
             "playerPrefsId": "ProfileIconVazozoz"})",
         "deItemName", "must not be empty"},
        {R"({"itemName": "Vazozoz", "deItemName": "Vazozoz", "unit": "Icon", "itemSprite": "missing", "cost": 1,
             "playerPrefsId": "ProfileIconVazozoz"})",
         "itemSprite", "no picture \"missing\" in the art"},
        {Icon(R"("cost": 120, "playerPrefsId": "ProfileIconVazozoz", "prize": 3)"), "prize", "not a known field"},
    };
    for (const Case& c : cases) {
        // The message names the item, and "Coins" is the only case with another name, so the name
        // is found from the text of the case.
        const std::string item = c.icon.find("Coins") != std::string::npos ? "Coins" : "Vazozoz";
        // The whole line is compared, not a part of it. For the icon without a price it is the
        // path, then: customItems item 'Vazozoz': field "cost": missing.
        EXPECT_EQ(Load(c.icon), path_ + ": customItems item '" + item + "': field \"" + c.field + "\": " + c.problem)
            << c.icon;
    }
}

TEST_F(StoreItemFaults, TwoItemsWithOneKeyAndAQuickBuyThatIsNoHeartsItemAreRefused) {
    const std::string icon = Icon(R"("cost": 120, "playerPrefsId": "ProfileIconVazozoz")");
    // Either icon alone would pass, so this fault shows only when items are compared with each
    // other. Its message therefore names the item but no list.
    EXPECT_EQ(Load(icon + "," + icon),
              path_ + ": item 'Vazozoz': field \"playerPrefsId\": \"ProfileIconVazozoz\" is already the key of another "
                      "item");
    // Vazozoz is an item of this file, but an icon: the quick buy has to be found among the
    // general items, not just anywhere.
    EXPECT_EQ(Load(icon, "Vazozoz"),
              path_ + ": field \"outOfHeartsQuickBuy\": must name a hearts item of the general items, not \"Vazozoz\"");
    // Without a name the message falls back on the item's position in its list, counted from 0.
    EXPECT_EQ(Load(R"({"deItemName": "Vazozoz"})"),
              path_ + ": customItems item at index 0: field \"itemName\": missing");
}

}  // namespace
}  // namespace game
