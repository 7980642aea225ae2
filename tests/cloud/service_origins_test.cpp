#include "core/env.h"
#include "services/dio_services.h"
#include "services/http/orvia_http_dio.h"
#include "services/interceptors/token_refresh_interceptor.h"
#include "services/local_service_origins.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// Where the streaming services send when the environment names a local origin for them: only
// a loopback https origin is taken, and then the service's every base, the token refresh's
// table and the stand-in client follow it; the other services keep their own hosts.
class ServiceOriginsTest : public QObject
{
    Q_OBJECT

private:
    static ServiceOrigins onlyFor(const QString &service, const QString &origin)
    {
        ServiceOrigins origins;
        QString *field = service == u"tidal"_s ? &origins.tidal
            : service == u"qobuz"_s            ? &origins.qobuz
            : service == u"bugs"_s             ? &origins.bugs
            : service == u"apple music"_s      ? &origins.appleMusic
            : service == u"rerovove"_s         ? &origins.rerovove
                                               : &origins.kugou;
        *field = origin;
        return origins;
    }

    // Every base of `service` in `services`, each reduced to its origin.
    static QStringList originsOf(
        const DioServices &services, const Env &env, const QString &service)
    {
        const auto origin
            = [](const QString &base) { return QUrl(base).adjusted(QUrl::RemovePath).toString(); };
        if (service == u"tidal"_s) {
            const TidalBases &bases = services.tidalContent.bases();
            const TidalBases &auth = services.tidalAuth.bases();
            return {bases.login, bases.auth, bases.api, bases.web, bases.openApi, auth.api};
        }
        if (service == u"qobuz"_s)
            return {origin(services.qobuzContent.config().api),
                origin(services.qobuzAuth.config().api)};
        if (service == u"bugs"_s) {
            const BugsConfig &content = services.bugsContent.config();
            const BugsConfig &auth = services.bugsAuth.config();
            return {content.apiOrigin, content.oauthOrigin, auth.apiOrigin, auth.oauthOrigin};
        }
        if (service == u"apple music"_s)
            return {origin(services.appleMusicContent.bases().api),
                origin(services.appleMusicAuth.bases().api)};
        if (service == u"rerovove"_s) {
            const RerovoveBases &bases = services.rerovoveApi.bases();
            return {bases.registration, bases.entitlement, origin(bases.media),
                origin(env.rerovovePremiumUrl()),
                origin(env.rerovovePremiumDeviceRegisterApiBase())};
        }
        return {services.kugouAuth.config().apiOrigin, services.kugouContent.config().apiOrigin};
    }

    static std::optional<ServiceKind> kindOf(const QString &service)
    {
        if (service == u"tidal"_s)
            return ServiceKind::tidal;
        if (service == u"qobuz"_s)
            return ServiceKind::qobuz;
        if (service == u"bugs"_s)
            return ServiceKind::bugs;
        if (service == u"apple music"_s)
            return ServiceKind::appleMusic;
        return ServiceKind::kugou;
    }

    // A request path of `service`'s API below its origin, as its services send them.
    static QString apiPath(const QString &service)
    {
        if (service == u"qobuz"_s)
            return u"/api.json/0.2/user/get"_s;
        if (service == u"bugs"_s)
            return u"/open/5/member/info"_s;
        if (service == u"apple music"_s)
            return u"/v1/me/storefront"_s;
        return u"/v1/sessions"_s;
    }

private Q_SLOTS:
    void aServiceOriginIsTakenOnlyForLoopbackHttps_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("origin");
        QTest::addColumn<bool>("taken");
        const QList<const char *> services{
            "tidal", "qobuz", "bugs", "apple music", "kugou", "rerovove"};
        for (const char *service : services) {
            const QString name = QString::fromLatin1(service);
            QTest::addRow("%s: loopback https", service)
                << name << u"https://127.0.0.6:8451"_s << true;
            QTest::addRow("%s: plain http", service) << name << u"http://127.0.0.6:8451"_s << false;
            QTest::addRow("%s: a named host", service)
                << name << u"https://api.example.invalid"_s << false;
            QTest::addRow("%s: localhost by name", service)
                << name << u"https://localhost:8451"_s << false;
            QTest::addRow("%s: a LAN address", service)
                << name << u"https://10.0.0.1:8451"_s << false;
            QTest::addRow("%s: with a path", service)
                << name << u"https://127.0.0.6:8451/v1"_s << false;
        }
        QTest::addRow("nothing") << u"tidal"_s << QString() << false;
    }

    void aServiceOriginIsTakenOnlyForLoopbackHttps()
    {
        QFETCH(QString, service);
        QFETCH(QString, origin);
        QFETCH(bool, taken);
        const Env env(BuildType::Production, {}, onlyFor(service, origin));
        QCOMPARE(env.serviceOrigins(), onlyFor(service, taken ? origin : QString()));

        OrviaHttpDio http;
        const Env production(BuildType::Production);
        DioServices own(http, production);
        pointServicesAtLocalOrigins(own, production);
        DioServices services(http, env);
        pointServicesAtLocalOrigins(services, env);
        const QStringList all{
            u"tidal"_s, u"qobuz"_s, u"bugs"_s, u"apple music"_s, u"kugou"_s, u"rerovove"_s};
        for (const QString &other : all) {
            if (other == service && taken) {
                for (const QString &base : originsOf(services, env, other))
                    QCOMPARE(base, origin);
            } else {
                QCOMPARE(originsOf(services, env, other), originsOf(own, production, other));
            }
        }
        if (service == u"rerovove"_s) {
            QCOMPARE(env.rerovovePremiumUrl(),
                taken ? origin + u"/premium/"_s : production.rerovovePremiumUrl());
            return;
        }

        // The token refresh knows the service's requests there, and only there.
        const QList<ServiceEndpoint> endpoints = serviceEndpointsAt(ServiceApiBases::of(env));
        const std::optional<ServiceKind> found
            = serviceFor(endpoints, QUrl(u"https://127.0.0.6:8451"_s + apiPath(service)));
        QCOMPARE(found, taken ? kindOf(service) : std::nullopt);
    }

    // A local origin gets the public stand-in client, never the build's.
    void aLocalOriginIsAddressedAsTheStandInClient()
    {
        const QString origin = u"https://127.0.0.6:8451"_s;
        const Env env(BuildType::Production, {},
            {.tidal = origin,
                .qobuz = origin,
                .bugs = origin,
                .appleMusic = origin,
                .kugou = origin,
                .rerovove = {}});
        OrviaHttpDio http;
        DioServices services(http, env);
        pointServicesAtLocalOrigins(services, env);
        QCOMPARE(services.tidalAuth.clientConfig().clientId,
            QString::fromLatin1(LocalServiceClient::tidalClientId));
        QCOMPARE(services.qobuzContent.config().clientId,
            QString::fromLatin1(LocalServiceClient::qobuzClientId));
        QCOMPARE(services.bugsContent.config().clientSecret,
            QString::fromLatin1(LocalServiceClient::bugsClientSecret));
        QCOMPARE(services.kugouContent.config().salt(),
            QString::fromLatin1(LocalServiceClient::kugouSigningSalt));
        QCOMPARE(services.kugouAuth.config().partner(),
            QString::fromLatin1(LocalServiceClient::kugouPartnerId));
        QCOMPARE(services.bugsContent.config().apiBase(), origin + u"/open/5"_s);
    }
};

ORVIA_TEST(ServiceOriginsTest)

} // namespace orvia::test

#include "service_origins_test.moc"
