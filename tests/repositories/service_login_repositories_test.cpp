/*
 * Signs in to fake Tidal, Qobuz and Bugs servers through the auth repositories, over TLS, and
 * checks the good paths and the failures. LoginRig starts the servers, sets up one client and
 * gives both sides matching credentials; each test builds its own and checks started first,
 * because a constructor cannot report a failed start. Tidal's repository answers with data or an
 * error value, with an unreadable 401 as the exception that is thrown. The Qobuz and Bugs
 * repositories return the service's JSON as it is and let HttpFailure escape. Tests that change a
 * configuration do so through services, and the repositories follow it.
 */
#include "core/clock.h"
#include "dio_services_rig.h"
#include "fakes/fake_bugs.h"
#include "fakes/fake_qobuz.h"
#include "fakes/fake_tidal.h"
#include "fakes/test_ca.h"
#include "repositories/service_auth_repositories.h"
#include "services/http/device_security_context.h"
#include "services/http/http_exceptions.h"
#include "services/http/orvia_http_dio.h"
#include "services/network_log/network_log.h"
#include "services/qobuz/qobuz_services.h"
#include "services/tidal/tidal_services.h"
#include "services_streamer/streamer_test_support.h"
#include "temp_preferences.h"
#include "test_registry.h"

#include <QTest>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace streamer_test_support;

namespace {
namespace ORVIA_UNIT {

// Made-up clients: never those of a real registration.
const QString QobuzClientId = u"900000023"_s;
const QString QobuzClientSecret = u"f4kesecretnotreal0000000000000000"_s;
const QString QobuzRedirect = u"https://web.invalid/html/qobuz/login.html"_s;
const QString BugsClientName = u"orvia-test-client"_s;
// Holds characters with a meaning in form encoding (an ampersand, a space, an equals sign, a plus
// and a hash), so a secret sent without escaping would be split or altered in a form body.
const QString BugsClientSecret = u"b&gs =+#made-up"_s;

// Fake Tidal, Qobuz and Bugs over TLS from one test CA, the app's client
// trusting exactly those, and the repositories over that client.
struct LoginRig
{
    LoginRig()
    {
        // The chain stops at the first server that fails to start, leaving the later ones
        // unstarted. The rest of the constructor runs regardless, so started has to be checked
        // before the rig is used.
        started = tidal.start() && qobuz.start() && bugs.start();
        dio.init(Clock::instance(), networkLog, DeviceSecurityContext({ca.certificate()}, {}));
        configureTidalServices(services, TidalBases::allAt(tidal.origin()),
            {.clientId = FakeTidal::clientId(),
                .clientSecret = FakeTidal::clientSecret(),
                .redirectUri = FakeTidal::redirectUri()});
        configureQobuzServices(services,
            {.api = qobuz.apiBase(),
                .redirectUri = QobuzRedirect,
                .clientId = QobuzClientId,
                .clientSecret = QobuzClientSecret});
        // The fake has to know the same id, secret and redirect address as the app side configured
        // above, or the two would disagree about the client.
        qobuz.setClient(QobuzClientId, QobuzClientSecret, QobuzRedirect);
        // One fake origin plays both the sign-in host and the API host. The callback address has a
        // query of its own, so the sign-in page test can show that it is escaped as a whole.
        services.bugsAuth.setConfig({.oauthOrigin = bugs.origin(),
            .apiOrigin = bugs.origin(),
            .clientName = BugsClientName,
            .clientSecret = BugsClientSecret,
            .callbackUri = u"https://web.invalid/html/bugs/login.html?x=1&y=2"_s});
    }

    // Members are built in the order they are declared and destroyed in reverse. So ca exists
    // before the fakes that take its address, dio before services, and services before the
    // repositories built from them. Reordering these lines would hand out objects that are not
    // constructed yet.
    TempPreferences preferences;
    NetworkLog networkLog;
    TestCa ca;
    FakeTidal tidal{&ca};
    FakeQobuz qobuz{&ca};
    FakeBugs bugs{BugsClientName, BugsClientSecret, &ca};
    OrviaHttpDio dio;
    DioServices services{dio, Env::current()};
    TidalAuthRepository tidalAuth{services.tidalAuth};
    QobuzAuthRepository qobuzAuth{services.qobuzAuth};
    BugsAuthRepository bugsAuth{services.bugsAuth};
    bool started = false;
};

// Gives an empty string both for a missing key and for a value that is not a string, so callers
// only need to test for emptiness.
QString textAt(const Json &value, const char *key)
{
    const Json *found = member(value, key);
    return found && found->is_string() ? fromStd(found->get<std::string>()) : QString();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class ServiceLoginRepositoriesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The code of the login page the repository hands out is the one its exchange completes:
    // both go to the one service of the client, which keeps the page's verifier.
    void tidalSignsInByTheCodeOfItsLoginPage()
    {
        LoginRig rig;
        QVERIFY(rig.started);
        // Asking for the page has to come before the exchange: its query carries the challenge,
        // and the matching verifier stays in the service until the code arrives.
        const QUrl page(rig.tidalAuth.authorizeUrl());
        QCOMPARE(page.adjusted(QUrl::RemoveQuery).toString(), rig.tidal.origin() + u"/authorize"_s);
        const FakeTidal::User user{.id = 4711, .username = u"mina"_s};
        // Stands in for the user's consent. The fake links code-1 to the challenge read from the
        // page, so the exchange below depends on the verifier that belongs to this very page.
        rig.tidal.issueCode(u"code-1"_s, QUrlQuery(page).queryItemValue(u"code_challenge"_s), user);

        const auto exchanged = run(rig.tidalAuth.exchangeToken(u"code-1"_s));
        QVERIFY(exchanged.value && exchanged.value->data && !exchanged.value->error);
        const QString access = exchanged.value->data->accessToken.value_or(QString());
        QVERIFY(rig.tidal.isValid(access));

        const auto session = run(rig.tidalAuth.fetchSession(access));
        QVERIFY(session.value && session.value->data);
        QCOMPARE(session.value->data->countryCode, std::optional(u"US"_s));

        // The first access token is made invalid at the fake, so what passes the check below has
        // to be a token gained through the refresh.
        rig.tidal.expire(access);
        const auto refreshed = run(
            rig.tidalAuth.refreshToken(exchanged.value->data->refreshToken.value_or(QString())));
        QVERIFY(refreshed.value && refreshed.value->data);
        QVERIFY(rig.tidal.isValid(refreshed.value->data->accessToken.value_or(QString())));

        // A used code is refused by Tidal: no data, the error object of its answer.
        const auto again = run(rig.tidalAuth.exchangeToken(u"code-1"_s));
        QVERIFY(again.value && !again.value->data && again.value->error);
    }

    void tidalFailuresBecomeErrorValues_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        // When true, the call is expected to throw, and the two columns after this one are not
        // looked at.
        QTest::addColumn<bool>("unauthorised");
        QTest::addColumn<int>("errorStatus");
        QTest::addColumn<QString>("messageStart");

        const QByteArray json = "application/json";
        const QByteArray plain = "text/plain";
        // An error JSON reads as the (all-optional) session record: its text form, status 0.
        QTest::addRow("400 with Tidal's error JSON")
            << 400 << sq("{'status':400,'subStatus':1002,'userMessage':'Bad'}") << json << false
            << 400 << u"TidalSessionResponse"_s;
        QTest::addRow("401 with Tidal's error JSON")
            << 401 << sq("{'status':401,'subStatus':11002,'userMessage':'Expired'}") << json
            << false << 401 << u"TidalSessionResponse"_s;
        // Same status as the row above, different outcome: a 401 whose body reads as a record
        // stays an error value with status 401, and one that does not read is thrown as
        // UnauthorisedException.
        QTest::addRow("401 that does not read")
            << 401 << "expired"_ba << plain << true << 0 << QString();
        // Other unreadable answers keep their HTTP status and get a message that starts with the
        // conversion mark. An empty body, as in the next row, counts as unreadable too.
        QTest::addRow("500 that does not read")
            << 500 << "oops"_ba << plain << false << 500 << u"[ConvertError]"_s;
        QTest::addRow("503 without a body")
            << 503 << QByteArray() << plain << false << 503 << u"[ConvertError]"_s;
    }
    void tidalFailuresBecomeErrorValues()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(bool, unauthorised);
        QFETCH(int, errorStatus);
        QFETCH(QString, messageStart);
        LoginRig rig;
        QVERIFY(rig.started);
        // Fixes the answer for this path, so the made-up token used below does not influence the
        // outcome.
        rig.tidal.host().answer("GET", u"/v1/sessions"_s, status, body, contentType);

        const auto answered = run(rig.tidalAuth.fetchSession(u"any"_s));
        if (unauthorised) {
            QVERIFY(answered.errorAs<UnauthorisedException>());
            return;
        }
        QVERIFY2(!answered.failed(), qPrintable(errorText(answered)));
        QVERIFY(!answered.value->data);
        QVERIFY(answered.value->error);
        QCOMPARE(answered.value->error->statusCode, errorStatus);
        // Only the start is compared; the rest of the message is the record's or the conversion's
        // own text, which the table does not pin.
        QVERIFY2(answered.value->error->message.startsWith(messageStart),
            qPrintable(answered.value->error->message));
    }

    void tidalTransportAndSetupFailuresAreErrorValues()
    {
        LoginRig rig;
        QVERIFY(rig.started);
        // No HTTP answer comes back from this base, so there is no status to keep: the error value
        // has statusCode 0 and a message that is not empty.
        rig.services.tidalAuth.setBases(TidalBases::allAt(refusedBase(443, true)));
        const auto refused = run(rig.tidalAuth.refreshToken(u"r"_s));
        QVERIFY2(!refused.failed(), qPrintable(errorText(refused)));
        QVERIFY(!refused.value->data);
        QCOMPARE(refused.value->error->statusCode, 0);
        QVERIFY(!refused.value->error->message.isEmpty());

        // A build without a Tidal client: the login page cannot be made, an exchange fails.
        rig.services.tidalAuth.setClientConfig({});
        // authorizeUrl returns a plain address with no place for an error value, so the missing
        // client is thrown. exchangeToken meets the same condition and reports it inside its
        // reply.
        QVERIFY_THROWS_EXCEPTION(TidalNotConfiguredError, (void)rig.tidalAuth.authorizeUrl());
        const auto unconfigured = run(rig.tidalAuth.exchangeToken(u"c"_s));
        QVERIFY(!unconfigured.failed());
        QVERIFY(!unconfigured.value->data && unconfigured.value->error);
    }

    void tidalLogoutNeverFails()
    {
        LoginRig rig;
        QVERIFY(rig.started);
        const FakeTidal::Tokens tokens = rig.tidal.signIn({.id = 1, .username = u"a"_s});

        // An empty token means there is no session to end: the call succeeds and, as the next
        // check shows, nothing is sent.
        QVERIFY(!run(rig.tidalAuth.logout(QString())).failed());
        QVERIFY(rig.tidal.requestsTo(u"/v1/logout"_s).isEmpty());

        QVERIFY(!run(rig.tidalAuth.logout(tokens.access)).failed());
        const QList<TestHttpRequest> sent = rig.tidal.requestsTo(u"/v1/logout"_s);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().method, "POST"_ba);
        QCOMPARE(sent.first().header("Authorization"), ("Bearer " + tokens.access).toUtf8());

        // From here on the server refuses, first with 500 and then with 401. Both are swallowed,
        // even the unreadable 401 that fetchSession would throw as UnauthorisedException.
        rig.tidal.host().answer("POST", u"/v1/logout"_s, 500, "down", "text/plain");
        QVERIFY(!run(rig.tidalAuth.logout(tokens.access)).failed());
        rig.tidal.host().answer("POST", u"/v1/logout"_s, 401, "expired", "text/plain");
        QVERIFY(!run(rig.tidalAuth.logout(tokens.access)).failed());

        // The last case has no server behind it at all; logging out still completes without an
        // error.
        rig.services.tidalAuth.setBases(TidalBases::allAt(refusedBase(443, true)));
        QVERIFY(!run(rig.tidalAuth.logout(tokens.access)).failed());
    }

    // Qobuz and Bugs hand the service's map through, and its failures as thrown.
    // The sign-in pages: the client and the return page, each form-encoded, and nothing sent;
    // without the client configured, a clear refusal.
    void qobuzAndBugsSignInPages()
    {
        LoginRig rig;
        QVERIFY(rig.started);
        // The expected address is written out in full, so the parameter order is pinned along with
        // the encoding: a colon becomes %3A and a slash %2F.
        QCOMPARE(rig.qobuzAuth.authorizeUrl(),
            rig.qobuz.apiBase() + u"/oauth2/authorize?response_type=code&client_id="_s
                + QobuzClientId + u"&redirect_uri=https%3A%2F%2Fweb.invalid%2Fhtml%2Fqobuz%2F"_s
                + u"login.html"_s);
        // The callback's own query, ?x=1&y=2, has to arrive as %3Fx%3D1%26y%3D2. Left unescaped,
        // y=2 would become a parameter of the sign-in page instead.
        QCOMPARE(rig.bugsAuth.authorizeUrl(),
            rig.bugs.origin() + u"/oauth/orvia-test-client/authorize?response_type=code"_s
                + u"&client_id=orvia-test-client&redirect_uri=https%3A%2F%2Fweb.invalid%2Fhtml%2F"_s
                + u"bugs%2Flogin.html%3Fx%3D1%26y%3D2"_s);
        QVERIFY(rig.qobuz.requests().isEmpty());
        QVERIFY(rig.bugs.requests().isEmpty());

        // The configurations are wiped only after the address checks, since both repositories
        // refuse from here on.
        rig.services.bugsAuth.setConfig({});
        QVERIFY_THROWS_EXCEPTION(ServiceSetupError, (void)rig.bugsAuth.authorizeUrl());
        // Only the secret is removed while id and redirect address remain: half a client counts as
        // no client.
        QobuzConfig noClient = rig.services.qobuzAuth.config();
        noClient.clientSecret.clear();
        rig.services.qobuzAuth.setConfig(noClient);
        QVERIFY_THROWS_EXCEPTION(QobuzNotConfiguredError, (void)rig.qobuzAuth.authorizeUrl());
    }

    void qobuzAndBugsHandTheServiceThrough()
    {
        LoginRig rig;
        QVERIFY(rig.started);
        rig.qobuz.addMember(12345, u"mina@example.invalid"_s, u"q-code"_s);
        const auto tokens = run(rig.qobuzAuth.exchangeToken(u"q-code"_s));
        QVERIFY2(!tokens.failed(), qPrintable(errorText(tokens)));
        const QString qobuzToken = textAt(*tokens.value, "access_token");
        QVERIFY(!qobuzToken.isEmpty());
        const auto user = run(rig.qobuzAuth.fetchUser(qobuzToken));
        QVERIFY2(!user.failed(), qPrintable(errorText(user)));
        // Compared as JSON text, which also shows that the id is a number; a string would carry
        // quotation marks.
        QCOMPARE(toJsonText(user.value->at("id")), u"12345"_s);
        // A code works once. The second exchange gets status 400, and the repository lets it out
        // as an HttpFailure that still holds the response, where Tidal's would return an error
        // value.
        const auto reused = run(rig.qobuzAuth.exchangeToken(u"q-code"_s));
        const auto qobuzFailure = reused.errorAs<HttpFailure>();
        QVERIFY(qobuzFailure && qobuzFailure->response());
        QCOMPARE(qobuzFailure->response()->statusCode, 400);

        rig.bugs.addMember(u"Mina"_s, u"b-code"_s);
        const auto bugsTokens = run(rig.bugsAuth.exchangeToken(u"b-code"_s));
        QVERIFY2(!bugsTokens.failed(), qPrintable(errorText(bugsTokens)));
        const QString refresh = textAt(*bugsTokens.value, "refresh_token");
        const auto renewed = run(rig.bugsAuth.refreshToken(refresh));
        QVERIFY2(!renewed.failed(), qPrintable(errorText(renewed)));
        const QString access = textAt(*renewed.value, "access_token");
        // The renewed token must differ from the first one, or a refresh that merely returned the
        // old token would pass.
        QVERIFY(!access.isEmpty() && access != textAt(*bugsTokens.value, "access_token"));
        const auto member = run(rig.bugsAuth.fetchUser(access));
        QVERIFY2(!member.failed(), qPrintable(errorText(member)));
        QCOMPARE(textAt(member.value->at("result"), "nickname"), u"Mina"_s);

        const auto unknown = run(rig.bugsAuth.exchangeToken(u"no-such-code"_s));
        const auto bugsFailure = unknown.errorAs<HttpFailure>();
        QVERIFY(bugsFailure && bugsFailure->response());
        QCOMPARE(bugsFailure->response()->statusCode, 400);
        // A token the fake never issued is likewise reported by throwing, not by an empty result.
        QVERIFY(run(rig.bugsAuth.fetchUser(u"not-a-token"_s)).errorAs<HttpFailure>());
    }
};

} // namespace orvia::test

using orvia::test::ServiceLoginRepositoriesTest;
ORVIA_TEST(ServiceLoginRepositoriesTest)
#include "service_login_repositories_test.moc"
