/*
 * Runs fakes of six streaming services on consecutive loopback ports and fills them for the demo.
 * start() binds them in the order of servers(), then plants the demo member and loads the rows
 * from the JSON it is given. The token constants are shared by start() and the static
 * streamerLogins(), which is what makes a login held by the streamer match the member at its fake.
 * environment() and rerovoveWebSession() build on the fakes' origins.
 */
#include "demo_services.h"

#include "models/bugs_user.h"
#include "models/qobuz_user.h"
#include "services/local_service_origins.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The demo member's tokens at each service. Tidal's are the first its fake hands out.
const QString TidalAccess = u"access-1"_s;
// Unlike the Qobuz and Bugs tokens, which start() plants on the member, the Tidal pair is only
// compared with what signIn() returned; a mismatch makes start() fail.
const QString TidalRefresh = u"refresh-2"_s;
const QString QobuzToken = u"qobuz-demo-token"_s;
const QString BugsToken = u"bugs-demo-token"_s;
// Also part of the Kugou token: streamerLogins() writes "tk-seeded-7001" for this user.
const qint64 KugouUser = 7001;
const QString AppleUserToken = u"apple-demo-user-token"_s;

// The first port; the services take it and the five after it, in the order of servers().
constexpr quint16 FirstPort = 8451;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// m_ca is declared before the fakes in the class, so it is constructed before them and destroyed
// after them; each is given its address here.
DemoServices::DemoServices()
    : m_tidal(&m_ca)
    , m_qobuz(&m_ca)
    , m_bugs(QString::fromLatin1(LocalServiceClient::bugsClientName),
          QString::fromLatin1(LocalServiceClient::bugsClientSecret), &m_ca)
    , m_appleMusic(&m_ca)
    , m_kugou(QString::fromLatin1(LocalServiceClient::kugouSigningSalt), &m_ca)
    , m_rerovove(&m_ca)
{ }

bool DemoServices::start(const QHostAddress &address, const Json &data)
{
    // Checked before the first bind, so a refused address leaves nothing running. An address that
    // did not parse is no loopback address either and ends here.
    if (!address.isLoopback()) {
        m_error = u"the services bind loopback addresses only"_s;
        return false;
    }
    quint16 port = FirstPort;
    // The port moves on only after a successful start, so the order of the list fixes the ports:
    // tidal 8451, qobuz 8452, bugs 8453, apple-music 8454, kugou 8455, rerovove 8456.
    for (const auto &[name, server] : servers()) {
        Q_UNUSED(server);
        // string_view compares characters, where two char pointers would compare addresses. The
        // last branch takes whatever name is left, so a service added to servers() needs a branch
        // of its own.
        const bool started = name == std::string_view("tidal") ? m_tidal.start(address, port)
            : name == std::string_view("qobuz")                ? m_qobuz.start(address, port)
            : name == std::string_view("bugs")                 ? m_bugs.start(address, port)
            : name == std::string_view("apple-music")          ? m_appleMusic.start(address, port)
            : name == std::string_view("kugou")                ? m_kugou.start(address, port)
                                                               : m_rerovove.start(address, port);
        if (!started) {
            m_error = u"the fake "_s + QString::fromLatin1(name) + u" did not start on "_s
                + address.toString() + u':' + QString::number(port);
            return false;
        }
        ++port;
    }

    // The members, signed in with the tokens the streamer's logins hold.
    const FakeTidal::Tokens tidal
        = m_tidal.signIn({.id = 4711, .username = u"demo"_s, .countryCode = u"SE"_s});
    if (tidal.access != TidalAccess || tidal.refresh != TidalRefresh) {
        m_error = u"the fake Tidal handed out other tokens than the streamer's login"_s;
        return false;
    }
    m_qobuz.setClient(QString::fromLatin1(LocalServiceClient::qobuzClientId),
        QString::fromLatin1(LocalServiceClient::qobuzClientSecret), {});
    // The id 12 has to agree with the userId "12" of the Qobuz login in streamerLogins().
    m_qobuz.addMember(12, u"demo@example.invalid"_s, u"demo-code"_s).token = QobuzToken;
    m_bugs.addMember(u"Demo"_s, u"demo-code"_s).accessToken = BugsToken;
    m_bugs.seedTracks(8, u"03:20"_s);
    m_appleMusic.setDeveloperToken(appleDeveloperToken());
    m_appleMusic.addMember(AppleUserToken, u"kr"_s);
    m_kugou.addSignedInUser(KugouUser);
    m_kugou.seedSongs(8);

    const Json tidalData = data.value("tidal", Json::object());
    // Held in a variable because items() refers to the object it is called on, which must outlive
    // the loop. Without Tidal data the object is empty and no record is set.
    const Json records = tidalData.value("records", Json::object());
    for (const auto &[path, answer] : records.items())
        m_tidal.setRecord(QString::fromStdString(path), answer);
    // A service without data yields an empty array. The keys are those of the data file: Apple
    // Music is "appleMusic" here, not the "apple-music" of servers().
    const auto answers = [&data](const char *service) {
        return data.value(service, Json::object()).value("answers", Json::array());
    };
    m_tidal.host().answerAll(answers("tidal"));
    const Json qobuz = data.value("qobuz", Json::object());
    m_qobuz.host().answerAll(answers("qobuz"));
    m_qobuz.addCatalogue(qobuz.value("catalogue", Json::object()));
    m_bugs.host().answerAll(answers("bugs"));
    m_appleMusic.host().answerAll(answers("appleMusic"));
    m_appleMusic.addCatalogue(
        data.value("appleMusic", Json::object()).value("catalogue", Json::object()));
    m_kugou.host().answerAll(answers("kugou"));
    return true;
}

QStringList DemoServices::environment() const
{
    return {u"ORVIA_TIDAL_ORIGIN="_s + m_tidal.origin(),
        u"ORVIA_QOBUZ_ORIGIN="_s + m_qobuz.origin(), u"ORVIA_BUGS_ORIGIN="_s + m_bugs.origin(),
        u"ORVIA_APPLE_MUSIC_ORIGIN="_s + m_appleMusic.origin(),
        u"ORVIA_KUGOU_ORIGIN="_s + m_kugou.origin(),
        u"ORVIA_REROVOVE_ORIGIN="_s + m_rerovove.origin()};
}

// The pointers lead into this object's members and hold only while it lives.
QList<std::pair<const char *, TestHttpServer *>> DemoServices::servers()
{
    return {{"tidal", &m_tidal.host().server()}, {"qobuz", &m_qobuz.host().server()},
        {"bugs", &m_bugs.host().server()}, {"apple-music", &m_appleMusic.host().server()},
        {"kugou", &m_kugou.host().server()}, {"rerovove", &m_rerovove.host().server()}};
}

// Static, so a streamer can be given these logins in a process that runs none of the services.
QList<std::pair<QString, Json>> DemoServices::streamerLogins()
{
    const Json qobuz = QobuzUser{.authToken = QobuzToken,
        .refreshToken = u"qobuz-demo-refresh"_s,
        .userId = u"12"_s}
                           .toLoginUserItem();
    return {{u"tidalPlay"_s,
                Json{{"sessionId", "demo-session"}, {"userId", 4711},
                    {"refresh_token", TidalRefresh.toStdString()}, {"country_code", "SE"},
                    {"user_id_name", "demo"}, {"authorization_token", TidalAccess.toStdString()},
                    {"soundQuality", 2}, {"highestSoundQuality", 2}}},
        {u"qobuz"_s, Json{{"QOBUZ_LoginUserItem", qobuz}}},
        {u"bugs"_s,
            BugsUser{.accessToken = BugsToken, .refreshToken = u"bugs-demo-refresh"_s}
                .toSessionItem()},
        {u"kugou"_s,
            Json{{"KUGOU_LoginUserItem",
                Json{{"userId", std::to_string(KugouUser)},
                    {"token", "tk-seeded-" + std::to_string(KugouUser)}, {"expire", "1800"}}}}},
        {u"apple_music"_s,
            Json{{"userToken", AppleUserToken.toStdString()}, {"storefront", "kr"},
                {"displayName", "Demo"}}}};
}

RerovoveSession DemoServices::rerovoveWebSession() const
{
    // One entry serves twice: as it stands for jwappAuth, and percent-encoded as the cookie's
    // value. The cookie's domain is the host of the origin, without its port.
    const QByteArray auth = FakeRerovove::memberAuthEntry();
    return RerovoveSession{.jwappAuth = QString::fromUtf8(auth),
        .cookies = {RerovoveCookie{.name = u"sym-auth"_s,
            .value = QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(auth))),
            .domain = QUrl(m_rerovove.origin()).host()}},
        .originStorage = {}};
}

QString DemoServices::appleDeveloperToken()
{
    return u"demo-developer-token"_s;
}

} // namespace orvia::test
