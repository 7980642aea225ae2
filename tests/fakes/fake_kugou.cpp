/*
 * Plays a signed JSON service whose refusals also travel as HTTP 200, so a client has to read
 * "status" and "error_code" in the body. One catch-all POST route checks the body, then the
 * signature, and only then picks a branch by path. Signing in takes two calls: the first stores a
 * code for a phone, the second trades it for a user id and token. The token map filled there, or
 * seeded by a test, is what the member paths check the bearer against.
 */
#include "fakes/fake_kugou.h"

#include <QCryptographicHash>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

Json replyOf(Json data)
{
    Json body = Json::object();
    body["status"] = 1;
    body["error_code"] = 0;
    body["data"] = std::move(data);
    return body;
}

Json kugouRefusal(int code, const char *message)
{
    Json body = Json::object();
    body["status"] = 0;
    body["error_code"] = code;
    body["error_msg"] = message;
    return body;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

FakeKugou::FakeKugou(QString salt, const TestCa *ca, QObject *parent)
    : QObject(parent), m_host(u"Fake Kugou"_s, ca), m_salt(std::move(salt))
{
    seedSongs(25);
    addRoutes();
}

// Replaces the catalogue instead of adding to it: 3 gives s1, s2 and s3, and 0 leaves it empty.
void FakeKugou::seedSongs(int count)
{
    m_songs = Json::array();
    for (int i = 1; i <= count; ++i) {
        Json song = Json::object();
        song["song_id"] = "s" + std::to_string(i);
        song["song_name"] = "Song " + std::to_string(i);
        m_songs.push_back(std::move(song));
    }
}

// Hashes the bytes as received, because parsing and writing the JSON again could change spacing or
// key order and so the digest. The hex is lower case and compared exactly, so an upper-case
// signature fails.
bool FakeKugou::signedRightly(const TestHttpRequest &request) const
{
    const QByteArray expected
        = QCryptographicHash::hash(request.body + m_salt.toUtf8(), QCryptographicHash::Md5).toHex();
    return request.header("signature") == expected;
}

// Returns 0 when there is no bearer or no user has that token, so 0 cannot serve as a real user
// id. The map runs from user to token, hence the search by value.
qint64 FakeKugou::userOf(const TestHttpRequest &request) const
{
    const QByteArray authorization = request.header("Authorization");
    if (!authorization.startsWith("Bearer "))
        return 0;
    const QString token = QString::fromUtf8(authorization.mid(7));
    for (auto it = m_tokens.cbegin(); it != m_tokens.cend(); ++it) {
        if (it.value() == token)
            return it.key();
    }
    return 0;
}

void FakeKugou::addRoutes()
{
    m_host.route("POST", u".*"_s, [this](const FakeServiceHost::Exchange &exchange, const auto &) {
        const TestHttpRequest &request = exchange->request();
        const Json body = request.json().value_or(Json());
        if (!body.is_object())
            return exchange->respondJson(200, kugouRefusal(20001, "body is not a JSON object"));
        // Comes before the paths are looked at, so a wrongly signed call can neither issue a code
        // nor use one up.
        if (!signedRightly(request))
            return exchange->respondJson(200, kugouRefusal(20016, "signature mismatch"));
        const QString path = request.path;
        if (path == u"/user/mobile/code"_s) {
            const QString mobile = fromStd(body.value("mobile", ""));
            // The size is taken before the insert: the first phone gets 100000, a second 107919.
            // The remainder keeps codes within 100000 to 999999, six digits each. Asking again
            // replaces the phone's code.
            m_codes.insert(mobile, QString::number(100000 + m_codes.size() * 7919 % 900000));
            return exchange->respondJson(200, replyOf(Json::object()));
        }
        if (path == u"/user/login"_s) {
            const QString mobile = fromStd(body.value("openid", ""));
            const QString code = fromStd(body.value("access_token", ""));
            // An unknown phone looks up as an empty string, so without the test for an empty code
            // a login with neither would pass.
            if (body.value("account_type", 0) != 87 || code.isEmpty()
                || m_codes.value(mobile) != code)
                return exchange->respondJson(200, kugouRefusal(30768, "wrong SMS code"));
            // A code works once. Each login also takes a new user id, even for the same phone:
            // with no tokens yet, the first is user 7001 with "tk-7001-0".
            m_codes.remove(mobile);
            const qint64 user = m_nextUser++;
            m_tokens.insert(user, u"tk-%1-%2"_s.arg(user).arg(m_tokens.size()));
            Json data = Json::object();
            data["userid"] = user;
            data["token"] = m_tokens.value(user).toStdString();
            return exchange->respondJson(200, replyOf(std::move(data)));
        }
        // The two sign-in paths have returned by now, so they need no token; "/user/ip" and
        // "/user/allow_area" are let through to the empty success at the end.
        if ((path.startsWith(u"/user/"_s) && path != u"/user/ip"_s && path != u"/user/allow_area"_s)
            || path.startsWith(u"/favorite/"_s) || path.startsWith(u"/playhistory/"_s)) {
            const qint64 user = userOf(request);
            const Json given = body.value("userid", Json());
            // The "userid" in the body must name the bearer's user, as a number or as text: 7001
            // and "7001" both match.
            const bool sameUser = given == Json(user)
                || (given.is_string() && given.get<std::string>() == std::to_string(user));
            // The test for 0 is needed on its own, since a call without a valid token could send
            // "userid" 0 and match.
            if (user == 0 || !sameUser)
                return exchange->respondJson(200, kugouRefusal(20018, "token expired"));
            Json data = Json::object();
            data["userid"] = user;
            data["nickname"] = "Lin";
            return exchange->respondJson(200, replyOf(std::move(data)));
        }
        if (path == u"/album/songs"_s) {
            const int page = qMax(1, body.value("page", 1));
            const int size = qMax(1, body.value("size", 30));
            const int total = int(m_songs.size());
            Json list = Json::array();
            // Pages count from 1: with 25 songs and size 10, page 3 covers indexes 20 to 24 and
            // page 4 is empty, while "total" stays 25.
            for (int i = (page - 1) * size; i < qMin(total, page * size); ++i)
                list.push_back(m_songs[i]);
            Json data = Json::object();
            data["total"] = total;
            // Copied here before the next line moves the list away; swapping the two would leave
            // "songs" without its entries.
            data["songs"] = list;
            data["list"] = std::move(list);
            return exchange->respondJson(200, replyOf(std::move(data)));
        }
        return exchange->respondJson(200, replyOf(Json::object()));
    });
}

} // namespace orvia::test
