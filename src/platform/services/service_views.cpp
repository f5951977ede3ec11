#include "platform/services/service_views.h"

#include <sqlite3.h>

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/strfmt.h"
#include "platform/scene/engine.h"
#include "platform/services/service_screen_templates.h"
#include "platform/services/system_language.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/kit.h"
#include "platform/ui/template_registry.h"
#include "platform/ui/text_label.h"

namespace plat {

// ---------------------------------------------------------------- the host

namespace {

// Found again without a search, also while its root is not yet part of the tree.
std::weak_ptr<Component> g_host;

// The parameters are taken by value because the coroutine keeps them across the wait, when the
// caller's own are gone. The token is checked after the wait, since the service can end during it.
Routine DelayedCall(double delaySeconds, std::weak_ptr<void> alive, std::function<void()> call) {
    co_await WaitForRealSeconds(static_cast<float>(delaySeconds));
    if (!alive.expired()) call();
}

}  // namespace

ServiceHost& ServiceHost::Get() {
    // A host that is gone or about to be destroyed is replaced by a new one. The cast holds
    // because only a ServiceHost is ever stored in g_host.
    if (auto host = g_host.lock(); host && !host->viewObject().isDestroyPending()) {
        return static_cast<ServiceHost&>(*host);
    }
    Engine& engine = Engine::Get();
    ViewObject& root = engine.CreateRoot(kRootName);
    engine.DontDestroyOnLoad(root);
    root.AddComponent<Canvas>(kSortingOrder);
    ServiceHost& host = root.AddComponent<ServiceHost>();
    g_host = host.weak_from_this();
    return host;
}

void ServiceHost::After(double delaySeconds, std::weak_ptr<void> alive, std::function<void()> call) {
    // Calls that cannot start yet are kept until OnEnabled, and their delay counts from then: one
    // of 0.5 seconds queued here runs 0.5 seconds after the host is enabled, not after this call.
    if (!isActiveAndEnabled()) {
        // A root made while a scene is being built joins the tree with the scene.
        waiting_.push_back({delaySeconds, std::move(alive), std::move(call)});
        return;
    }
    StartRoutine(DelayedCall(delaySeconds, std::move(alive), std::move(call)));
}

void ServiceHost::OnEnabled() {
    std::vector<Delayed> waiting;
    waiting.swap(waiting_);
    for (Delayed& d : waiting) StartRoutine(DelayedCall(d.delaySeconds, std::move(d.alive), std::move(d.call)));
}

void ServiceHost::OnResume(std::weak_ptr<void> alive, std::function<void()> call) {
    // Stays subscribed for later resumes too, until its token expires and OnAppPause drops it.
    resumeCalls_.emplace_back(std::move(alive), std::move(call));
}

void ServiceHost::OnAppPause(bool paused) {
    if (paused) return;
    std::erase_if(resumeCalls_, [](const auto& entry) { return entry.first.expired(); });
    // A copy: a call may subscribe another.
    auto calls = resumeCalls_;
    for (auto& [alive, call] : calls) {
        // Checked again, because an earlier call in this round may have ended the service of a
        // later one. A call subscribed during the round first runs at the next resume.
        if (!alive.expired()) call();
    }
}

// ---------------------------------------------------------------- the services' base

void StandInService::SetAvailable(bool available) {
    if (available_ == available) return;
    // Set before the hook runs, as an override of AvailabilityChanged reads available() to tell
    // which way it went.
    available_ = available;
    AvailabilityChanged();
}

void StandInService::Record(std::string call) {
    calls_.push_back(std::move(call));
    if (calls_.size() > kCallLogSize) calls_.pop_front();
}

void StandInService::Note(const std::string& line) const { Log::Write(name_ + ": " + line); }

bool StandInService::TakeFailure() {
    const bool fail = failNext_ || !available_;
    // Cleared even when the service is unavailable, so a failure ordered meanwhile is spent on
    // that call and does not hit the next one.
    failNext_ = false;
    return fail;
}

void StandInService::AnswerAfter(double delaySeconds, std::function<void()> answer) const {
    ServiceHost::Get().After(delaySeconds, alive_, std::move(answer));
}

void StandInService::WhenResumed(std::function<void()> call) const {
    ServiceHost::Get().OnResume(alive_, std::move(call));
}

std::function<void()> StandInService::Guarded(std::function<void()> call) const {
    // Holds the token weakly; a strong copy would keep it alive and the check could never fail. A
    // button pressed after the service is gone then does nothing.
    return [alive = std::weak_ptr<void>(alive_), call = std::move(call)] {
        if (!alive.expired()) call();
    };
}

// ---------------------------------------------------------------- the services' tables

namespace {

// Another connection (the preferences store) may hold the write lock for a moment.
constexpr int kBusyTimeoutMs = 1000;

std::string Describe(sqlite3* db, int rc) {
    return Format("%s (SQLite error %d)", db ? sqlite3_errmsg(db) : sqlite3_errstr(rc), rc);
}

}  // namespace

ServiceDatabase::ServiceDatabase(const PrefsStore& store, std::string owner, const char* schema,
                                 std::initializer_list<const char*> statements)
    : owner_(std::move(owner)) {
    std::string error;
    // The first try uses the store's file, or memory when the store itself is kept there. If both
    // tries fail, the statement list is empty and db_ is null, so each later query logs that the
    // tables are not open and yields nothing.
    if (Open(store.keptInMemory() ? ":memory:" : store.Path(), schema, statements, error)) return;
    Log::Write(owner_ + ": cannot keep its tables in " + store.Path() + " (" + error +
               "); keeping them in memory, so they will not be kept after the game closes");
    // Needed before the second try: SQLite can hand back a handle with a failed open, and
    // statements already prepared would stay in the list. With one left over, the new statement 0
    // would land at index 1.
    Close();
    if (!Open(":memory:", schema, statements, error)) {
        Log::Write(owner_ + ": cannot keep its tables in memory either (" + error + ")");
        Close();
    }
}

ServiceDatabase::~ServiceDatabase() { Close(); }

bool ServiceDatabase::Open(const std::string& target, const char* schema, std::initializer_list<const char*> statements,
                           std::string& error) {
    int rc = sqlite3_open_v2(target.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        error = Describe(db_, rc);
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Set before the first statement, since switching the journal mode and creating the table may
    // both have to wait for a lock.
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Both are fixed texts without values.
    for (const char* sql : {"PRAGMA journal_mode=WAL", schema}) {
        rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            error = Describe(db_, rc);
            return false;
        }
    }
    // Prepared after the schema ran, because SQLite looks up tables and columns at this point. The
    // order of the list gives the index that Use expects.
    for (const char* sql : statements) {
        sqlite3_stmt* stmt = nullptr;
        rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
        if (rc != SQLITE_OK) {
            // A table of that name that is not ours: the file keeps it untouched.
            error = Describe(db_, rc);
            return false;
        }
        statements_.push_back(stmt);
    }
    return true;
}

void ServiceDatabase::Close() {
    // Finalized first, as sqlite3_close refuses a connection with open statements. A second Close,
    // such as the destructor's after both opens failed, finds an empty list and a null handle and
    // does nothing.
    for (sqlite3_stmt* stmt : statements_) sqlite3_finalize(stmt);
    statements_.clear();
    sqlite3_close(db_);
    db_ = nullptr;
}

ServiceDatabase::Query ServiceDatabase::Use(size_t statement, const char* what) const {
    return Query(*this, statement < statements_.size() ? statements_[statement] : nullptr, what);
}

ServiceDatabase::Query::Query(const ServiceDatabase& db, sqlite3_stmt* stmt, const char* what)
    : db_(db), stmt_(stmt), what_(what) {
    if (!stmt_) {
        failed_ = true;
        Log::Write(db_.owner_ + ": could not " + what_ + ": its tables are not open");
    }
}

ServiceDatabase::Query::~Query() {
    if (!stmt_) return;
    // Ends the read or write the statement still holds and clears its values for the next Use. Two
    // queries on the same statement must not be alive together, as they share one cursor and one
    // set of values.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

// The first error is logged and sticks: later binds and steps are skipped, so a chain such as
// Bind, Bind, Run reports a failure once.
bool ServiceDatabase::Query::Check(int rc) {
    if (failed_) return false;
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) return true;
    failed_ = true;
    Log::Write(db_.owner_ + ": could not " + what_ + ": " + Describe(db_.db_, rc));
    return false;
}

ServiceDatabase::Query& ServiceDatabase::Query::Bind(int64_t value) {
    // SQLite numbers parameters from 1, and each Bind takes the next one, so calls must follow ?1,
    // ?2 in order.
    if (!failed_) Check(sqlite3_bind_int64(stmt_, ++index_, value));
    return *this;
}

ServiceDatabase::Query& ServiceDatabase::Query::Bind(const std::string& value) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary string may be passed. The length
    // is in bytes, not characters.
    if (!failed_)
        Check(sqlite3_bind_text64(stmt_, ++index_, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
    return *this;
}

bool ServiceDatabase::Query::Next() {
    if (failed_) return false;
    const int rc = sqlite3_step(stmt_);
    return Check(rc) && rc == SQLITE_ROW;
}

bool ServiceDatabase::Query::Run() {
    while (Next()) {
    }
    return !failed_;
}

// Reads the current row, so it is valid only after Next returned true; columns count from 0 and
// NULL reads as 0.
int64_t ServiceDatabase::Query::Int(int column) const { return sqlite3_column_int64(stmt_, column); }

std::string ServiceDatabase::Query::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // The byte count is asked for after the text, so it measures the UTF-8 form just produced.
    // NULL becomes an empty string.
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
}

// ---------------------------------------------------------------- the screens

namespace {

constexpr Vec2 kCentre{0.5f, 0.5f};
// The badge's plate: the dark of a phone's own sheets, not one of the game's button colours.
constexpr Color kServicePlate = Color::Hex(0x24324f);
constexpr Vec2 kBadgeSize{560.0f, 88.0f};
// Above the title banner, which rises about 106 units over the panel's top edge.
constexpr float kBadgeRise = 106.0f + 12.0f + kBadgeSize.y * 0.5f;

const kit::Wording kGamesService{"Games service", "Spieledienst"};
const kit::Wording kStoreRatings{"Ratings & reviews", "Bewertungen"};
const kit::Wording kClose{"Close", "Schließen"};
const kit::Wording kNoScores{"No scores yet", "Noch keine Punkte"};

ViewObject& Root() { return ServiceHost::Get().viewObject(); }

TextLabel& AddLabel(ViewObject& panel, const char* name, const kit::Wording& text, float fontSize, Vec2 position,
                    Vec2 size, Color color = kit::kInk) {
    ViewObject& object = kit::Centred(panel, name, size, position);
    return kit::Label(object, text, {fontSize, color, TextAnchor::MiddleCenter, false});
}

ViewObject& AddButton(ViewObject& panel, const char* name, const kit::Wording& text, kit::ButtonKind kind,
                      Vec2 position, Vec2 size, std::function<void()> action) {
    return kit::TextButton(panel, name, text, kind, kCentre, size, position, std::move(action)).viewObject();
}

void BuildSignInSheet(ViewObject& sheet, const std::string& playerName, std::function<void()> onContinue,
                      std::function<void()> onCancel) {
    kit::MakeBackdrop(sheet);
    ViewObject& panel = kit::Panel(sheet, "Panel", {0.5f, 0.0f}, {1000.0f, 640.0f}, {0.0f, 360.0f});
    ServiceBadge(panel, kGamesService, "podium1");
    kit::Banner(panel, "Title", {"Sign in as " + playerName + "?", "Als " + playerName + " anmelden?"}, 900.0f);
    AddLabel(panel, "Text",
             {"Your scores and ranks are kept with this account.",
              "Deine Punkte und Ränge werden bei diesem Konto gespeichert."},
             kit::kTextSize, {0.0f, 130.0f}, {880.0f, 130.0f});
    AddButton(panel, "Continue", {"Continue", "Weiter"}, kit::ButtonKind::Yes, {0.0f, -50.0f}, {700.0f, 140.0f},
              std::move(onContinue));
    AddButton(panel, "Cancel", {"Cancel", "Abbrechen"}, kit::ButtonKind::No, {0.0f, -210.0f}, {700.0f, 120.0f},
              std::move(onCancel));
}

void BuildLeaderboardView(ViewObject& view, const kit::Wording& title, const std::vector<LeaderboardRow>& rows,
                          std::function<void()> onClose) {
    constexpr float kRowHeight = 84.0f;
    constexpr float kRowPitch = 92.0f;
    constexpr float kRowWidth = 840.0f;
    // From the top: the banner, the rows (or the empty line), "... more", the Close button.
    constexpr float kRowsTop = 130.0f;
    constexpr float kMoreHeight = 80.0f;
    constexpr float kCloseRow = 200.0f;
    // Rows beyond the limit are only counted. Three shown rows give a list of 276 and a panel of
    // 130 + 276 + 200 = 606; an empty board keeps 200 for its message and comes to 530; hidden
    // rows add 80.
    const size_t shown = std::min(rows.size(), kMaxLeaderboardRows);
    const bool more = rows.size() > shown;
    const float listHeight = rows.empty() ? 200.0f : kRowPitch * static_cast<float>(shown);
    const float height = kRowsTop + listHeight + (more ? kMoreHeight : 0.0f) + kCloseRow;

    kit::MakeBackdrop(view);
    ViewObject& panel = kit::Panel(view, "Panel", kCentre, {960.0f, height}, {0.0f, -20.0f});
    ServiceBadge(panel, kGamesService, "podium1");
    kit::Banner(panel, "Title", title, 880.0f);

    ViewObject& list = kit::Placed(panel, "Rows", kit::kTop, {kRowWidth, listHeight}, {0.0f, -kRowsTop});
    for (size_t i = 0; i < shown; ++i) {
        const LeaderboardRow& row = rows[i];
        ViewObject& line = kit::Placed(list, Format("Row%zu", i), {0.5f, 1.0f}, {kRowWidth, kRowHeight},
                                       {0.0f, -kRowPitch * i});
        kit::Fill(line, row.highlighted ? kit::kHighlightRow : kit::kRow);
        // The cells refer to the row's strings without copying them, so they must not outlive this
        // pass. Their spans, centre plus or minus half the width, are -405 to -295, -280 to 160
        // and 180 to 400, which fit side by side in the row's -420 to 420.
        const struct {
            const char* name;
            const std::string& text;
            float x;
            float width;
            TextAnchor alignment;
        } cells[] = {
            {"Rank", row.rank, -350.0f, 110.0f, TextAnchor::MiddleCenter},
            {"Name", row.name, -60.0f, 440.0f, TextAnchor::MiddleLeft},
            {"Score", row.score, 290.0f, 220.0f, TextAnchor::MiddleRight},
        };
        for (const auto& cell : cells) {
            ViewObject& object = kit::Centred(line, cell.name, {cell.width, kRowHeight}, {cell.x, 0.0f});
            kit::ValueLabel(object, cell.text, {kit::kTextSize, kit::kInk, cell.alignment, false})
                .SetBestFit(true, 24.0f);
        }
    }
    if (rows.empty()) {
        kit::Label(kit::Filling(list, "Empty"), kNoScores, {48.0f, kit::kInk});
    } else if (more) {
        const size_t count = rows.size() - shown;
        ViewObject& line = kit::Placed(panel, "More", kit::kBottom, {kRowWidth, 70.0f}, {0.0f, kCloseRow});
        kit::Label(line, {Format("... and %zu more", count), Format("... und %zu weitere", count)},
                   {40.0f, kit::kInk, TextAnchor::MiddleCenter, false});
    }
    kit::TextButton(panel, "Close", kClose, kit::ButtonKind::Yes, kit::kBottom, {520.0f, 120.0f}, {0.0f, 100.0f},
                    std::move(onClose));
}

void BuildRatingSheet(ViewObject& sheet, std::function<void(int stars)> onRate, std::function<void()> onNotNow) {
    kit::MakeBackdrop(sheet);
    ViewObject& panel = kit::Panel(sheet, "Panel", kCentre, {920.0f, 720.0f});
    ServiceBadge(panel, kStoreRatings, "starLit");
    kit::Banner(panel, "Title", {"Enjoying the game?", "Gefällt dir das Spiel?"}, 800.0f);
    AddLabel(panel, "Text", {"Tap a star to rate it.", "Tippe auf einen Stern, um es zu bewerten."}, kit::kTextSize,
             {0.0f, 160.0f}, {840.0f, 120.0f});
    for (int stars = 1; stars <= 5; ++stars) {
        // Star 1 sits at -340, star 3 at 0 and star 5 at 340; at 150 wide they leave gaps of 20.
        ViewObject& star = kit::Centred(panel, Format("Star%d", stars), {150.0f, 150.0f},
                                        {-340.0f + 170.0f * (stars - 1), 0.0f});
        // onRate is copied rather than moved, because five buttons need it.
        kit::PictureButton(star, "starLit", [onRate, stars] { onRate(stars); });
    }
    AddButton(panel, "NotNow", {"Not now", "Nicht jetzt"}, kit::ButtonKind::No, {0.0f, -220.0f}, {520.0f, 120.0f},
              std::move(onNotNow));
}

}  // namespace

ViewObject& OpenSignInSheet(const std::string& playerName, std::function<void()> onContinue,
                            std::function<void()> onCancel) {
    return OpenServiceScreen(service_screen::kSignInSheet, [&](ViewObject& sheet) {
        BuildSignInSheet(sheet, playerName, std::move(onContinue), std::move(onCancel));
    });
}

ViewObject& OpenLeaderboardView(const kit::Wording& title, const std::vector<LeaderboardRow>& rows,
                                std::function<void()> onClose) {
    return OpenServiceScreen(service_screen::kLeaderboardView, [&](ViewObject& view) {
        BuildLeaderboardView(view, title, rows, std::move(onClose));
    });
}

kit::Wording LeaderboardTitle(const std::string& leaderboardId) {
    return {"Leaderboard " + leaderboardId, "Bestenliste " + leaderboardId};
}

kit::Wording AllLeaderboardsTitle() { return {"All leaderboards", "Alle Bestenlisten"}; }

void ServiceBadge(ViewObject& panel, const kit::Wording& service, const Sprite& icon) {
    ViewObject& badge = kit::Placed(panel, "Service", kit::kTop, kBadgeSize, {0.0f, kBadgeRise});
    kit::SlicedPicture(badge, "panel", 40).SetColor(kServicePlate);
    kit::Picture(kit::Placed(badge, "Icon", {0.0f, 0.5f}, {60, 60}, {28, 0}), icon).SetPreserveAspect(true);
    kit::Label(kit::Placed(badge, "Label", {1.0f, 0.5f}, {kBadgeSize.x - 130.0f, 64}, {-30, 0}), service,
               {44.0f, kit::kOnButton})
        .SetBestFit(true, 24.0f);
}

ViewObject& OpenRatingSheet(std::function<void(int stars)> onRate, std::function<void()> onNotNow) {
    return OpenServiceScreen(service_screen::kRatingSheet, [&](ViewObject& sheet) {
        BuildRatingSheet(sheet, std::move(onRate), std::move(onNotNow));
    });
}

ViewObject& OpenServiceScreen(const char* name, const ViewTemplate& build) {
    CloseServiceScreen(name);
    ViewObject& screen = Root().AddChild(name);
    build(screen);
    // Comes after the build, since it works on the texts the builder made. The system language is
    // read at each opening.
    kit::ShowFixedTextsIn(screen, SystemLanguageName() == "German");
    return screen;
}

// Root creates the host when there is none, so even a search can bring the root object into being.
ViewObject* FindServiceScreen(const char* name) { return Root().Find(name); }

void CloseServiceScreen(const char* name) {
    // Closing a screen that is not open does nothing, so callers need not ask first.
    if (ViewObject* screen = FindServiceScreen(name)) Engine::Get().Destroy(screen);
}

void RegisterServiceScreenTemplates() {
    // The longest texts each screen is shown with: a long player name, a full board with more below.
    const std::string longName = "Sir Whiskers McFluff";
    // The name is captured by value, because the builder can outlive this function. The actions
    // are empty, and the paths repeat the names given in the builders, so a renamed part must be
    // renamed here too.
    RegisterTemplate({service_screen::kSignInSheet,
                      [longName](ViewObject& sheet) { BuildSignInSheet(sheet, longName, [] {}, [] {}); },
                      {"Panel/Service/Label", "Panel/Title", "Panel/Continue", "Panel/Cancel"}});
    RegisterTemplate({service_screen::kLeaderboardView,
                      [longName](ViewObject& view) {
                          std::vector<LeaderboardRow> rows;
                          // Runs one row past the limit, so the line for hidden rows appears with
                          // a count of 1. Four-digit ranks and seven-digit scores fill the cells,
                          // and row 3 shows the highlight.
                          for (size_t i = 0; i <= kMaxLeaderboardRows; ++i) {
                              rows.push_back({Format("%zu", 1000 + i), longName, "9999999", i == 3});
                          }
                          BuildLeaderboardView(view, LeaderboardTitle("10-10"), rows, [] {});
                      },
                      {"Panel/Service/Label", "Panel/Title", "Panel/Rows/Row0/Rank", "Panel/Rows/Row0/Name",
                       "Panel/Rows/Row0/Score", "Panel/More", "Panel/Close"}});
    RegisterTemplate({"LeaderboardViewEmpty",
                      [](ViewObject& view) { BuildLeaderboardView(view, AllLeaderboardsTitle(), {}, [] {}); },
                      {"Panel/Title", "Panel/Rows/Empty", "Panel/Close"}});
    RegisterTemplate({service_screen::kRatingSheet,
                      [](ViewObject& sheet) { BuildRatingSheet(sheet, [](int) {}, [] {}); },
                      {"Panel/Service/Label", "Panel/Title", "Panel/Star1", "Panel/Star5", "Panel/NotNow"}});
    RegisterVideoPanelTemplate();
    RegisterNotificationBannerTemplate();
}

}  // namespace plat
