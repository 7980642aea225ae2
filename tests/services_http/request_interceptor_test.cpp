/*
 * Checks what the request interceptor does to a request before it is sent: the headers it adds,
 * the LAN requests it stops while devices are offline, and the empty values it removes. Before
 * each test, init() builds a preference store and a request header that reads language and token
 * from it. The slots then store what they need and call run(), which passes the options through a
 * new interceptor and returns its step. The redirect slot instead puts the interceptor into a real
 * client, because the second request arises only there.
 */
#include "core/clock.h"
#include "core/env.h"
#include "fakes/test_ca.h"
#include "fakes/test_http_server.h"
#include "http_test_support.h"
#include "services/http/orvia_dio_request_header.h"
#include "services/http/orvia_dio_request_interceptor.h"
#include "temp_preferences.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace http_test_support;

class RequestInterceptorTest : public QObject
{
    Q_OBJECT

private:
    // The request as the interceptor passes it on, or its failure.
    RequestStep run(RequestOptions options) const
    {
        // The gate is handed over as it stands now, so a test has to set m_allowDeviceLan before
        // it calls run().
        OrviaDioRequestInterceptor interceptor(*m_header, m_allowDeviceLan);
        return QCoro::waitFor(interceptor.onRequest(std::move(options)));
    }

    // Keeps the order in which entries() gives the headers, so comparing with a list checks their
    // order as well as their presence.
    static QStringList headerNames(const HttpHeaders &headers)
    {
        QStringList names;
        for (const auto &[name, value] : headers.entries())
            names.append(name);
        return names;
    }

    // Built from the same Env that init() gives to setMakerHosts, so these URLs count as the
    // maker's whatever hosts the build uses.
    static QString makerUrl(const QString &path) { return Env::current().orviaApiBase() + path; }

private Q_SLOTS:
    // The header as the composition root hands it its sources: the build's hosts and the
    // test's preference store.
    void init()
    {
        m_preferences = std::make_unique<TempPreferences>();
        m_header = std::make_unique<OrviaDioRequestHeader>();
        m_header->setMakerHosts(Env::current());
        // The sources below capture this reference and read the store when they are called, so a
        // token or language saved later in a test still takes effect. It also means that the store
        // must outlive the header.
        OrviaPreferences &preferences = m_preferences->prefs();
        m_header->setSources({
            .language = [&preferences] { return preferences.getAppLanguage(); },
            .accessToken = [&preferences] { return preferences.getAccessToken(); },
        });
    }
    void cleanup()
    {
        m_allowDeviceLan = {};
        // The header goes before the store, because its sources still refer to the preferences.
        m_header.reset();
        m_preferences.reset();
    }

    void resolvesTheLanguageTag_data()
    {
        QTest::addColumn<QString>("appLanguage");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("tidal");
        QTest::addColumn<QString>("classic");

        QTest::addRow("ko") << u"ko"_s << u"ko-KR"_s << u"en_US"_s << u"kr"_s;
        // Case does not matter, and "KR" is taken as Korean although it is the country's code.
        QTest::addRow("KR") << u"KR"_s << u"ko-KR"_s << u"en_US"_s << u"kr"_s;
        QTest::addRow("zh_TW") << u"zh_TW"_s << u"zh-TW"_s << u"en_US"_s << u"us"_s;
        // With no region of its own, "pt" takes US from the locale set in the test. Korean
        // differs: "ko" gives ko-KR under that same locale.
        QTest::addRow("pt") << u"pt"_s << u"pt-US"_s << u"en_US"_s << u"us"_s;
        // A single letter is not accepted as a region: the tag becomes de-DE, the one tag in this
        // table whose tidal locale is not en_US.
        QTest::addRow("de-A") << u"de-A"_s << u"de-DE"_s << u"de_DE"_s << u"us"_s;
        QTest::addRow("de-at") << u"de-at"_s << u"de-AT"_s << u"en_US"_s << u"us"_s;
        // The second part is cut to two letters and written in capitals, so "Hant" gives HA, and
        // the third part has no effect.
        QTest::addRow("zh-Hant-TW") << u"zh-Hant-TW"_s << u"zh-HA"_s << u"en_US"_s << u"us"_s;
        QTest::addRow("ja_JP") << u"ja_JP"_s << u"ja-JP"_s << u"en_US"_s << u"us"_s;
        QTest::addRow("none: the platform's en_US")
            << QString() << u"en-US"_s << u"en_US"_s << u"us"_s;
    }

    void resolvesTheLanguageTag()
    {
        QFETCH(QString, appLanguage);
        QFETCH(QString, tag);
        QFETCH(QString, tidal);
        QFETCH(QString, classic);

        OrviaPreferences &preferences = m_preferences->prefs();
        // Replaces the sources from init() and adds a fixed locale, so that the rows without a
        // region or a language do not depend on the machine's settings.
        m_header->setSources({
            .language = [&preferences] { return preferences.getAppLanguage(); },
            .locale =
                [] {
                    return std::optional<QLocale>(QLocale(QLocale::English, QLocale::UnitedStates));
                },
        });
        // The last row stores nothing, which leaves the locale as the only source of the tag.
        if (!appLanguage.isEmpty())
            QCoro::waitFor((*m_preferences)->setAppLanguage(appLanguage));
        QCOMPARE(m_header->resolveLanguageTag(), tag);
        QCOMPARE(m_header->tidalLocale(), tidal);
        QCOMPARE(m_header->classicCategoryLang(), classic);
    }

    void offlineGateStopsOnlyLanRequests_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("allowWhenOffline");
        QTest::addColumn<bool>("stopped");

        QTest::addRow("192.168 LAN") << u"192.168.1.20"_s << false << true;
        QTest::addRow("health check on the LAN") << u"192.168.1.20"_s << true << false;
        QTest::addRow("10.x LAN") << u"10.0.0.8"_s << false << true;
        // The private 172 range runs from 172.16 to 172.31. The two rows after this one lie just
        // outside it on either side and must pass.
        QTest::addRow("172.16") << u"172.16.0.1"_s << false << true;
        QTest::addRow("172.15") << u"172.15.0.1"_s << false << false;
        QTest::addRow("172.32") << u"172.32.0.1"_s << false << false;
        QTest::addRow("public host") << u"api.example.com"_s << false << false;
    }

    void offlineGateStopsOnlyLanRequests()
    {
        QFETCH(QString, host);
        QFETCH(bool, allowWhenOffline);
        QFETCH(bool, stopped);

        // The gate answers that device requests are not allowed, so what passes does so because of
        // its host or its flag.
        m_allowDeviceLan = [] { return false; };
        const QString url = u"http://"_s + host + u":9283/state"_s;
        RequestOptions options = RequestOptions::post(url);
        if (allowWhenOffline)
            options.extra.set(u"allowWhenDeviceOffline"_s, true);
        const RequestStep step = run(options);
        QCOMPARE(step.action == StepAction::Fail, stopped);
        // The failure is read only for stopped requests; a step that passes the request on need
        // not have one.
        if (stopped) {
            QCOMPARE(step.failure->kind(), HttpFailureKind::Cancel);
            QCOMPARE(step.failure->message(), u"device offline — skip LAN request "_s + url);
        }
    }

    void deviceHostsGetOnlyTheAgentHeaders()
    {
        // A token is stored and the device is asked over https, so Authorization can be absent
        // only because of the host. The cloud request below gets it from the same store.
        QCoro::waitFor((*m_preferences)->setAccessToken(u"tok"_s));
        const RequestStep device = run(RequestOptions::get(u"https://192.168.0.5:9283/x"_s));
        QCOMPARE(headerNames(device.options->headers),
            (QStringList{u"Content-Type"_s, u"User-Agent"_s, u"X-Agent"_s}));
        QVERIFY(device.options->headers.value(u"User-Agent")->startsWith(u"orvia_one/"_s));
        QVERIFY(device.options->headers.value(u"X-Agent")->endsWith(u" (unknown)"_s));

        const RequestStep cloud = run(RequestOptions::get(makerUrl(u"/me"_s)));
        QCOMPARE(headerNames(cloud.options->headers),
            (QStringList{u"Content-Type"_s, u"User-Agent"_s, u"X-Agent"_s, u"Accept-Language"_s,
                u"Authorization"_s}));
    }

    void authorizationGoesOnlyToTheMakersHostsOverHttps_data()
    {
        // The two lookalike rows are built around this host, one with text before it and one with
        // text after it. A check by suffix or by prefix would hand the token to one of them; only
        // an exact match refuses both.
        const QString host = QUrl(Env::current().orviaApiBase()).host();
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("skipAuth");
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("expected"); // empty: no Authorization

        QTest::addRow("maker cloud over https")
            << makerUrl(u"/me"_s) << false << QString() << u"Bearer tok"_s;
        QTest::addRow("maker host over http")
            << u"http://"_s + host + u"/v1/me"_s << false << QString() << QString();
        QTest::addRow("a host that only ends like it")
            << u"https://evil-"_s + host + u"/v1/me"_s << false << QString() << QString();
        QTest::addRow("a host that only starts like it")
            << u"https://"_s + host + u".evil.example/v1/me"_s << false << QString() << QString();
        QTest::addRow("a streaming service")
            << u"https://api.tidal.example/v1/me"_s << false << QString() << QString();
        QTest::addRow("skipOrviaAuth") << makerUrl(u"/me"_s) << true << QString() << QString();
        QTest::addRow("own header wins")
            << makerUrl(u"/me"_s) << false << u"Bearer own"_s << u"Bearer own"_s;
        // The flag keeps the stored token out but does not remove a header that the caller has
        // set.
        QTest::addRow("own header with skipOrviaAuth")
            << u"https://api.music.example/v1/catalog"_s << true << u"Bearer dev"_s
            << u"Bearer dev"_s;
    }

    void authorizationGoesOnlyToTheMakersHostsOverHttps()
    {
        QFETCH(QString, url);
        QFETCH(bool, skipAuth);
        QFETCH(QString, own);
        QFETCH(QString, expected);

        QCoro::waitFor((*m_preferences)->setAccessToken(u"tok"_s));
        RequestOptions options = RequestOptions::get(url);
        if (skipAuth)
            options.extra.set(u"skipOrviaAuth"_s, true);
        // Set in lower case and read back below as "Authorization", so the row also needs names to
        // match without regard to case.
        if (!own.isEmpty())
            options.headers.set(u"authorization"_s, own);
        const RequestStep step = run(options);
        // An absent header and an empty one both count as "no Authorization" here.
        QCOMPARE(step.options->headers.value(u"Authorization").value_or(QString()), expected);
    }

    void removesAbsentAndEmptyValues()
    {
        RequestOptions options = RequestOptions::post(u"http://192.168.0.5:9283/set"_s);
        // Query and body follow different rules. In the query only the null goes and the empty
        // text stays; in the body both go, while 0, false and the empty list stay. Only the top
        // level is cleaned, so "inner" keeps its empty text.
        options.queryParameters = Json{{"q", ""}, {"page", nullptr}};
        options.data = Json{{"a", ""}, {"b", nullptr}, {"c", 0}, {"d", false}, {"e", Json::array()},
            {"f", Json{{"inner", ""}}}};
        const RequestStep cleaned = run(options);
        QCOMPARE(toJsonText(cleaned.options->queryParameters), u"{\"q\":\"\"}"_s);
        QCOMPARE(toJsonText(std::get<Json>(cleaned.options->data)),
            u"{\"c\":0,\"d\":false,\"e\":[],\"f\":{\"inner\":\"\"}}"_s);

        // run() takes its options by value, so these still hold all the original values. With the
        // flag the empty text "a" stays, but the null "b" is removed all the same.
        options.extra.set(u"preserveEmptyValues"_s, true);
        const RequestStep preserved = run(options);
        QCOMPARE(toJsonText(std::get<Json>(preserved.options->data)),
            u"{\"a\":\"\",\"c\":0,\"d\":false,\"e\":[],\"f\":{\"inner\":\"\"}}"_s);

        RequestOptions form = RequestOptions::post(u"http://192.168.0.5:9283/upload"_s);
        // Of the two fields the empty one is dropped, while the file is passed on.
        form.data = MultipartForm{
            {{u"name"_s, u"x"_s}, {u"empty"_s, QString()}}, {{u"file"_s, u"a.jpg"_s, "bytes"}}};
        const RequestStep sent = run(form);
        const auto &parts = std::get<MultipartForm>(sent.options->data);
        QCOMPARE(parts.fields.size(), 1);
        QCOMPARE(parts.files.size(), 1);
    }

    void tokenNeverFollowsARedirectToAnotherOrigin()
    {
        // The maker's cloud is addressed by name and may send a request on to another host
        // (over https: never down to plain http).
        const TestCa root(u"Streamer Root CA"_s);
        const TestCertificate certificate = root.issue(u"localhost"_s, {u"localhost"_s});
        TestHttpServer maker;
        maker.setTls(certificate.certificate, certificate.key);
        QVERIFY(maker.listen(QHostAddress::LocalHost));
        const QHostAddress elsewhereAddress = nextLoopbackAddress();
        // This certificate is issued for the address, since the redirect names the second server
        // by its address and not by a host name.
        const TestCertificate elsewhereCertificate
            = root.issue(u"elsewhere.example"_s, {}, {elsewhereAddress});
        TestHttpServer elsewhere;
        elsewhere.setTls(elsewhereCertificate.certificate, elsewhereCertificate.key);
        QVERIFY(elsewhere.listen(elsewhereAddress));
        elsewhere.route("GET", u"/landing"_s, TestHttpServer::reply(200, "landed"));
        const QByteArray target = elsewhere.url(u"/landing"_s).toUtf8();
        maker.route(
            "GET", u"/v1/go"_s, [target](const std::shared_ptr<TestHttpExchange> &exchange) {
                exchange->respond(302, {}, {{"Location", target}});
            });
        // Makes the local server count as the maker's. Without this the token would never be sent
        // at all, and its absence after the redirect would prove nothing.
        m_header->addMakerServiceHosts({u"localhost"_s});
        QCoro::waitFor((*m_preferences)->setAccessToken(u"tok"_s));

        auto client = HttpClient::create(Clock::instance(),
            {.securityContext = DeviceSecurityContext({root.certificate()}, {root.certificate()})});
        client->addInterceptor(
            std::make_shared<OrviaDioRequestInterceptor>(*m_header, m_allowDeviceLan));
        const Outcome outcome = QCoro::waitFor(attempt(
            client, RequestOptions::get(u"https://localhost:%1/v1/go"_s.arg(maker.port()))));
        QVERIFY2(outcome.response, outcome.failure ? outcome.failure->what() : "no outcome");
        // Only the second server answers "landed", so the redirect was followed. Together with the
        // token seen by the first server, this gives the last check its meaning.
        QCOMPARE(outcome.response->data.text(), u"landed"_s);
        QCOMPARE(maker.requests().first().header("authorization"), "Bearer tok"_ba);
        QVERIFY(!elsewhere.requests().first().hasHeader("authorization"));
    }

private:
    // Declared before the header, so that it is also destroyed after it if cleanup() has not run.
    std::unique_ptr<TempPreferences> m_preferences;
    std::unique_ptr<OrviaDioRequestHeader> m_header;
    // Left empty there is no gate, and requests to LAN addresses pass, as the slots for device
    // headers and empty values need.
    OrviaDioRequestInterceptor::AllowDeviceLan m_allowDeviceLan;
};

} // namespace orvia::test

using orvia::test::RequestInterceptorTest;
ORVIA_TEST(RequestInterceptorTest)
#include "request_interceptor_test.moc"
