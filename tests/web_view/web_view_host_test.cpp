/*
 * Drives the web view start-up code, the cookie channel and the in-app host against a scripted
 * view and a clock that moves only when a test moves it, so timeouts of many seconds pass at once.
 * FakeWebview writes the calls it gets into a log, and LoggedJar writes into that same log, so the
 * order of cookie and page work can be compared. A test starts a task or host, lets it go on with
 * run(), emits the view's signals by hand and then checks the log and the host's state. The tasks,
 * hosts and rigs hold pointers to the fakes, so the fakes are declared first and destroyed last.
 */
#include "core/event_controller.h"
#include "core/orvia_preferences.h"
#include "core/preference_keys.h"
#include "core/rerovove_session_store.h"
#include "fake_clock.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/shared/web_view/in_app_web_view_host.h"
#include "orvia_one/shared/web_view/rerovove_web_back.h"
#include "orvia_one/shared/web_view/webview_boot.h"
#include "orvia_one/shared/web_view/webview_controller.h"
#include "orvia_one/shared/web_view/webview_cookie_channel.h"
#include "temp_preferences.h"
#include "test_registry.h"
#include "web_view_support.h"

#include <QCoreApplication>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// A web view that does what the test scripts: initialisations that fail, hang or succeed, and
// a log of every call.
class FakeWebview : public WebviewController
{
public:
    // Neither hanging kind ever returns from initialize(). Hang leaves isInitialized() false,
    // while HangButUp makes it true, as for a view that came up although its call never finished.
    enum class Init { Succeed, Fail, Hang, HangButUp };

    QList<Init> inits; // one per attempt; past the end: Succeed
    bool initialized = false;
    QStringList log;
    // Handed out whole for any address: the fake does not filter by domain, so leaving out foreign
    // cookies is up to the code under test.
    QList<WebviewCookie> cookies;
    // Kept apart from cookies, so a written cookie never shows up in a later read.
    QList<WebviewCookie> written;
    // The document scripts in the order they were added.
    QStringList scripts;
    // The answer canGoBack() gives; goBack() leaves it unchanged.
    bool history = false;
    int hangs = 0;

    QCoro::Task<> initialize() override
    {
        // Each call uses up one entry, so a list of three Fails makes a fourth call succeed.
        const Init next = inits.isEmpty() ? Init::Succeed : inits.takeFirst();
        // Logged before the outcome is chosen, so attempts that fail or hang are counted too.
        log.append(u"init"_s);
        // Thrown inside a coroutine, this is kept in the task and reaches the caller at its
        // co_await, not at the call.
        if (next == Init::Fail)
            throw std::runtime_error("no runtime");
        if (next == Init::Hang || next == Init::HangButUp) {
            initialized = next == Init::HangButUp;
            ++hangs;
            // The inner coroutine suspends and nothing keeps a handle to resume it, so awaiting it
            // never ends. The lambda captures nothing, so it does not matter that the closure is
            // gone by the end of this statement.
            auto never = []() -> QCoro::Task<> { co_await std::suspend_always{}; }();
            co_await std::move(never);
        }
        initialized = true;
    }
    bool isInitialized() const override { return initialized; }
    QCoro::Task<> loadUrl(QUrl url) override
    {
        log.append(u"load "_s + url.toString());
        co_return;
    }
    void addScriptToExecuteOnDocumentCreated(QString script, QStringList origins) override
    {
        log.append(u"script for "_s + origins.join(u',')
            + (script.contains(u"postMessage"_s) ? u" shim"_s : QString()));
        scripts.append(script);
    }
    QCoro::Task<QVariant> executeScript(QString script) override
    {
        log.append(u"run "_s + script);
        co_return QVariant();
    }
    void reload() override { log.append(u"reload"_s); }
    QCoro::Task<> clearCookies() override { co_return; }
    QCoro::Task<> dispose() override { co_return; }
    bool isDisposed() const override { return false; }
    void setBackgroundColor(const QColor &) override { log.append(u"background"_s); }
    void setUserAgent(const QString &) override { log.append(u"agent"_s); }
    void setPopupWindowPolicy(int) override { log.append(u"popups"_s); }
    bool canGoBack() const override { return history; }
    void goBack() override { log.append(u"back"_s); }
    QCoro::Task<QList<WebviewCookie>> getCookies(QUrl url) override
    {
        log.append(u"cookies "_s + url.toString());
        QList<WebviewCookie> copy = cookies; // co_return would move the member away
        co_return copy;
    }
    QCoro::Task<> setCookie(WebviewCookie cookie) override
    {
        written.append(cookie);
        co_return;
    }

    // loadUrl() emits nothing by itself, so a page stays unanswered until a test calls this or
    // fail().
    void complete() { Q_EMIT loadingStateChanged(LoadingState::NavigationCompleted); }
    void fail(WebErrorStatus status) { Q_EMIT loadErrorOccurred(status); }
    // Matches whole entries, not parts of them, so the text must be exactly what was logged.
    int count(const QString &entry) const { return int(log.count(entry)); }
};

// The web views' jar as the session store sees it, writing into the view's log: what it
// plants, and each read of a site's cookies (an empty jar).
class LoggedJar final : public RerovoveSessionStore::CookieChannel
{
public:
    // Keeps a reference only; the view must outlive the jar, which the member order of
    // RerovoveHostRig ensures.
    explicit LoggedJar(FakeWebview &view) : m_view(view) { }
    bool isReady() const override { return true; }
    QCoro::Task<QList<QMap<QString, QString>>> getCookies(QString url) override
    {
        m_view.log.append(u"jar "_s + url);
        co_return QList<QMap<QString, QString>>();
    }
    // Only the name goes into the log; the tests look for entries such as "plant sym-auth".
    QCoro::Task<> setCookie(QString, QString name, QString) override
    {
        m_view.log.append(u"plant "_s + name);
        co_return;
    }
    QCoro::Task<> clearCookiesForHosts(QStringList) override { co_return; }
    QCoro::Task<> flush() override { co_return; }

private:
    FakeWebview &m_view;
};

// A Rerovove page on a fake view with a saved session (a sign-in cookie, the auth entry and
// the premium origin's local storage), its session store and the shell's back control.
struct RerovoveHostRig
{
    static constexpr auto Start = "https://premium.rerovove.example/";

    // Members are built before this body runs, so the session is written when the store already
    // exists. The value of jwappAuth is itself JSON held in a string, hence the double escaping.
    RerovoveHostRig()
    {
        (void)prefs->setString(PreferenceKeys::RerovoveSession,
            QStringLiteral(
                "{\"jwappAuth\":\"{\\\"accessToken\\\":\\\"t\\\"}\","
                "\"originStorage\":{\"https://premium.rerovove.example\":{\"lang\":\"en\"}},"
                "\"cookies\":[{\"name\":\"sym-auth\",\"value\":\"v\","
                "\"domain\":\".rerovove.example\"}]}"));
        store.setCookieChannel(&jar);
        view.initialized = true;
    }
    // Runs before any member is destroyed, so the store lets go of the jar while both still exist.
    ~RerovoveHostRig() { store.setCookieChannel(nullptr); }

    // The host gets pointers to the rig's view, clock, store, back control and events, so it must
    // go before the rig. Tests declare the rig first and the host after it, which gives that
    // order.
    std::unique_ptr<InAppWebViewHost> host()
    {
        return std::make_unique<InAppWebViewHost>(
            InAppWebViewHost::Params{.url = QUrl(QString::fromLatin1(Start)),
                .title = u"service_dovarude_vozezav"_s,
                .injectedJavaScript = u"window.pageScript = 1;"_s,
                .rerovove = InAppWebViewHost::Params::Rerovove{.session = &store, .back = &back}},
            InAppWebViewHost::Inputs{.controller = &view,
                .cookies = nullptr,
                .clock = &clock,
                .frameWait = noFrame,
                .events = &events});
    }
    // Counts the cookie reads by their "jar " entries. One save reads five addresses, so the
    // number grows by five per save.
    [[nodiscard]] qsizetype reads() const { return view.log.filter(u"jar "_s).size(); }

    // The order of these members matters: jar takes view, and store takes prefs and clock, so
    // those three must be built before and destroyed after them.
    FakeClock clock;
    TempPreferences prefs;
    FakeWebview view;
    LoggedJar jar{view};
    RerovoveSessionStore store{*prefs, clock, Env(BuildType::Production).rerovoveSite()};
    RerovoveWebBack back;
    EventController events;
};

// Moves the fake time by ms and lets the waiting work go on. Events and a zero advance come first,
// so that work already queued can set its timers before ms starts to count; the pass afterwards
// does the same for what the step woke. With ms left at 0 only work that is already due runs.
void run(FakeClock &clock, qint64 ms = 0)
{
    QCoreApplication::processEvents();
    clock.advance(0);
    clock.advance(ms);
    QCoreApplication::processEvents();
    clock.advance(0);
}

// Keeps how a task ended as text: "done", or the message of the exception it threw. While the task
// is still waiting, *outcome is untouched, so an empty string in a test means "not finished". The
// string must live until the task ends.
QCoro::Task<> recordOutcome(QCoro::Task<> task, QString *outcome)
{
    try {
        co_await std::move(task);
        *outcome = u"done"_s;
    } catch (const std::exception &error) {
        *outcome = QString::fromUtf8(error.what());
    }
}

// The same for a first load, whose three results get a word each, so that a test can tell a page
// that answered from a view that hung or a load that was skipped.
QCoro::Task<> recordOutcome(QCoro::Task<FirstLoad> task, QString *outcome)
{
    try {
        switch (co_await std::move(task)) {
        case FirstLoad::Answered:
            *outcome = u"answered"_s;
            break;
        case FirstLoad::Hung:
            *outcome = u"hung"_s;
            break;
        case FirstLoad::Skipped:
            *outcome = u"skipped"_s;
            break;
        }
    } catch (const std::exception &error) {
        *outcome = QString::fromUtf8(error.what());
    }
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class WebViewHostTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls the slot with the _data suffix first, then runs the slot of the same name once
    // per row.
    void initialisesWithRetriesAndPauses_data();
    void initialisesWithRetriesAndPauses();
    void loadsAfterTwoFramesAndNudgesAStalledPage();
    void loadsNothingOnceTheScreenWent();
    void cookieChannelUsesTheOldestLiveView();
    void clearsOnlyTheHostsCookies();
    void retryAfterAFailedStartWiresTheViewOnce();
    void channelMessagesOnlyFromAllowedOrigins();
    void veilAndErrorFollowTheFirstPage();
    void urlThatClosesTheScreen();
    void aFittedPageIsFittedAfterEveryLoad();
    void aRerovovePageKeepsItsSession();
    void theRerovoveWebBackStepsOncePerGuard();
};

void WebViewHostTest::initialisesWithRetriesAndPauses_data()
{
    using I = FakeWebview::Init;
    // Column types must match the QFETCH types in the test exactly; Qt Test checks this at run
    // time.
    QTest::addColumn<QList<FakeWebview::Init>>("inits");
    QTest::addColumn<QList<qint64>>("steps"); // fake time to let pass, one step after another
    QTest::addColumn<int>("attempts");
    QTest::addColumn<QString>("outcome");

    QTest::addRow("first works") << QList<I>{} << QList<qint64>{0} << 1 << u"done"_s;
    QTest::addRow("fail, then 500 ms, then works")
        << QList<I>{I::Fail} << QList<qint64>{499, 1} << 2 << u"done"_s;
    // The second attempt starts after the 500 ms pause and is given up 12,000 ms later. By then
    // isInitialized() is true, so that counts as success and no third attempt follows.
    QTest::addRow("second times out but comes up")
        << QList<I>{I::Fail, I::HangButUp} << QList<qint64>{500, 12'000} << 2 << u"done"_s;
    // Pauses of 500 and 1000 ms separate the three attempts. After the third there is no further
    // try, and the exception's own message reaches the caller.
    QTest::addRow("three failures")
        << QList<I>{I::Fail, I::Fail, I::Fail} << QList<qint64>{500, 1000} << 3 << u"no runtime"_s;
    // Three timeouts and two pauses make 12,000 + 500 + 12,000 + 1,000 + 12,000 = 37,500 ms. Each
    // part is a step of its own, so that the code woken by one timer can set the next before time
    // moves on.
    QTest::addRow("three hangs") << QList<I>{I::Hang, I::Hang, I::Hang}
                                 << QList<qint64>{12'000, 500, 12'000, 1000, 12'000} << 3
                                 << u"timed out"_s;
}

void WebViewHostTest::initialisesWithRetriesAndPauses()
{
    QFETCH(QList<FakeWebview::Init>, inits);
    QFETCH(QList<qint64>, steps);
    QFETCH(int, attempts);
    QFETCH(QString, outcome);

    FakeClock clock;
    FakeWebview view;
    view.inits = inits;
    QString result;
    // The task is kept in a variable while the loop below moves the clock; result is filled only
    // when it ends.
    QCoro::Task<> running = recordOutcome(initializeWebView(&view, &clock), &result);
    for (const qint64 step : steps)
        run(clock, step);
    // Also shows that the task ended within the given steps, since a waiting one leaves result
    // empty.
    QCOMPARE(result, outcome);
    QCOMPARE(view.count(u"init"_s), attempts);
}

void WebViewHostTest::loadsAfterTwoFramesAndNudgesAStalledPage()
{
    FakeClock clock;
    FakeWebview view;
    view.initialized = true;
    int frames = 0;
    QString result;
    QCoro::Task<> loading = recordOutcome(loadWebView(
                                              &view, QUrl(u"https://x.example/"_s), {},
                                              [&frames] {
                                                  // Counts the wait, then passes it on to noFrame, so
                                                  // that the test can see how many frames the load
                                                  // asked for.
                                                  ++frames;
                                                  return noFrame();
                                              },
                                              &clock),
        &result);
    // No time passes here: the first load depends on the two frames alone.
    run(clock);
    QCOMPARE(frames, 2);
    QCOMPARE(view.count(u"load https://x.example/"_s), 1);
    // 7,999 ms and then 1 ms put the checks on both sides of the 8,000 ms limit, so asking again
    // too early or too late would show.
    run(clock, 7'999);
    QCOMPARE(view.count(u"load https://x.example/"_s), 1);
    run(clock, 1);
    QCOMPARE(view.count(u"load https://x.example/"_s), 2);
    // Still empty: asking again does not end the task, which goes on waiting for an answer.
    QCOMPARE(result, QString());
    // Asked once more 8 s later; a view that answers that one neither is stuck.
    run(clock, 8'000);
    QCOMPARE(view.count(u"load https://x.example/"_s), 3);
    QCOMPARE(result, QString());
    // The third wait of 8,000 ms runs out, 24,000 ms after the first load, and the task ends as
    // hung.
    run(clock, 8'000);
    QCOMPARE(result, u"hung"_s);
    // Three loads are the limit; more time brings no fourth.
    run(clock, 20'000);
    QCOMPARE(view.count(u"load https://x.example/"_s), 3);

    // Completion after the first ask again: no third load.
    FakeWebview late;
    late.initialized = true;
    result.clear();
    // Empty functions are accepted for both the check whether the screen is still there and the
    // frame wait; the page is loaded all the same.
    QCoro::Task<> third
        = recordOutcome(loadWebView(&late, QUrl(u"https://z.example/"_s), {}, {}, &clock), &result);
    run(clock, 8'000);
    QCOMPARE(late.count(u"load https://z.example/"_s), 2);
    QCOMPARE(result, QString());
    // An answer counts whichever ask it follows, so the wait ends here and the 20,000 ms below
    // bring no third load.
    late.complete();
    run(clock, 20'000);
    QCOMPARE(late.count(u"load https://z.example/"_s), 2);
    QCOMPARE(result, u"answered"_s);

    // A page that failed has answered: its failure is the view's to show, and it is not asked
    // again; a load that a later one replaced has not.
    FakeWebview failing;
    failing.initialized = true;
    result.clear();
    QCoro::Task<> failed = recordOutcome(
        loadWebView(&failing, QUrl(u"https://f.example/"_s), {}, {}, &clock), &result);
    run(clock);
    // OperationCanceled does not count as an answer: the wait goes on and the second load comes at
    // 8,000 ms. CannotConnect below does count, so the number stays at 2.
    failing.fail(WebviewController::WebErrorStatus::OperationCanceled);
    run(clock, 8'000);
    QCOMPARE(failing.count(u"load https://f.example/"_s), 2);
    failing.fail(WebviewController::WebErrorStatus::CannotConnect);
    run(clock, 20'000);
    QCOMPARE(failing.count(u"load https://f.example/"_s), 2);
    QCOMPARE(result, u"answered"_s);

    // Completion reported by the page: no second load.
    FakeWebview quick;
    quick.initialized = true;
    QCoro::Task<> second = recordOutcome(
        loadWebView(&quick, QUrl(u"https://y.example/"_s), {}, {}, &clock), &result);
    run(clock);
    quick.complete();
    run(clock, 10'000);
    QCOMPARE(quick.count(u"load https://y.example/"_s), 1);
}

void WebViewHostTest::loadsNothingOnceTheScreenWent()
{
    FakeClock clock;
    FakeWebview view;
    view.initialized = true;
    QString result;
    // The third argument says whether the screen is still there. Here it answers false from the
    // start, so the task ends as skipped without a single call on the view.
    QCoro::Task<> loading = recordOutcome(
        loadWebView(
            &view, QUrl(u"https://x.example/"_s), [] { return false; }, noFrame, &clock),
        &result);
    run(clock, 10'000);
    QCOMPARE(view.log, QStringList{});
    QCOMPARE(result, u"skipped"_s);
}

void WebViewHostTest::cookieChannelUsesTheOldestLiveView()
{
    FakeClock clock;
    WebViewCookieChannel channel(clock);
    FakeWebview first;
    FakeWebview second;
    second.initialized = true;
    // The second cookie has an empty value, and the channel leaves it out, so only one of the two
    // comes back below.
    second.cookies = {{.name = u"sid"_s, .value = u"1"_s, .domain = u".music.example"_s},
        {.name = u"empty"_s, .value = QString(), .domain = u"music.example"_s}};
    QVERIFY(!channel.isReady());
    // The first view is attached but not initialised, so the channel passes over it and uses the
    // second. Attaching the first again does not disturb that.
    channel.attach(&first);
    channel.attach(&second);
    channel.attach(&first);
    QVERIFY(channel.isReady());

    // waitFor runs the event loop until the task is done and returns its value; the fake answers
    // at once.
    const auto cookies = QCoro::waitFor(channel.getCookies(u"https://music.example/"_s));
    QCOMPARE(cookies.size(), 1);
    // The domain keeps its leading dot.
    QCOMPARE(cookies.first().value(u"domain"_s), u".music.example"_s);
    QCOMPARE(second.count(u"cookies https://music.example/"_s), 1);

    // Now that the first view is up as well, it comes before the second because it was attached
    // earlier, and the write goes to it.
    first.initialized = true;
    QCoro::waitFor(channel.setCookie(u"music.example"_s, u"a"_s, u"b"_s));
    QCOMPARE(first.written.size(), 1);
    const WebviewCookie written = first.written.first();
    // 31,536,000 s are 365 days of 86,400 s, counted from the fake clock's time and not the real
    // one.
    QCOMPARE(written.expires, clock.now().toUTC().addSecs(31'536'000));
    // Not httpOnly, so scripts in the page can read the cookie.
    QVERIFY(written.secure && !written.httpOnly);
    QCOMPARE(written.sameSite, WebviewCookie::SameSite::Lax);
    // A cookie with an empty value is not written; the count stays at 1.
    QCoro::waitFor(channel.setCookie(u"music.example"_s, u"a"_s, QString()));
    QCOMPARE(first.written.size(), 1);

    channel.detach(&first);
    channel.detach(&second);
    // With no view attached, a read gives an empty list instead of waiting for a view.
    QVERIFY(QCoro::waitFor(channel.getCookies(u"https://music.example/"_s)).isEmpty());
}

void WebViewHostTest::clearsOnlyTheHostsCookies()
{
    FakeClock clock;
    WebViewCookieChannel channel(clock);
    FakeWebview view;
    view.initialized = true;
    // Cookie a belongs to the host and its subdomains and c to a subdomain, so both match
    // video.example. Cookie b only ends in the same letters, without a dot before them, and must
    // stay.
    view.cookies = {{.name = u"a"_s, .value = u"1"_s, .domain = u".video.example"_s},
        {.name = u"b"_s, .value = u"1"_s, .domain = u"notvideo.example"_s},
        {.name = u"c"_s, .value = u"1"_s, .domain = u"m.video.example"_s}};
    channel.attach(&view);

    // Names that are blank after trimming are dropped, so the view is not even read.
    QCoro::waitFor(channel.clearCookiesForHosts({u"  "_s, QString()}));
    QVERIFY(view.log.isEmpty());

    // Spaces around the name and its upper case are removed before it is compared with the cookie
    // domains.
    QCoro::waitFor(channel.clearCookiesForHosts({u" Video.Example "_s}));
    // Seven origins are read, each finding the two matching cookies.
    QCOMPARE(view.log.size(), 7);
    // 7 reads with 2 matching cookies each give 14 writes; the fake keeps returning cookies that
    // were already overwritten.
    QCOMPARE(view.written.size(), 14);
    for (const WebviewCookie &cookie : std::as_const(view.written)) {
        QVERIFY(cookie.name != u"b"_s);
        QCOMPARE(cookie.value, u"deleted"_s);
        // An expiry date in the past is what makes a browser drop the cookie.
        QCOMPARE(cookie.expires.toMSecsSinceEpoch(), 0);
    }
}

void WebViewHostTest::retryAfterAFailedStartWiresTheViewOnce()
{
    FakeClock clock;
    FakeWebview view;
    WebViewCookieChannel cookies(clock);
    // All three attempts of the first start fail; the retry then finds the list empty and
    // succeeds.
    view.inits = {FakeWebview::Init::Fail, FakeWebview::Init::Fail, FakeWebview::Init::Fail};
    QStringList received;
    InAppWebViewHost host({.url = QUrl(u"https://app.example/"_s),
                              .javaScriptChannels = {{u"Bridge"_s,
                                  [&received](const QString &m) { received.append(m); }}},
                              .channelOrigins = {u"https://app.example"_s},
                              .injectedJavaScript = u"window.x=1"_s},
        {.controller = &view, .cookies = &cookies, .clock = &clock, .frameWait = noFrame});
    host.start();
    // The two steps cover the pauses before the second and third attempt, after which the host
    // gives up.
    run(clock, 500);
    run(clock, 1000);
    QVERIFY(host.hasError());
    // The channel is not ready after a failed start, as no initialised view is attached to it.
    QVERIFY(!cookies.isReady());

    host.retry();
    // Both flags change within retry() itself, before any event or timer runs.
    QVERIFY(host.isLoading() && !host.hasError());
    run(clock);
    QVERIFY(host.isReady());
    QVERIFY(cookies.isReady());
    QCOMPARE(view.count(u"load https://app.example/"_s), 1);
    // The whole start ran: settings, the channel shim for the allowed origin, the page script
    // and the listeners, each once.
    QCOMPARE(view.count(u"agent"_s), 1);
    QCOMPARE(view.count(u"script for https://app.example shim"_s), 1);
    // The page script is added with an empty origin list, so its entry has nothing after "script
    // for ". The shim is limited to the allowed origin.
    QCOMPARE(view.count(u"script for "_s), 1);
    view.complete();
    QVERIFY(!host.isLoading());
    Q_EMIT view.webMessageReceived(
        QVariantMap{{u"channel"_s, u"Bridge"_s}, {u"message"_s, u"hi"_s}},
        u"https://app.example"_s);
    QCOMPARE(received, QStringList{u"hi"_s});

    // A second retry (after a later failure) attaches nothing twice.
    host.retry();
    // Long enough for the page to be asked for again. A listener attached a second time would
    // deliver "again" twice and break the last comparison.
    run(clock, 8'000);
    QCOMPARE(view.count(u"agent"_s), 1);
    Q_EMIT view.webMessageReceived(
        QVariantMap{{u"channel"_s, u"Bridge"_s}, {u"message"_s, u"again"_s}},
        u"https://app.example"_s);
    QCOMPARE(received, (QStringList{u"hi"_s, u"again"_s}));
}

void WebViewHostTest::channelMessagesOnlyFromAllowedOrigins()
{
    FakeClock clock;
    FakeWebview view;
    QStringList received;
    InAppWebViewHost host({.url = QUrl(u"https://app.example/"_s),
                              .javaScriptChannels = {{u"Bridge"_s,
                                  [&received](const QString &m) { received.append(m); }}},
                              .channelOrigins = {u"https://app.example"_s}},
        {.controller = &view, .cookies = nullptr, .clock = &clock, .frameWait = noFrame});
    host.start();
    run(clock);
    const auto post = [&view](const QVariant &message, const QString &origin) {
        Q_EMIT view.webMessageReceived(message, origin);
    };
    // Only this message passes. Those after it fail on one point each: a foreign origin, an
    // unknown channel, a missing message, and a value that is not a map.
    post(QVariantMap{{u"channel"_s, u"Bridge"_s}, {u"message"_s, u"ok"_s}},
        u"https://app.example"_s);
    post(QVariantMap{{u"channel"_s, u"Bridge"_s}, {u"message"_s, u"evil"_s}},
        u"https://ads.example"_s);
    post(QVariantMap{{u"channel"_s, u"Other"_s}, {u"message"_s, u"x"_s}}, u"https://app.example"_s);
    post(QVariantMap{{u"channel"_s, u"Bridge"_s}}, u"https://app.example"_s);
    post(u"plain text"_s, u"https://app.example"_s);
    QCOMPARE(received, QStringList{u"ok"_s});

    // Without channels: no shim and no listener.
    FakeWebview plain;
    InAppWebViewHost bare({.url = QUrl(u"https://plain.example/"_s)},
        {.controller = &plain, .cookies = nullptr, .clock = &clock, .frameWait = noFrame});
    bare.start();
    run(clock);
    // Looks for the word anywhere in the log, so a script entry for any origin would be found.
    QVERIFY(!plain.log.join(u'|').contains(u"script"_s));
}

void WebViewHostTest::veilAndErrorFollowTheFirstPage()
{
    FakeClock clock;
    FakeWebview view;
    InAppWebViewHost host({.url = QUrl(u"https://app.example/"_s)},
        {.controller = &view, .cookies = nullptr, .clock = &clock, .frameWait = noFrame});
    host.start();
    run(clock);
    QVERIFY(host.showsVeil());
    // Before the first page has completed, a load error takes the place of the veil.
    Q_EMIT view.loadErrorOccurred(WebviewController::WebErrorStatus::CannotConnect);
    QVERIFY(host.hasError() && !host.showsVeil());
    host.retry();
    run(clock);
    QVERIFY(host.showsVeil());
    view.complete();
    QVERIFY(!host.showsVeil() && !host.hasError());
    // Once a page has completed, a later error or a new load brings back neither the error nor the
    // veil, so the user keeps the page.
    Q_EMIT view.loadErrorOccurred(WebviewController::WebErrorStatus::Timeout);
    Q_EMIT view.loadingStateChanged(WebviewController::LoadingState::Loading);
    QVERIFY(!host.hasError() && !host.showsVeil());

    // A view that answers none of the first page's three asks shows the error; the page that
    // comes late takes it away.
    FakeWebview stuck;
    InAppWebViewHost waiting({.url = QUrl(u"https://app.example/"_s)},
        {.controller = &stuck, .cookies = nullptr, .clock = &clock, .frameWait = noFrame});
    waiting.start();
    // Three waits of 8,000 ms make 24,000 ms; 1 ms before that the veil still stands.
    run(clock, 23'999);
    QVERIFY(waiting.showsVeil() && !waiting.hasError());
    run(clock, 1);
    QVERIFY(waiting.hasError() && !waiting.showsVeil());
    stuck.complete();
    QVERIFY(!waiting.hasError() && !waiting.showsVeil());

    FakeWebview google;
    // This sign-in address gets no veil, even though its page has not answered yet.
    InAppWebViewHost signIn({.url = QUrl(u"https://accounts.google.com/ServiceLogin"_s)},
        {.controller = &google, .cookies = nullptr, .clock = &clock, .frameWait = noFrame});
    signIn.start();
    run(clock);
    QVERIFY(!signIn.showsVeil());
}

// A page in a dialog's box (the privacy policy) is fitted to it each time a page completes, and
// only then; other pages are left as they come.
void WebViewHostTest::aFittedPageIsFittedAfterEveryLoad()
{
    FakeClock clock;
    FakeWebview view;
    InAppWebViewHost host({.url = QUrl(u"https://api.example/html/policy/en"_s), .fitted = true},
        {.controller = &view, .cookies = nullptr, .clock = &clock, .frameWait = noFrame});
    host.start();
    run(clock);
    // Built from the host's own script, so the test compares the whole logged entry and need not
    // repeat the script's text.
    const QString fitting = u"run "_s + InAppWebViewHost::fittedPageScript();
    QCOMPARE(view.log.count(fitting), 0);
    view.complete();
    QCOMPARE(view.log.count(fitting), 1);
    // A second completed page is fitted again, because what a script did to one document does not
    // carry over to the next.
    view.complete();
    QCOMPARE(view.log.count(fitting), 2);
    QVERIFY(InAppWebViewHost::fittedPageScript().contains(u"user-scalable=no"_s));
    QVERIFY(InAppWebViewHost::fittedPageScript().contains(u"#212121"_s));

    FakeWebview plain;
    InAppWebViewHost other({.url = QUrl(u"https://app.example/"_s)},
        {.controller = &plain, .cookies = nullptr, .clock = &clock, .frameWait = noFrame});
    other.start();
    run(clock);
    plain.complete();
    QCOMPARE(plain.log.count(fitting), 0);
}

void WebViewHostTest::urlThatClosesTheScreen()
{
    FakeClock clock;
    FakeWebview view;
    QStringList seen;
    // The callback's answer decides: true asks for the screen to be closed, false leaves it open.
    InAppWebViewHost host({.url = QUrl(u"https://auth.example/authorize"_s),
                              .onUrlChanged = [&seen](const QString &url) -> std::optional<bool> {
                                  seen.append(url);
                                  return url.startsWith(u"https://app.example/callback"_s);
                              }},
        {.controller = &view, .cookies = nullptr, .clock = &clock, .frameWait = noFrame});
    int closes = 0;
    // The host only asks through this signal and leaves the closing to its owner. Sender and
    // receiver share a thread, so closes is up to date as soon as an emit returns.
    connect(&host, &InAppWebViewHost::closeRequested, this, [&closes] { ++closes; });
    host.start();
    run(clock);
    Q_EMIT view.urlChanged(u"https://auth.example/login"_s);
    // An empty address is not passed to the callback, so three signals give two entries in seen.
    Q_EMIT view.urlChanged(QString());
    QCOMPARE(closes, 0);
    Q_EMIT view.urlChanged(u"https://app.example/callback?code=1"_s);
    QCOMPARE(closes, 1);
    QCOMPARE(seen.size(), 2);
}

// The saved sign-in is in the jar before the first page loads, the saved local storage is
// written before the page's own script runs, and the session is saved after each completed
// page (after a quiet time), when the app is paused and when the page closes (at once).
void WebViewHostTest::aRerovovePageKeepsItsSession()
{
    RerovoveHostRig rig;
    const auto host = rig.host();
    host->start();
    run(rig.clock);
    // indexOf gives -1 for a missing entry, which would also be smaller than loaded; that is why
    // planted >= 0 is checked as well.
    const qsizetype planted = rig.view.log.indexOf(u"plant sym-auth"_s);
    const qsizetype loaded
        = rig.view.log.indexOf(u"load "_s + QString::fromLatin1(RerovoveHostRig::Start));
    QVERIFY2(planted >= 0 && loaded > planted, qPrintable(rig.view.log.join(u" | "_s)));
    const QString restore = rig.store.restoreLocalStorageScript();
    QVERIFY(restore.contains(u"\"lang\":\"en\""_s));
    // Both parts go in as a single document script, with the restoring part first, so the page
    // script finds the local storage already filled.
    QCOMPARE(rig.view.scripts, QStringList{restore + u"window.pageScript = 1;"_s});

    // Each completed page saves once the page has been quiet a while; the saved session has
    // an auth cookie the empty jar lacks, so the save plants it again rather than erase it.
    QCOMPARE(rig.reads(), 0);
    // Two completed pages within the quiet time lead to one save: 5 reads below, not 10.
    rig.view.complete();
    rig.view.complete();
    run(rig.clock, RerovoveSessionStore::DebounceDelay.count() - 1);
    QCOMPARE(rig.reads(), 0);
    run(rig.clock, 1);
    QCOMPARE(rig.reads(), 5);
    // One planting from the start and one from the save.
    QCOMPARE(rig.view.log.count(u"plant sym-auth"_s), 2);

    // A pause does not wait for the quiet time: run() moves the clock by 0 ms and the reads go
    // from 5 to 10.
    rig.events.publish(AppPausedEvent{});
    run(rig.clock);
    QCOMPARE(rig.reads(), 10);
    host->close();
    run(rig.clock);
    QCOMPARE(rig.reads(), 15);
    // Closing twice is allowed. The second call saves nothing, not even after another 1000 ms.
    host->close();
    run(rig.clock, 1000);
    QCOMPARE(rig.reads(), 15);
    QVERIFY(rig.store.storedSession().has_value());
}

// A page away from its start page shows the shell's back control in place of its title; a
// step back goes back in the view's history, at most once per guard time, else to the start
// page; the host lets go of the control when it closes.
void WebViewHostTest::theRerovoveWebBackStepsOncePerGuard()
{
    RerovoveHostRig rig;
    const auto host = rig.host();
    host->start();
    run(rig.clock);
    QVERIFY(!rig.back.isVisible());
    // While the control is hidden, performBack() returns false and does nothing.
    QVERIFY(!rig.back.performBack());
    QCOMPARE(host->title(), u"service_dovarude_vozezav"_s);

    Q_EMIT rig.view.urlChanged(u"https://premium.rerovove.example/browse?tab=2"_s);
    QVERIFY(rig.back.isVisible());
    QVERIFY(host->title().isEmpty());
    rig.view.history = true;
    QVERIFY(rig.back.performBack());
    QCOMPARE(rig.view.count(u"back"_s), 1);
    run(rig.clock, InAppWebViewHost::WebBackGuard.count() - 1);
    // Within the guard time the press still counts as handled and returns true, but the view takes
    // no step, so a quick second press does not go back two pages.
    QVERIFY(rig.back.performBack());
    QCOMPARE(rig.view.count(u"back"_s), 1);
    run(rig.clock, 1);
    QVERIFY(rig.back.performBack());
    QCOMPARE(rig.view.count(u"back"_s), 2);

    // Without history (a page opened deep): the start page again, and the control hides.
    rig.view.history = false;
    // The step just taken started the guard again; without this wait the next press would be
    // swallowed.
    run(rig.clock, InAppWebViewHost::WebBackGuard.count());
    const QString load = u"load "_s + QString::fromLatin1(RerovoveHostRig::Start);
    // Taken as a base, because the start page was already loaded when the host started.
    const qsizetype loads = rig.view.count(load);
    QVERIFY(rig.back.performBack());
    run(rig.clock);
    QCOMPARE(rig.view.count(load), loads + 1);
    // The fake emits no urlChanged on a load, so the host hides the control itself when it goes to
    // the start page.
    QVERIFY(!rig.back.isVisible());
    QCOMPARE(host->title(), u"service_dovarude_vozezav"_s);

    // The start page with a fragment keeps its title; another page after it shows the control
    // again until the host closes.
    Q_EMIT rig.view.urlChanged(u"https://Premium.rerovove.example/#top"_s);
    QCOMPARE(host->title(), u"service_dovarude_vozezav"_s);
    Q_EMIT rig.view.urlChanged(u"https://premium.rerovove.example/browse"_s);
    QVERIFY(rig.back.isVisible());
    // Closing releases the control although the page is still away from its start, so later
    // presses are not handled by a closed host.
    host->close();
    QVERIFY(!rig.back.isVisible());
    QVERIFY(!rig.back.performBack());
}

ORVIA_TEST(WebViewHostTest)

} // namespace orvia::test

#include "web_view_host_test.moc"
