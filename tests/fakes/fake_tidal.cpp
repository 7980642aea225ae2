/*
 * Answers sign-in, catalogue, feed, favourites and playlist requests from tables held in memory.
 * Codes, sessions and refresh tokens are kept apart, so a test can expire or revoke one and leave
 * the others. Handlers behind a sign-in call authorised first and return when it gives null, since
 * the error has been sent by then. Catalogue reads and playlist edits share m_playlists, so an
 * edit shows in the next read. Other paths are answered from m_records, which also take precedence
 * over several built-in answers.
 */
#include "fakes/fake_tidal.h"

#include "core/lenient_json.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using Exchange = FakeServiceHost::Exchange;
using Match = QRegularExpressionMatch;

// The status goes into the body as well; callers pass the same number to respondJson.
Json tidalError(int status, int subStatus, const char *message)
{
    return Json{{"status", status}, {"subStatus", subStatus}, {"userMessage", message}};
}

// The token route has its own error shape: "sub_status" and "error_description" here, "subStatus"
// and "userMessage" in tidalError.
Json oauthError(int status, const char *error, int subStatus, const char *description)
{
    return Json{{"status", status}, {"error", error}, {"sub_status", subStatus},
        {"error_description", description}};
}

// A form-encoded body as a query ("+" is a space there).
QUrlQuery formOf(const TestHttpRequest &request)
{
    QByteArray body = request.body;
    // QUrlQuery does not read "+" as a space, so it is replaced before parsing. A real plus
    // arrives as "%2B" and survives: "a+b%2Bc" becomes "a b+c" once fully decoded.
    body.replace('+', "%20");
    return QUrlQuery(QString::fromUtf8(body));
}

QString tidalFormValue(const QUrlQuery &form, const QString &key)
{
    return form.queryItemValue(key, QUrl::FullyDecoded);
}

// The text field `name` of a multipart form body.
QString multipartField(const QByteArray &body, const QByteArray &name)
{
    const QByteArray marker = "name=\"" + name + "\"";
    // The value runs from the blank line that ends the part's headers to the next line break, so
    // only one-line values are read whole. A missing field or a cut-off body gives an empty
    // string.
    const qsizetype at = body.indexOf(marker);
    if (at < 0)
        return {};
    const qsizetype start = body.indexOf("\r\n\r\n", at);
    // The 4 skips the blank line's own "\r\n\r\n"; without it the search would stop at once and
    // every value would be empty.
    const qsizetype end = start < 0 ? -1 : body.indexOf("\r\n", start + 4);
    if (start < 0 || end < 0)
        return {};
    return QString::fromUtf8(body.mid(start + 4, end - start - 4));
}

// The fallback covers a missing value and one that is no number. A negative number is returned as
// it stands, so limits are the caller's matter.
int tidalQueryInt(const TestHttpRequest &request, const QString &key, int fallback)
{
    bool ok = false;
    const int value = request.query.queryItemValue(key).toInt(&ok);
    return ok ? value : fallback;
}

// The S256 challenge of PKCE: the 32 bytes of the hash become 43 characters of URL-safe base64
// without padding, the form a client sends when it asks for a code.
QString challengeOf(const QString &verifier)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256)
            .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

FakeTidal::FakeTidal(const TestCa *ca, QObject *parent)
    : QObject(parent), m_host(u"Fake Tidal"_s, ca)
{
    // Covers paths that no route takes.
    m_host.setFallback([](const Exchange &exchange) {
        exchange->respondJson(404, tidalError(404, 2001, "Not found"));
    });
    addRoutes();
}

FakeTidal::~FakeTidal() = default;

// The challenge is kept until the code is exchanged, when the verifier sent then must hash to it.
// Issuing the same code again replaces its challenge and user.
void FakeTidal::issueCode(const QString &code, const QString &challenge, const User &user)
{
    m_codes.insert(code, {challenge, user});
}

// Fills both token tables without any request, so a test can start signed in; the code exchange
// comes through here as well.
FakeTidal::Tokens FakeTidal::signIn(const User &user)
{
    Tokens tokens{nextId("access-"), nextId("refresh-")};
    m_sessions.insert(tokens.access, {user, false});
    m_refreshTokens.insert(tokens.refresh, user);
    return tokens;
}

void FakeTidal::expire(const QString &accessToken)
{
    // The check keeps an unknown token from gaining a session, which operator[] would insert. The
    // expired session stays in the table so that authorised can tell "expired" (11003) from
    // "unknown" (11002).
    if (m_sessions.contains(accessToken))
        m_sessions[accessToken].expired = true;
}

// Access tokens handed out earlier keep working; only the next refresh fails.
void FakeTidal::revoke(const QString &refreshToken)
{
    m_refreshTokens.remove(refreshToken);
}

bool FakeTidal::isValid(const QString &accessToken) const
{
    const auto found = m_sessions.constFind(accessToken);
    return found != m_sessions.cend() && !found->expired;
}

// `kind` is the path segment the items route compares with ("playlists", "albums" or "mixes"). An
// `itemCount` of 3 gives tracks 1000 to 1002, titled "Track 0" to "Track 2". A uuid used before
// has its entry replaced.
void FakeTidal::addPlaylist(
    const QString &uuid, const QString &title, int itemCount, const QString &kind)
{
    Json items = Json::array();
    for (int i = 0; i < itemCount; ++i) {
        items.push_back(Json{{"item", {{"id", 1000 + i}, {"title", "Track " + std::to_string(i)}}},
            {"type", "track"}});
    }
    m_playlists.insert(uuid,
        Json{{"uuid", toStd(uuid)}, {"title", toStd(title)}, {"description", ""},
            {"kind", toStd(kind)}, {"items", std::move(items)}});
}

QList<TestHttpRequest> FakeTidal::requestsTo(const QString &path) const
{
    QList<TestHttpRequest> found;
    for (const TestHttpRequest &request : m_host.requests()) {
        if (request.path == path)
            found.append(request);
    }
    return found;
}

// Null means the 401 has already been sent, so the caller must return without answering again.
// Otherwise the pointer leads into m_sessions and must not be used after that table changes.
const FakeTidal::Session *FakeTidal::authorised(const Exchange &exchange)
{
    const QByteArray header = exchange->request().header("Authorization");
    // 7 is the length of "Bearer ". A header without that prefix leaves the token empty, and it is
    // refused as unknown.
    const QString token
        = header.startsWith("Bearer ") ? QString::fromLatin1(header.mid(7)) : QString();
    const auto found = m_sessions.constFind(token);
    if (found == m_sessions.cend()) {
        exchange->respondJson(401, tidalError(401, 11002, "Token could not be verified"));
        return nullptr;
    }
    if (found->expired) {
        exchange->respondJson(401, tidalError(401, 11003, "The token has expired."));
        return nullptr;
    }
    return &*found;
}

// Each call opens a further session; earlier ones of the same user stay valid.
void FakeTidal::answerTokens(const Exchange &exchange, const User &user)
{
    const Tokens tokens = signIn(user);
    exchange->respondJson(200,
        Json{{"access_token", toStd(tokens.access)}, {"refresh_token", toStd(tokens.refresh)},
            {"token_type", "Bearer"}, {"expires_in", 86400},
            {"user",
                {{"userId", user.id}, {"username", toStd(user.username)},
                    {"countryCode", toStd(user.countryCode)}}}});
}

// Some patterns overlap: "/v1/mixes/x/items" fits both a catalogue and a record route. Check how
// the host chooses between matches before changing this order.
void FakeTidal::addRoutes()
{
    addTokenRoutes();
    addCatalogueRoutes();
    addFeedRoutes();
    addLibraryRoutes();
    addRecordRoutes();
}

void FakeTidal::addTokenRoutes()
{
    m_host.route("POST", u"/v1/oauth2/token"_s, [this](const Exchange &e, const Match &) {
        const TestHttpRequest &request = e->request();
        // The exchange sends its parameters in the query, the refresh in the form body.
        const QUrlQuery params
            = request.query.hasQueryItem(u"grant_type"_s) ? request.query : formOf(request);
        // The client is checked before the grant, so wrong credentials give 401 even with a valid
        // code or refresh token.
        if (tidalFormValue(params, u"client_id"_s) != clientId()
            || tidalFormValue(params, u"client_secret"_s) != clientSecret()) {
            e->respondJson(401, oauthError(401, "invalid_client", 1002, "Client unknown"));
            return;
        }
        const QString grant = tidalFormValue(params, u"grant_type"_s);
        if (grant == u"authorization_code"_s) {
            const QString code = tidalFormValue(params, u"code"_s);
            const auto found = m_codes.constFind(code);
            // The missing code must be tested first, as the last condition reads through `found`.
            // All three failures get the same answer, and the code is not used up by them: a
            // second try with the right verifier still succeeds.
            if (found == m_codes.cend()
                || tidalFormValue(params, u"redirect_uri"_s) != redirectUri()
                || challengeOf(tidalFormValue(params, u"code_verifier"_s)) != found->challenge) {
                e->respondJson(400, oauthError(400, "invalid_grant", 11102, "Code not valid"));
                return;
            }
            // The user is copied because removing the code ends the life of `found`. A code works
            // once; a repeat gets "invalid_grant".
            const User user = found->user;
            m_codes.remove(code);
            answerTokens(e, user);
            return;
        }
        if (grant == u"refresh_token"_s) {
            const auto found
                = m_refreshTokens.constFind(tidalFormValue(params, u"refresh_token"_s));
            if (found == m_refreshTokens.cend()) {
                e->respondJson(
                    400, oauthError(400, "invalid_grant", 11101, "Token could not be verified"));
                return;
            }
            // The refresh token stays in its table and can be used again, and the user's older
            // access tokens are not ended.
            const User user = *found;
            const QString access = nextId("access-");
            m_sessions.insert(access, {user, false});
            // A refresh hands out a new access token only.
            e->respondJson(200,
                Json{{"access_token", toStd(access)}, {"token_type", "Bearer"},
                    {"expires_in", 86400}, {"user", {{"userId", user.id}}}});
            return;
        }
        e->respondJson(400, oauthError(400, "unsupported_grant_type", 1003, "Grant unknown"));
    });
    // The session id is built from the user's id, so two tokens of one user report the same
    // session.
    m_host.route("GET", u"/v1/sessions"_s, [this](const Exchange &e, const Match &) {
        const Session *session = authorised(e);
        if (!session)
            return;
        e->respondJson(200,
            Json{{"sessionId", "session-" + std::to_string(session->user.id)},
                {"userId", session->user.id}, {"countryCode", toStd(session->user.countryCode)}});
    });
    m_host.route("POST", u"/v1/logout"_s, [this](const Exchange &e, const Match &) {
        if (!authorised(e))
            return;
        // Cutting off 7 characters is sound here because authorised accepted the header. Only the
        // access token's session ends; the refresh token can still fetch a new one.
        m_sessions.remove(QString::fromLatin1(e->request().header("Authorization").mid(7)));
        e->respond(204);
    });
}

void FakeTidal::addCatalogueRoutes()
{
    m_host.route("GET", u"/v1/(playlists|albums|mixes)/([^/]+)/items"_s,
        [this](const Exchange &e, const Match &m) {
            if (!authorised(e))
                return;
            const auto found = m_playlists.constFind(m.captured(2));
            // The kind must fit the path: an entry added as "albums" gives 404 under
            // "/v1/playlists/".
            if (found == m_playlists.cend()
                || fromStd(found->value("kind", std::string())) != m.captured(1)) {
                e->respondJson(404, tidalError(404, 2001, "Not found"));
                return;
            }
            const Json &items = (*found)["items"];
            // An offset below 0 counts as 0, and the limit is kept within 1 to 100: "limit=0"
            // returns one item, "limit=500" at most 100, no limit 10. An offset past the end gives
            // an empty page, not an error.
            const int offset = qMax(0, tidalQueryInt(e->request(), u"offset"_s, 0));
            const int limit = qBound(1, tidalQueryInt(e->request(), u"limit"_s, 10), 100);
            Json page = Json::array();
            for (int i = offset; i < int(items.size()) && i < offset + limit; ++i)
                page.push_back(items[size_t(i)]);
            Json body{{"limit", limit}, {"offset", offset}};
            // With m_itemTotals off the reply names no total, so a client has to find the end from
            // the pages themselves.
            if (m_itemTotals)
                body["totalNumberOfItems"] = items.size();
            body["items"] = std::move(page);
            e->respondJson(200, body);
        });
    m_host.route(
        "GET", u"/v1/(playlists|albums)/([^/]+)"_s, [this](const Exchange &e, const Match &m) {
            if (!authorised(e))
                return;
            const auto found = m_playlists.constFind(m.captured(2));
            if (found == m_playlists.cend()) {
                e->respondJson(404, tidalError(404, 2001, "Playlist not found"));
                return;
            }
            // Works on a copy, so that erasing "items" leaves the stored tracks alone. The count
            // has to be taken before the erase.
            Json detail = *found;
            detail["numberOfTracks"] = detail["items"].size();
            detail.erase("items");
            e->respondJson(200, detail);
        });
    // Artist "7" is known; every other artist is not.
    m_host.route(
        "GET", u"/v1/artists/([^/]+)(/similar)?"_s, [this](const Exchange &e, const Match &m) {
            if (!authorised(e))
                return;
            // A record for this path comes first, so a test can make artists other than "7" known
            // or replace the built-in answer.
            if (answeredFromRecord(e))
                return;
            if (m.captured(1) != u"7"_s) {
                e->respondJson(404, tidalError(404, 2001, "Artist not found"));
                return;
            }
            // The second capture is empty for the artist itself and "/similar" for the related
            // ones.
            if (m.captured(2).isEmpty()) {
                e->respondJson(200, Json{{"id", 7}, {"name", "Seven"}});
                return;
            }
            e->respondJson(200,
                Json{{"items", Json::array({Json{{"id", 8}, {"name", "Eight"}}})},
                    {"totalNumberOfItems", 1}});
        });
    m_host.route("GET", u"/v1/search"_s, [this](const Exchange &e, const Match &) {
        if (!authorised(e))
            return;
        if (answeredFromRecord(e))
            return;
        const QString query = e->request().query.queryItemValue(u"query"_s, QUrl::FullyDecoded);
        Json found = Json::array();
        // Titles match on any part, whatever the letter case, and an empty query matches every
        // entry. Albums and mixes are not told apart: they are listed under "playlists" too.
        for (const Json &playlist : std::as_const(m_playlists)) {
            if (fromStd(playlist.value("title", std::string()))
                    .contains(query, Qt::CaseInsensitive))
                found.push_back(Json{{"uuid", playlist["uuid"]}, {"title", playlist["title"]}});
        }
        e->respondJson(
            200, Json{{"playlists", {{"items", found}}}, {"tracks", {{"items", Json::array()}}}});
    });
}

void FakeTidal::addFeedRoutes()
{
    m_host.route("GET", u"/v2/home/feed/static"_s, [this](const Exchange &e, const Match &) {
        if (!authorised(e))
            return;
        if (answeredFromRecord(e))
            return;
        // The first page hands out cursor "c2"; the page behind it has no "page" member, which
        // ends the feed.
        const QString cursor = e->request().query.queryItemValue(u"cursor"_s);
        if (cursor.isEmpty()) {
            e->respondJson(200,
                Json{{"items", Json::array({Json{{"title", "For you"}}})},
                    {"page", {{"cursor", "c2"}}}});
        } else if (cursor == u"c2"_s) {
            e->respondJson(200, Json{{"items", Json::array({Json{{"title", "More"}}})}});
        } else {
            e->respondJson(400, tidalError(400, 1002, "Cursor unknown"));
        }
    });
    m_host.route("GET", u"/v2/(pages/.+)"_s, [this](const Exchange &e, const Match &m) {
        if (!authorised(e))
            return;
        if (answeredFromRecord(e))
            return;
        // A page without a record is answered with no rows rather than 404; its path is given back
        // without the leading "/v2/".
        e->respondJson(200, Json{{"path", toStd(m.captured(1))}, {"rows", Json::array()}});
    });
    // The open API's playlist search: two results a page, a "next" link while more remain.
    m_host.route("GET", u"/v2/searchResults/([^/]+)/relationships/playlists"_s,
        [this](const Exchange &e, const Match &m) {
            if (!authorised(e))
                return;
            QStringList ids;
            for (const Json &playlist : std::as_const(m_playlists)) {
                if (fromStd(playlist.value("title", std::string()))
                        .contains(m.captured(1), Qt::CaseInsensitive))
                    ids.append(fromStd(playlist["uuid"].get<std::string>()));
            }
            // The cursor is an index into this list, so the ids need the same order on every
            // request.
            ids.sort();
            const int from = tidalQueryInt(e->request(), u"page[cursor]"_s, 0);
            Json data = Json::array();
            for (int i = from; i < ids.size() && i < from + 2; ++i)
                data.push_back(Json{{"id", toStd(ids.at(i))}, {"type", "playlists"}});
            Json body{{"data", std::move(data)}, {"links", Json::object()}};
            // With five hits, cursor 0 gives hits 0 and 1 and a link to 2, cursor 2 gives 2 and 3
            // and a link to 4, and cursor 4 gives the last one without a link, as 6 is not below
            // 5.
            if (from + 2 < ids.size()) {
                body["links"]["next"] = toStd(u"/v2/searchResults/"_s + m.captured(1)
                    + u"/relationships/playlists?countryCode=US&page[cursor]="_s
                    + QString::number(from + 2));
            }
            e->respondJson(200, body);
        });
}

void FakeTidal::addLibraryRoutes()
{
    m_host.route(
        "POST", u"/v1/users/(\\d+)/favorites/(\\w+)"_s, [this](const Exchange &e, const Match &m) {
            const Session *session = authorised(e);
            if (!session)
                return;
            // The id in the path must be that of the token's user.
            if (m.captured(1).toLongLong() != session->user.id) {
                e->respondJson(403, tidalError(403, 4005, "Not your favourites"));
                return;
            }
            const QString kinds = m.captured(2);
            const QUrlQuery form = formOf(e->request());
            // Field names drop the plural: "tracks" reads "trackIds" and "albums" reads
            // "albumIds". Playlists alone use "uuids".
            const QString field
                = kinds == u"playlists"_s ? u"uuids"_s : kinds.chopped(1) + u"Ids"_s;
            const QString id = tidalFormValue(form, field);
            if (id.isEmpty()) {
                e->respondJson(400, tidalError(400, 1002, "Ids missing"));
                return;
            }
            // The value is stored whole as one entry, and adding it twice stores it twice.
            m_favorites[kinds].append(id);
            e->respond(200);
        });
    m_host.route("DELETE", u"/v1/users/(\\d+)/favorites/(\\w+)/([^/]+)"_s,
        [this](const Exchange &e, const Match &m) {
            const Session *session = authorised(e);
            if (!session)
                return;
            // Takes out every copy, as adding does not look for duplicates. An id that is not
            // there still gets 200.
            m_favorites[m.captured(2)].removeAll(m.captured(3));
            e->respond(200);
        });
    m_host.route(
        "PUT", u"/v2/favorites/mixes/(add|remove)"_s, [this](const Exchange &e, const Match &m) {
            if (!authorised(e))
                return;
            // The two directions carry the ids differently: adding sends a multipart body,
            // removing puts them in the query.
            if (m.captured(1) == u"add"_s)
                m_favorites[u"mixes"_s].append(multipartField(e->request().body, "mixIds"));
            else
                m_favorites[u"mixes"_s].removeAll(e->request().query.queryItemValue(u"mixIds"_s));
            e->respond(200);
        });

    m_host.route("POST", u"/v1/users/(\\d+)/playlists"_s, [this](const Exchange &e, const Match &) {
        if (!authorised(e))
            return;
        const QUrlQuery form = formOf(e->request());
        const QString uuid = nextId("user-playlist-");
        addPlaylist(uuid, tidalFormValue(form, u"title"_s), 0);
        // Set after addPlaylist, which stores an empty description.
        m_playlists[uuid]["description"] = toStd(tidalFormValue(form, u"description"_s));
        m_playlists[uuid]["lastUpdated"] = toStd(nextStamp());
        const RawHeaders location{{"Location", (origin() + u"/v1/playlists/"_s + uuid).toUtf8()}};
        // With m_locationOnly the body is an empty object, so the client must take the new uuid
        // from the Location header.
        if (m_locationOnly)
            e->respondJson(201, Json::object(), location);
        else
            e->respondJson(
                201, Json{{"uuid", toStd(uuid)}, {"title", m_playlists[uuid]["title"]}}, location);
    });
    // The gate for every playlist edit. It checks the token, the precondition, the playlist and
    // then any refusal set by a test; null means the error has been sent. The handlers capture it
    // by value because this local is gone by the time a request comes in.
    const auto editable = [this](const Exchange &e, const QString &uuid) -> Json * {
        if (!authorised(e))
            return nullptr;
        if (e->request().header("If-None-Match") != "*") {
            e->respondJson(412, tidalError(412, 1001, "Precondition missing"));
            return nullptr;
        }
        const auto found = m_playlists.find(uuid);
        if (found == m_playlists.end()) {
            e->respondJson(404, tidalError(404, 2001, "Playlist not found"));
            return nullptr;
        }
        // A refusal for this playlist goes before the one under "*", which covers all of them. It
        // is looked up before the stamp is set, so a refused edit leaves "lastUpdated" as it was.
        auto refusal = m_editRefusals.constFind(uuid);
        if (refusal == m_editRefusals.cend())
            refusal = m_editRefusals.constFind(u"*"_s);
        if (refusal != m_editRefusals.cend()) {
            e->respondJson(refusal->first, refusal->second);
            return nullptr;
        }
        (*found)["lastUpdated"] = toStd(nextStamp());
        return &*found;
    };
    m_host.route(
        "POST", u"/v1/playlists/([^/]+)/items"_s, [editable](const Exchange &e, const Match &m) {
            Json *playlist = editable(e, m.captured(1));
            if (!playlist)
                return;
            const QUrlQuery form = formOf(e->request());
            Json &items = (*playlist)["items"];
            // A missing index counts as 0 and puts the tracks in front; one past the end appends
            // them.
            int at = qBound(0, tidalFormValue(form, u"toIndex"_s).toInt(), int(items.size()));
            const QStringList ids
                = tidalFormValue(form, u"itemIds"_s).split(u',', Qt::SkipEmptyParts);
            for (const QString &id : ids) {
                // Moving `at` on after each insert keeps the order sent: ids 5 and 6 at index 1 of
                // A, B give A, 5, 6, B.
                items.insert(items.begin() + at++,
                    Json{{"item", {{"id", id.toLongLong()}, {"title", "Added"}}},
                        {"type", "track"}});
            }
            e->respondJson(200, Json{{"addedItemIds", Json(ids)}});
        });
    m_host.route("POST", u"/v1/playlists/([^/]+)"_s, [editable](const Exchange &e, const Match &m) {
        Json *playlist = editable(e, m.captured(1));
        if (!playlist)
            return;
        // Both fields are written each time, so a form without a description clears the stored
        // one.
        const QUrlQuery form = formOf(e->request());
        (*playlist)["title"] = toStd(tidalFormValue(form, u"title"_s));
        (*playlist)["description"] = toStd(tidalFormValue(form, u"description"_s));
        e->respond(200);
    });
    m_host.route("DELETE", u"/v1/playlists/([^/]+)/items/([^/]+)"_s,
        [editable](const Exchange &e, const Match &m) {
            Json *playlist = editable(e, m.captured(1));
            if (!playlist)
                return;
            QList<int> positions;
            for (const QString &text : m.captured(2).split(u','))
                positions.append(text.toInt());
            // Erasing from the back keeps the remaining positions true. For "0,2" on A, B, C,
            // first C goes, then A, and B is left; the other way round, position 2 would be past
            // the end once A had gone.
            std::sort(positions.begin(), positions.end(), std::greater<>());
            Json &items = (*playlist)["items"];
            for (const int position : positions) {
                // Positions outside the list are skipped, and the reply is still 200.
                if (position >= 0 && position < int(items.size()))
                    items.erase(items.begin() + position);
            }
            e->respond(200);
        });
    m_host.route(
        "DELETE", u"/v1/playlists/([^/]+)"_s, [this, editable](const Exchange &e, const Match &m) {
            // Only the null test matters here; the pointer is dropped, as the entry is removed
            // next.
            if (!editable(e, m.captured(1)))
                return;
            m_playlists.remove(m.captured(1));
            e->respond(204);
        });
}

void FakeTidal::release()
{
    // The list is emptied before answering, so each held request is answered once and a second
    // call finds nothing. Tokens are checked now, not on arrival: one that expired while its
    // request was held gets 401. m_holdPrefix is unchanged, so later requests are held again.
    const QList<FakeServiceHost::Exchange> held = std::exchange(m_held, {});
    for (const FakeServiceHost::Exchange &exchange : held)
        answerRecord(exchange);
}

std::optional<Json> FakeTidal::recordFor(const TestHttpRequest &request) const
{
    // A record's key may hold one query parameter, such as "/v2/home/feed/static?cursor=c2". The
    // names are tried in this order and the first key with a record wins. If none has one, the
    // record of the bare path answers, even when the request carries a cursor.
    for (const QString &name : {u"cursor"_s, u"types"_s, u"filter"_s, u"filter[id]"_s}) {
        if (!request.query.hasQueryItem(name))
            continue;
        const auto found = m_records.constFind(request.path + u'?' + name + u'='
            + request.query.queryItemValue(name, QUrl::FullyDecoded));
        if (found != m_records.cend())
            return *found;
    }
    const auto found = m_records.constFind(request.path);
    if (found != m_records.cend())
        return *found;
    return std::nullopt;
}

// False leaves the exchange unanswered, so the caller must go on to its built-in reply; true means
// it is done.
bool FakeTidal::answeredFromRecord(const Exchange &e)
{
    if (!recordFor(e->request()))
        return false;
    answerRecord(e);
    return true;
}

void FakeTidal::answerRecord(const Exchange &e)
{
    // The record routes come here without a check of their own, so the token is tested here.
    if (!authorised(e))
        return;
    const TestHttpRequest &request = e->request();
    const std::optional<Json> found = recordFor(request);
    if (!found) {
        e->respondJson(404, tidalError(404, 2001, "Not found"));
        return;
    }
    Json answer = *found;
    // Without a limit or an offset in the request the record goes out just as it was stored.
    const bool paged
        = request.query.hasQueryItem(u"limit"_s) || request.query.hasQueryItem(u"offset"_s);
    if (paged && answer.is_object() && answer.contains("items") && answer["items"].is_array()) {
        const Json &items = answer["items"];
        const int offset = qMax(0, tidalQueryInt(request, u"offset"_s, 0));
        // The default is the whole list, and unlike the items route a limit of 0 gives an empty
        // page. Five stored items with offset 3 and limit 10 give two items and a total of 5.
        const int limit = qMax(0, tidalQueryInt(request, u"limit"_s, int(items.size())));
        Json page = Json::array();
        for (int i = offset; i < int(items.size()) && i < offset + limit; ++i)
            page.push_back(items[size_t(i)]);
        // `items` refers into `answer`, so the total is read before the page takes its place;
        // afterwards it would be the size of the page.
        answer["totalNumberOfItems"] = items.size();
        answer["items"] = std::move(page);
    }
    e->respondJson(200, answer);
}

void FakeTidal::addRecordRoutes()
{
    const FakeServiceHost::Handler handler = [this](const Exchange &e, const Match &) {
        // The empty prefix has to be ruled out, since every path starts with it and all requests
        // would be held. Held exchanges get no reply until release. Routes that call
        // answeredFromRecord do not pass through here and are not held.
        if (!m_holdPrefix.isEmpty() && e->request().path.startsWith(m_holdPrefix)) {
            m_held.append(e);
            return;
        }
        answerRecord(e);
    };
    // "/v1/tracks/" stands alone because ".+" in the first pattern needs at least one more
    // character. A path that fits a pattern but has no record gets 404 from answerRecord, after
    // the token check.
    for (const QString &pattern : {u"/v1/(tracks|videos|mixes|users|pages)/.+"_s, u"/v1/tracks/"_s,
             u"/v1/albums/[^/]+/(tracks|review|credits)"_s,
             u"/v1/artists/[^/]+/(toptracks|radio|albums|videos|bio)"_s,
             u"/v1/(featured|rising|master|genres|moods)(/.*)?"_s, u"/v2/my-collection/.+"_s,
             u"/v2/(playlists|artworks)(/.*)?"_s})
        m_host.route("GET", pattern, handler);
}

} // namespace orvia::test
