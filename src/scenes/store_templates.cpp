/*
 * Builds the store, the pop-up that confirms a purchase and a quick-buy row, and registers the two
 * pop-ups. The templates create the objects and store pointers to them in the Shop, Itemslot and
 * TransactionScreen components; most buttons are left without an action for those components or
 * their users to bind. The store reads the catalog when it is built, so the content must be loaded
 * by then. For registration the pop-ups are filled with the longest names and the highest price
 * the catalog holds.
 */
#include "scenes/store_templates.h"

#include <algorithm>
#include <string>

#include "platform/audio/clip_library.h"
#include "platform/ui/button.h"
#include "platform/ui/kit.h"
#include "platform/ui/template_registry.h"
#include "records/game_content.h"
#include "scenes/pop_up_templates.h"
#include "store/shop.h"
#include "store/store_buttons.h"
#include "ui/generic_pop_ups.h"
#include "ui/transaction_screen.h"

namespace game {
namespace {

using plat::Vec2;
using plat::ViewObject;
namespace kit = plat::kit;

constexpr Vec2 kShopSize{1000, 1720};
constexpr Vec2 kSlotSize{440, 350};
// Slots of 440 by 350 keep 20 between columns and 15 between rows.
constexpr Vec2 kSlotPitch{460, 365};
constexpr float kHeartSize = 60.0f;
constexpr float kHeartPitch = 66.0f;
constexpr int kHeartCount = 5;
const kit::LabelStyle kHudText{44.0f, kit::kInk};
const kit::LabelStyle kPriceText{40.0f, kit::kOnButton, plat::TextAnchor::MiddleLeft};

// A green plate with the coin and a price on it; its button is bound at run time.
plat::Button& PriceButton(ViewObject& parent, const std::string& name, Vec2 size, Vec2 offset,
                          plat::TextLabel** price, plat::Image** coin) {
    // `price` and `coin` are results: both are written without a check, so the caller must pass
    // valid addresses.
    ViewObject& plate = kit::Centred(parent, name, size, offset);
    kit::SlicedPicture(plate, "buttonGreen", 36, true);
    // The counter takes 70 percent of the plate each way: on a buy button of 280 by 84 that is 196
    // by about 59.
    kit::Counter counter =
        kit::IconCounter(plate, "Price", "iconCoin", {0.5f, 0.5f}, {size.x * 0.7f, size.y * 0.7f}, {0, 4}, "0", kPriceText);
    // A long price shrinks to fit, down to size 24.
    counter.label->SetBestFit(true, 24.0f);
    *price = counter.label;
    *coin = counter.object->Find("Icon")->GetComponent<plat::Image>();
    return plate.AddComponent<plat::Button>();
}

// The store's own hearts, countdown and coins, on a light band under the banner.
void StoreDisplay(ViewObject& panel, Shop& shop) {
    ViewObject& band = kit::Centred(panel, "Display", {900, 96}, {0, 700});
    kit::Fill(band, kit::kRow);
    // The row is 5 * 66 = 330 wide and starts 30 from the band's left edge.
    ViewObject& hearts = kit::Placed(band, "Hearts", {0.0f, 0.5f}, {kHeartPitch * kHeartCount, kHeartSize}, {30, 0});
    for (int i = 0; i < kHeartCount; ++i) {
        // Heart i begins at 66 * i, from 0 to 264, with 6 between neighbours. Anchoring at the
        // left edge makes the offsets count from there.
        ViewObject& heart = kit::Placed(hearts, "Heart" + std::to_string(i), {0.0f, 0.5f}, {kHeartSize, kHeartSize},
                                        {kHeartPitch * static_cast<float>(i), 0});
        kit::Picture(heart, "iconHeart").SetPreserveAspect(true);
        // Pushed from left to right, so an index in the list is the heart's place in the row.
        shop.topHearts.push_back(&heart);
    }
    shop.topHeartsTimer = &kit::ValueLabel(kit::Centred(band, "HeartsTimer", {180, 60}, {20, 0}), "", kHudText);
    shop.topCoins = kit::IconCounter(band, "Coins", "iconCoin", {1.0f, 0.5f}, {260, 60}, {-160, 0}, "0",
                                     {kHudText.size, kit::kInk, plat::TextAnchor::MiddleLeft})
                        .label;
    shop.topCoins->SetBestFit(true, 24.0f);
}

// Lays the slots out two to a row, from the top left. Index 3 is in the right column (0.5 * 460 =
// 230) of the middle row (1 - 3 / 2 = 0), so it sits at (230, 0); index 4 at (-230, -365). The
// division must stay in whole numbers, or the two slots of a row would differ in height. Only
// indices 0 to 5 fall in the three rows the area has room for.
void Slot(ViewObject& area, int index) {
    const float column = index % 2 == 0 ? -0.5f : 0.5f;
    const float row = static_cast<float>(1 - index / 2);
    ViewObject& slot =
        kit::Centred(area, "Slot" + std::to_string(index + 1), kSlotSize, {column * kSlotPitch.x, row * kSlotPitch.y});
    // The name above counts from 1 while the index counts from 0; the paths in
    // RegisterStoreTemplates follow the name.
    kit::SlicedPicture(slot, "panel", 40);
    Itemslot& itemslot = slot.AddComponent<Itemslot>();
    // Starts with an empty sprite, as the slot has no item yet.
    itemslot.image = &kit::Picture(kit::Centred(slot, "Image", {180, 180}, {0, 62}), plat::Sprite{});
    itemslot.image->SetPreserveAspect(true);
    itemslot.titleText = &kit::ValueLabel(kit::Centred(slot, "Title", {400, 56}, {0, -52}), "", {40.0f, kit::kInk});
    itemslot.titleText->SetBestFit(true, 26.0f);
    // PriceButton writes the price label and the coin image straight into the slot's fields, so a
    // slot is complete once this returns.
    itemslot.buyButton = &PriceButton(slot, "BuyButton", {280, 84}, {0, -122}, &itemslot.costText, &itemslot.unitImage);
}

// Six items with the longest names of the content, in either language, at its highest price.
std::vector<Item> LongestItems() {
    std::vector<Item> longest;
    int highest = 0;
    const StoreCatalog& store = Content().store;
    for (int cat = 0; cat < StoreCatalog::kCategories; ++cat) {
        // Each item is a copy, so the changes below do not reach the catalog.
        for (Item item : store.Category(cat)) {
            // The length is in bytes, not letters: in UTF-8 an umlaut counts as two. That makes
            // the choice of the longest name approximate.
            if (item.deItemName.size() > item.itemName.size()) item.itemName = item.deItemName;
            item.unit = item_units::kHearts;  // never shown as bought
            // Taken over every item, including those cut off later, so the price shown is the
            // highest in the whole catalog.
            highest = std::max(highest, item.cost);
            longest.push_back(item);
        }
    }
    // Without items there is nothing to repeat, and front() below needs at least one.
    if (longest.empty()) return longest;
    // Longest first, so that the cut to six drops the shortest names.
    std::sort(longest.begin(), longest.end(),
              [](const Item& a, const Item& b) { return a.itemName.size() > b.itemName.size(); });
    while (longest.size() < Shop::kSlots) longest.push_back(longest.front());
    // With four items the longest has been repeated twice to make six; with nine the three
    // shortest are dropped here.
    longest.resize(Shop::kSlots);
    for (Item& item : longest) item.cost = highest;
    return longest;
}

}  // namespace

plat::ViewTemplate ShopScreenTemplate() {
    return [](ViewObject& root) {
        ViewObject& panel = PopUpPanel(root, "ShopScreen", kShopSize);
        Shop& shop = root.AddComponent<Shop>();
        // Read when the template runs, not when it is made.
        const StoreCatalog& store = Content().store;
        shop.generalStoreItems = store.generalStoreItems;
        shop.customItems = store.customItems;
        shop.levels = store.levels;
        shop.shopMusic = plat::LoadClip("musicStore");
        kit::Banner(panel, "Title", {"Store", "Laden"}, kShopSize.x - 120.0f);
        StoreDisplay(panel, shop);

        // Three tabs 290 wide at -310, 0 and 310 keep 20 between them. They get no action here;
        // the Shop holds their pointers.
        const Vec2 tab{290, 110};
        shop.generalButton = &kit::TextButton(panel, "GeneralButton", {"Hearts", "Herzen"}, kit::ButtonKind::Other,
                                              {0.5f, 0.5f}, tab, {-310, 580}, nullptr);
        shop.customButton = &kit::TextButton(panel, "CustomButton", {"Icons", "Profilbilder"}, kit::ButtonKind::Other,
                                             {0.5f, 0.5f}, tab, {0, 580}, nullptr);
        shop.chapterButton = &kit::TextButton(panel, "ChapterButton", {"Chapters", "Kapitel"}, kit::ButtonKind::Other,
                                              {0.5f, 0.5f}, tab, {310, 580}, nullptr);

        // Sized for two columns and three rows: 460 + 440 = 900 wide and 3 * 365 = 1095 high. It
        // must exist before the slots, which become its children.
        shop.itemArea = &kit::Centred(panel, "ItemArea", {kSlotPitch.x + kSlotSize.x, 3 * kSlotPitch.y}, {0, -20});
        for (int s = 0; s < Shop::kSlots; ++s) Slot(*shop.itemArea, s);

        shop.backButton = &kit::TextButton(panel, "BackButton", {"Back", "Zurück"}, kit::ButtonKind::No, {0.5f, 0.5f},
                                           {360, 120}, {0, -730}, nullptr);
    };
}

// The labels and pictures start empty or at "0"; TransactionScreen::Fill is called with an item
// afterwards, as the registration below does.
plat::ViewTemplate TransactionScreenTemplate() {
    return [](ViewObject& root) {
        ViewObject& panel = PopUpPanel(root, "TransactionScreen", {880, 900});
        TransactionScreen& transaction = root.AddComponent<TransactionScreen>();
        kit::Banner(panel, "Banner", {"Buy", "Kaufen"}, 760);
        transaction.itemTitle =
            &kit::ValueLabel(kit::Centred(panel, "ItemTitle", {760, 80}, {0, 280}), "", {kit::kTitleSize * 0.8f});
        transaction.itemTitle->SetBestFit(true, 30.0f);
        transaction.itemImage = &kit::Picture(kit::Centred(panel, "ItemImage", {260, 260}, {0, 90}), plat::Sprite{});
        transaction.itemImage->SetPreserveAspect(true);
        kit::Counter price = kit::IconCounter(panel, "Cost", "iconCoin", {0.5f, 0.5f}, {300, 80}, {0, -120}, "0",
                                              {56.0f, kit::kInk, plat::TextAnchor::MiddleLeft});
        transaction.cost = price.label;
        // The counter returns its label directly, but the coin has to be found by its name,
        // "Icon".
        transaction.unit = price.object->Find("Icon")->GetComponent<plat::Image>();
        transaction.buyButton = &kit::TextButton(panel, "BuyButton", {"Buy", "Kaufen"}, kit::ButtonKind::Yes,
                                                 {0.5f, 0.0f}, {320, 130}, {-190, 110}, nullptr);
        // Cancel needs no action from outside: the ClosePopUpButton added to its object deals with
        // the tap. The buy button beside it depends on the item and is bound by whoever opens the
        // pop-up.
        kit::TextButton(panel, "CancelButton", {"Cancel", "Abbrechen"}, kit::ButtonKind::No, {0.5f, 0.0f}, {320, 130},
                        {190, 110}, nullptr)
            .viewObject()
            .AddComponent<ClosePopUpButton>();
    };
}

// Shows one item's picture and price on a single wide button. The price is turned into text once,
// while the row is built, so a later change of the item's cost does not show. The picture and the
// words are placed from the left edge, the price from the right.
void QuickBuyRow(ViewObject& panel, const Item& item, Vec2 offset) {
    ViewObject& button = kit::Centred(panel, "QuickBuy", {520, 130}, offset);
    kit::SlicedPicture(button, "buttonGreen", 40, true);
    kit::Picture(kit::Placed(button, "Picture", {0.0f, 0.5f}, {100, 100}, {24, 4}), item.itemSprite)
        .SetPreserveAspect(true);
    kit::Label(kit::Placed(button, "Label", {0.0f, 0.5f}, {176, 90}, {134, 4}), {"Buy", "Kaufen"},
               {kit::kButtonTextSize, kit::kOnButton})
        .SetBestFit(true, 24.0f);
    kit::IconCounter(button, "Price", "iconCoin", {1.0f, 0.5f}, {160, 64}, {-90, 4}, std::to_string(item.cost),
                     {44.0f, kit::kOnButton, plat::TextAnchor::MiddleLeft});
    button.AddComponent<plat::Button>();
    // Put on the same object as the button just added, with the item the row stands for.
    button.AddComponent<QuickBuyButton>(item, true);
}

void RegisterStoreTemplates() {
    std::vector<std::string> slots;
    for (int s = 1; s <= Shop::kSlots; ++s) {
        const std::string slot = "Panel/ItemArea/Slot" + std::to_string(s);
        // The empty part stands for the slot itself. Five parts for each of six slots make 30
        // paths, and the seven below bring the list to 37.
        for (const char* part : {"", "/Image", "/Title", "/BuyButton", "/BuyButton/Price/Label"}) {
            slots.push_back(slot + part);
        }
    }
    // "Heart4" is the last of the five hearts, numbered from 0; fewer hearts would leave this path
    // without an object.
    for (const char* part : {"Panel/Display/Hearts/Heart4", "Panel/Display/HeartsTimer", "Panel/Display/Coins/Label",
                             "Panel/GeneralButton", "Panel/CustomButton", "Panel/ChapterButton", "Panel/BackButton"}) {
        slots.push_back(part);
    }
    plat::RegisterTemplate({"ShopScreen",
                            [](ViewObject& root) {
                                ShopScreenTemplate()(root);
                                Shop* shop = root.GetComponent<Shop>();
                                // Replaces the catalog's items before InitializeShop is called, so
                                // the shop is set up with the long names. Category 0 is the one
                                // opened.
                                shop->generalStoreItems = LongestItems();
                                shop->InitializeShop(0);
                                // The timer and coins are written after InitializeShop, so nothing
                                // it sets can replace these wide values.
                                shop->topHeartsTimer->SetText("60:00");
                                shop->topCoins->SetText("999999");
                            },
                            slots});
    plat::RegisterTemplate({"TransactionScreen",
                            [](ViewObject& root) {
                                TransactionScreenTemplate()(root);
                                auto* transaction = root.GetComponent<TransactionScreen>();
                                std::vector<Item> longest = LongestItems();
                                // With an empty catalog the pop-up keeps the texts it was built
                                // with.
                                if (!longest.empty()) transaction->Fill(longest.front(), false);
                                // Whoever opens it binds its buy button.
                                transaction->buyButton->AddListener(*transaction, [] {});
                            },
                            {"Panel/ItemTitle", "Panel/ItemImage", "Panel/Cost/Label", "Panel/BuyButton",
                             "Panel/CancelButton"}});
}

}  // namespace game
