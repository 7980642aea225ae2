#include "fake_clock.h"
#include "fake_sign_in_support.h"
#include "sign_in_test_support.h"
#include "test_registry.h"
#include "tidal/tidal_test_support.h"

#include "data/stores/tidal_user_store.h"
#include "orvia_one/app/service_auth_wiring.h"
#include "orvia_one/features/service_auth/bloc/oauth_sign_in.h"
#include "orvia_one/features/service_auth/bloc/service_auth_blocs.h"
#include "orvia_one/features/service_auth/bloc/sign_in_controllers.h"
#include "orvia_one/features/web_view/oauth_redirect.h"
#include "repositories/service_auth_repositories.h"
#include "sources/tidal/tidal_login.h"

#include <QTest>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace tidal_test_support;

namespace {
namespace ORVIA_UNIT {

using sign_in_test_support::noFeed;

// Tidal's OAuth sign-in view over the real Tidal login against the fake Tidal and the fake
// streamer. The in-app browser is this rig: it notes the page it was asked to open and lets
// the test report the addresses the page reaches.
struct OAuthRig
{
    OAuthRig()
        : repository(r.auth())
        , interceptor(TidalUserStore(*r.preferences),
              {.auth = repository, .content = r.content(), .account = r.account()}, [] {})
        , bloc(tidalLoginOf(interceptor, noFeed), events)
        , view({.logoPath = u"assets/images/png/tidal_login.png"_s,
              .holder = std::make_unique<FakeOAuthHolder>([this] { return bloc.authorizeUrl(); },
                  [this](
                      QString code, QString base) { return bloc.blocToLoginWithCode(code, base); }),
              .context = &app,
              .pages = &app,
              .toastKey = [this](const QString &key) { toasts.append(key); }})
    {
        bloc.add(TidalAuthRestoreEvent{});
        app.base = r.streamer.controlBase();
    }

    // Taps the login button; the page's state and the code Tidal hands out for it.
    QString tapLogin(const QString &code)
    {
        view.login();
        const QUrlQuery page(app.opened.last());
        r.tidal.issueCode(code, page.queryItemValue(u"code_challenge"_s), r.user);
        return page.queryItemValue(u"state"_s);
    }
    [[nodiscard]] int exchanges() const
    {
        return int(r.tidal.requestsTo(u"/v1/oauth2/token"_s).size());
    }

    TidalRig r;
    TidalAuthRepository repository;
    TidalLogin interceptor;
    EventController events;
    TidalAuthBloc bloc;
    FakeSignInApp app;
    OAuthSignInController view;
    QStringList toasts;
};

const QString Redirect = FakeTidal::redirectUri();

// A sign-in the holder answers with `refusal` (none: the empty result).
QCoro::Task<ResultValue<>> refusedWith(QString refusal)
{
    co_return refusal.isEmpty() ? ResultValue<>{}
                                : ResultValue<>::fromError(ErrorValue{.message = refusal});
}

} // namespace ORVIA_UNIT
} // namespace

// The logic behind the sign-in views: the OAuth page's attempt and redirect catch, and Apple
// Music's re-read of the streamer.
class SignInViewsLogicTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void anAttemptCarriesAStateOfItsOwn_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("opens");
        QTest::addRow("https page and redirect")
            << u"https://login.example/authorize?client_id=a&redirect_uri=https%3A%2F%2Fweb.example%2Fcb&state=old"_s
            << true;
        QTest::addRow("plain http page")
            << u"http://login.example/authorize?redirect_uri=https%3A%2F%2Fweb.example%2Fcb"_s
            << false;
        QTest::addRow("plain http redirect")
            << u"https://login.example/authorize?redirect_uri=http%3A%2F%2Fweb.example%2Fcb"_s
            << false;
        QTest::addRow("no redirect") << u"https://login.example/authorize?client_id=a"_s << false;
        QTest::addRow("no page") << QString() << false;
    }
    void anAttemptCarriesAStateOfItsOwn()
    {
        QFETCH(QString, page);
        QFETCH(bool, opens);
        const std::optional<OAuthAttempt> first = beginOAuthAttempt(page);
        QCOMPARE(first.has_value(), opens);
        if (!opens)
            return;
        const std::optional<OAuthAttempt> second = beginOAuthAttempt(page);
        QCOMPARE(first->redirect, QUrl(u"https://web.example/cb"_s));
        QVERIFY(first->state.size() >= 22);
        QVERIFY(first->state != second->state);
        // The page carries the attempt's state, once, and keeps what it had otherwise.
        const QUrlQuery query(first->page);
        QCOMPARE(query.allQueryItemValues(u"state"_s), QStringList{first->state});
        QCOMPARE(query.queryItemValue(u"client_id"_s), u"a"_s);
    }

    // Addresses that only look like the redirect keep the page open; the redirect closes it,
    // and only with this attempt's state does its code sign in.
    void thePageReportsItsAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("signsIn");
        // What the user is told when the page closes without a sign-in.
        QTest::addColumn<QStringList>("toasts");
        const QString r = ORVIA_UNIT::Redirect;
        const QStringList none;
        const QStringList refused{u"service_login_refused"_s};
        QTest::addRow("the service's own page")
            << u"https://login.invalid/authorize?x=1"_s << false << false << none;
        QTest::addRow("same host, other path")
            << u"https://web.invalid/service/application/other?code=c&state=$"_s << false << false
            << none;
        QTest::addRow("a longer path") << r + u"-evil?code=c&state=$"_s << false << false << none;
        QTest::addRow("a look-alike host")
            << u"https://web.invalid.evil/service/application/callback?code=c&state=$"_s << false
            << false << none;
        QTest::addRow("plain http")
            << u"http://web.invalid/service/application/callback?code=c&state=$"_s << false << false
            << none;
        QTest::addRow("the wrong state")
            << r + u"?code=c&state=forged"_s << true << false << refused;
        QTest::addRow("no state") << r + u"?code=c"_s << true << false << refused;
        QTest::addRow("no code") << r + u"?state=$"_s << true << false << refused;
        QTest::addRow("the service refused")
            << r + u"?state=$&error=server_error"_s << true << false << refused;
        QTest::addRow("no code (cancelled)") << r + u"?state=$&error=access_denied"_s << true
                                             << false << QStringList{u"service_login_cancelled"_s};
        QTest::addRow("the code, the state and more")
            << r + u"?code=c&state=$&lang=en"_s << true << true << none;
    }
    void thePageReportsItsAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, closes);
        QFETCH(bool, signsIn);
        QFETCH(QStringList, toasts);
        ORVIA_UNIT::OAuthRig s;
        QVERIFY(s.r.started);
        const QString state = s.tapLogin(u"c"_s);
        QVERIFY(s.app.opened.last().toString().startsWith(s.r.tidal.origin()));
        QVERIFY(!state.isEmpty());
        QCOMPARE(s.app.watch(QString(address).replace(u"$"_s, state)), closes);
        // A code sent shows the sign-in running at once.
        QCOMPARE(s.bloc.isLoading(), signsIn);
        if (signsIn)
            QVERIFY(QTest::qWaitFor([&] { return s.bloc.isSignedIn(); }, 10'000));
        QCOMPARE(s.bloc.isSignedIn(), signsIn);
        QCOMPARE(s.exchanges(), signsIn ? 1 : 0);
        QCOMPARE(s.toasts, toasts);
        if (!signsIn)
            return;
        // The streamer connected at the tap holds the login now.
        const Json session = s.r.streamer.state().serviceSessions.value(u"tidalPlay"_s);
        QCOMPARE(QString::fromStdString(session.value("authorization_token", std::string())),
            s.bloc.user()->authToken);
        // The redirect is used once: the same address again does nothing.
        QCOMPARE(s.app.watch(QString(address).replace(u"$"_s, state)), false);
    }

    // A build without Tidal's client has no sign-in page: the tap opens nothing and says that
    // sign-in is not set up, which no retry mends.
    void aBuildWithoutTheClientSaysSignInIsNotSetUp()
    {
        ORVIA_UNIT::OAuthRig s;
        QVERIFY(s.r.started);
        s.r.auth().setClientConfig({});
        s.view.login();
        s.view.login();
        QVERIFY(s.app.opened.isEmpty());
        QCOMPARE(s.toasts,
            (QStringList{u"service_login_unavailable"_s, u"service_login_unavailable"_s}));
        QVERIFY(!s.bloc.isSignedIn());
    }

    void aRefusedCodeShowsTheFailure()
    {
        ORVIA_UNIT::OAuthRig s;
        QVERIFY(s.r.started);
        const QString state = s.tapLogin(u"issued"_s);
        QVERIFY(s.app.watch(ORVIA_UNIT::Redirect + u"?code=never-issued&state="_s + state));
        QVERIFY(QTest::qWaitFor([&] { return !s.toasts.isEmpty(); }, 10'000));
        QCOMPARE(s.toasts, QStringList{u"service_login_failed"_s});
        QVERIFY(!s.bloc.isSignedIn());
    }

    // A sign-in the holder refuses for a reason of its own (the streamer did not take the
    // login) says that reason, not the general failure.
    void aRefusalTheHolderNamesIsShown_data()
    {
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("toast");
        QTest::addRow("named") << u"qobuz_session_push_refused"_s
                               << u"qobuz_session_push_refused"_s;
        QTest::addRow("unnamed") << QString() << u"service_login_failed"_s;
    }
    void aRefusalTheHolderNamesIsShown()
    {
        QFETCH(QString, refusal);
        QFETCH(QString, toast);
        QStringList toasts;
        FakeSignInApp app;
        OAuthSignInController view({.logoPath = {},
            .holder = std::make_unique<FakeOAuthHolder>(
                [] {
                    return u"https://login.invalid/a?redirect_uri=https%3A%2F%2Fweb.invalid%2Fcb"_s;
                },
                [refusal](QString, QString) { return ORVIA_UNIT::refusedWith(refusal); }),
            .context = &app,
            .pages = &app,
            .toastKey = [&toasts](const QString &key) { toasts.append(key); }});
        view.login();
        QVERIFY(app.watch);
        // The state the page carries is the attempt's; the redirect hands it back.
        QVERIFY(view.watchUrl(u"https://web.invalid/cb?code=c&state=x"_s));
        QCOMPARE(toasts, QStringList{u"service_login_refused"_s}); // not this attempt's state
        toasts.clear();
        view.login();
        const QString state = QUrlQuery(app.opened.last()).queryItemValue(u"state"_s);
        QVERIFY(view.watchUrl(u"https://web.invalid/cb?code=c&state="_s + state));
        QCoreApplication::processEvents();
        QCOMPARE(toasts, QStringList{toast});
    }

    void twoQuickTapsReadTheStreamerOnce()
    {
        FakeClock clock;
        int reads = 0;
        QStringList toasts;
        std::optional<QString> base = u"https://127.0.0.2:9283"_s;
        ServiceAuthReply reply;
        AppleMusicSignInController view({.loadFromDevice =
                                             [&reads, &reply](QString) {
                                                 ++reads;
                                                 return reply.future();
                                             },
            .controlApiBase = [&base] { return base; },
            .toastKey = [&toasts](const QString &key) { toasts.append(key); },
            .clock = &clock});
        view.signIn();
        view.signIn();
        QCOMPARE(toasts, QStringList{u"apple_music_mobile_login_desc"_s});
        QVERIFY(view.isSigningIn());
        clock.advance(1'999);
        QCOMPARE(reads, 0);
        clock.advance(1);
        QCOMPARE(reads, 1);
        QVERIFY(view.isSigningIn());
        reply.safeComplete(ResultValue<>::fromSuccess(true));
        clock.settle();
        QVERIFY(!view.isSigningIn());
        // Without a streamer only the hint shows.
        base.reset();
        view.signIn();
        clock.advance(2'000);
        QCOMPARE(reads, 1);
        QCOMPARE(toasts.size(), 2);
        QVERIFY(!view.isSigningIn());
    }

    void aViewClosedDuringTheHintReadsNothing()
    {
        FakeClock clock;
        int reads = 0;
        auto view = std::make_unique<AppleMusicSignInController>(AppleMusicSignInController::Inputs{
            .loadFromDevice =
                [&reads](QString) {
                    ++reads;
                    return []() -> QCoro::Task<ResultValue<>> {
                        co_return ResultValue<>::fromSuccess(true);
                    }();
                },
            .controlApiBase = [] { return std::optional<QString>(u"https://127.0.0.2:9283"_s); },
            .toastKey = [](const QString &) {},
            .clock = &clock});
        view->signIn();
        view.reset();
        clock.advance(2'000);
        QCOMPARE(reads, 0);
    }
};

} // namespace orvia::test

using orvia::test::SignInViewsLogicTest;
ORVIA_TEST(SignInViewsLogicTest)
#include "sign_in_views_logic_test.moc"
