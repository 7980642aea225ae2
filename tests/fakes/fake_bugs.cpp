/*
 * Imitates the Bugs sign-in and its member API with JSON lists kept in memory. The constructor
 * seeds the catalogue and the editors' playlists and then registers the routes. The OAuth routes
 * exchange a member's code or refresh token for new tokens, and memberRoute() checks the access
 * token before it hands a request to a handler. Handlers read and change the shared lists, and
 * most lists go out through bugsPageOf(). Track numbers are positions in the catalogue counted
 * from 1, and one counter, m_lastId, numbers both the member playlists and the entries inside
 * them.
 */
#include "fakes/fake_bugs.h"

#include <QUrlQuery>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// Only the body is made here; the HTTP status goes to respondJson() separately. The code is text
// in both uses: a number such as "404" on the member routes, a name such as "invalid_grant" on the
// OAuth routes.
Json bugsFailure(const char *code, const char *message)
{
    Json body = Json::object();
    body["code"] = code;
    body["message"] = message;
    return body;
}

// The fallback stands in for a missing key as well as for text that is not an int. Zero and
// negative numbers are returned as they are, so the caller has to clamp them.
int bugsQueryInt(const TestHttpRequest &request, const QString &key, int fallback)
{
    bool ok = false;
    const int value = request.query.queryItemValue(key).toInt(&ok);
    return ok ? value : fallback;
}

// One page of `list` by the request's "page" and "size", with a Bugs pager.
Json bugsPageOf(const Json &list, const TestHttpRequest &request)
{
    const int page = qMax(1, bugsQueryInt(request, u"page"_s, 1));
    const int size = qMax(1, bugsQueryInt(request, u"size"_s, 20));
    const int total = int(list.size());
    // Both ends are held to the total, so a page past the end is empty, not an error. With 45
    // tracks and size 20, page 3 runs from 40 to 45, and page 4 starts and ends at 45.
    const int from = qMin(total, (page - 1) * size);
    const int to = qMin(total, from + size);
    Json items = Json::array();
    for (int i = from; i < to; ++i)
        items.push_back(list[i]);
    Json pager = Json::object();
    pager["page"] = page;
    pager["total_count"] = total;
    pager["remain_count"] = total - to;
    // Zero tells the client that no page follows. For 45 tracks at size 20, page 2 ends at 40 and
    // gives "remain_count" 5, "next_page" 3 and "last_yn" "N"; page 3 gives 0, 0 and "Y".
    pager["next_page"] = to < total ? page + 1 : 0;
    pager["last_yn"] = to < total ? "N" : "Y";
    Json body = Json::object();
    body["list"] = std::move(items);
    body["pager"] = std::move(pager);
    return body;
}

// Single records travel under "result", while lists travel under "list". The record is taken by
// value so that callers can move a finished one in.
Json resultOf(Json record)
{
    Json body = Json::object();
    body["result"] = std::move(record);
    return body;
}

// A query value decoded by the form rules ("+" is a space), as the OAuth server reads it.
QString bugsFormValue(const TestHttpRequest &request, const QString &key)
{
    // The value is fetched still encoded, because the plus signs must be replaced before the
    // percent codes are decoded: "a%2Bb+c" becomes "a%2Bb c" and then "a+b c". In the reverse
    // order the real plus would turn into a space too.
    QByteArray raw = request.query.queryItemValue(key, QUrl::FullyEncoded).toLatin1();
    raw.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(raw));
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

FakeBugs::FakeBugs(QString clientName, QString clientSecret, const TestCa *ca, QObject *parent)
    : QObject(parent)
    , m_host(u"Fake Bugs"_s, ca)
    , m_clientName(std::move(clientName))
    , m_clientSecret(std::move(clientSecret))
{
    // At the default page size of 20, 45 tracks make pages of 20, 20 and 5, so a client has to
    // follow the pager to read them all.
    seedTracks(45);
    seedEditorPicks();
    addRoutes();
}

FakeBugs::~FakeBugs() = default;

// The member starts without tokens and cannot pass memberRoute() until the code is exchanged or
// issueTokens() is called. The returned reference is to the stored member, so changes made through
// it count for later requests.
FakeBugs::Member &FakeBugs::addMember(const QString &nickname, const QString &code)
{
    m_members.push_back(Member{nickname, code, {}, {}});
    return m_members.back();
}

// The tag ids tie the three lists together: a theme's code finds its tags, and a tag's id finds
// the playlists that carry it. An id changed in one place must be changed in the others.
void FakeBugs::seedEditorPicks()
{
    const auto tag = [](int id, const char *name) {
        return Json{{"tag_id", id}, {"tag_nm", name}};
    };
    m_themes = Json::array({Json{{"theme_code", "mood"}, {"theme_nm", "Mood"}},
        Json{{"theme_code", "situation"}, {"theme_nm", "Situation"}},
        Json{{"theme_code", "season"}, {"theme_nm", "Season"}}});
    m_themeTags[u"mood"_s]
        = Json::array({tag(101, "Calm"), tag(102, "Upbeat"), tag(103, "Dreamy")});
    m_themeTags[u"situation"_s]
        = Json::array({tag(201, "Rainy day"), tag(202, "Coffee break"), tag(203, "Night drive")});
    m_themeTags[u"season"_s] = Json::array({tag(301, "Winter"), tag(302, "Summer")});
    // An editor playlist: its tags, its tracks (catalogue numbers), its date and its likes.
    const auto pick = [](int id, const char *title, const char *editor, Json tags, Json tracks,
                          const char *date, int likes) {
        return Json{{"es_album_id", id}, {"title", title}, {"musicpd", Json{{"nickname", editor}}},
            {"tag_ids", std::move(tags)}, {"track_ids", std::move(tracks)}, {"upd_dt", date},
            {"like_count", likes}};
    };
    // Playlist 801 carries the tags 201 and 101, so it is found under "Rainy day" as well as under
    // "Calm". The dates have a fixed width and start with the year, which lets the sort below
    // compare them as plain text.
    m_editorPicks
        = Json::array({pick(801, "Rainy Sunday Jazz", "Bugs Editor", Json::array({201, 101}),
                           Json::array({1, 2, 3, 4}), "2026.12.20", 212),
            pick(802, "Coffee Break Acoustic", "Bugs Editor", Json::array({202, 101}),
                Json::array({5, 6, 7}), "2026.12.18", 348),
            pick(803, "Night Drive Synths", "Mina's Picks", Json::array({203, 103}),
                Json::array({8, 1, 3}), "2026.12.15", 95),
            pick(804, "Winter Warmers", "Bugs Editor", Json::array({301, 101}),
                Json::array({2, 4, 6, 8}), "2026.12.10", 130),
            pick(805, "Summer Run", "Running Club", Json::array({302, 102}), Json::array({7, 5, 3}),
                "2026.11.28", 61)});
}

Json FakeBugs::editorPickTracks(const Json &pick) const
{
    Json tracks = Json::array();
    // An empty catalogue has to leave here, since the index below is taken modulo its size.
    if (m_tracks.empty())
        return tracks;
    for (const Json &id : pick.value("track_ids", Json::array())) {
        // Ids count from 1 and indexes from 0. An id that is not an integer becomes -1 and is
        // skipped, as is id 0.
        const qint64 index = id.is_number_integer() ? id.get<qint64>() - 1 : -1;
        // Wrapping round keeps a playlist at its full length when a test seeds a short catalogue:
        // with 5 tracks, id 8 has index 7, and 7 % 5 = 2 picks track 3.
        if (index >= 0)
            tracks.push_back(m_tracks[size_t(index) % m_tracks.size()]);
    }
    return tracks;
}

// Replaces the whole catalogue. The ids must run from 1 without gaps, because other handlers find
// a track by taking its id minus 1 as the index.
void FakeBugs::seedTracks(int count, const QString &length)
{
    m_tracks = Json::array();
    for (int id = 1; id <= count; ++id) {
        Json track = Json::object();
        track["track_id"] = id;
        track["track_title"] = "Track " + std::to_string(id);
        track["bitrates"] = Json::array({"320k", "flac"});
        // An empty length leaves "len" out of the record altogether, so a client can also be tried
        // with tracks that report no duration.
        if (!length.isEmpty())
            track["len"] = length.toStdString();
        m_tracks.push_back(std::move(track));
    }
}

// Returns null when the header does not begin with exactly "Bearer " or when the token belongs to
// no member. The pointer is to the stored member, so a handler can change it.
FakeBugs::Member *FakeBugs::memberOf(const TestHttpRequest &request)
{
    const QByteArray header = request.header("Authorization");
    if (!header.startsWith("Bearer "))
        return nullptr;
    const QString token = QString::fromLatin1(header.mid(7));
    for (Member &member : m_members) {
        // Members who have not signed in, or whose token expired, hold an empty access token.
        // Without the check for emptiness a bare "Bearer " would pass as the first of them.
        if (!token.isEmpty() && member.accessToken == token)
            return &member;
    }
    return nullptr;
}

// The old token is remembered so that memberRoute() can tell an expired one from an unknown one.
// The refresh token stays, which lets the client obtain a new pair.
void FakeBugs::expire(Member &member)
{
    m_expired.append(member.accessToken);
    member.accessToken.clear();
}

// Both tokens change together, and the counter is shared by all members, so no two receive the
// same one. The first call gives "bugs-access-1" and "bugs-refresh-1". A replaced access token is
// not noted as expired and therefore answers 401, not 321.
void FakeBugs::issueTokens(Member &member)
{
    ++m_issued;
    member.accessToken = u"bugs-access-"_s + QString::number(m_issued);
    member.refreshToken = u"bugs-refresh-"_s + QString::number(m_issued);
}

// Registers a handler under "/open/5" behind the token check. The handler runs only for a known
// member and receives it by reference, so it needs no check of its own. The pattern is a regular
// expression, and its captures arrive in the match.
void FakeBugs::memberRoute(const QByteArray &method, const QString &pattern, Handler handler)
{
    m_host.route(method, u"/open/5"_s + pattern,
        [this, handler = std::move(handler)](
            const FakeServiceHost::Exchange &exchange, const QRegularExpressionMatch &match) {
            Member *member = memberOf(exchange->request());
            const QByteArray bearer = exchange->request().header("Authorization");
            // This must come before the plain 401: an expired token also matches no member, and
            // only the list of expired ones tells the two cases apart.
            if (!member && bearer.startsWith("Bearer ")
                && m_expired.contains(QString::fromLatin1(bearer.mid(7)))) {
                exchange->respondJson(321, bugsFailure("321", "sign in again"));
                return;
            }
            if (!member) {
                exchange->respondJson(401, bugsFailure("401", "invalid token"));
                return;
            }
            handler(exchange, match, *member);
        });
}

void FakeBugs::addRoutes()
{
    // Route paths are regular expressions, so the client name is escaped. In a name such as
    // "my.app" the dot would otherwise match other characters as well.
    const QString oauth = u"/oauth/"_s + QRegularExpression::escape(m_clientName);
    const auto tokenAnswer = [](const Member &member) {
        Json body = Json::object();
        body["access_token"] = toStd(member.accessToken);
        body["refresh_token"] = toStd(member.refreshToken);
        body["token_type"] = "bearer";
        // A fixed figure for the client to read. No handler measures time, so a test that needs an
        // expired token calls expire().
        body["expires_in"] = 3600;
        body["scope"] = "read write";
        return body;
    };
    m_host.route("POST", oauth + u"/token"_s,
        [this, tokenAnswer](
            const FakeServiceHost::Exchange &exchange, const QRegularExpressionMatch &) {
            const QUrlQuery &query = exchange->request().query;
            const QString code = bugsFormValue(exchange->request(), u"code"_s);
            // The client is checked before the code, so a wrong secret answers 401 even when the
            // code is good. The parameters are read from the query string although the request is
            // a POST.
            if (bugsFormValue(exchange->request(), u"client_secret"_s) != m_clientSecret
                || query.queryItemValue(u"grant_type"_s) != u"authorization_code"_s) {
                exchange->respondJson(401, bugsFailure("invalid_client", "bad client"));
                return;
            }
            for (Member &member : m_members) {
                if (member.code == code) {
                    // The tokens have to be issued before the answer is built, since tokenAnswer()
                    // reads them from the member. The code is kept, so exchanging it again gives a
                    // fresh pair and replaces the former one.
                    issueTokens(member);
                    exchange->respondJson(200, tokenAnswer(member));
                    return;
                }
            }
            exchange->respondJson(400, bugsFailure("invalid_grant", "unknown code"));
        });
    m_host.route("POST", oauth + u"/refreshtoken"_s,
        [this, tokenAnswer](
            const FakeServiceHost::Exchange &exchange, const QRegularExpressionMatch &) {
            const QString refresh = bugsFormValue(exchange->request(), u"refresh_token"_s);
            if (bugsFormValue(exchange->request(), u"client_secret"_s) != m_clientSecret) {
                exchange->respondJson(401, bugsFailure("invalid_client", "bad client"));
                return;
            }
            for (Member &member : m_members) {
                // Members without a sign-in have an empty refresh token, so an empty parameter
                // must not be compared with theirs. A successful refresh replaces the refresh
                // token too, and the one just sent is not accepted again.
                if (!refresh.isEmpty() && member.refreshToken == refresh) {
                    issueTokens(member);
                    exchange->respondJson(200, tokenAnswer(member));
                    return;
                }
            }
            exchange->respondJson(400, bugsFailure("invalid_grant", "unknown refresh token"));
        });

    memberRoute("GET", u"/member/info"_s,
        [](const FakeServiceHost::Exchange &exchange, const QRegularExpressionMatch &,
            Member &member) {
            Json record = Json::object();
            record["nickname"] = toStd(member.nickname);
            // The nickname is sent both at the top of the record and inside "member". The product
            // and its rights are the same for all members.
            record["member"]
                = Json::object({{"nickname", toStd(member.nickname)}, {"adult_yn", "Y"}});
            record["product"] = Json::object(
                {{"product_name", "Premium"}, {"product_display_end_dt", "2027.01.31"},
                    {"rights", Json::object({{"streaming_yn", "Y"}, {"flac_premium_yn", "N"}})}});
            exchange->respondJson(200, resultOf(std::move(record)));
        });
    // One handler serves the charts, genres, searches and listening history below. They all page
    // the same catalogue and ignore the search text, so a test tells them apart by the recorded
    // request, not by the tracks returned.
    const auto catalogue
        = [this](const FakeServiceHost::Exchange &exchange, const QRegularExpressionMatch &,
              Member &) { exchange->respondJson(200, bugsPageOf(m_tracks, exchange->request())); };
    memberRoute("GET", u"/chart/track/realtime"_s, catalogue);
    memberRoute("GET", u"/chart/[a-z]+/day/20151"_s, catalogue);
    memberRoute("GET", u"/genre/[a-z]+/total/all"_s, catalogue);
    memberRoute("GET", u"/search/[a-z/]+"_s, catalogue);
    memberRoute("GET", u"/mymusic/track/listened/[a-z]+"_s, catalogue);
    // The member's likes: none of tracks, albums, artists or editors' albums (empty pages, as
    // the service answers a member who liked nothing).
    memberRoute("GET", u"/mymusic/like/(track|album|artist|musicpd/album)"_s,
        [](const FakeServiceHost::Exchange &exchange, const QRegularExpressionMatch &, Member &) {
            exchange->respondJson(200, bugsPageOf(Json::array(), exchange->request()));
        });
    memberRoute("GET", u"/track/(\\d+)"_s,
        [this](const FakeServiceHost::Exchange &exchange, const QRegularExpressionMatch &match,
            Member &) {
            // Id 0 gives -1 and answers 404. A number too long for a 64-bit integer converts to 0
            // and ends the same way. With 45 tracks, id 45 is the last one found.
            const qsizetype index = match.captured(1).toLongLong() - 1;
            if (index < 0 || index >= qsizetype(m_tracks.size())) {
                exchange->respondJson(404, bugsFailure("404", "no such track"));
                return;
            }
            exchange->respondJson(200, resultOf(m_tracks[size_t(index)]));
        });
    memberRoute("GET", u"/track/(\\d+)/streaming"_s,
        [this](const FakeServiceHost::Exchange &exchange, const QRegularExpressionMatch &match,
            Member &) {
            Json record = Json::object();
            // Nothing is put between the origin and the id, so the origin must bring its own
            // trailing slash: one ending in "/" gives ".../7.flac" for track 7 and bitrate "flac".
            // The id is not looked up in the catalogue.
            record["url"] = toStd(m_streamOrigin) + match.captured(1).toStdString() + "."
                + exchange->request().query.queryItemValue(u"bitrate"_s).toStdString();
            exchange->respondJson(200, resultOf(std::move(record)));
        });
    // There is no list of videos: each number is found, and its titles are made from it, so 12
    // gives "Video 12" and "Song of video 12".
    memberRoute("GET", u"/mv/(\\d+)"_s,
        [](const FakeServiceHost::Exchange &exchange, const QRegularExpressionMatch &match,
            Member &) {
            Json record = Json::object();
            record["mv_id"] = match.captured(1).toLongLong();
            record["mv_title"] = "Video " + match.captured(1).toStdString();
            record["track_title"] = "Song of video " + match.captured(1).toStdString();
            exchange->respondJson(200, resultOf(std::move(record)));
        });
    // Artist pages and lyrics are never found, which lets a client's handling of missing extras be
    // tried.
    memberRoute("GET", u"/(artist/[^/]+|track/[^/]+/lyrics)"_s,
        [](const FakeServiceHost::Exchange &exchange, const QRegularExpressionMatch &, Member &) {
            exchange->respondJson(404, bugsFailure("404", "not found"));
        });

    // The playlists are kept in one list for all members; the member who asks is not considered.
    memberRoute("GET", u"/myalbum"_s,
        [this](const FakeServiceHost::Exchange &exchange, const QRegularExpressionMatch &,
            Member &) { exchange->respondJson(200, bugsPageOf(m_myAlbums, exchange->request())); });
    memberRoute("POST", u"/myalbum"_s,
        [this](
            const FakeServiceHost::Exchange &exchange, const QRegularExpressionMatch &, Member &) {
            // A body that cannot be read counts as an empty object, so the playlist is still
            // created, with an empty title and no tracks.
            const Json body = exchange->request().json().value_or(Json::object());
            Json album = Json::object();
            album["playlist_id"] = ++m_lastId;
            album["title"] = body.value("title", "");
            album["track_ids"] = body.value("track_ids", Json::array());
            album["upd_dt"] = toStd(nextStamp());
            // The copy goes into the list first, because the next line moves the record away into
            // the answer. The entry ids are not set here; entryIdsOf() adds them when they are
            // first needed.
            m_myAlbums.push_back(album);
            exchange->respondJson(200, resultOf(std::move(album)));
        });
    memberRoute("GET", u"/album/([^/]+)/track"_s,
        [this](const FakeServiceHost::Exchange &exchange, const QRegularExpressionMatch &match,
            Member &) {
            const auto found = m_albums.constFind(match.captured(1));
            if (found == m_albums.cend()) {
                exchange->respondJson(404, bugsFailure("404", "no such album"));
                return;
            }
            exchange->respondJson(200, bugsPageOf(*found, exchange->request()));
        });
    memberRoute("GET", u"/theme/([^/]+)/tag"_s,
        [this](const FakeServiceHost::Exchange &exchange, const QRegularExpressionMatch &match,
            Member &) {
            const auto found = m_themeTags.constFind(match.captured(1));
            if (found == m_themeTags.cend()) {
                exchange->respondJson(404, bugsFailure("404", "no such theme"));
                return;
            }
            // The tags are sent as a plain list without a pager, like the themes themselves.
            exchange->respondJson(200, Json{{"list", *found}});
        });
    // A member playlist's tracks, 20 a page as Bugs pages them when no size is asked.
    memberRoute("GET", u"/myalbum/(\\d+)/track"_s,
        [this](const FakeServiceHost::Exchange &exchange, const QRegularExpressionMatch &match,
            Member &) {
            for (Json &album : m_myAlbums) {
                if (album.value("playlist_id", qint64(0)) != match.captured(1).toLongLong())
                    continue;
                Json tracks = Json::array();
                // Reading the tracks can also write: entryIdsOf() numbers the entries that have no
                // id yet, which is why the loop takes the playlist by non-const reference.
                const Json &entries = entryIdsOf(album);
                size_t position = 0;
                for (const Json &id : album.value("track_ids", Json::array())) {
                    const qint64 index = id.is_number_integer() ? id.get<qint64>() - 1 : -1;
                    if (index >= 0 && index < qint64(m_tracks.size())) {
                        // A copy is marked with the entry id, so the catalogue's own record stays
                        // unmarked for the other routes.
                        Json track = m_tracks[size_t(index)];
                        track["list_attr"] = Json{{"playlist_track_id", entries[position]}};
                        tracks.push_back(std::move(track));
                    }
                    // The position advances for skipped ids as well, or the entry ids would slip.
                    // With track ids 1, 99, 2 and 45 tracks, 99 is left out and track 2 still gets
                    // the third entry id.
                    ++position;
                }
                exchange->respondJson(200, bugsPageOf(tracks, exchange->request()));
                return;
            }
            exchange->respondJson(404, bugsFailure("404", "no such playlist"));
        });
    memberRoute("GET", u"/myalbum/(\\d+)"_s,
        [this](const FakeServiceHost::Exchange &exchange, const QRegularExpressionMatch &match,
            Member &) {
            for (const Json &album : m_myAlbums) {
                if (album["playlist_id"] == match.captured(1).toLongLong()) {
                    exchange->respondJson(200, resultOf(album));
                    return;
                }
            }
            exchange->respondJson(404, bugsFailure("404", "no such playlist"));
        });
    addMyAlbumEditRoutes();
    addEditorPickRoutes();
    memberRoute("POST", u"/(track|album|artist|mv|musicpd/album)/([^/]+)/like"_s,
        [this](const FakeServiceHost::Exchange &exchange, const QRegularExpressionMatch &match,
            Member &) {
            // A like is stored as text such as "track:5" or "musicpd/album:801". Neither the id
            // nor an earlier like is checked, so liking something twice stores it twice.
            m_likes.push_back(toStd(match.captured(1) + u':' + match.captured(2)));
            exchange->respondJson(200, Json::object({{"result", true}}));
        });
    memberRoute("DELETE", u"/track/like"_s,
        [this](
            const FakeServiceHost::Exchange &exchange, const QRegularExpressionMatch &, Member &) {
            const std::string key
                = "track:" + exchange->request().query.queryItemValue(u"track_ids"_s).toStdString();
            // The list is rebuilt without the key, which drops repeated likes of that track
            // together. A track that was not liked still answers success.
            Json kept = Json::array();
            for (const Json &like : m_likes) {
                if (like != key)
                    kept.push_back(like);
            }
            m_likes = std::move(kept);
            exchange->respondJson(200, Json::object({{"result", true}}));
        });
}

// The themes, their tags and the editors' playlists: "sort" orders them by date ("RECENT") or
// by likes ("POPULAR"), "tag_ids" keeps the playlists filed under that tag.
void FakeBugs::addEditorPickRoutes()
{
    using Exchange = FakeServiceHost::Exchange;
    using Match = QRegularExpressionMatch;
    memberRoute("GET", u"/theme"_s, [this](const Exchange &exchange, const Match &, Member &) {
        exchange->respondJson(200, Json{{"list", m_themes}});
    });
    memberRoute(
        "GET", u"/musicpd/album"_s, [this](const Exchange &exchange, const Match &, Member &) {
            const QUrlQuery &query = exchange->request().query;
            const QString tag = query.queryItemValue(u"tag_ids"_s);
            std::vector<Json> picks;
            for (const Json &pick : m_editorPicks) {
                const Json tags = pick.value("tag_ids", Json::array());
                // The stored tags are numbers, so the query text is converted before the
                // comparison; the text "201" would not equal the number 201. Without "tag_ids" all
                // playlists are kept.
                if (tag.isEmpty()
                    || std::find(tags.begin(), tags.end(), Json(tag.toLongLong())) != tags.end())
                    picks.push_back(pick);
            }
            // Each value other than "POPULAR", including a missing one, sorts by date.
            const std::string order
                = query.queryItemValue(u"sort"_s) == u"POPULAR"_s ? "like_count" : "upd_dt";
            // Greater-than puts the newest or most liked first, and the stable sort keeps the
            // stored order among equals. The seeded playlists come out by likes as 802 (348), 801
            // (212), 804 (130), 803 (95) and 805 (61).
            std::stable_sort(picks.begin(), picks.end(), [&order](const Json &a, const Json &b) {
                return a.value(order, Json()) > b.value(order, Json());
            });
            Json list = Json::array();
            // The vector holds copies, so moving them out leaves the stored playlists intact for
            // the next request.
            for (Json &pick : picks)
                list.push_back(std::move(pick));
            exchange->respondJson(200, bugsPageOf(list, exchange->request()));
        });
    // A null result means that the 404 has already been sent and the caller has nothing left to
    // do. The pointer is to the stored playlist, not to a copy.
    const auto pickOr404 = [this](const Exchange &exchange, const Match &match) -> const Json * {
        for (const Json &pick : m_editorPicks) {
            if (pick.value("es_album_id", qint64(0)) == match.captured(1).toLongLong())
                return &pick;
        }
        exchange->respondJson(404, bugsFailure("404", "no such playlist"));
        return nullptr;
    };
    memberRoute("GET", u"/musicpd/album/(\\d+)"_s,
        [pickOr404](const Exchange &exchange, const Match &match, Member &) {
            if (const Json *pick = pickOr404(exchange, match))
                exchange->respondJson(200, resultOf(*pick));
        });
    memberRoute("GET", u"/musicpd/album/(\\d+)/track"_s,
        [this, pickOr404](const Exchange &exchange, const Match &match, Member &) {
            if (const Json *pick = pickOr404(exchange, match))
                exchange->respondJson(
                    200, bugsPageOf(editorPickTracks(*pick), exchange->request()));
        });
}

// Brings the list of entry ids up to the length of "track_ids" and returns it by reference. The
// two lists run in parallel: the id at a position belongs to the track at that position. Entries
// that already have an id keep it.
Json &FakeBugs::entryIdsOf(Json &album)
{
    Json &entries = album["playlist_track_ids"];
    if (!entries.is_array())
        entries = Json::array();
    const size_t count = album.value("track_ids", Json::array()).size();
    // Only the missing ids are added, at the end: three tracks with one entry id receive two new
    // ones. The list is not shortened here, so code that removes tracks must remove their entry
    // ids itself.
    while (entries.size() < count)
        entries.push_back(++m_lastId);
    return entries;
}

// Returns a pointer into the list, or null for an unknown id. Creating or deleting playlists can
// move the elements, so the pointer must not be kept beyond the request.
Json *FakeBugs::myAlbum(qint64 id)
{
    for (Json &album : m_myAlbums) {
        if (album.value("playlist_id", qint64(0)) == id)
            return &album;
    }
    return nullptr;
}

void FakeBugs::addMyAlbumEditRoutes()
{
    using Exchange = FakeServiceHost::Exchange;
    using Match = QRegularExpressionMatch;
    // Sends the 404 itself when the playlist is unknown, so the handlers below only return on
    // null.
    const auto albumOr404 = [this](const Exchange &exchange, const Match &match) -> Json * {
        Json *album = myAlbum(match.captured(1).toLongLong());
        if (!album)
            exchange->respondJson(404, bugsFailure("404", "no such playlist"));
        return album;
    };
    memberRoute("POST", u"/myalbum/(\\d+)/track"_s,
        [this, albumOr404](const Exchange &exchange, const Match &match, Member &) {
            Json *album = albumOr404(exchange, match);
            if (!album)
                return;
            entryIdsOf(*album);
            // The ids are appended without a look at the catalogue. One that names no track stays
            // in the playlist but is left out when its tracks are read.
            for (const Json &id : exchange->request()
                                      .json()
                                      .value_or(Json::object())
                                      .value("track_ids", Json::array()))
                (*album)["track_ids"].push_back(id);
            // Has to run after the new tracks are in, so that they are numbered too. A track added
            // a second time receives an entry id of its own and can be removed without the first.
            entryIdsOf(*album);
            (*album)["upd_dt"] = toStd(nextStamp());
            exchange->respondJson(200, Json{{"ret_code", 0}, {"result", true}});
        });
    memberRoute("DELETE", u"/myalbum/(\\d+)/track"_s,
        [this, albumOr404](const Exchange &exchange, const Match &match, Member &) {
            Json *album = albumOr404(exchange, match);
            if (!album)
                return;
            const Json drop = exchange->request()
                                  .json()
                                  .value_or(Json::object())
                                  .value("playlist_track_ids", Json::array());
            // Numbers the entries first, so that the loop finds an id for each track even in a
            // playlist whose tracks have not been read yet. Both lists are copied because they are
            // replaced further down.
            const Json entries = entryIdsOf(*album);
            const Json tracks = (*album)["track_ids"];
            Json keptTracks = Json::array();
            Json keptEntries = Json::array();
            for (size_t i = 0; i < tracks.size(); ++i) {
                // Tracks are dropped by entry id, not by track id. With tracks 5, 5, 7 and entry
                // ids 11, 12, 13, dropping 12 leaves tracks 5, 7 and ids 11, 13. Ids that match
                // nothing are ignored and the answer is still success.
                if (std::find(drop.begin(), drop.end(), entries[i]) != drop.end())
                    continue;
                // Track and entry id are kept or dropped as a pair; otherwise the two lists would
                // no longer match by position.
                keptTracks.push_back(tracks[i]);
                keptEntries.push_back(entries[i]);
            }
            (*album)["track_ids"] = std::move(keptTracks);
            (*album)["playlist_track_ids"] = std::move(keptEntries);
            (*album)["upd_dt"] = toStd(nextStamp());
            exchange->respondJson(200, Json{{"ret_code", 0}, {"result", true}});
        });
    // Changes the title and the date only; tracks and entry ids stay. A body without a title sets
    // an empty one.
    memberRoute("PUT", u"/myalbum/(\\d+)"_s,
        [this, albumOr404](const Exchange &exchange, const Match &match, Member &) {
            Json *album = albumOr404(exchange, match);
            if (!album)
                return;
            (*album)["title"]
                = exchange->request().json().value_or(Json::object()).value("title", "");
            (*album)["upd_dt"] = toStd(nextStamp());
            exchange->respondJson(200, Json{{"ret_code", 0}, {"result", true}});
        });
    // The playlists to delete are named in the body, not in the path, so several can go at once.
    // Unknown ids are passed over, and the answer is success even if nothing was removed.
    memberRoute("DELETE", u"/myalbum"_s, [this](const Exchange &exchange, const Match &, Member &) {
        const Json drop = exchange->request()
                              .json()
                              .value_or(Json::object())
                              .value("playlist_ids", Json::array());
        Json kept = Json::array();
        for (const Json &album : m_myAlbums) {
            if (std::find(drop.begin(), drop.end(), album.value("playlist_id", Json()))
                == drop.end())
                kept.push_back(album);
        }
        // The whole list is replaced, which ends the life of pointers that myAlbum() returned
        // earlier.
        m_myAlbums = std::move(kept);
        exchange->respondJson(200, Json{{"ret_code", 0}, {"result", true}});
    });
}

} // namespace orvia::test
