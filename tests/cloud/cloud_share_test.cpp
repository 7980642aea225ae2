/*
 * The tests feed hand-written records to the functions of orvia_share and compare what comes back.
 * Naming, picture, description, link and source rules are checked from tables without any server;
 * itemOf turns each row's text into a ContentItem. The tests that reach the cloud build a fresh
 * CloudRig, stop unless it started, drive the coroutine to its end with run, and then read the
 * requests the fake cloud recorded. The fallback test replaces both look-ups with local coroutines
 * that log their names, so it needs no rig.
 */
#include "cloud_test_support.h"
#include "core/lenient_json.h"
#include "services/cloud/orvia_playlist_dio_service.h"
#include "services/cloud/orvia_share_dio_service.h"
#include "sources/cloud/orvia_share.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace cloud_test_support;

namespace {
namespace ORVIA_UNIT {

// Accepts single or double quotes, because sq only replaces single ones, so text that a table has
// already converted passes through unchanged. Text that does not parse becomes an empty object
// without failing, and a typo in a row then acts like a record with no fields.
ContentItem itemOf(ContentItemKind kind, const QString &id, const char *raw)
{
    return ContentItem{.kind = kind,
        .id = id,
        .title = {},
        .subtitle = {},
        .imageUrl = {},
        .raw = parseJson(sq(raw)).value_or(Json::object())};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// How items are named in share links, what a link shows, the link read from the cloud's answer,
// and the shared playlists looked up in the cloud.
class CloudShareTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives an item and the source it is shown under, then the expected SOURCE/KIND/ID
    // text. Playlists take up most of the rows because their source and id can both come from the
    // record.
    void parameterNamesSourceKindAndId_data()
    {
        // The kind is stored as an int, which needs no meta-type registration, and is cast back to
        // the enum in the test.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("param");

        const int track = int(ContentItemKind::track);
        const int playlist = int(ContentItemKind::playlist);
        QTest::addRow("the given source when the record names none")
            << track << u"5"_s << sq("{}") << u"bugs"_s << u"BUGS/TRACK/5"_s;
        // The record's qobuz beats the given BUGS and is put in upper case, giving QOBUZ/ALBUM/7.
        QTest::addRow("the record's source first")
            << int(ContentItemKind::album) << u"7"_s << sq("{'source': 'qobuz'}") << u"BUGS"_s
            << u"QOBUZ/ALBUM/7"_s;
        // The item's kind is track here; the source alone changes both parts, TIDAL_VIDEO becoming
        // TIDAL and VIDEO.
        QTest::addRow("a video of Tidal's video source")
            << track << u"9"_s << sq("{'source': 'TIDAL_VIDEO'}") << u"TIDAL"_s
            << u"TIDAL/VIDEO/9"_s;
        QTest::addRow("a video item") << int(ContentItemKind::video) << u"v1"_s << sq("{}")
                                      << u"BUGS"_s << u"BUGS/VIDEO/v1"_s;
        // The client key replaces the item's id 88 and loses its surrounding spaces, so ' 4411 '
        // ends up as 4411.
        QTest::addRow("a service playlist by its client key")
            << playlist << u"88"_s << sq("{'source': 'QOBUZ', 'clientKey': ' 4411 '}") << u"QOBUZ"_s
            << u"QOBUZ/PLAYLIST/4411"_s;
        // The item's own id x is passed over for the record's number 15, and the given ORVIA_HOME
        // is written as ORVIA_TOTAL.
        QTest::addRow("a cloud playlist under a united source")
            << playlist << u"x"_s << sq("{'id': 15, 'isOrvia': true}") << u"ORVIA_HOME"_s
            << u"ORVIA_TOTAL/PLAYLIST/15"_s;
        QTest::addRow("a cloud playlist whose type names a service")
            << playlist << u"x"_s << sq("{'id': 15, 'isOrvia': true, 'type': 'QOBUZ'}")
            << u"ORVIA_TOTAL"_s << u"QOBUZ/PLAYLIST/15"_s;
        // Unlike the album row, the record's source does not win here: UNITED gives way to the
        // given BUGS. The record's id 15 is used even without an isOrvia flag.
        QTest::addRow("a cloud playlist shown under a service")
            << playlist << u"x"_s << sq("{'id': 15, 'source': 'UNITED'}") << u"BUGS"_s
            << u"BUGS/PLAYLIST/15"_s;
        // Only a real boolean counts as the flag. The text '1' does not, so the item's id x stays
        // and the record's 15 is ignored.
        QTest::addRow("a cloud flag in text is no member playlist")
            << playlist << u"x"_s << sq("{'id': 15, 'isOrvia': '1'}") << u"QOBUZ"_s
            << u"QOBUZ/PLAYLIST/x"_s;
        // The false flag sits in the nested playlist map. It makes uuid u-1 win over both 15 and
        // x, and the record's UNITED win over the given TIDAL, the reverse of the row for a
        // playlist shown under a service.
        QTest::addRow("an imported playlist is named by its service id")
            << playlist << u"x"_s
            << sq("{'id': 15, 'source': 'UNITED', 'playlist': {'isOrvia': false}, 'uuid': 'u-1'}")
            << u"TIDAL"_s << u"UNITED/PLAYLIST/u-1"_s;
    }
    void parameterNamesSourceKindAndId()
    {
        QFETCH(int, kind);
        QFETCH(QString, id);
        QFETCH(QByteArray, raw);
        QFETCH(QString, source);
        QFETCH(QString, param);
        QCOMPARE(orvia_share::parameter(itemOf(ContentItemKind(kind), id, raw.constData()), source),
            param);
    }

    // An empty image column means that the item has no picture of its own and the record alone
    // decides.
    void thumbnailTakesTheFirstWebPicture_data()
    {
        QTest::addColumn<QString>("image");
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("thumbnail");

        QTest::addRow("the item's own web picture")
            << u" https://img.invalid/own.jpg "_s << sq("{'thumbnail': 'https://img.invalid/t'}")
            << u"https://img.invalid/own.jpg"_s;
        // A path is not a web address, so the item's own picture is skipped, not returned as it
        // is.
        QTest::addRow("a streamer path gives way to the record")
            << u"/storage/a.jpg"_s << sq("{'thumbnail': 'https://img.invalid/t'}")
            << u"https://img.invalid/t"_s;
        // The search goes on inside a list: the local first entry is passed over and the second is
        // taken.
        QTest::addRow("a list's first web address")
            << QString() << sq("{'images': ['/local.jpg', 'https://img.invalid/2']}")
            << u"https://img.invalid/2"_s;
        // The record is written with thumbnail first, yet the rectangle is expected, so the order
        // of the text does not decide.
        QTest::addRow("field order: rectangle before thumbnail")
            << QString()
            << sq("{'thumbnail': 'https://img.invalid/t', 'image_rectangle': "
                  "'https://img.invalid/r'}")
            << u"https://img.invalid/r"_s;
        // The ftp address under small is refused and the search moves on to medium; a present size
        // is not enough.
        QTest::addRow("an image map by size")
            << QString() << sq("{'image': {'small': 'ftp://x', 'medium': 'https://img.invalid/m'}}")
            << u"https://img.invalid/m"_s;
        QTest::addRow("an image text")
            << QString() << sq("{'image': 'http://img.invalid/i'}") << u"http://img.invalid/i"_s;
        QTest::addRow("inside data")
            << QString() << sq("{'data': {'cover': 'https://img.invalid/c'}}")
            << u"https://img.invalid/c"_s;
        QTest::addRow("the playlist map last")
            << QString() << sq("{'playlist': {'thumbnail': 'https://img.invalid/p'}}")
            << u"https://img.invalid/p"_s;
        // A bare file name is refused both as the item's picture and in the record, which leaves
        // an empty text.
        QTest::addRow("nothing usable")
            << u"cover.jpg"_s << sq("{'thumbnail': 'cover.jpg'}") << QString();
    }
    void thumbnailTakesTheFirstWebPicture()
    {
        QFETCH(QString, image);
        QFETCH(QByteArray, raw);
        QFETCH(QString, thumbnail);
        ContentItem item = itemOf(ContentItemKind::album, u"1"_s, raw.constData());
        // Without a picture in the row, imageUrl stays as itemOf left it, so the test does not
        // store an empty text there.
        if (!image.isEmpty())
            item.imageUrl = image;
        QCOMPARE(orvia_share::thumbnail(item), thumbnail);
    }

    // The three checks build on one another: the trimmed description beats the subtitle, an added
    // comment beats the description, and the subtitle is used once the record is empty. Changing
    // their order changes what each one proves.
    void descriptionPrefersTheCommentAndIsCut()
    {
        ContentItem item = itemOf(ContentItemKind::playlist, u"1"_s, "{'description': ' About '}");
        item.subtitle = u"Owner"_s;
        QCOMPARE(orvia_share::description(item), u"About"_s);
        // The parentheses select the constructor that repeats a character; braces would make a
        // two-character string. With 1500 characters the text is well over the limit, and 1000 are
        // expected back.
        item.raw["comment"] = std::string(1500, 'c');
        QCOMPARE(orvia_share::description(item), QString(1000, u'c'));
        item.raw = Json::object();
        QCOMPARE(orvia_share::description(item), u"Owner"_s);
    }

    void linkIsReadFromTheAnswer_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("link"); // empty: none

        QTest::addRow("link") << sq("{'link': ' https://l.invalid/1 '}")
                              << u"https://l.invalid/1"_s;
        // A null link counts as absent, so the url is read. Compare the blank link below, which
        // ends the search.
        QTest::addRow("url when there is no link")
            << sq("{'link': null, 'url': 'https://l.invalid/u'}") << u"https://l.invalid/u"_s;
        QTest::addRow("only in data, as a short url")
            << sq("{'data': {'shortUrl': 'https://l.invalid/s'}}") << u"https://l.invalid/s"_s;
        // A link made only of spaces is still a text, so it is chosen and then found empty. The
        // usable url next to it is not tried, and the result is none.
        QTest::addRow("a blank link hides the url")
            << sq("{'link': ' ', 'url': 'https://l.invalid/u'}") << QString();
        // A url at the top beats even a link inside data, so the level is decided before the field
        // name.
        QTest::addRow("the top wins over data")
            << sq("{'url': 'https://l.invalid/t', 'data': {'link': 'https://l.invalid/d'}}")
            << u"https://l.invalid/t"_s;
        QTest::addRow("nothing") << sq("{'data': {'title': 'x'}}") << QString();
        // The address is readable inside the array, but only an object is searched for a link.
        QTest::addRow("not an object") << sq("['https://l.invalid/1']") << QString();
    }
    void linkIsReadFromTheAnswer()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, link);
        const std::optional<QString> read
            = orvia_share::linkFromResponse(parseJson(answer).value_or(Json()));
        // Comparing optionals keeps "none" apart from "an empty link": an answer of
        // std::optional(QString()) would fail in the rows that expect none.
        QCOMPARE(read, link.isEmpty() ? std::nullopt : std::optional(link));
    }

    // Rows give the record and the source the playlist was opened under, then the source and the
    // isOrvia flag expected in the returned item's record.
    void displaySourceAndFlag_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("isOrvia");

        // The given source is trimmed and put in upper case, and beats the record's type TIDAL.
        // The record has no flag, so true is filled in.
        QTest::addRow("a service source stays")
            << sq("{'type': 'TIDAL'}") << u" bugs "_s << u"BUGS"_s << true;
        QTest::addRow("Tidal's video source is Tidal")
            << sq("{}") << u"TIDAL_VIDEO"_s << u"TIDAL"_s << true;
        // The record names ORVIA as its source, and UNITED is expected although mediaType says
        // QOBUZ. In the next row there is no source, and there the media type is used.
        QTest::addRow("united: the record's type names the service")
            << sq("{'type': 'PLAYLIST', 'source': 'ORVIA', 'mediaType': 'QOBUZ'}") << u"UNITED"_s
            << u"UNITED"_s << true;
        // An empty given source is treated like a united one. PLAYLISTS names no service, so
        // tidal_video is taken, matched without regard to case and shown as TIDAL.
        QTest::addRow("united: the media type when type and source say nothing")
            << sq("{'type': 'PLAYLISTS', 'mediaType': 'tidal_video', 'isOrvia': true}") << QString()
            << u"TIDAL"_s << true;
        // The flag is the text 'true', not a boolean, and comes out as false. A missing flag would
        // come out as true, as in the first row.
        QTest::addRow("united: nothing named")
            << sq("{'isOrvia': 'true'}") << u"ORVIA_TOTAL"_s << u"UNITED"_s << false;
        QTest::addRow("a false flag stays false")
            << sq("{'isOrvia': false, 'type': 'BUGS'}") << u"ORVIA"_s << u"BUGS"_s << false;
    }
    void displaySourceAndFlag()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QString, source);
        QFETCH(QString, shown);
        QFETCH(bool, isOrvia);
        const ContentItem tagged = orvia_share::withPlaylistShareSource(
            itemOf(ContentItemKind::playlist, u"1"_s, raw.constData()), source);
        QCOMPARE(memberText(tagged.raw, "source"), shown);
        // The fallback is the opposite of the expected value, so a record that lacks the flag
        // fails in every row instead of matching by chance.
        QCOMPARE(tagged.raw.value("isOrvia", !isOrvia), isOrvia);
    }

    // Follows one item through the whole request: the parameter, the picture and the cut
    // description from the earlier tests must all arrive in the body that the cloud receives.
    void aLinkIsAskedWithTheItemsTitlePictureAndDescription()
    {
        CloudRig r;
        QVERIFY(r.started);
        ContentItem album = itemOf(ContentItemKind::album, u"55"_s,
            "{'source': 'QOBUZ', 'image': {'large': 'https://img.invalid/l.jpg'}}");
        album.title = u"Blue"_s;
        album.subtitle = u"Mina"_s;
        album.raw["description"] = std::string(1500, 'd');
        const auto link
            = run(orvia_share::connectLink(album, u"QOBUZ"_s, &r.service<OrviaShareDioService>()));
        // Two layers are checked: the outer optional is empty when the coroutine threw, the inner
        // one when no link was obtained.
        QVERIFY(link && *link);
        QVERIFY((*link)->startsWith(u"https://link.invalid/"_s));
        const QList<TestHttpRequest> asked = r.cloud.requestsTo(u"/v1/member/link/connect"_s);
        // The count is checked first because QCOMPARE leaves the test on a mismatch, and first()
        // on an empty list is not allowed.
        QCOMPARE(asked.size(), 1);
        const Json body = asked.first().json().value_or(Json());
        QCOMPARE(body["params"].value("param", std::string()), std::string("QOBUZ/ALBUM/55"));
        QCOMPARE(body.value("thumbnail", std::string()), std::string("https://img.invalid/l.jpg"));
        QCOMPARE(body.value("title", std::string()), std::string("Blue"));
        // The item holds 1500 characters, so the cut is made before sending and is not left to the
        // cloud.
        QCOMPARE(body.value("description", std::string()), std::string(1000, 'd'));
        QCOMPARE(body.value("uri", std::string()), std::string("hifiorvia"));
    }

    // Each text fails to give three parts with a usable id; the blank one has its third part, but
    // only a space in it.
    void aMalformedParameterAsksNothing_data()
    {
        QTest::addColumn<QString>("param");
        QTest::addRow("two parts") << u"QOBUZ/ALBUM"_s;
        QTest::addRow("a blank id") << u"QOBUZ/ALBUM/ "_s;
        // An empty parameter still counts as given. The item itself would make QOBUZ/ALBUM/1, but
        // that is not used in its place.
        QTest::addRow("an empty text") << QString();
    }
    void aMalformedParameterAsksNothing()
    {
        QFETCH(QString, param);
        CloudRig r;
        QVERIFY(r.started);
        const auto link = run(orvia_share::connectLink(itemOf(ContentItemKind::album, u"1"_s, "{}"),
            u"QOBUZ"_s, &r.service<OrviaShareDioService>(), param));
        QVERIFY(link);
        // A malformed parameter is an ordinary "no link" answer, not an exception, so callers
        // handle it like a cloud that gives none.
        QCOMPARE(*link, std::optional<QString>());
        QVERIFY(r.cloud.requestsTo(u"/v1/member/link/connect"_s).isEmpty());
    }

    void aSharedPlaylistIsReadFromTheCloud()
    {
        CloudRig r;
        QVERIFY(r.started);
        // The record goes straight into the fake's list with the number 77 as its id and no
        // isOrvia field, so the true flag checked below does not come from this text.
        r.cloud.playlists().push_back(parseJson(sq("{'id': 77, 'title': 'Shared', "
                                                   "'ownerName': 'Ann', 'type': 'BUGS', "
                                                   "'thumbnail': 'https://img.invalid/s.jpg', "
                                                   "'tracks': [{'id': 1}, {'id': 2}]}"))
                                          .value_or(Json()));
        OrviaPlaylistDioService *playlists = &r.service<OrviaPlaylistDioService>();
        // The id is given with spaces around it; the request is then looked for under the path
        // ending in 77, so it has to be trimmed before the address is built.
        const auto found = run(orvia_share::fetchPlaylistItem(
            playlists, {.source = u"BUGS"_s, .playlistId = u" 77 "_s, .memberToken = r.token()}));
        QVERIFY(found && *found);
        // Shown under the service its record names, as a playlist of the member's cloud.
        QCOMPARE((*found)->subtitle, u"Ann"_s);
        QCOMPARE(memberText((*found)->raw, "source"), u"BUGS"_s);
        QCOMPARE((*found)->raw.value("isOrvia", false), true);
        const QList<TestHttpRequest> asked = r.cloud.requestsTo(u"/v1/member/playlist/77"_s);
        QCOMPARE(asked.size(), 1);
        // The playlist has two tracks, yet a single entry of the first page is asked for: the
        // look-up is for the playlist, not for its tracks.
        QCOMPARE(asked.first().query.queryItemValue(u"size"_s), u"1"_s);
        QCOMPARE(asked.first().query.queryItemValue(u"page"_s), u"0"_s);
        // The query asks for UNITED and isOrvia=false although the caller said BUGS and the
        // returned item is flagged true. The values in the request and those in the item are
        // separate.
        QCOMPARE(asked.first().query.queryItemValue(u"mediaTypes"_s), u"UNITED"_s);
        QCOMPARE(asked.first().query.queryItemValue(u"isOrvia"_s), u"false"_s);
    }

    // All but the last row are signed in, so there the id alone must stop the request; the last
    // row has a good id and no token.
    void aSharedPlaylistIdThatIsNoCloudIdAsksNothing_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("signedIn");
        // Joined to the playlist address as it stands, this id would lead to another path, so
        // checking that it begins with digits is not enough.
        QTest::addRow("a path") << u"77/../../member"_s << true;
        // This one would bring a query of its own into the address, next to the size that the
        // look-up sets.
        QTest::addRow("a query") << u"77?size=500"_s << true;
        QTest::addRow("a service uuid") << u"1f0c8a52-7a1e-4c4e-9d1b-6a1b2c3d4e5f"_s << true;
        QTest::addRow("blank") << u"  "_s << true;
        QTest::addRow("signed out") << u"77"_s << false;
    }
    void aSharedPlaylistIdThatIsNoCloudIdAsksNothing()
    {
        QFETCH(QString, id);
        QFETCH(bool, signedIn);
        CloudRig r;
        QVERIFY(r.started);
        const std::optional<QString> token = signedIn ? std::optional(r.token()) : std::nullopt;
        const auto found = run(orvia_share::fetchPlaylistItem(&r.service<OrviaPlaylistDioService>(),
            {.source = u"QOBUZ"_s, .playlistId = id, .memberToken = token}));
        QVERIFY(found);
        QCOMPARE(*found, std::optional<ContentItem>());
        // The whole request list is checked, not one path, because a bad id could have led
        // anywhere. This also relies on setting up the rig without sending anything to the cloud.
        QVERIFY(r.cloud.requests().isEmpty());
    }

    // The counterpart of the refused ids: 78 is well formed, so the cloud is asked once, and its
    // not knowing the playlist gives none instead of an exception.
    void aMissingSharedPlaylistIsNone()
    {
        CloudRig r;
        QVERIFY(r.started);
        const auto found = run(orvia_share::fetchPlaylistItem(&r.service<OrviaPlaylistDioService>(),
            {.source = u"QOBUZ"_s, .playlistId = u"78"_s, .memberToken = r.token()}));
        QVERIFY(found);
        QCOMPARE(*found, std::optional<ContentItem>());
        QCOMPARE(r.cloud.requestsTo(u"/v1/member/playlist/78"_s).size(), 1);
    }

    // Which look-up is asked, in which order, and when the search ends.
    void theFallbackOrder_data()
    {
        QTest::addColumn<bool>("preferCloud");
        QTest::addColumn<QString>("service"); // "found", "none" or "fails"
        QTest::addColumn<bool>("cloudFinds");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("found"); // empty: none

        QTest::addRow("the service first")
            << false << u"found"_s << true << u"service"_s << u"service"_s;
        // An exception from the service is treated like a miss and does not reach the caller while
        // the cloud can still be asked.
        QTest::addRow("a failing service leaves it to the cloud")
            << false << u"fails"_s << true << u"service,cloud"_s << u"cloud"_s;
        QTest::addRow("nobody knows it")
            << false << u"none"_s << false << u"service,cloud"_s << QString();
        QTest::addRow("the cloud first") << true << u"found"_s << true << u"cloud"_s << u"cloud"_s;
        // Both look-ups are used up, so the service's exception ends as none. Asking the cloud
        // again would make the log read cloud,service,cloud.
        QTest::addRow("a cloud miss, then a failing service: the cloud is not asked again")
            << true << u"fails"_s << false << u"cloud,service"_s << QString();
        QTest::addRow("a cloud miss, then the service")
            << true << u"found"_s << false << u"cloud,service"_s << u"service"_s;
    }
    void theFallbackOrder()
    {
        QFETCH(bool, preferCloud);
        QFETCH(QString, service);
        QFETCH(bool, cloudFinds);
        QFETCH(QString, asked);
        QFETCH(QString, found);
        // The coroutines write here through a pointer, so the list must outlive them; run waits
        // for the end before this function returns.
        QStringList calls;
        // Everything is passed as a parameter and nothing is captured: a coroutine keeps copies of
        // its parameters in its frame, while captures stay in the lambda object and may be gone
        // when it resumes.
        const auto answer = [](QString name, bool finds, bool fails,
                                QStringList *log) -> QCoro::Task<std::optional<ContentItem>> {
            // Logged before the outcome is decided, so a look-up that fails or finds nothing is
            // counted as asked too.
            log->append(name);
            if (fails)
                throw std::runtime_error("not found");
            if (!finds)
                co_return std::nullopt;
            // The look-up's name becomes the item's id, which lets the found column tell whose
            // answer was returned.
            co_return ContentItem{.kind = ContentItemKind::playlist, .id = name};
        };
        // Capturing by reference is fine here because this lambda is no coroutine: it only starts
        // one, handing over values and the address of calls.
        const orvia_share::PlaylistLookup own = [&] {
            return answer(u"service"_s, service == u"found"_s, service == u"fails"_s, &calls);
        };
        const orvia_share::PlaylistLookup cloud
            = [&] { return answer(u"cloud"_s, cloudFinds, false, &calls); };
        const auto result = run(orvia_share::playlistWithCloudFallback(own, cloud, preferCloud));
        // A value here also shows that the service's exception did not escape in the rows where it
        // fails.
        QVERIFY(result);
        QCOMPARE(calls.join(u','), asked);
        QCOMPARE(*result ? (*result)->id : QString(), found);
    }
};

ORVIA_TEST(CloudShareTest)

} // namespace orvia::test
#include "cloud_share_test.moc"
