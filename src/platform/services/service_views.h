#pragma once
// What the stand-ins for the online services (games service, rewarded video, local notifications,
// review request) share:
//   - ServiceHost: the surviving "Services" root view object. Its canvas draws the services' own
//     screens above the game's UI; its routines deliver their answers in real time, so answers
//     arrive while the game is paused.
//   - StandInService: the base of each service: answer delay, failure injection, a short call log.
//     A caller's answer is an OwnedCall: it reaches the caller only while that component is enabled,
//     so an answer that arrives after its screen was hidden or its scene unloaded is dropped.
//   - ServiceDatabase: a service's own tables in the game's store file, on a connection of its own.
//   - The screens: the sign-in sheet, the leaderboard view, the video panel, the rating sheet and the
//     banner of notifications delivered while the game was away. Their fixed texts are in the
//     device's language, as a phone's own screens are.
// Services are used on the main thread while an engine exists.
#include <cassert>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/component.h"
#include "platform/store/prefs_store.h"
#include "platform/scene/owned_call.h"
#include "platform/ui/kit.h"

struct sqlite3;
struct sqlite3_stmt;

namespace plat {

// ---------------------------------------------------------------- the host

class ServiceHost : public Component {
public:
    static constexpr const char* kRootName = "Services";
    // Above every canvas of the game.
    static constexpr int kSortingOrder = 1000;

    // The host on the "Services" root, made (and kept across scene loads) on first use.
    static ServiceHost& Get();

    // Runs `call` after `delaySeconds` of real time, never in the current frame, unless `alive` has
    // expired by then.
    void After(double delaySeconds, std::weak_ptr<void> alive, std::function<void()> call);
    // Runs `call` each time the app comes back to the foreground (the engine reports that once at
    // launch too), for as long as `alive` lasts.
    void OnResume(std::weak_ptr<void> alive, std::function<void()> call);

protected:
    void OnEnabled() override;
    void OnAppPause(bool paused) override;

private:
    struct Delayed {
        double delaySeconds;
        std::weak_ptr<void> alive;
        std::function<void()> call;
    };
    std::vector<Delayed> waiting_;  // asked for before the root joined the tree
    std::vector<std::pair<std::weak_ptr<void>, std::function<void()>>> resumeCalls_;
};

// ---------------------------------------------------------------- the services' base

class StandInService {
public:
    static constexpr double kDefaultAnswerDelay = 0.2;
    static constexpr size_t kCallLogSize = 16;

    StandInService(const StandInService&) = delete;
    StandInService& operator=(const StandInService&) = delete;

    // Answers wait this long in real time, and always at least until the next frame.
    void SetAnswerDelay(double seconds) { answerDelay_ = seconds < 0.0 ? 0.0 : seconds; }
    double answerDelay() const { return answerDelay_; }
    // The next call that can fail does fail (once).
    void SetFailNext(bool fail) { failNext_ = fail; }
    // An unavailable service (no network, no account) fails every call until it is available again.
    void SetAvailable(bool available);
    bool available() const { return available_; }
    // The latest calls made, oldest first, such as "ReportScore 1-1 500".
    const std::deque<std::string>& calls() const { return calls_; }

protected:
    // `name` starts the service's log lines ("Games service").
    explicit StandInService(std::string name) : name_(std::move(name)) {}
    virtual ~StandInService() = default;

    const std::string& name() const { return name_; }
    void Record(std::string call);
    // Writes "<name>: <line>" to the log.
    void Note(const std::string& line) const;
    // True when this call is to fail: unavailable, or the one-off failure (which it uses up).
    bool TakeFailure();
    // Delivers `answer` after the answer delay (or `delaySeconds`), unless this service is gone by then.
    void Answer(std::function<void()> answer) const { AnswerAfter(answerDelay_, std::move(answer)); }
    void AnswerAfter(double delaySeconds, std::function<void()> answer) const;
    // Runs `call` each time the app comes back to the foreground, while this service lives.
    void WhenResumed(std::function<void()> call) const;
    // Expires when this service goes: for the actions of its screens, which may outlive it.
    std::weak_ptr<void> Alive() const { return alive_; }
    // `call`, doing nothing once this service is gone.
    std::function<void()> Guarded(std::function<void()> call) const;
    virtual void AvailabilityChanged() {}

private:
    std::string name_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::deque<std::string> calls_;
    double answerDelay_ = kDefaultAnswerDelay;
    bool failNext_ = false;
    bool available_ = true;
};

// The one live object of a service class, reached from anywhere while it exists. A member of the
// service, made with its `this`.
template <class T>
class LiveInstance {
public:
    explicit LiveInstance(T* self) {
        assert(!current_ && "one service of a kind at a time");
        current_ = self;
    }
    ~LiveInstance() { current_ = nullptr; }
    LiveInstance(const LiveInstance&) = delete;
    LiveInstance& operator=(const LiveInstance&) = delete;

    static T& Get() {
        assert(current_);
        return *current_;
    }
    static bool Exists() { return current_ != nullptr; }

private:
    inline static T* current_ = nullptr;
};

// ---------------------------------------------------------------- the services' tables

// A service's own tables in the store file, on a connection of its own (the file is in WAL mode, so
// it shares the file with the preferences store). The statements are prepared once, which also checks
// that tables already in the file have the columns they need. When the file cannot be used, the
// tables live in memory for the run and the log says why; nothing in the file is changed then.
class ServiceDatabase {
public:
    // In the file of `store` (in memory when the store is kept in memory). `schema`: statements creating
    // the tables when missing. `statements`: kept statements, named later by their index. `owner` names
    // the service in log lines.
    ServiceDatabase(const PrefsStore& store, std::string owner, const char* schema,
                    std::initializer_list<const char*> statements);
    ~ServiceDatabase();
    ServiceDatabase(const ServiceDatabase&) = delete;
    ServiceDatabase& operator=(const ServiceDatabase&) = delete;

    // One use of a kept statement: values are bound in order, then it is stepped; a failure is logged
    // as "<owner>: could not <what>: ...". The statement is reset when the use ends.
    class Query {
    public:
        ~Query();
        Query(const Query&) = delete;
        Query& operator=(const Query&) = delete;

        Query& Bind(int64_t value);
        Query& Bind(const std::string& value);
        // The next row; false at the end or on a failure.
        bool Next();
        // Steps to the end; false on a failure.
        bool Run();
        int64_t Int(int column) const;
        std::string Text(int column) const;

    private:
        friend class ServiceDatabase;
        Query(const ServiceDatabase& db, sqlite3_stmt* stmt, const char* what);
        bool Check(int rc);

        const ServiceDatabase& db_;
        sqlite3_stmt* stmt_;
        const char* what_;
        int index_ = 0;
        bool failed_ = false;
    };

    Query Use(size_t statement, const char* what) const;

private:
    bool Open(const std::string& target, const char* schema, std::initializer_list<const char*> statements,
              std::string& error);
    void Close();

    std::string owner_;
    sqlite3* db_ = nullptr;
    std::vector<sqlite3_stmt*> statements_;
};

// ---------------------------------------------------------------- the screens

// The screens' names under the "Services" root. Each is a full-screen backdrop holding a "Panel", but
// for the banner, which covers only the top of the screen and leaves the rest to the game.
namespace service_screen {
// Panel/Title, Panel/Continue, Panel/Cancel.
constexpr const char* kSignInSheet = "SignInSheet";
// Panel/Title, Panel/Rows/Row<i>/{Rank,Name,Score}, Panel/Close.
constexpr const char* kLeaderboardView = "LeaderboardView";
// Panel/Countdown, Panel/Skip, Panel/Close.
constexpr const char* kVideoPanel = "VideoPanel";
// Panel/Title, Panel/Star1 .. Panel/Star5, Panel/NotNow.
constexpr const char* kRatingSheet = "RatingSheet";
// Panel/Card<i>/{Icon,From,Title,Text,Picture}, Panel/More.
constexpr const char* kNotificationBanner = "NotificationBanner";
}  // namespace service_screen

struct LeaderboardRow {
    std::string rank;
    std::string name;
    std::string score;
    bool highlighted = false;  // the local player's own row
};

// Each Open replaces a screen of the same name that is still open. Actions run when the player taps.
ViewObject& OpenSignInSheet(const std::string& playerName, std::function<void()> onContinue,
                            std::function<void()> onCancel);
// Shows at most kMaxLeaderboardRows rows and says how many more there are, or that there are none; the
// panel is as tall as its rows.
constexpr size_t kMaxLeaderboardRows = 12;
ViewObject& OpenLeaderboardView(const kit::Wording& title, const std::vector<LeaderboardRow>& rows,
                                std::function<void()> onClose);
// The view's titles: one leaderboard's, and the list of the player's boards.
kit::Wording LeaderboardTitle(const std::string& leaderboardId);
kit::Wording AllLeaderboardsTitle();
// A video of `seconds` real seconds: a countdown, Skip from `skipAfterSeconds` on until the end, then
// Close.
ViewObject& OpenVideoPanel(int seconds, int skipAfterSeconds, std::function<void()> onSkip,
                           std::function<void()> onClose);
// onRate gets 1 to 5.
ViewObject& OpenRatingSheet(std::function<void(int stars)> onRate, std::function<void()> onNotNow);

// A delivered notification as the banner shows it; the icons are picture names.
struct NotificationCard {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
};
constexpr size_t kMaxBannerCards = 3;
constexpr double kBannerSeconds = 6.0;
// Notifications across the top of the screen, as a phone shows those that came while the app was
// away: at most kMaxBannerCards cards and how many more there are, gone after kBannerSeconds of real
// time or when a card is tapped. The cards of a banner still open stay, below the new ones.
ViewObject& OpenNotificationBanner(const std::vector<NotificationCard>& cards);
// Registers each screen as a view template, filled with its longest sample texts.
void RegisterServiceScreenTemplates();
// A screen built by `build` under the services' root, replacing one of the same name, with its fixed
// texts in the device's language. For the screens' own builders.
ViewObject& OpenServiceScreen(const char* name, const ViewTemplate& build);
// The open screen of that name, or none.
ViewObject* FindServiceScreen(const char* name);
void CloseServiceScreen(const char* name);

}  // namespace plat
