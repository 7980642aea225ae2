/*
 * Checks how playlist data is shaped before it is written to the cloud, and how a failed write is
 * judged afterwards. Covers are cut down to a form without a streamer's address, playlist records
 * and track rows are built as JSON, and exceptions are sorted by whether the request may have
 * arrived. Rows for a table-driven test come from the slot of the same name ending in _data, which
 * Qt Test runs first. JSON is compared as text, so 3 and 3.0 differ.
 */
#include "core/app_error.h"
#include "core/http_exception.h"
#include "playlist_test_support.h"
#include "services/http/http_response.h"
#include "test_registry.h"
#include "usecases/playlist/playlist_request_failures.h"
#include "usecases/playlist/playlist_write_body.h"

#include <QTest>

#include <exception>

// Failures carried in a test table.
Q_DECLARE_METATYPE(std::exception_ptr)

using namespace Qt::Literals::StringLiterals;

namespace orvia::test::playlists {

using namespace playlist_body;

namespace {
namespace ORVIA_UNIT {

// The failure of a request the server did answer. Status and body travel inside the exception,
// where the functions under test have to find them.
std::exception_ptr answered(int status, ResponseBody body)
{
    HttpResponse response;
    response.statusCode = status;
    response.data = std::move(body);
    return std::make_exception_ptr(HttpFailure(
        RequestOptions{}, HttpFailureKind::BadResponse, u"bad status"_s, std::move(response)));
}

// The failure of a request that got no answer: the response is nullopt, so there is no status, and
// only the kind and the text are left to judge by.
std::exception_ptr transport(HttpFailureKind kind, const QString &text)
{
    return std::make_exception_ptr(HttpFailure(RequestOptions{}, kind, text, std::nullopt, text));
}

} // namespace ORVIA_UNIT
} // namespace

class PlaylistWriteBodyTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Usable and path are separate answers: a streamer's address is not usable as it stands yet
    // still yields a path, while a web picture is usable and yields none.
    void coversTheCloudCanKeep_data()
    {
        QTest::addColumn<QString>("cover");
        QTest::addColumn<bool>("usable");
        QTest::addColumn<QString>("path"); // empty: none

        QTest::addRow("empty") << QString() << false << QString();
        QTest::addRow("undefined") << u"x/undefined.jpg"_s << false << QString();
        QTest::addRow("an album-art path as stored")
            << u"/v1/albumarts/1a/x/0"_s << true << u"/v1/albumarts/1a/x/0"_s;
        QTest::addRow("a streamer's album-art server, with a query")
            << u"http://10.0.0.2:8000/v1/albumarts/1a/x/0?size=300"_s << false
            << u"/v1/albumarts/1a/x/0"_s;
        QTest::addRow("a web picture") << u"https://img.example/a.jpg"_s << true << QString();
        QTest::addRow("spaces around a path") << u"  cover.jpg  "_s << true << QString();
        // Nothing follows the marker, yet it still counts as a path once the query ?q=1 is cut
        // off.
        QTest::addRow("the marker alone") << u"/v1/albumarts/?q=1"_s << true << u"/v1/albumarts/"_s;
    }
    void coversTheCloudCanKeep()
    {
        QFETCH(QString, cover);
        QFETCH(bool, usable);
        QFETCH(QString, path);
        QCOMPARE(isUsablePlaylistCover(cover), usable);
        QCOMPARE(albumArtsRelativePath(cover).value_or(QString()), path);
    }

    // A cover can come from the track's own picture or from its raw database record. No row fills
    // both, so each shows what one source gives alone.
    void coverATrackGivesItsPlaylist_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("cover"); // empty: none

        QTest::addRow("a streamer's album art becomes its path")
            << QByteArray("{}") << u"http://10.0.0.2:8000/v1/albumarts/1a/x/0?w=1"_s
            << u"/v1/albumarts/1a/x/0"_s;
        QTest::addRow("a web picture as it is")
            << QByteArray("{}") << u"https://img.example/a.jpg"_s << u"https://img.example/a.jpg"_s;
        // A bare key gets the prefix /v1/albumarts/; the value in the next row already has it and
        // must not get it twice.
        QTest::addRow("a database album-art key") << QByteArray("{'album_art':'1a/1a2b3c/0'}")
                                                  << QString() << u"/v1/albumarts/1a/1a2b3c/0"_s;
        QTest::addRow("a database album-art path")
            << QByteArray("{'album_art':'/v1/albumarts/1a/2/0'}") << QString()
            << u"/v1/albumarts/1a/2/0"_s;
        QTest::addRow("a database album id")
            << QByteArray("{'#abi':'ABorPA'}") << QString() << u"/v1/albumarts/1a/1a2b3c/0"_s;
        QTest::addRow("an album id too short for art")
            << QByteArray("{'albumId':'AA'}") << QString() << QString();
        QTest::addRow("an undefined picture and nothing else")
            << QByteArray("{}") << u"undefined"_s << QString();
    }
    void coverATrackGivesItsPlaylist()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QString, image);
        QFETCH(QString, cover);
        // An empty column becomes nullopt, so the track has no picture instead of one with an
        // empty address.
        const std::optional<QString> own
            = image.isEmpty() ? std::nullopt : std::optional<QString>(image);
        QCOMPARE(persistableCoverUrl(trackOf(u"1"_s, raw, {}, {}, own)).value_or(QString()), cover);
    }

    // Both cover fields are treated alike, each on its own: an album-art address shrinks to its
    // path, an undefined cover without a path loses its key, and an empty one keeps its key.
    void writeBodiesKeepNoStreamerAddress_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("sanitised");

        QTest::addRow("album art on a streamer becomes its path")
            << QByteArray("{'thumbnail':'http://h:8000/v1/albumarts/1a/x/0?x=1',"
                          "'thumbnailUrl':'http://h:8000/v1/albumarts/1a/x/0'}")
            << QByteArray(
                   "{'thumbnail':'/v1/albumarts/1a/x/0','thumbnailUrl':'/v1/albumarts/1a/x/0'}");
        QTest::addRow("an undefined cover without a path goes")
            << QByteArray("{'thumbnail':'undefined','thumbnailUrl':'ok.jpg'}")
            << QByteArray("{'thumbnailUrl':'ok.jpg'}");
        QTest::addRow("an empty cover stays")
            << QByteArray("{'thumbnailUrl':''}") << QByteArray("{'thumbnailUrl':''}");
        QTest::addRow("no cover") << QByteArray("{'title':'x'}") << QByteArray("{'title':'x'}");
    }
    void writeBodiesKeepNoStreamerAddress()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, sanitised);
        QCOMPARE(dumped(sanitizePlaylistWriteBody(js(body))), canonical(sanitised));
    }

    // The conversion reaches into nested arrays and objects: 3.0 becomes 3, 2.0 inside b becomes
    // 2, and 4.0 one level deeper becomes 4. 1.5 has a fraction and the text '5.0' is no number,
    // so both stay.
    void wholeRealsBecomeIntegers()
    {
        QCOMPARE(dumped(normalizeJsonNumbers(js("{'a':3.0,'b':[1.5,2.0,{'c':4.0}],'d':'5.0'}"))),
            canonical("{'a':3,'b':[1.5,2,{'c':4}],'d':'5.0'}"));
    }

    // An edit starts from the record the playlist already had: extra is carried over, while
    // source, tracks, items, playlist and PLAY_TAG are left out. The text id '42' is written as
    // the number 42.
    void recordOfAnEditedPlaylist()
    {
        const ContentItem base = playlistOf(u"42"_s,
            "{'id':'42','source':'ORVIA','tracks':[1],'items':[],'playlist':{},'PLAY_TAG':'x',"
            "'extra':'keep','thumbnail':'old'}");
        // The 7 milliseconds test the zero padding: they must come out as .007.
        const QDateTime now(QDate(2026, 1, 15), QTime(12, 0, 0, 7), Qt::UTC);
        // Designated initialisers must follow the order in which the struct declares its fields.
        // No cover is set, so thumbnailUrl comes out empty while the old thumbnail stays.
        const Json body = playlistMetaBody(PlaylistMeta{.clientKey = u"ck"_s,
                                               .base = base,
                                               .id = u"42"_s,
                                               .intro = u"hi"_s,
                                               .share = u"FRIEND"_s,
                                               .tags = {u"a"_s, u"b"_s},
                                               .title = u"T"_s,
                                               .type = u"TIDAL"_s},
            now);
        QCOMPARE(dumped(body),
            canonical("{'id':42,'extra':'keep','thumbnail':'old','clientKey':'ck','type':'TIDAL',"
                      "'title':'T','comment':'hi','share':'FRIEND','tags':['a','b'],"
                      "'isOrvia':true,'thumbnailUrl':'',"
                      "'lastUpdateDateTime':'2026-01-15T12:00:00.007+0000'}"));
    }

    // Without a base or an id the record has no id field, but an unset intro or tag list still
    // appears, as an empty comment and an empty list. The one cover fills both thumbnail fields.
    void recordOfANewPlaylist()
    {
        // The given lastUpdate is trimmed and used in place of the current time, which is passed
        // as an invalid QDateTime here.
        const Json body = playlistMetaBody(PlaylistMeta{.clientKey = u"k"_s,
                                               .share = u"ALL"_s,
                                               .cover = u"/v1/albumarts/1a/x/0"_s,
                                               .title = u"N"_s,
                                               .type = u"UNITED"_s,
                                               .lastUpdate = u" 2025-01-01 "_s},
            QDateTime());
        QCOMPARE(dumped(body),
            canonical("{'clientKey':'k','type':'UNITED','title':'N','comment':'','share':'ALL',"
                      "'tags':[],'isOrvia':true,'thumbnailUrl':'/v1/albumarts/1a/x/0',"
                      "'thumbnail':'/v1/albumarts/1a/x/0','lastUpdateDateTime':'2025-01-01'}"));
    }

    // sort is the number of tracks minus the index: of three, the first gets 3 and the last 1, so
    // descending order by sort restores the list.
    void tracksCountDownInTheirOrder()
    {
        const QList<ContentItem> tracks{trackOf(u"a"_s, "{'source':'TIDAL','id':1.0}", u"A"_s),
            trackOf(u"b"_s, "{'source':'TIDAL','id':2}", u"B"_s),
            trackOf(u"c"_s, "{'source':'TIDAL','id':3}", u"C"_s)};
        const Json bodies = playlistTrackBodies(tracks, u"TIDAL"_s, u"AA"_s);
        QCOMPARE(bodies.size(), size_t(3));
        QCOMPARE(dumped(bodies[0]["sort"]), u"3"_s);
        QCOMPARE(dumped(bodies[2]["sort"]), u"1"_s);
        // Numbers are whole where the record had a whole real.
        QCOMPARE(dumped(bodies[0]["data"]["id"]), u"1"_s);
    }

    // A copy needs all of these: tracks to add, a playlist with a type, a type other than UNITED,
    // and a difference from the tracks' type beyond letter case. Each row that expects false
    // breaks exactly one of them.
    void copyBeforeAddingAnotherType_data()
    {
        QTest::addColumn<int>("added");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("playlistType");
        QTest::addColumn<bool>("copy");

        QTest::addRow("reordering only") << 0 << u"TIDAL"_s << u"QOBUZ"_s << false;
        QTest::addRow("another service's tracks") << 1 << u"TIDAL"_s << u"QOBUZ"_s << true;
        QTest::addRow("the same type in another case") << 1 << u"tidal"_s << u"TIDAL"_s << false;
        QTest::addRow("a mixed playlist") << 1 << u"TIDAL"_s << u"UNITED"_s << false;
        QTest::addRow("an untyped playlist") << 1 << u"TIDAL"_s << QString() << false;
    }
    void copyBeforeAddingAnotherType()
    {
        QFETCH(int, added);
        QFETCH(QString, type);
        QFETCH(QString, playlistType);
        QFETCH(bool, copy);
        ContentItem playlist = playlistOf(u"1"_s, "{}");
        // For the untyped row the key is left out altogether, so a missing type is tested and not
        // an empty one.
        if (!playlistType.isEmpty())
            playlist.raw["type"] = toStd(playlistType);
        const QList<ContentItem> tracks(added, trackOf(u"t"_s, "{}"));
        QCOMPARE(needsCopyBeforeAppend(tracks, type, playlist), copy);
    }

    // notReceived is the cautious answer: false whenever the write may have been stored.
    // serverError depends on the status alone, so the two part ways for a 5xx that carries a JSON
    // error.
    void whichFailuresMayHaveBeenStored_data()
    {
        using namespace ORVIA_UNIT;
        QTest::addColumn<std::exception_ptr>("error");
        QTest::addColumn<bool>("notReceived");
        QTest::addColumn<bool>("serverError");

        // This row and the next share the kind ConnectionError, so the text must tell them apart:
        // a refused connection never carried the request, a closed one may have.
        QTest::addRow("connection refused") << transport(HttpFailureKind::ConnectionError,
            u"Connection refused"_s) << true << false;
        QTest::addRow("connection closed midway") << transport(HttpFailureKind::ConnectionError,
            u"Remote host closed"_s) << false << false;
        QTest::addRow("time-out") << transport(HttpFailureKind::ReceiveTimeout, u"late"_s) << false
                                  << false;
        QTest::addRow("5xx without a body") << answered(503, ResponseBody()) << true << true;
        QTest::addRow("5xx with a blank text")
            << answered(502, ResponseBody::fromText(u" "_s)) << true << true;
        // An error in JSON shows that the request was handled, so unlike a blank 5xx it does not
        // prove the write was lost.
        QTest::addRow("5xx with the cloud's error")
            << answered(500, ResponseBody::fromJson(js("{'code':'500'}"))) << false << true;
        QTest::addRow("4xx") << answered(404, ResponseBody()) << false << false;
        QTest::addRow("a converted 5xx without a body")
            << std::make_exception_ptr(HTTPException(502, u"Bad gateway"_s)) << true << true;
        QTest::addRow("a converted 5xx with a body")
            << std::make_exception_ptr(HTTPException(500, u"x"_s, js("{'code':'500'}"))) << false
            << true;
        QTest::addRow("not an HTTP error")
            << std::make_exception_ptr(AppError(u"login_required"_s)) << false << false;
        // A null exception_ptr has to be recognised before any rethrow, since
        // std::rethrow_exception on null is undefined behaviour.
        QTest::addRow("nothing") << std::exception_ptr() << false << false;
    }
    void whichFailuresMayHaveBeenStored()
    {
        QFETCH(std::exception_ptr, error);
        QFETCH(bool, notReceived);
        QFETCH(bool, serverError);
        QCOMPARE(playlist_failures::certainlyNotReceived(error), notReceived);
        QCOMPARE(playlist_failures::isServerError(error), serverError);
    }
};

} // namespace orvia::test::playlists

using orvia::test::playlists::PlaylistWriteBodyTest;
// A Q_OBJECT class declared in a source file needs its moc output included after the class, which
// is what the next line does.
ORVIA_TEST(PlaylistWriteBodyTest)
#include "playlist_write_body_test.moc"
