/*
 * Answers a cloud's HTTP API from state held in memory, so that a client can sign in, edit
 * playlists, rate, and browse radio against it. The constructor seeds the state and then registers
 * the routes; a request to a route added here first passes addRoute's wrapper, which looks up the
 * member by bearer token, and then reaches its handler, which reads the query or JSON body,
 * changes the lists and answers. Accounts differ per member, but playlists, ratings, recent items
 * and radio channels are one set that the signed-in accounts share. Some refusals are HTTP errors
 * and others are HTTP 200 with a code in the body, so a test has to look at both. Queued create
 * failures, failing track pages and held radio pages let a test steer what the next requests get.
 */
#include "fakes/fake_cloud.h"

#include "fakes/fake_cloud_replies.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include <functional>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using namespace fake_cloud_replies;
using Exchange = std::shared_ptr<TestHttpExchange>;

// A JWT-shaped token whose "id" claim names the member; the signature is not checked by the
// app, which reads the claims as hints only.
QString tokenFor(qint64 id)
{
    // The three parts follow from the id alone, so the same id gives the same token in each run.
    // For id 7 the claims are {"id":7}, which encode to eyJpZCI6N30; the URL-safe alphabet without
    // padding is what JWT parts use.
    const QByteArray header
        = QByteArray(R"({"alg":"none","typ":"JWT"})")
              .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    const QByteArray claims
        = QByteArray("{\"id\":" + QByteArray::number(id) + "}")
              .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    // The first 16 hex digits of a SHA-1 over the id and a fixed text stand where a signature
    // would. Nothing random goes in, as memberOf compares the whole token with the one stored at
    // sign-up.
    const QByteArray nonce
        = QCryptographicHash::hash(QByteArray::number(id) + "fake-cloud", QCryptographicHash::Sha1)
              .toHex()
              .left(16);
    return QString::fromLatin1(header + '.' + claims + '.' + nonce);
}

// The public record of an account: passwordHash and token are left out on purpose of the shape, so
// a field added to Account reaches clients only when it is copied here as well.
Json memberJson(const FakeCloud::Account &account)
{
    Json member = Json::object();
    member["id"] = account.id;
    member["email"] = toStd(account.email);
    member["name"] = toStd(account.name);
    member["comment"] = toStd(account.comment);
    member["shareType"] = toStd(account.shareType);
    member["profileImage"] = toStd(account.profileImage);
    member["level"] = account.level;
    Json images = Json::array();
    for (const QString &image : account.images)
        images.push_back(toStd(image));
    member["images"] = std::move(images);
    return member;
}

// A query value as the cloud's servlet reads it: "+" is a space, as in a form.
QString formQueryValue(const TestHttpRequest &request, const QString &key)
{
    // The value is taken still encoded, because after decoding a literal plus could not be told
    // from a space. "a+b%2Bc" becomes "a%20b%2Bc" and then "a b+c".
    QString encoded = request.query.queryItemValue(key, QUrl::FullyEncoded);
    encoded.replace(u'+', u"%20"_s);
    return QUrl::fromPercentEncoding(encoded.toLatin1());
}

// Recent entries name their item at the top or in a record of the kind ({"album": {…}}).
void eraseRecent(Json &list, const QString &kind, const QList<qint64> &ids)
{
    // The list is rebuilt rather than erased in place. A missing id reads as -1, so an entry
    // without any id stays as long as -1 is not among the ids to remove.
    Json kept = Json::array();
    for (Json &entry : list) {
        // A copy, not a reference: the entry itself may be moved into the kept list a few lines
        // down, after both ids have been read.
        const Json nested = entry.value(toStd(kind), Json::object());
        const qint64 own = entry.value("id", qint64(-1));
        const qint64 inner = nested.is_object() ? nested.value("id", qint64(-1)) : qint64(-1);
        if (!ids.contains(own) && !ids.contains(inner))
            kept.push_back(std::move(entry));
    }
    list = std::move(kept);
}

// Text that is no number turns into 0, and splitting an empty query value gives one empty text, so
// "no ids" arrives here as the list [0] and not as an empty list.
QList<qint64> idsOf(const QStringList &texts)
{
    QList<qint64> ids;
    for (const QString &text : texts)
        ids.append(text.toLongLong());
    return ids;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;
using namespace fake_cloud_replies;

// The address of this object is captured by the route handlers, which read the members at request
// time. State changed after construction is therefore seen by the next request without registering
// anything again.
FakeCloud::FakeCloud(const TestCa *ca, QObject *parent)
    : QObject(parent), m_host(u"Orvia Fake Cloud"_s, ca)
{
    // Answers what no route matches with a JSON 404 in the same envelope as the other failures, so
    // a client parses it the same way.
    m_host.setFallback(
        [](const Exchange &exchange) { exchange->respondJson(404, failure("404", "Not Found")); });
    seed();
    addRoutes();
}

FakeCloud::~FakeCloud() = default;

// Takes the password in plain text and stores the hex SHA-1 of its UTF-8 bytes. The login route
// compares that text with the "password" it receives, so a client has to send the hash and not the
// password.
FakeCloud::Account &FakeCloud::addAccount(
    const QString &email, const QString &name, const QString &password)
{
    Account account;
    account.id = nextId();
    account.email = email;
    account.name = name;
    account.passwordHash = QString::fromLatin1(
        QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha1).toHex());
    // Needs the id, so it comes after nextId(). The token stays the same for the life of the
    // account; a renewed password does not change it.
    account.token = tokenFor(account.id);
    m_accounts.push_back(account);
    // The stored account is returned, not the local one, so that a caller's later edits count. The
    // sign-up route relies on this to put its own password hash in place.
    return m_accounts.back();
}

// The comparison is exact, including upper and lower case. Null means no such account, which
// sign-up uses as its test for a free e-mail.
const FakeCloud::Account *FakeCloud::account(const QString &email) const
{
    for (const Account &account : m_accounts) {
        if (account.email == email)
            return &account;
    }
    return nullptr;
}

// Finds the record a rating request means, by media type plus one key. Playlists are looked up
// among the member playlists and need no "ratingType"; the other kinds share m_ratings and are
// told apart by it. The first match wins, and the pointer leads into the stored list, so use it
// before anything is added there.
const Json *FakeCloud::findRating(const QString &type, const Json &wanted) const
{
    const bool playlist = type == u"playlist"_s;
    // A request that carries "playUrl" is matched by that and its "clientKey" is ignored. With
    // {"type": "X", "clientKey": "9"} the client key decides.
    const char *key = wanted.contains("playUrl") ? "playUrl" : "clientKey";
    for (const Json &record : playlist ? m_playlists : m_ratings) {
        if (!playlist && record.value("ratingType", "") != toStd(type))
            continue;
        // Missing fields read as null on both sides, and null equals null: a request without
        // "type" matches a record that has no "type" either, provided the key agrees too.
        if (record.value("type", Json()) == wanted.value("type", Json())
            && record.value(key, Json()) == wanted.value(key, Json()))
            return &record;
    }
    return nullptr;
}

// Gives the list for a kind by reference, so that callers can page it, filter it or assign a new
// one. A kind used for the first time gets an empty array, which the paging and erasing code can
// then walk.
Json &FakeCloud::recent(const QString &kind)
{
    Json &list = m_recent[toStd(kind)];
    if (!list.is_array())
        list = Json::array();
    return list;
}

// Maps a request to its account through the bearer token, or gives null when the header is
// missing, has another scheme or names no account. After an account is deleted its token finds
// nothing, so its next member request gets 401.
FakeCloud::Account *FakeCloud::memberOf(const TestHttpRequest &request)
{
    const QByteArray header = request.header("Authorization");
    if (!header.startsWith("Bearer "))
        return nullptr;
    // Seven is the length of "Bearer " with its space. A header with nothing after it leaves an
    // empty token, which the loop refuses even if an account had an empty one.
    const QString token = QString::fromLatin1(header.mid(7));
    for (Account &account : m_accounts) {
        if (!token.isEmpty() && account.token == token)
            return &account;
    }
    return nullptr;
}

// Fills the store and radio lists that are there before a test adds its own. It draws ids from
// nextId(), so adding a channel here shifts the ids handed out afterwards, to accounts as well.
void FakeCloud::seed()
{
    const auto storeApp = [](const char *package, const char *name, const char *version, int code,
                              const char *en, const char *ko) {
        return Json{{"packageName", package}, {"applicationName", name},
            {"applicationVersion", version}, {"applicationVersionCode", code}, {"iconUrl", ""},
            {"descriptions",
                Json::array({Json{{"languageType", "en"}, {"description", en}},
                    Json{{"languageType", "ko"}, {"description", ko}}})}};
    };
    m_storeApps = Json::array({storeApp("com.tessel.orviatidal", "TIDAL", "2.1.0", 3,
                                   "Faster start and gapless albums.",
                                   "더 빠른 시작과 갭리스 앨범."),
        storeApp("com.tessel.orviaqobuz", "Qobuz", "1.4.2", 7, "Downloads resume.",
            "다운로드 이어 받기."),
        storeApp("com.tessel.orviaweb.rerovovepremium", "Rerovove Premium", "1.0.0", 2,
            "Classical concerts on the streamer.", "스트리머에서 보는 클래식 공연."),
        storeApp("com.tessel.orviakugou", "Kugou", "3.0.0", 1, "Lyrics in sync.", "가사 동기화.")});
    static const char *const titles[]
        = {"Radio Mirae", "Jazz Harbour", "Seoul Classic", "Blue Night FM", "Morning Calm"};
    for (const char *title : titles) {
        Json channel = Json::object();
        channel["id"] = nextId();
        channel["title"] = title;
        // Reads m_lastId after the nextId() call above, so keep the two together: another nextId()
        // in between would change the number in the address.
        channel["url"] = "https://stream.invalid/" + std::to_string(m_lastId);
        channel["favorite"] = false;
        m_radioChannels.push_back(std::move(channel));
    }
    seedRadioDirectory();
}

// Answers the oldest held radio requests first and returns how many it answered. A negative count
// releases all of them, and a count above the number held is cut down to it. With three held, a
// count of 2 answers two, leaves one and returns 2.
int FakeCloud::releaseRadioPages(int count)
{
    const qsizetype released
        = count < 0 ? m_radioHeld.size() : std::min<qsizetype>(count, m_radioHeld.size());
    // The answers are copied out and removed from the queue before the first one runs, so the loop
    // does not walk a list that might change while an answer is being sent.
    const QList<std::function<void()>> held = m_radioHeld.first(released);
    m_radioHeld.remove(0, released);
    for (const std::function<void()> &answer : held)
        answer();
    return int(held.size());
}

// Builds two structures that have to agree: the list of countries, and the channels filed under
// each country's id. The directory route looks channels up by the same "countryID" that the
// country list hands out.
void FakeCloud::seedRadioDirectory()
{
    struct Country
    {
        const char *id;
        const char *name;
        std::vector<const char *> channels;
    };
    const Country countries[] = {
        {"KR", "Korea",
            {"Seoul Classic", "Han River Jazz", "Busan Wave", "K-Pop Live", "Morning Calm FM",
                "Gangnam Beats", "Jeju Breeze", "Arirang Radio", "Night Drive Seoul",
                "Incheon Harbour", "Hanok Lounge", "Daegu Rock"}},
        {"JP", "Japan", {"Tokyo Jazz", "Osaka Pops", "Kyoto Koto", "Shibuya Club"}},
        {"US", "United States", {"Hudson Soul", "Bay Area Indie", "Nashville Twang"}},
        {"GB", "United Kingdom", {"Thames Talk", "Manchester Sound"}},
        {"DE", "Germany", {"Berlin Techno", "Rhein Klassik"}},
        {"FR", "France", {"Paris Chanson", "Lyon Electro"}},
    };
    for (const Country &country : countries) {
        Json entry = Json::object();
        entry["countryID"] = country.id;
        entry["countryName"] = country.name;
        m_radioCountries.push_back(std::move(entry));
        Json channels = Json::array();
        int number = 0;
        for (const char *name : country.channels) {
            // The number goes up before it is used and starts again for each country, so Korea's
            // channels run from "KR-1" to "KR-12" and Japan's start at "JP-1". The stream address
            // ends in the same key.
            const std::string key = std::string(country.id) + "-" + std::to_string(++number);
            Json channel = Json::object();
            channel["radio_key"] = key;
            channel["radio_nm"] = name;
            channel["radio_url"] = "https://stream.invalid/radio/" + key;
            channel["radio_thumbnail_url"] = "";
            channels.push_back(std::move(channel));
        }
        m_radioCountryChannels[country.id] = std::move(channels);
    }
}

// Wraps a handler with the sign-in check. The member is looked up on each request, so it reflects
// the accounts as they are at that moment.
void FakeCloud::addRoute(
    const char *method, const char *pattern, bool memberOnly, RouteHandler handler)
{
    m_host.route(method, QString::fromLatin1(pattern),
        [this, memberOnly, handler = std::move(handler)](
            const Exchange &exchange, const QRegularExpressionMatch &match) {
            Account *member = memberOf(exchange->request());
            // On a member route the handler is not called without a member, which is why such
            // handlers use their account pointer unchecked. On an open route the pointer can be
            // null, so a handler moved from member to open has to start checking it.
            if (memberOnly && !member) {
                exchange->respondJson(401, failure("401", "Unauthorized"));
                return;
            }
            handler(exchange, match, member);
        });
}

// Registers the whole API. Some patterns overlap: GET /v1/member/playlist/12 fits both the
// single-playlist route and the later catch-all for "playlist/.+". Which one answers depends on
// how the host picks among matches, so keep the relative order of overlapping routes when you move
// them.
void FakeCloud::addRoutes()
{
    const auto add
        = [this](const char *method, const char *pattern, bool memberOnly, RouteHandler handler) {
              addRoute(method, pattern, memberOnly, std::move(handler));
          };
    using Match = QRegularExpressionMatch;

    // Account.
    add("POST", "/v1/member/member/login", false,
        [this](const Exchange &e, const Match &, Account *) {
            // A body that is missing or no JSON becomes an empty object, so the request ends as a
            // wrong login and not as a crash. The other handlers that read a body do the same.
            const Json body = e->request().json().value_or(Json::object());
            for (const Account &account : std::as_const(m_accounts)) {
                if (account.email == fromStd(body.value("email", std::string()))
                    && account.passwordHash == fromStd(body.value("password", std::string()))) {
                    Json answer = ok();
                    answer["accessToken"] = toStd(account.token);
                    answer["email"] = toStd(account.email);
                    answer["userName"] = toStd(account.name);
                    answer["profileImage"] = toStd(account.profileImage);
                    e->respondJson(200, answer);
                    return;
                }
            }
            // A failed login is HTTP 200 with the code 400.2 in the body, so a client that looks
            // at the HTTP status alone would take it for a success.
            e->respondJson(200, failure("400.2", "Wrong e-mail or password"));
        });
    add("POST", "/v1/member/member", false, [this](const Exchange &e, const Match &, Account *) {
        const Json body = e->request().json().value_or(Json::object());
        const Json member = body.value("member", Json::object());
        const QString email = fromStd(member.value("email", std::string()));
        // An empty e-mail and one already in use get the same 409.1. The check comes before
        // addAccount, which itself does not refuse duplicates.
        if (email.isEmpty() || account(email)) {
            e->respondJson(409, failure("409.1", "The e-mail is in use"));
            return;
        }
        // addAccount would hash whatever it is given, but the posted password is already the hash
        // that login compares. So it gets an empty password here, and the next line overwrites the
        // stored hash with the posted text as it is.
        Account &created = addAccount(email, fromStd(member.value("name", std::string())), {});
        created.passwordHash = fromStd(member.value("password", std::string()));
        e->respondJson(200, failure("200", "OK"));
    });
    add("GET", "/v1/member/member/check/name", false,
        [this](const Exchange &e, const Match &, Account *) {
            const QString name = formQueryValue(e->request(), u"name"_s);
            bool taken = false;
            for (const Account &account : std::as_const(m_accounts))
                taken = taken || account.name == name;
            // The blank test comes first, so a name of spaces is "not acceptable" even if an
            // account had it. All three outcomes are HTTP 200 and differ in the code: 400.1, 200.1
            // or 200.
            e->respondJson(200,
                name.trimmed().isEmpty() ? failure("400.1", "Not acceptable")
                    : taken              ? failure("200.1", "Taken")
                                         : failure("200", "OK"));
        });
    add("GET", "/v1/member/member/find/email", false,
        [this](const Exchange &e, const Match &, Account *) {
            Json emails = Json::array();
            // The presence of "orviaId" decides, not its value: with it the e-mails of all
            // accounts are listed, without it the list is empty.
            if (e->request().query.hasQueryItem(u"orviaId"_s)) {
                for (const Account &account : std::as_const(m_accounts))
                    emails.push_back(toStd(account.email));
            }
            Json body = ok();
            body["email"] = std::move(emails);
            e->respondJson(200, body);
        });
    add("POST", "/v1/member/member/renew/password", false,
        [this](const Exchange &e, const Match &, Account *) {
            const Json body = e->request().json().value_or(Json::object());
            const QString email
                = fromStd(body.value("member", Json::object()).value("email", std::string()));
            for (Account &account : m_accounts) {
                if (account.email == email) {
                    // The new password goes out in plain text while its hash is stored, so a
                    // client has to hash it before signing in with it. The number from nextId()
                    // makes each renewal different, and the old password stops working at once.
                    const QString renewed = u"Fresh-"_s + QString::number(nextId());
                    account.passwordHash = QString::fromLatin1(
                        QCryptographicHash::hash(renewed.toUtf8(), QCryptographicHash::Sha1)
                            .toHex());
                    Json answer = ok();
                    answer["password"] = toStd(renewed);
                    e->respondJson(200, answer);
                    return;
                }
            }
            e->respondJson(404, failure("404.1", "No such member"));
        });
    // The privacy policy the sign-up's agreement shows, in Korean ("kr") or English ("en").
    add("GET", "/html/policy/(en|kr)", false, [](const Exchange &e, const Match &m, Account *) {
        // The title is used as raw UTF-8 bytes, which is why both the page and the Content-Type
        // header name that charset; without it the Korean title could be shown garbled.
        const QByteArray title
            = m.captured(1) == u"kr"_s ? "개인정보 수집 및 이용" : "Privacy policy";
        e->respond(200,
            "<!doctype html><html><head><meta charset=\"utf-8\"><title>" + title
                + "</title></head><body><h1>" + title
                + "</h1><p>The demo cloud keeps your e-mail and nickname to run your account."
                  "</p></body></html>",
            {{"Content-Type", "text/html; charset=utf-8"}});
    });
    add("GET", "/v1/member/member/(\\d+)", true,
        [this](const Exchange &e, const Match &m, Account *) {
            // Looks among all accounts, not just the caller's, so one member can open another's
            // profile. Accounts win over the friend lists when an id is in both.
            for (const Account &account : std::as_const(m_accounts)) {
                if (account.id == m.captured(1).toLongLong()) {
                    Json body = ok();
                    body["member"] = memberJson(account);
                    e->respondJson(200, body);
                    return;
                }
            }
            // A member the friend lists name (the demo's friends have no account of their own).
            if (Json listed = listedMember(m.captured(1).toLongLong()); listed.is_object()) {
                Json body = ok();
                // Fills in "ALL" when the listed friend has no share type and keeps the one it has
                // otherwise.
                listed["shareType"] = listed.value("shareType", Json("ALL"));
                body["member"] = std::move(listed);
                e->respondJson(200, body);
                return;
            }
            e->respondJson(404, failure("404", "No such member"));
        });
    add("PUT", "/v1/member/member", true, [](const Exchange &e, const Match &, Account *me) {
        const Json member
            = e->request().json().value_or(Json::object()).value("member", Json::object());
        // Each field falls back to its present value, so a request that sends just a comment
        // leaves the name and share type alone. The e-mail is not read, so it cannot be changed
        // here.
        me->name = fromStd(member.value("name", me->name.toStdString()));
        me->comment = fromStd(member.value("comment", me->comment.toStdString()));
        me->shareType = fromStd(member.value("shareType", me->shareType.toStdString()));
        // Checked by presence, since there is no sensible default for a password. The text is
        // stored as sent and so has to be the hash already, as at sign-up.
        if (member.contains("password"))
            me->passwordHash = fromStd(member.value("password", std::string()));
        e->respondJson(200, ok());
    });
    add("DELETE", "/v1/member/member", true, [this](const Exchange &e, const Match &, Account *me) {
        // The id is copied first because the account pointer leads to the very element that is
        // about to be removed; it must not be used after the next statement.
        const qint64 id = me->id;
        m_accounts.remove_if([id](const Account &account) { return account.id == id; });
        e->respondJson(200, ok());
    });
    add("POST", "/v1/member/member/file/(MEMBER_PROFILE|MEMBER_IMAGE)", true,
        [this](const Exchange &e, const Match &m, Account *me) {
            const QString name = u"image-"_s + QString::number(nextId()) + u".jpg"_s;
            const QString url = u"https://images.invalid/"_s + name;
            // A profile picture replaces the one before, while member images pile up in the order
            // they were uploaded. The uploaded bytes are not looked at: the name comes from
            // nextId() alone.
            if (m.captured(1) == u"MEMBER_PROFILE"_s)
                me->profileImage = url;
            else
                me->images.append(url);
            Json body = ok();
            body["fileName"] = toStd(name);
            body["url"] = toStd(url);
            e->respondJson(200, body);
        });
    // "image": the picture's address (or its file name) as the upload answered it.
    add("DELETE", "/v1/member/member/file/MEMBER_IMAGE", true,
        [](const Exchange &e, const Match &, Account *me) {
            const QString image = formQueryValue(e->request(), u"image"_s);
            me->images.removeIf([&image](const QString &url) {
                return url == image || url.endsWith(u'/' + image);
            });
            e->respondJson(200, ok());
        });
    add("GET", "/v1/member/banner", true, [this](const Exchange &e, const Match &, Account *) {
        Json body = ok();
        body["banners"] = m_banners;
        e->respondJson(200, body);
    });
    add("GET", "/v1/member/(device|rc)", true,
        [this](const Exchange &e, const Match &m, Account *) {
            Json body = ok();
            if (m.captured(1) == u"device"_s)
                body["memberDevices"] = m_memberDevices;
            else
                body["rcDevices"] = m_memberRemotes;
            e->respondJson(200, body);
        });
    add("DELETE", "/v1/member/device", true, [this](const Exchange &e, const Match &, Account *) {
        // The device to drop is named in the JSON body of the DELETE, unlike the remote-control
        // route below, which takes its id from the path. An id that fits no device changes nothing
        // and is still answered with ok.
        const std::string id
            = e->request().json().value_or(Json::object()).value("orviaId", std::string());
        Json kept = Json::array();
        for (const Json &device : m_memberDevices)
            if (device.value("orviaId", std::string()) != id)
                kept.push_back(device);
        m_memberDevices = std::move(kept);
        e->respondJson(200, ok());
    });
    add("DELETE", "/v1/member/rc/(\\d+)", true,
        [this](const Exchange &e, const Match &m, Account *) {
            const qint64 id = m.captured(1).toLongLong();
            Json kept = Json::array();
            for (const Json &rc : m_memberRemotes)
                if (rc.value("rcDeviceId", qint64(0)) != id)
                    kept.push_back(rc);
            m_memberRemotes = std::move(kept);
            e->respondJson(200, ok());
        });

    // Social.
    addFriendRoutes();
    addFriendActionRoutes();
    addFeedRoutes();
    addFeedPostRoutes();
    addFeedDetailRoutes();
    // An empty page for feed and reply reads, with both list names present so that either kind of
    // client finds its own. "last" is true, which tells a paging client to stop.
    add("GET", "/v1/member/(feed.*|reply)", true, [](const Exchange &e, const Match &, Account *) {
        Json body = ok();
        body["feeds"] = Json::array();
        body["feedReplies"] = Json::array();
        body["last"] = true;
        body["totalCount"] = 0;
        e->respondJson(200, body);
    });
    // Accepts feed, reply and file writes without storing them. The fresh id is there for clients
    // that want one from a create.
    for (const char *method : {"POST", "PUT", "DELETE"}) {
        add(method, "/v1/member/(feed|reply|file)(/.*)?", true,
            [this](const Exchange &e, const Match &, Account *) {
                Json body = ok();
                body["id"] = nextId();
                e->respondJson(200, body);
            });
    }
    add("GET", "/v1/event", false, [this](const Exchange &e, const Match &, Account *) {
        if (m_eventsFail) {
            e->respondJson(500, failure("500", "The events are not available"));
            return;
        }
        Json body = ok();
        body["events"] = m_events;
        e->respondJson(200, body);
    });
    add("GET", "/v1/event/registCoupon/([^/]+)", false,
        [this](const Exchange &e, const Match &m, Account *) {
            // Codes are set per coupon key, and a key without one counts as used up. The code then
            // picks the answer: "200" issues a coupon, 404.17 and 404.18 are HTTP 404, and
            // anything else is HTTP 500 with that code passed on.
            const QString code = m_couponCodes.value(m.captured(1), u"404.18"_s);
            if (code == u"404.17"_s) {
                e->respondJson(404, failure("404.17", "The coupon was issued already"));
            } else if (code == u"200"_s) {
                Json body = ok();
                // The running number counts coupons over all keys, so no two are alike. If two
                // were issued before, key "SPRING" gets "COUPON-SPRING-3".
                body["coupon"] = {{"couponKey",
                    toStd(
                        u"COUPON-"_s + m.captured(1) + u'-' + QString::number(++m_couponsIssued))}};
                e->respondJson(200, body);
            } else if (code == u"404.18"_s) {
                e->respondJson(404, failure("404.18", "The coupons are used up"));
            } else {
                e->respondJson(500, failure(code.toStdString().c_str(), "The coupon failed"));
            }
        });

    addFolderRoutes();
    addFmRoutes();

    // Playlists: the member's own, with tracks.
    add("GET", "/v1/member/playlist", true, [this](const Exchange &e, const Match &, Account *) {
        e->respondJson(200, pageOf(m_playlists, e->request(), "playlists"));
    });
    // The member's library playlists, the same list by member id; another member listed in
    // memberPlaylists() has its own.
    add("GET", "/v1/member/playlist/member/([^/]+)", true,
        [this](const Exchange &e, const Match &m, Account *) {
            const std::string member = toStd(m.captured(1));
            // The contains() test has to come before the index, since indexing a missing member
            // would add an entry. A member without a list of its own gets the shared playlists.
            e->respondJson(200,
                pageOf(m_memberPlaylists.contains(member) ? m_memberPlaylists[member] : m_playlists,
                    e->request(), "playlists"));
        });
    add("POST", "/v1/member/playlist", true, [this](const Exchange &e, const Match &, Account *) {
        Json playlist
            = e->request().json().value_or(Json::object()).value("playlist", Json::object());
        std::optional<CreateFailure> failing;
        // Each create uses up one queued failure, the oldest first, whether or not the playlist
        // ends up stored. With an empty queue the create succeeds.
        if (!m_createFailures.isEmpty())
            failing = m_createFailures.takeFirst();
        // The request that fails before anything is saved. It returns ahead of nextId() and
        // push_back, so a client that retries ends up with one playlist.
        if (failing && !failing->stored) {
            // Status 0 means no answer at all: the exchange is kept in m_unanswered instead of
            // being answered, which leaves the client waiting.
            if (failing->status == 0)
                m_unanswered.append(e);
            else
                e->respond(failing->status, failing->body, {{"Content-Type", "application/json"}});
            return;
        }
        // Overwrites any id the client sent, so that stored playlists have ids from the one
        // counter and findById can tell them apart.
        playlist["id"] = nextId();
        if (!playlist.contains("tracks"))
            playlist["tracks"] = Json::array();
        m_playlists.push_back(playlist);
        // From here on the playlist is stored although the client sees silence or an error. A
        // client that simply retries in this case leaves two playlists, which is what a test can
        // check for.
        if (failing && failing->status == 0) {
            m_unanswered.append(e);
            return;
        }
        if (failing) {
            e->respond(failing->status, failing->body, {{"Content-Type", "application/json"}});
            return;
        }
        Json body = ok();
        body["id"] = playlist["id"];
        e->respondJson(200, body);
    });
    // Both paths share one handler, so a plain update and a bulk replace behave alike.
    for (const char *path : {"/v1/member/playlist", "/v1/member/playlist/replace/bulk"}) {
        add("PUT", path, true, [this](const Exchange &e, const Match &, Account *) {
            const Json playlist
                = e->request().json().value_or(Json::object()).value("playlist", Json::object());
            Json *stored = findById(m_playlists, playlist.value("id", qint64(-1)));
            if (!stored) {
                e->respondJson(404, failure("404.4", "No such playlist"));
                return;
            }
            // Merges field by field: a field that is not sent keeps its value, and one that is
            // sent replaces the old value whole. A "tracks" array of two therefore replaces all
            // the stored tracks, it does not add to them.
            for (const auto &[key, value] : playlist.items())
                (*stored)[key] = value;
            e->respondJson(200, ok());
        });
    }
    add("GET", "/v1/member/playlist/(\\d+)", true,
        [this](const Exchange &e, const Match &m, Account *) {
            // Comes before the lookup, so a failing page gives 500 for any playlist, even one that
            // does not exist. A request without "page" counts as page 0.
            if (m_failingTrackPages.contains(queryInt(e->request(), u"page"_s, 0))) {
                e->respondJson(500, failure("500.1", "Internal error"));
                return;
            }
            const qint64 id = m.captured(1).toLongLong();
            const Json *stored = findById(m_playlists, id);
            // Another member's public playlist, as the user picks show it, under its owner.
            Json picked;
            // Searched only when the member's own playlists do not have the id; the break ends the
            // walk once something is found.
            for (Json &group : m_userPicks) {
                if (stored)
                    break;
                Json &lists = group["playlists"];
                // Indexing a group that has no "playlists" adds a null there, hence the is_array()
                // test before the search.
                if (const Json *found = lists.is_array() ? findById(lists, id) : nullptr) {
                    const Json owner = group.value("member", Json::object());
                    // A copy, so that the owner fields added below do not end up in the pick
                    // itself. It is declared outside the loop because the pointer set at the end
                    // of this block still leads to it when the answer is built.
                    picked = *found;
                    if (!picked.contains("ownerId"))
                        picked["ownerId"] = owner.value("id", Json());
                    if (!picked.contains("ownerName"))
                        picked["ownerName"] = owner.value("name", Json());
                    stored = &picked;
                }
            }
            if (!stored) {
                e->respondJson(404, failure("404.4", "No such playlist"));
                return;
            }
            // The tracks go out one page at a time beside the playlist, so the record itself is
            // copied and stripped of them. Without the erase the full track list would be sent
            // with each page.
            Json body = pageOf(stored->value("tracks", Json::array()), e->request(), "tracks");
            Json playlist = *stored;
            playlist.erase("tracks");
            body["playlist"] = std::move(playlist);
            e->respondJson(200, body);
        });
    add("GET", "/v1/member/track/(\\d+)", true,
        [this](const Exchange &e, const Match &m, Account *) {
            Json body = ok();
            body["tracks"] = m_feedTracks.value(m.captured(1).toStdString(), Json::array());
            e->respondJson(200, body);
        });
    add("GET", "/v1/member/album/(\\d+)", true,
        [this](const Exchange &e, const Match &m, Account *) {
            // An unknown album is not an error: the answer is ok with an empty track list and no
            // "album", so a client has to check for that field.
            const auto stored = m_memberAlbums.find(m.captured(1).toStdString());
            if (stored == m_memberAlbums.end()) {
                Json none = ok();
                none["tracks"] = Json::array();
                e->respondJson(200, none);
                return;
            }
            Json album = *stored;
            // Here the page of tracks sits inside the album, so just the list is taken from what
            // pageOf returns and its paging fields are dropped.
            album["tracks"]
                = pageOf(stored->value("tracks", Json::array()), e->request(), "tracks")["tracks"];
            Json body = ok();
            body["album"] = std::move(album);
            e->respondJson(200, body);
        });
    add("PUT", "/v1/member/playlist/(\\d+)/thumbnail", true,
        [this](const Exchange &e, const Match &m, Account *) {
            Json *stored = findById(m_playlists, m.captured(1).toLongLong());
            if (stored)
                (*stored)["thumbnail"]
                    = e->request().json().value_or(Json::object()).value("thumbnail", "");
            e->respondJson(
                stored ? 200 : 404, stored ? ok() : failure("404.4", "No such playlist"));
        });
    add("PUT", "/v1/member/playlist/track", true,
        [this](const Exchange &e, const Match &, Account *) {
            const Json body = e->request().json().value_or(Json::object());
            Json *stored = findById(m_playlists, body.value("id", qint64(-1)));
            if (!stored) {
                e->respondJson(404, failure("404.4", "No such playlist"));
                return;
            }
            // This PUT removes tracks: "id" names the playlist and "tracks" holds the entries to
            // take out, matched by their ids. Tracks not named stay.
            QList<qint64> drop;
            for (const Json &track : body.value("tracks", Json::array()))
                drop.append(track.value("id", qint64(-1)));
            eraseIds((*stored)["tracks"], drop);
            e->respondJson(200, ok());
        });
    add("DELETE", "/v1/member/playlist", true, [this](const Exchange &e, const Match &, Account *) {
        // The ids come as a repeated parameter, as in "playlistId=3&playlistId=5", and not as one
        // list with commas. Unknown ids are passed over and the answer is ok all the same.
        eraseIds(m_playlists, idsOf(e->request().query.allQueryItemValues(u"playlistId"_s)));
        e->respondJson(200, ok());
    });
    add("POST", "/v1/member/playlist/delete/multi", true,
        [this](const Exchange &e, const Match &, Account *) {
            QList<qint64> ids;
            for (const Json &entry :
                e->request().json().value_or(Json::object()).value("playlists", Json::array()))
                ids.append(entry.value("id", qint64(-1)));
            eraseIds(m_playlists, ids);
            e->respondJson(200, ok());
        });
    add("POST", "/v1/member/playlist/copy", true,
        [this](const Exchange &e, const Match &, Account *) {
            Json body = ok();
            for (const Json &id :
                e->request().json().value_or(Json::object()).value("ids", Json::array())) {
                if (const Json *stored
                    = findById(m_playlists, id.is_number() ? id.get<qint64>() : -1)) {
                    // The copy is complete before push_back, because adding to the list can move
                    // its elements and leave the found pointer dangling.
                    Json copy = *stored;
                    copy["id"] = nextId();
                    // Later copies overwrite this, so the answer names the last one made. For ids
                    // [3, 99, 5] without a playlist 99, two copies are added and "id" is that of
                    // the copy of 5.
                    body["id"] = copy["id"];
                    m_playlists.push_back(std::move(copy));
                }
            }
            // Without "id" nothing was copied, which makes the status 404.
            e->respondJson(body.contains("id") ? 200 : 404, body);
        });
    // A like is kept on the member's playlist it names, which then lists it as "thumbup".
    add("POST", "/v1/member/playlist/thumbup", true,
        [this](const Exchange &e, const Match &, Account *) {
            const Json body = e->request().json().value_or(Json::object());
            const Json target = body.value("targetId", Json());
            // "targetId" may be an integer or a text holding one. For "12" the conversion sets the
            // flag to true; for "abc" it leaves it false and the lookup is skipped. The flag is
            // settled while the id is worked out, so it must be read after that line.
            bool numeric = target.is_number_integer();
            const qint64 id = numeric ? target.get<qint64>()
                : target.is_string()  ? fromStd(target.get<std::string>()).toLongLong(&numeric)
                                      : 0;
            if (Json *stored = numeric ? findById(m_playlists, id) : nullptr)
                (*stored)["thumbup"] = body.value("thumbup", false);
            e->respondJson(200, ok());
        });
    // The member's own playlists; another member's list answers as the public lists do.
    add("GET", "/v1/member/playlist/member/(\\d+)", true,
        [this](const Exchange &e, const Match &m, Account *me) {
            if (m.captured(1).toLongLong() == me->id) {
                e->respondJson(200, pageOf(m_playlists, e->request(), "playlists"));
                return;
            }
            Json body = pageOf(m_favorites, e->request(), "playlists");
            body["tracks"] = Json::array();
            body["recommends"] = Json::array();
            e->respondJson(200, body);
        });
    // The lookahead keeps paths containing "recent" out of this broad pattern, so that they are
    // left to the recent-items routes below. Everything else it catches gets a well-formed answer,
    // so a client can parse it even where there is no special data.
    add("GET", "/v1/member/(?!.*recent)(playlist/.+|recommend|album/.+|track/.+)", true,
        [this](const Exchange &e, const Match &m, Account *) {
            const QString path = m.captured(1);
            if (path == u"playlist/all"_s || path == u"playlist/latest/filteredByLanguage"_s) {
                e->respondJson(200, pageOf(m_publicPlaylists, e->request(), "playlists"));
                return;
            }
            Json body = pageOf(m_favorites, e->request(), "playlists");
            body["tracks"] = Json::array();
            body["recommends"] = path == u"recommend"_s ? m_recommends : Json::array();
            // A rated album of the member: its record with its level.
            if (m.captured(1).startsWith(u"album/"_s)) {
                // Skips the six characters of "album/", so "album/12" looks for id 12. Anything
                // after the number makes the conversion fail and give 0.
                const Json *record = findById(m_ratings, m.captured(1).mid(6).toLongLong());
                // The id alone is not enough, as albums, artists and tracks share m_ratings;
                // without this test an artist's record could be sent as an album.
                if (record && record->value("ratingType", "") == "album")
                    body["album"] = *record;
            }
            e->respondJson(200, body);
        });

    // Recent items, ratings, folders.
    add("GET", "/v1/member/(track|album|playlist|artist)/recent", true,
        [this](const Exchange &e, const Match &m, Account *) {
            const QString kind = m.captured(1);
            // Albums and playlists share the key "recentList", while tracks and artists have their
            // own. A new kind would fall to "recentList" unless it is added here.
            const char *key = kind == u"track"_s ? "tracks"
                : kind == u"artist"_s            ? "artistDtos"
                                                 : "recentList";
            e->respondJson(200, pageOf(recent(kind), e->request(), key));
        });
    add("DELETE", "/v1/member/(track|album|playlist|artist)/recent(/all)?", true,
        [this](const Exchange &e, const Match &m, Account *) {
            // The "/all" ending clears the kind's list. Otherwise the ids come with commas in a
            // parameter named after the kind, as in "albumIds=3,5".
            if (!m.captured(2).isEmpty())
                recent(m.captured(1)) = Json::array();
            else
                eraseRecent(recent(m.captured(1)), m.captured(1),
                    idsOf(e->request().query.queryItemValue(m.captured(1) + u"Ids"_s).split(u',')));
            e->respondJson(200, ok());
        });
    // Ratings: one record per rated album, artist and track (its rating type, client key and
    // media type); rated playlists are member playlists. A check answers the record it finds.
    add("POST", "/v1/member/(album|artist|playlist|track)/check", true,
        [this](const Exchange &e, const Match &m, Account *) {
            const QString type = m.captured(1);
            const Json body = e->request().json().value_or(Json::object());
            const Json tracks = body.value("tracks", Json::array());
            // Tracks arrive in an array, of which the first alone is checked; the other kinds
            // arrive as one object under their own name. An empty or missing array gives an empty
            // object to search with.
            const Json wanted = type == u"track"_s
                ? (tracks.is_array() && !tracks.empty() ? tracks.front() : Json::object())
                : body.value(toStd(type), Json::object());
            Json answer = ok();
            // The record's fields are merged into the top level of the answer. With no match the
            // answer is a bare ok, so the missing "id" is how a client learns that there is no
            // rating.
            if (const Json *record = findRating(type, wanted))
                answer.update(*record);
            e->respondJson(200, answer);
        });
    add("POST", "/v1/member/(album|artist|track)", true,
        [this](const Exchange &e, const Match &m, Account *) {
            const QString type = m.captured(1);
            const Json body = e->request().json().value_or(Json::object());
            // The single kinds are wrapped in an array so that one loop serves both forms. If the
            // body lacks the object, the array holds a null, which the loop skips.
            Json records = type == u"track"_s ? body.value("tracks", Json::array())
                                              : Json::array({body.value(toStd(type), Json())});
            Json answer = ok();
            for (Json &record : records) {
                if (!record.is_object())
                    continue;
                record["id"] = nextId();
                record["ratingType"] = toStd(type);
                // Read before the record is moved into the store. For several tracks the answer
                // carries the id of the last one.
                answer["id"] = record["id"];
                m_ratings.push_back(std::move(record));
            }
            e->respondJson(200, answer);
        });
    add("POST", "/v1/member/rating/star", true,
        [this](const Exchange &e, const Match &, Account *) {
            // The query names the kind in capitals or not; in lower case it is also the name of
            // the object in the body that holds the id. Rated playlists are looked up among the
            // playlists, the rest among the ratings.
            const QString type = e->request().query.queryItemValue(u"type"_s).toLower();
            const Json body = e->request().json().value_or(Json::object());
            Json *stored = findById(type == u"playlist"_s ? m_playlists : m_ratings,
                idOf(body.value(toStd(type), Json::object()).value("id", Json())));
            if (!stored) {
                e->respondJson(404, failure("404.7", "No such rating"));
                return;
            }
            (*stored)["star"] = body.value("ratingInfo", Json::object()).value("star", 0);
            e->respondJson(200, ok());
        });
    add("POST", "/v1/member/rating/(ALBUM|ARTIST|PLAYLIST|TRACK)", true,
        [this](const Exchange &e, const Match &m, Account *) {
            const QString type = m.captured(1).toLower();
            const Json body = e->request().json().value_or(Json::object());
            Json contents = Json::array();
            for (const Json &content : body.value("contents", Json::array())) {
                // The media type is given once for the whole request, but findRating compares it
                // per record, so it is put into a copy of each entry first.
                Json wanted = content;
                wanted["type"] = body.value("mediaType", Json());
                const Json *record = findRating(type, wanted);
                Json answer = Json::object();
                answer["clientKey"] = content.value("clientKey", Json());
                // Entries without a rating are answered with 0 stars and not left out, so the
                // answer has one entry for each one asked, in the same order.
                answer["star"] = record ? record->value("star", 0) : 0;
                contents.push_back(std::move(answer));
            }
            Json answer = ok();
            answer["contents"] = std::move(contents);
            e->respondJson(200, answer);
        });
    add("GET", "/v1/member/artist/(\\d+)", true,
        [this](const Exchange &e, const Match &m, Account *) {
            const Json *record = findById(m_ratings, m.captured(1).toLongLong());
            // A track or album with this id is refused too, since the three kinds are kept in one
            // list.
            if (!record || record->value("ratingType", "") != "artist") {
                e->respondJson(404, failure("404.7", "No such artist"));
                return;
            }
            Json answer = ok();
            answer["artist"] = *record;
            e->respondJson(200, answer);
        });
    // Video-service member data, classical catalogue, share links, update check, store.
    addVideoMemberRoutes();
    add("GET", "/v1/utility/apple-music/classic/category/.+", true,
        [this](const Exchange &e, const Match &, Account *) {
            e->respondJson(200, m_classicCategories);
        });
    // The lookahead leaves "category/" paths to the route above, so the two patterns do not
    // overlap. Whatever the path names, the one entity set for the test is answered.
    add("GET", "/v1/utility/apple-music/classic/(?!category/)(.+)", true,
        [this](
            const Exchange &e, const Match &, Account *) { e->respondJson(200, m_classicEntity); });
    add("POST", "/v1/member/link/connect", false,
        [this](const Exchange &e, const Match &, Account *) {
            Json body = ok();
            body["link"] = "https://link.invalid/" + std::to_string(nextId());
            e->respondJson(200, body);
        });
    add("GET", "/v1/device/rc/version", false, [this](const Exchange &e, const Match &, Account *) {
        Json version = Json::object();
        version["version"] = m_latestAppVersion.toStdString();
        Json body = ok();
        body["remoteControlVersions"] = Json::array({version});
        e->respondJson(200, body);
    });
    add("GET", "/v2/store/apps/ota-match", false,
        [this](const Exchange &e, const Match &, Account *) {
            Json body = ok();
            body["applicationInfos"] = m_storeApps;
            e->respondJson(200, body);
        });

    // Radio cloud: lists page through the seeded channels; "my" lists need a member.
    // A held page (holdRadioPages) answers when released, from the state as it is then.
    const auto answerOrHold = [this](const Exchange &e, std::function<void()> answer) {
        // Counts per path, and a path not seen before starts at 0, which means answer at once. If
        // a path is set to 2, its first two requests wait and the third is answered immediately,
        // even while the first two are still held.
        int &held = m_radioHolds[e->request().path];
        if (held <= 0) {
            answer();
            return;
        }
        --held;
        m_radioHeld.append(std::move(answer));
    };
    add("GET", "/radio/v2/(popular|recommend|channel)", false,
        [this, answerOrHold](const Exchange &e, const Match &, Account *) {
            // The helper is captured by value because it is a local of addRoutes, which has
            // returned long before a request comes in. The inner function holds the shared
            // exchange, which keeps it alive until the page is released.
            answerOrHold(e, [this, e] {
                e->respondJson(200, pageOf(m_radioChannels, e->request(), "radioChannels"));
            });
        });
    add("GET", "/radio/v2/my/(channel|favorite|recent)", true,
        [this, answerOrHold](const Exchange &e, const Match &m, Account *) {
            answerOrHold(e, [this, e, list = m.captured(1)] {
                Json chosen = Json::array();
                for (const Json &channel : m_radioChannels) {
                    // Just the favorites are filtered. "channel" and "recent" both list all
                    // channels, in the order they are stored.
                    if (list != u"favorite"_s || channel.value("favorite", false))
                        chosen.push_back(channel);
                }
                e->respondJson(200, pageOf(chosen, e->request(), "radioChannels"));
            });
        });
    add("GET", "/radio/v2/(genre|region|language)", false,
        [this, answerOrHold](const Exchange &e, const Match &m, Account *) {
            const QString kind = m.captured(1);
            const char *listKey = kind == u"region"_s ? "radioRegions"
                : kind == u"language"_s               ? "radioLanguages"
                                                      : "radioGenres";
            // Copied at the time of the request, so a held category page answers with the
            // categories as they were then, unlike the channel lists above, which are read on
            // release.
            const Json seeded = m_radioCategories.value(kind.toStdString(), Json::array());
            if (!seeded.empty()) {
                answerOrHold(e, [e, seeded, listKey] {
                    // Without "parentId" this is empty and matches the entries that have no
                    // parent, which gives the top level. With "parentId=2" the entries whose
                    // "parentId" is the text "2" are listed.
                    const std::string parent
                        = e->request().query.queryItemValue(u"parentId"_s).toStdString();
                    Json chosen = Json::array();
                    for (const Json &entry : seeded) {
                        if (entry.value("parentId", std::string()) == parent)
                            chosen.push_back(entry);
                    }
                    e->respondJson(200, pageOf(chosen, e->request(), listKey));
                });
                return;
            }
            // With no categories set there is one fixed entry, so that a client has something to
            // show. This answer is neither paged nor held back.
            Json body = ok();
            Json entry = Json::object();
            entry["id"] = 1;
            entry["name"] = kind == u"region"_s ? "Seoul"
                : kind == u"language"_s         ? "Korean"
                                                : "Jazz";
            body[kind == u"region"_s        ? "radioRegions"
                    : kind == u"language"_s ? "radioLanguages"
                                            : "radioGenres"]
                = Json::array({entry});
            e->respondJson(200, body);
        });
    add("POST", "/radio/v2/my/favorite", true, [this](const Exchange &e, const Match &, Account *) {
        const Json change
            = e->request().json().value_or(Json::object()).value("radioChannel", Json::object());
        Json *stored = findById(m_radioChannels, change.value("id", qint64(-1)));
        if (stored)
            (*stored)["favorite"] = change.value("favorite", false);
        // An unknown channel is HTTP 200 with the code 404.6 in the body, where the playlist
        // routes use a real 404.
        e->respondJson(200, stored ? ok() : failure("404.6", "No such channel"));
    });
    for (const char *method : {"POST", "PUT"}) {
        add(method, "/radio/v2/my/channel", true,
            [this](const Exchange &e, const Match &, Account *) {
                Json channel = e->request()
                                   .json()
                                   .value_or(Json::object())
                                   .value("radioChannel", Json::object());
                // One handler for both methods: POST stores the channel under a new id, replacing
                // any id it came with, and PUT merges the sent fields into the channel with that
                // id, leaving the others as they were.
                if (e->request().method == "POST") {
                    channel["id"] = nextId();
                    m_radioChannels.push_back(channel);
                } else if (Json *stored
                    = findById(m_radioChannels, channel.value("id", qint64(-1)))) {
                    for (const auto &[key, value] : channel.items())
                        (*stored)[key] = value;
                } else {
                    e->respondJson(200, failure("404.6", "No such channel"));
                    return;
                }
                e->respondJson(200, ok());
            });
    }
    add("DELETE", "/radio/v2/my/channel", true,
        [this](const Exchange &e, const Match &, Account *) {
            // Decoded fully before the split, so commas sent as "%2C" separate ids too: "3%2C5"
            // removes channels 3 and 5.
            eraseIds(m_radioChannels,
                idsOf(e->request().query.queryItemValue(u"ids"_s, QUrl::FullyDecoded).split(u',')));
            e->respondJson(200, ok());
        });
    add("POST", "/radio/v2/my/file", true, [this](const Exchange &e, const Match &, Account *) {
        Json file = Json::object();
        file["id"] = nextId();
        Json body = ok();
        body["file"] = std::move(file);
        e->respondJson(200, body);
    });

    // Radio directory: the countries, and the channels of the countries asked for (the first
    // of "countryID"), each list as the state holds it.
    add("POST", "/v2/rest/orvia/IF_VURUZIRIDO_002", false,
        [this](const Exchange &e, const Match &, Account *) {
            // The directory answers carry their content under "data" and do not have the ok()
            // envelope of the other routes.
            Json body = Json::object();
            body["data"] = m_radioCountries;
            e->respondJson(200, body);
        });
    add("POST", "/v2/rest/orvia/IF_VURUZIRIDO_001", false,
        [this](const Exchange &e, const Match &, Account *) {
            const Json asked = e->request().json().value_or(Json::object());
            const Json ids = asked.value("countryID", Json::array());
            // Takes the first id alone: for ["KR", "JP"] the answer holds Korea's twelve channels.
            // The tests run from left to right, so front() is not called on an empty array.
            const std::string id = ids.is_array() && !ids.empty() && ids.front().is_string()
                ? ids.front().get<std::string>()
                : "";
            Json set = Json::object();
            // A country that is not in the directory gives an empty channel list and not an error.
            // The list sits three levels down, in the first element of "country_ch_set" inside
            // "data".
            set["ch_info"] = m_radioCountryChannels.value(id, Json::array());
            Json data = Json::object();
            data["country_ch_set"] = Json::array({set});
            Json body = Json::object();
            body["data"] = std::move(data);
            e->respondJson(200, body);
        });
}

} // namespace orvia::test
