/*
 * Builds the banner of delivered notifications: a stack of cards, a line counting those that do
 * not fit, and a timer that closes it. OpenNotificationBanner merges new cards with those of a
 * banner still open, then BuildBanner lays them out and leaves the full list in a BannerCards
 * component, where the next call finds it. The registered template builds the same layout from
 * sample cards.
 */
#include <algorithm>
#include <utility>

#include "platform/core/strfmt.h"
#include "platform/services/service_screen_templates.h"
#include "platform/services/service_views.h"
#include "platform/ui/button.h"
#include "platform/ui/kit.h"
#include "platform/ui/template_registry.h"

namespace plat {
namespace {

constexpr float kWidth = 1000.0f;
constexpr float kCardHeight = 256.0f;
constexpr float kCardPitch = 272.0f;
constexpr float kTopMargin = 24.0f;
constexpr float kLargeIcon = 132.0f;
// Where the cards' words start and how wide they run, left of the large icon.
constexpr float kInset = 36.0f;
// Comes to 1000 - 72 - 132 - 24 = 772, with the last 24 kept free beside the icon.
constexpr float kWordsWidth = kWidth - kInset * 2 - kLargeIcon - 24.0f;
// The line naming the sender is the system's, quieter than the notification's own words.
constexpr Color kSenderInk = Color::Hex(0x8a6d5a);
const kit::Wording kSender{"Catnip Cascade · now", "Catnip Cascade · jetzt"};

// The cards on show, newest first, and the time they stay.
class BannerCards : public Component {
public:
    explicit BannerCards(std::vector<NotificationCard> cards) : cards_(std::move(cards)) {}
    const std::vector<NotificationCard>& cards() const { return cards_; }

protected:
    // The countdown starts with the enabled hook, so a banner built detached for a template does
    // not close anything.
    void OnEnabled() override { StartRoutine(Dismiss()); }

private:
    Routine Dismiss() {
        co_await WaitForRealSeconds(static_cast<float>(kBannerSeconds));
        CloseServiceScreen(service_screen::kNotificationBanner);
    }

    std::vector<NotificationCard> cards_;
};

// Cards are stacked down from the panel's top edge. The offset is to a card's middle: -128 for
// index 0, -400 for index 1, -672 for index 2.
void BuildCard(ViewObject& panel, size_t index, const NotificationCard& card) {
    ViewObject& plate = kit::Panel(panel, Format("Card%zu", index), {0.5f, 1.0f}, {kWidth, kCardHeight},
                                   {0.0f, -kCardHeight * 0.5f - kCardPitch * static_cast<float>(index)});
    // A tap on one card closes the whole banner, not just that card.
    plate.AddComponent<Button>().AddTemplateListener(
        [] { CloseServiceScreen(service_screen::kNotificationBanner); });
    kit::Picture(kit::Placed(plate, "Icon", {0.0f, 1.0f}, {48, 48}, {kInset, -30}), card.smallIcon)
        .SetPreserveAspect(true);
    kit::Label(kit::Placed(plate, "From", {0.0f, 1.0f}, {kWordsWidth - 60.0f, 48}, {kInset + 62.0f, -30}), kSender,
               {30.0f, kSenderInk, TextAnchor::MiddleLeft, false});
    kit::ValueLabel(kit::Placed(plate, "Title", {0.0f, 1.0f}, {kWordsWidth, 56}, {kInset, -84}), card.title,
                    {40.0f, kit::kInk, TextAnchor::MiddleLeft, true})
        .SetBestFit(true, 28.0f);
    kit::ValueLabel(kit::Placed(plate, "Text", {0.0f, 1.0f}, {kWordsWidth, 96}, {kInset, -138}), card.text,
                    {32.0f, kit::kInk, TextAnchor::UpperLeft, false})
        .SetBestFit(true, 22.0f);
    kit::Picture(kit::Placed(plate, "Picture", {1.0f, 0.5f}, {kLargeIcon, kLargeIcon}, {-kInset, 0}), card.largeIcon)
        .SetPreserveAspect(true);
}

void BuildBanner(ViewObject& banner, std::vector<NotificationCard> cards) {
    const size_t shown = std::min(cards.size(), kMaxBannerCards);
    // Three cards shown with more left over give 272 * 3 + 60 = 876; the extra 60 makes room for
    // the line at the bottom, which is 50 high.
    const float height = kCardPitch * static_cast<float>(shown) + (cards.size() > shown ? 60.0f : 0.0f);
    banner.rect().Place({0.5f, 1.0f}, {0.5f, 1.0f}, {kWidth, height}, {0.0f, -kTopMargin});
    ViewObject& panel = kit::Filling(banner, "Panel");
    for (size_t i = 0; i < shown; ++i) BuildCard(panel, i, cards[i]);
    if (cards.size() > shown) {
        const size_t more = cards.size() - shown;
        ViewObject& line = kit::Placed(panel, "More", {0.5f, 0.0f}, {320, 50}, {0, 0});
        kit::Fill(line, kit::kRow);
        kit::Label(line, {Format("+ %zu more", more), Format("+ %zu weitere", more)}, {30.0f, kit::kInk})
            .SetBestFit(true, 22.0f);
    }
    // Comes last because it moves cards away, which the lines above still read. Cards that did not
    // fit are kept too, so a later banner can count them.
    banner.AddComponent<BannerCards>(std::move(cards));
}

}  // namespace

ViewObject& OpenNotificationBanner(const std::vector<NotificationCard>& cards) {
    std::vector<NotificationCard> all = cards;
    if (ViewObject* open = FindServiceScreen(service_screen::kNotificationBanner)) {
        if (auto* shown = open->GetComponent<BannerCards>()) {
            // Earlier cards go behind the new ones, which keeps the newest first. They are copied,
            // so the list does not depend on the old banner staying open.
            all.insert(all.end(), shown->cards().begin(), shown->cards().end());
        }
    }
    // The builder refers to the local list and moves it out, so it has to run within this call and
    // only once.
    return OpenServiceScreen(service_screen::kNotificationBanner,
                             [&all](ViewObject& banner) { BuildBanner(banner, std::move(all)); });
}

void RegisterNotificationBannerTemplate() {
    const NotificationCard longest{"Die Katzen vermissen dich",
                                   "Komm zurück auf eine Runde Catnip Cascade: neue Sterne warten auf dich.",
                                   "iconHeart", "kitten"};
    RegisterTemplate({service_screen::kNotificationBanner,
                      [longest](ViewObject& banner) {
                          // One card above the limit, so that the More line is built as well. The
                          // paths below repeat names given in BuildCard and BuildBanner and must
                          // change with them.
                          BuildBanner(banner, std::vector<NotificationCard>(kMaxBannerCards + 1, longest));
                      },
                      {"Panel/Card0/Icon", "Panel/Card0/From", "Panel/Card0/Title", "Panel/Card0/Text",
                       "Panel/Card0/Picture", "Panel/Card2", "Panel/More"}});
}

}  // namespace plat
