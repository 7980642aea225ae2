/*
 * Checks how star levels are named, read, kept and written, from the pure rules up to the requests
 * the use case sends. The rule tests call rating_rules and qobuzCatalogClientKey directly with
 * small JSON records. The others build a RatingRig, which joins the use case, the app's HTTP
 * client and a fake cloud, then read with star() or write with rate(). They compare the recorded
 * requests in order, their bodies as JSON text, and the level left in the cache. Canned answers
 * have to be set before the call that needs them.
 */
#include "captured_log.h"
#include "core/detach.h"
#include "core/env.h"
#include "data/dtos/qobuz_dto.h"
#include "dio_services_rig.h"
#include "fake_clock.h"
#include "fakes/fake_cloud.h"
#include "fakes/test_ca.h"
#include "services/cloud/cloud_services.h"
#include "services/http/device_security_context.h"
#include "services/http/orvia_http_dio.h"
#include "services/network_log/network_log.h"
#include "test_registry.h"
#include "usecases/orvia_rating_rules.h"
#include "usecases/orvia_rating_use_cases.h"

#include <QTest>

#include <memory>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace rating_test_detail {

// JSON written with single quotes, as moc misreads raw strings in test tables.
Json js(const QByteArray &text)
{
    // Every single quote becomes a double quote, so a test string cannot contain an apostrophe.
    // Text already written with escaped double quotes passes unchanged, which one catalogue row
    // uses for JSON nested in a string.
    QByteArray bytes = text;
    bytes.replace('\'', '"');
    const std::optional<Json> json = parseJson(bytes);
    if (!json)
        qFatal("test JSON does not read: %s", text.constData());
    return *json;
}

// Compact JSON text: compared as text, a difference shows in the failure message.
QString dumped(const Json &value)
{
    // Expected texts go through js() and this same dump, so their spacing and quotes play no part
    // in the comparison.
    return QString::fromStdString(value.dump());
}

QString dumped(const QList<Json> &values)
{
    // Wrapping the values in an array gives an empty list the text "[]", so "nothing uploaded" can
    // be compared like any other result.
    Json list = Json::array();
    for (const Json &value : values)
        list.push_back(value);
    return dumped(list);
}

ContentItem itemOf(ContentItemKind kind, const QString &id, const QByteArray &raw,
    const QString &title = {}, const QString &subtitle = {},
    const std::optional<QString> &image = std::nullopt)
{
    // The raw text goes through js(), so a record that does not parse stops the test run at once.
    return ContentItem{.kind = kind,
        .id = id,
        .title = title,
        .subtitle = subtitle,
        .imageUrl = image,
        .raw = js(raw)};
}

const QString DeviceId = u"AA:BB:CC:00:11:22"_s;
// The device data of a library rating, for the expected bodies.
const QByteArray Device = "{'macAddress':'AA:BB:CC:00:11:22','trackId':0}";

QByteArray with(QByteArray text, const QByteArray &device = Device)
{
    // DEVICE is written without quotes in the templates, as a whole JSON object takes its place.
    // All occurrences are replaced.
    return text.replace("DEVICE", device);
}

QCoro::Task<std::optional<Json>> answerPayload(std::optional<Json> payload)
{
    co_return payload;
}

QCoro::Task<> takeUpload(QList<Json> *uploads, bool fail, Json record)
{
    // The record is stored before the failure is thrown, so an upload that fails still counts as
    // one that was tried. The list belongs to the rig, which has to outlive the task.
    uploads->append(std::move(record));
    if (fail)
        throw std::runtime_error("the streamer went away");
    co_return;
}

// The use case over the fake cloud (TLS, its test CA) and the app's own client, signed in as
// Mina, connected to a streamer whose device id is DeviceId. `library` hands it the streamer
// library's payload and picture upload, which record what they get.
struct RatingRig
{
    explicit RatingRig(bool library = false)
    {
        // The cloud starts first because its origin is needed for the service addresses below. The
        // result is kept for the tests to check with QVERIFY, which belongs in a test function.
        started = cloud.start();
        // The client is given the test CA's certificate, without which it would have no reason to
        // accept the fake cloud's TLS certificate.
        dio.init(clock, networkLog, DeviceSecurityContext({cloud.caCertificate()}, {}));
        configureCloudServices(
            services, CloudBases::of(Env(BuildType::Production, cloud.origin())));
        // Points at the account inside the fake cloud, so it is valid only as long as `cloud` is.
        mina = &cloud.addAccount(u"mina@example.invalid"_s, u"Mina"_s, u"pw-Mina-1"_s);
        token = mina->token;
        memberId = QString::number(mina->id);
        ratings = make(library);
    }

    ~RatingRig()
    {
        // The use case goes first, while the client and the services it calls still exist. The
        // client is closed next, and settle() then lets work still pending finish before the
        // members are destroyed.
        ratings.reset();
        if (const auto client = dio.client())
            client->close();
        clock.settle();
    }

    // The use case's callbacks hold `this`, so a copied rig would have callbacks that read and
    // write the first one.
    RatingRig(const RatingRig &) = delete;
    RatingRig &operator=(const RatingRig &) = delete;

    // Another use case over the same cloud, as after a restart: its memory is empty.
    std::unique_ptr<OrviaRatingUseCases> make(bool library = false)
    {
        // Member and token are passed as functions, not values: a test that changes memberId or
        // token on the rig changes what the existing use case sees at its next call.
        OrviaRatingUseCases::Inputs inputs{
            .ratings = services.orviaRating,
            .playlists = services.orviaPlaylist,
            .memberId = [this] { return memberId; },
            .deviceId = [] { return DeviceId; },
            .accessToken = [this] { return token; },
        };
        // Without the library neither callback is set, and the use case has to manage with both
        // missing.
        if (library) {
            // `payload` is read when the callback runs, so a test may set it after the rig was
            // built.
            inputs.favoriteTracksPayload = [this](ContentItem) { return answerPayload(payload); };
            inputs.uploadFavoriteImage = [this](Json record) {
                return takeUpload(&uploads, uploadFails, std::move(record));
            };
        }
        return std::make_unique<OrviaRatingUseCases>(std::move(inputs));
    }

    int star(const ContentItem &item, const QString &mediaType)
    {
        // Blocks until the read has ended, then settles the fake clock so that follow-up work is
        // done before the test looks at requests or the cache.
        const int level = QCoro::waitFor(ratings->getStar(item, mediaType));
        clock.settle();
        return level;
    }

    // What setStar threw (its what()); empty when it did not throw.
    std::optional<QString> rate(const ContentItem &item, const QString &mediaType, int level)
    {
        // failureOf turns a throw into a value, so the clock is settled after a failed write as
        // well.
        const TaskFailure failure
            = QCoro::waitFor(failureOf(ratings->setStar(item, mediaType, level)));
        clock.settle();
        if (!failure.error)
            return std::nullopt;
        // An exception_ptr can be read only by throwing it again. Anything not derived from
        // std::exception falls through to "?", so it still counts as a failure.
        try {
            std::rethrow_exception(failure.error);
        } catch (const std::exception &error) {
            return QString::fromUtf8(error.what());
        } catch (...) { }
        return u"?"_s;
    }

    // Each request as "<method> <target>", in order.
    [[nodiscard]] QStringList sent() const
    {
        QStringList lines;
        // The target includes the query string, so the tests also pin parameters such as page,
        // size and type.
        for (const TestHttpRequest &request : cloud.requests())
            lines.append(QString::fromLatin1(request.method + ' ' + request.target));
        return lines;
    }
    [[nodiscard]] Json body(qsizetype index) const
    {
        // value() gives a default request when the index is past the end, and a body that is not
        // JSON becomes null. A request that was never sent thus shows up as a failed comparison,
        // not a crash.
        return cloud.requests().value(index).json().value_or(Json());
    }

    // Canned cloud answers, ahead of the fake's state.
    void answer(const char *method, const QString &path, int status, const QByteArray &body)
    {
        cloud.answerJson(method, path, status, js(body));
    }

    // First: installed as the app-wide clock before anything reads it.
    FakeClock clock;
    // Members are built in this order and destroyed in reverse: the CA comes before the cloud that
    // points to it, the client before the services that use it, and the use case last.
    CapturedLog log;
    NetworkLog networkLog;
    TestCa ca;
    FakeCloud cloud{&ca};
    OrviaHttpDio dio;
    DioServices services{dio, Env::current()};
    FakeCloud::Account *mina = nullptr;
    // Tests use three states: a real token, an empty one and none at all. The last two both count
    // as signed out.
    std::optional<QString> token;
    QString memberId;
    std::optional<Json> payload;
    bool uploadFails = false;
    QList<Json> uploads;
    std::unique_ptr<OrviaRatingUseCases> ratings;
    // Result of cloud.start(), checked at the top of tests that send requests.
    bool started = false;
};

} // namespace rating_test_detail

using namespace rating_test_detail;

class OrviaRatingUseCasesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ratesTheKindsItCanName()
    {
        const QList<ContentItemKind> rated{ContentItemKind::album, ContentItemKind::artist,
            ContentItemKind::playlist, ContentItemKind::mix, ContentItemKind::track,
            ContentItemKind::video};
        // Walks the whole enum by number, which relies on `unknown` being its last value. A new
        // kind placed before it is expected to be unsupported until it is added to the list above.
        for (int i = 0; i <= int(ContentItemKind::unknown); ++i) {
            const auto kind = ContentItemKind(i);
            QCOMPARE(OrviaRatingUseCases::supports(kind), rated.contains(kind));
        }

        RatingRig rig;
        QVERIFY(rig.ratings->available());
        // An empty token has to count as no token, the same as a missing one below.
        rig.token = QString();
        QVERIFY(!rig.ratings->available());
        rig.token.reset();
        QVERIFY(!rig.ratings->available());
    }

    void clientKeysFollowTheKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("mediaType");
        QTest::addColumn<QString>("key");

        const int album = int(ContentItemKind::album), playlist = int(ContentItemKind::playlist);
        // The order is fixed by the kind, not by the media type: although the type is TIDAL and
        // both a client key and a tidal_id are there, the result is a1.
        QTest::addRow("album: the Apple Music id first")
            << album << u"9"_s << "{'clientKey':'c1','tidal_id':'t1','applemusic_id':'a1'}"_ba
            << u"TIDAL"_s << u"a1"_s;
        // The text "null" and a blank are passed over as if absent, and the number 12.0 is written
        // as "12", without its fraction.
        QTest::addRow("album: ids read as ids")
            << album << u"9"_s << "{'applemusic_id':'null','tidal_id':' ','qobuz_id':12.0}"_ba
            << u"TIDAL"_s << u"12"_s;
        // A number is accepted as an id and turned into text, and resource_id does not win over
        // it.
        QTest::addRow("album: a library album's #abi")
            << album << u"9"_s << "{'#abi':31,'resource_id':'r'}"_ba << u"MUSIC"_s << u"31"_s;
        QTest::addRow("album: the nested album's client key")
            << album << u"9"_s << "{'album':{'clientKey':'n1'}}"_ba << u"BUGS"_s << u"n1"_s;
        QTest::addRow("album: nothing usable, the item id")
            << album << u"77"_s << "{'clientKey':'null'}"_ba << u"TIDAL"_s << u"77"_s;
        // For this media type an album's own id beats its client key. Two rows below, the same
        // record under TIDAL gives c9 instead of q5, so the media type does matter here.
        QTest::addRow("qobuz album: the catalogue key")
            << album << u"q5"_s << "{'id':'q5','clientKey':'c9'}"_ba << u"QOBUZ"_s << u"q5"_s;
        QTest::addRow("qobuz album in any case")
            << album << u"q5"_s << "{'id':'q5','clientKey':'c9'}"_ba << u"qobuz"_s << u"q5"_s;
        QTest::addRow("the same album elsewhere: its client key")
            << album << u"q5"_s << "{'id':'q5','clientKey':'c9'}"_ba << u"TIDAL"_s << u"c9"_s;
        QTest::addRow("playlist: the client key first")
            << playlist << u"9"_s << "{'uuid':'u1','clientKey':'c2'}"_ba << u"TIDAL"_s << u"c2"_s;
        // A client key nested in the playlist also beats the outer uuid, so u1 is used only when
        // neither level has one.
        QTest::addRow("playlist: the nested playlist's key")
            << playlist << u"9"_s << "{'uuid':'u1','playlist':{'clientKey':'p3'}}"_ba << u"TIDAL"_s
            << u"p3"_s;
        QTest::addRow("mix: the uuid before the playlist id")
            << int(ContentItemKind::mix) << u"9"_s << "{'playlist_id':'p','uuid':'u1'}"_ba
            << u"TIDAL"_s << u"u1"_s;
        // An artist's order is the reverse of a playlist's: artist_id 5 wins although a client key
        // is present.
        QTest::addRow("artist: the artist id first")
            << int(ContentItemKind::artist) << u"9"_s << "{'clientKey':'c','artist_id':5}"_ba
            << u"TIDAL"_s << u"5"_s;
        QTest::addRow("artist: the singer id last")
            << int(ContentItemKind::artist) << u"9"_s << "{'singer_id':'s1'}"_ba << u"KUGOU"_s
            << u"s1"_s;
        QTest::addRow("track: the file id first")
            << int(ContentItemKind::track) << u"9"_s << "{'clientKey':'c','#fii':'f1'}"_ba
            << u"MUSIC"_s << u"f1"_s;
        QTest::addRow("video: the song id")
            << int(ContentItemKind::video) << u"9"_s << "{'song_id':8}"_ba << u"BUGS"_s << u"8"_s;
        // Composers are not a rated kind and have no key fields, so the client key is ignored and
        // the item id returned.
        QTest::addRow("composer: the item id") << int(ContentItemKind::composer) << u"z9"_s
                                               << "{'clientKey':'c'}"_ba << u"TIDAL"_s << u"z9"_s;
    }

    void clientKeysFollowTheKind()
    {
        QFETCH(int, kind);
        QFETCH(QString, id);
        QFETCH(QByteArray, raw);
        QFETCH(QString, mediaType);
        QFETCH(QString, key);
        QCOMPARE(
            rating_rules::ratingClientKey(itemOf(ContentItemKind(kind), id, raw), mediaType), key);
    }

    void trackKeys_data()
    {
        QTest::addColumn<QString>("mediaType");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("key");

        // For a video the record's videoId goes before the file id, the opposite of what the rows
        // for other sources expect.
        QTest::addRow("video: the record's video id")
            << u"YOUTUBE"_s << u"x"_s << "{'#fii':'f','videoId':'dQw4w9WgXcQ'}"_ba
            << u"dQw4w9WgXcQ"_s;
        // The media type is compared without regard to case, and an item id is taken when it has
        // the form of a video id.
        QTest::addRow("video: an item id that is a video id")
            << u"youtube"_s << u"dQw4w9WgXcQ"_s << "{}"_ba << u"dQw4w9WgXcQ"_s;
        // The id "12" does not have that form, so the file id f1 is used.
        QTest::addRow("video without a video id: the file id")
            << u"YOUTUBE"_s << u"12"_s << "{'#fii':'f1'}"_ba << u"f1"_s;
        QTest::addRow("other sources: the file id as text")
            << u"TIDAL"_s << u"12"_s << "{'#fii':44}"_ba << u"44"_s;
        // Outside the video source a videoId is ignored even when nothing else is in the record,
        // and the item id 12 remains.
        QTest::addRow("other sources: never the video id")
            << u"TIDAL"_s << u"12"_s << "{'videoId':'dQw4w9WgXcQ'}"_ba << u"12"_s;
    }

    void trackKeys()
    {
        QFETCH(QString, mediaType);
        QFETCH(QString, id);
        QFETCH(QByteArray, raw);
        QFETCH(QString, key);
        QCOMPARE(
            rating_rules::trackClientKey(mediaType, itemOf(ContentItemKind::track, id, raw)), key);
    }

    void qobuzCatalogueKeys_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("key");

        const int album = int(ContentItemKind::album);
        // The record's id is the same as the item id 1234 and the client key is empty, so neither
        // names a catalogue album. The search goes on into `data` and finds q1.
        QTest::addRow("cloud album: its record id passed over")
            << album << u"1234"_s << "{'id':1234,'clientKey':'','data':{'qobuz_id':'q1'}}"_ba
            << u"q1"_s;
        // Here the client key equals the id, which marks the id as the catalogue's own, so 1234 is
        // kept although a qobuz_id is present.
        QTest::addRow("cloud album whose record id is its client key")
            << album << u"1234"_s << "{'id':'1234','clientKey':'1234','qobuz_id':'q1'}"_ba
            << u"1234"_s;
        // `data` may hold JSON as text, here with a leading space, and has to be parsed before its
        // id can be read.
        QTest::addRow("catalogue data as text")
            << album << QString() << "{\"data\":\" {\\\"id\\\":\\\"q2\\\"}\"}"_ba << u"q2"_s;
        // "0" and "null" are texts that stand for no key, so both fields are skipped and the item
        // id 77 is used.
        QTest::addRow("track: 0 and null skipped")
            << int(ContentItemKind::track) << u"77"_s << "{'clientKey':'0','qobuz_id':'null'}"_ba
            << u"77"_s;
        // Tracks put the client key before both id and qobuz_id, unlike albums, and the blanks
        // around it are trimmed.
        QTest::addRow("track: the client key first")
            << int(ContentItemKind::track) << u"77"_s
            << "{'id':'i','qobuz_id':'q','clientKey':' c '}"_ba << u"c"_s;
    }

    void qobuzCatalogueKeys()
    {
        QFETCH(int, kind);
        QFETCH(QString, id);
        QFETCH(QByteArray, raw);
        QFETCH(QString, key);
        QCOMPARE(qobuzCatalogClientKey(itemOf(ContentItemKind(kind), id, raw)), key);
    }

    // The media type and the kind are part of the key; levels are kept within 0 … 3.
    void cachedLevelsKeepSourcesAndKindsApart()
    {
        RatingRig rig;
        const ContentItem album = itemOf(ContentItemKind::album, u"k1"_s, "{'clientKey':'k1'}");
        QCOMPARE(rating_rules::starCacheKey(album, u"tidal"_s), u"TIDAL|album|k1"_s);

        // 5 is stored as 3, and -1 further down as 0. A stored 0 is a known level and differs from
        // nullopt, which means nothing is known.
        rig.ratings->cacheStar(album, u"TIDAL"_s, 5);
        QCOMPARE(rig.ratings->cachedStar(album, u"TIDAL"_s), std::optional(3));
        QCOMPARE(rig.ratings->cachedStar(album, u"tidal"_s), std::optional(3));
        QCOMPARE(rig.ratings->cachedStar(album, u"BUGS"_s), std::nullopt);
        rig.ratings->cacheStar(album, u"TIDAL"_s, -1);
        QCOMPARE(rig.ratings->cachedStar(album, u"TIDAL"_s), std::optional(0));

        // Has the same client key k1 as the album above, so only the kind in the cache key
        // separates the two.
        const ContentItem playlist
            = itemOf(ContentItemKind::playlist, u"p"_s, "{'clientKey':'k1'}");
        rig.ratings->cacheStar(playlist, u"TIDAL"_s, 2);
        QCOMPARE(
            rig.ratings->cachedStar(playlist.copyWith({.kind = ContentItemKind::mix}), u"TIDAL"_s),
            std::nullopt);
        // A cached level answers the read by itself, which the empty request list confirms.
        QCOMPARE(rig.star(playlist, u"TIDAL"_s), 2);
        QVERIFY(rig.cloud.requests().isEmpty());
    }

    void trackDurations_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<int>("seconds");

        // The limit itself still means seconds: 10000 stays 10000, while 10001 is taken as
        // milliseconds and gives 10.
        QTest::addRow("10000 is seconds") << "{'duration':10000}"_ba << 10000;
        QTest::addRow("above 10000 is milliseconds") << "{'duration':10001}"_ba << 10;
        // Milliseconds are rounded, so 215.5 seconds become 216, whereas a fraction of seconds is
        // cut off in the next row: 205.9 gives 205.
        QTest::addRow("milliseconds rounded") << "{'duration':215500}"_ba << 216;
        QTest::addRow("a real's whole part") << "{'duration':205.9}"_ba << 205;
        QTest::addRow("minutes and seconds") << "{'duration':'3:25'}"_ba << 205;
        // Clock text is summed by place: 1 x 3600 + 2 x 60 + 3 = 3723.
        QTest::addRow("hours") << "{'duration':'1:02:03'}"_ba << 3723;
        // Digits in a text follow the same limit as numbers, so "10001" is milliseconds too.
        QTest::addRow("digits above 10000") << "{'duration':'10001'}"_ba << 10;
        QTest::addRow("digits") << "{'duration':' 240 '}"_ba << 240;
        // A field that cannot be read does not end the search; the next one in order is tried. The
        // same holds for an empty text and for zero in the rows below.
        QTest::addRow("a bad clock falls through") << "{'#len':'3:xx','duration':180}"_ba << 180;
        QTest::addRow("an empty text falls through") << "{'#len':'','durationSec':95}"_ba << 95;
        // Of two usable fields the order decides, not the size or the position in the record:
        // `#len` gives 200.
        QTest::addRow("#len first") << "{'duration':100,'#len':200}"_ba << 200;
        QTest::addRow("zero falls through") << "{'duration':0,'data':{'duration':12}}"_ba << 12;
        QTest::addRow("the data's len last") << "{'data':{'len':'4:00'}}"_ba << 240;
        // The source picks another rule first: 215000 milliseconds from the attributes give 215,
        // and the plain duration of 5 is not looked at.
        QTest::addRow("Apple Music by its own rule")
            << "{'source':'APPLE_MUSIC','duration':5,'attributes':{'durationInMillis':215000}}"_ba
            << 215;
        // If that rule finds nothing, the general search takes over. The source may also be named
        // by `type`.
        QTest::addRow("Apple Music without a length: the rest")
            << "{'type':'APPLE_MUSIC','#len':33}"_ba << 33;
        QTest::addRow("Kugou by the Apple Music rule")
            << "{'source':'KUGOU','duration':0.25}"_ba << 250;
        // 0 means the length is not known.
        QTest::addRow("nothing") << "{'title':'x'}"_ba << 0;
    }

    void trackDurations()
    {
        QFETCH(QByteArray, raw);
        QFETCH(int, seconds);
        QCOMPARE(rating_rules::trackDurationSec(js(raw)), seconds);
    }

    // Each read goes to the record the item's level is kept on, once: the answer, also a
    // failed read's 0, is kept for the next.
    void readsTheLevelWhereItIsKept_data()
    {
        QTest::addColumn<ContentItem>("item");
        QTest::addColumn<QString>("mediaType");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QByteArray>("body");

        const ContentItem tidalAlbum = itemOf(ContentItemKind::album, u"a"_s, "{'tidal_id':'t1'}");
        const QString query = u"/v1/member/rating/ALBUM"_s;
        // The query names the item by its key and sends star 0 together with the page fields. The
        // level counts only in the answer.
        const QByteArray albumQuery
            = "{'mediaType':'TIDAL','contents':[{'clientKey':'t1','star':0}],"
              "'last':false,'offset':0,'page':0,'size':0,'totalCount':0,"
              "'result':false}";
        QTest::addRow("the rating query") << tidalAlbum << u"TIDAL"_s << query << 200
                                          << "{'contents':[{'clientKey':'t1','star':2}]}"_ba << 2
                                          << u"POST "_s + query << albumQuery;
        QTest::addRow("a level above 3")
            << tidalAlbum << u"TIDAL"_s << query << 200 << "{'contents':[{'star':9}]}"_ba << 3
            << u"POST "_s + query << albumQuery;
        // Text is not converted: "2" in quotes reads as 0, not as 2.
        QTest::addRow("a level that is no number")
            << tidalAlbum << u"TIDAL"_s << query << 200 << "{'contents':[{'star':'2'}]}"_ba << 0
            << u"POST "_s + query << albumQuery;
        QTest::addRow("no contents")
            << tidalAlbum << u"TIDAL"_s << query << 200 << "{'contents':[]}"_ba << 0
            << u"POST "_s + query << albumQuery;
        QTest::addRow("a failed read") << tidalAlbum << u"TIDAL"_s << query << 500 << "{}"_ba << 0
                                       << u"POST "_s + query << albumQuery;
        // For a library track the body also names the streamer, as its file id belongs to that
        // device. The real number 2.7 is cut to 2, not rounded to 3.
        QTest::addRow("a library track: the streamer goes along")
            << itemOf(ContentItemKind::track, u"9"_s, "{'#fii':'f9'}") << u"MUSIC"_s
            << u"/v1/member/rating/TRACK"_s << 200 << "{'contents':[{'star':2.7}]}"_ba << 2
            << u"POST /v1/member/rating/TRACK"_s
            << "{'mediaType':'MUSIC','contents':[{'clientKey':'f9','star':0,"
               "'macAddress':'AA:BB:CC:00:11:22'}],'last':false,'offset':0,'page':0,'size':0,"
               "'totalCount':0,'result':false}"_ba;
        // A library album that carries a cloud record id is read with GET from that record instead
        // of the rating query. 55.0 becomes 55 in the path, and the media type may be in lower
        // case.
        QTest::addRow("a library album with its cloud record")
            << itemOf(ContentItemKind::album, u"9"_s, "{'id':55.0,'#abi':'31'}") << u"music"_s
            << u"/v1/member/album/55"_s << 200 << "{'album':{'star':1}}"_ba << 1
            << u"GET /v1/member/album/55?page=0&size=20"_s << QByteArray();
        QTest::addRow("a library artist with its cloud record")
            << itemOf(ContentItemKind::artist, u"9"_s, "{'id':'8'}") << u"MUSIC"_s
            << u"/v1/member/artist/8"_s << 200 << "{'artist':{'star':2}}"_ba << 2
            << u"GET /v1/member/artist/8?page=0&size=20"_s << QByteArray();
        // A record that is a list where an object is expected counts as level 0 and does not
        // throw.
        QTest::addRow("a library artist whose record is no map")
            << itemOf(ContentItemKind::artist, u"9"_s, "{'id':'8'}") << u"MUSIC"_s
            << u"/v1/member/artist/8"_s << 200 << "{'artist':[{'star':2}]}"_ba << 0
            << u"GET /v1/member/artist/8?page=0&size=20"_s << QByteArray();
        // The isOrvia flag sends the read to the playlist itself although the media type says
        // TIDAL.
        QTest::addRow("a cloud playlist keeps its own level")
            << itemOf(ContentItemKind::playlist, u"p"_s, "{'isOrvia':true,'id':7}") << u"TIDAL"_s
            << u"/v1/member/playlist/7"_s << 200 << "{'playlist':{'star':3}}"_ba << 3
            << u"GET /v1/member/playlist/7?page=0&size=1&isOrvia=true"_s << QByteArray();
        // The type is trimmed and compared without regard to case. The raw record has no id, so
        // the item id p1 goes into the path.
        QTest::addRow("a mixed-source playlist too")
            << itemOf(ContentItemKind::mix, u"p1"_s, "{'type':' united '}") << u"UNITED"_s
            << u"/v1/member/playlist/p1"_s << 404 << "{}"_ba << 0
            << u"GET /v1/member/playlist/p1?page=0&size=1&isOrvia=true"_s << QByteArray();
    }

    void readsTheLevelWhereItIsKept()
    {
        QFETCH(ContentItem, item);
        QFETCH(QString, mediaType);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(int, level);
        QFETCH(QString, request);
        QFETCH(QByteArray, body);

        RatingRig rig;
        QVERIFY(rig.started);
        // Rating queries are sent with POST and record reads with GET, so the method follows from
        // the path. A canned answer under the wrong method would not be used.
        rig.answer(path.contains(u"/rating/"_s) ? "POST" : "GET", path, status, answer);
        QCOMPARE(rig.star(item, mediaType), level);
        // Repeating the read shows whether the first answer was kept: the level is the same either
        // way, but the number of requests differs.
        QCOMPARE(rig.star(item, mediaType), level);
        // A read the cloud refused is not kept: the second read asks again.
        const bool failed = status >= 400;
        const QStringList asked = failed ? QStringList{request, request} : QStringList{request};
        QCOMPARE(rig.sent(), asked);
        QCOMPARE(rig.cloud.requests().constFirst().header("Authorization"),
            "Bearer " + rig.token->toUtf8());
        // The GET rows leave the body empty in the table, as there is none to compare.
        if (!body.isEmpty())
            QCOMPARE(dumped(rig.body(0)), dumped(js(body)));
        // The difference lies in the status, not in the level: empty contents with status 200 keep
        // a 0, while status 500 leaves nothing in the cache.
        QCOMPARE(
            rig.ratings->cachedStar(item, mediaType), failed ? std::nullopt : std::optional(level));
    }

    // The levels kept belong to the member who read them: another member, or nobody, starts
    // from the cloud again.
    void anotherMemberDoesNotSeeTheLevelsKept_data()
    {
        QTest::addColumn<QString>("next");
        QTest::addRow("another member signs in") << u"77"_s;
        QTest::addRow("the member signs out") << QString();
    }
    void anotherMemberDoesNotSeeTheLevelsKept()
    {
        QFETCH(QString, next);
        RatingRig rig;
        QVERIFY(rig.started);
        const ContentItem album = itemOf(ContentItemKind::album, u"a"_s, "{'tidal_id':'t1'}");
        rig.answer("POST", u"/v1/member/rating/ALBUM"_s, 200, "{'contents':[{'star':2}]}");
        QCOMPARE(rig.star(album, u"TIDAL"_s), 2);
        // One level comes from a cloud read and this one is set directly, so both ways into the
        // cache are covered when the member changes.
        rig.ratings->cacheStar(itemOf(ContentItemKind::track, u"t"_s, "{}"), u"TIDAL"_s, 1);
        QCOMPARE(rig.ratings->cachedStar(album, u"TIDAL"_s), std::optional(2));

        // The use case is the same object throughout and learns of the change through its memberId
        // callback.
        rig.memberId = next;
        if (next.isEmpty())
            rig.token.reset();
        // cachedStar() itself has to notice the new member, as no read has taken place since the
        // change.
        QCOMPARE(rig.ratings->cachedStar(album, u"TIDAL"_s), std::nullopt);
        QCOMPARE(rig.ratings->cachedStar(itemOf(ContentItemKind::track, u"t"_s, "{}"), u"TIDAL"_s),
            std::nullopt);
        if (next.isEmpty()) {
            // Without a token the read answers 0 and sends nothing, so the count stays at the
            // single request made before signing out.
            QCOMPARE(rig.star(album, u"TIDAL"_s), 0);
            QCOMPARE(rig.cloud.requests().size(), 1);
            return;
        }
        rig.answer("POST", u"/v1/member/rating/ALBUM"_s, 200, "{'contents':[{'star':3}]}");
        // Getting 3 and not the earlier 2 shows that the level came from the cloud for the new
        // member.
        QCOMPARE(rig.star(album, u"TIDAL"_s), 3);
        QCOMPARE(rig.cloud.requests().size(), 2);
    }

    // A read that fails leaves nothing behind; the next one that succeeds is kept.
    void aFailedReadIsAskedAgain()
    {
        RatingRig rig;
        QVERIFY(rig.started);
        const ContentItem track = itemOf(ContentItemKind::track, u"9"_s, "{'#fii':'f9'}");
        rig.answer("POST", u"/v1/member/rating/TRACK"_s, 503, "{}");
        // The caller sees 0 for a failed read, the same as for an unrated item; only the empty
        // cache tells the two apart.
        QCOMPARE(rig.star(track, u"MUSIC"_s), 0);
        QCOMPARE(rig.ratings->cachedStar(track, u"MUSIC"_s), std::nullopt);
        rig.answer("POST", u"/v1/member/rating/TRACK"_s, 200, "{'contents':[{'star':1}]}");
        QCOMPARE(rig.star(track, u"MUSIC"_s), 1);
        QCOMPARE(rig.star(track, u"MUSIC"_s), 1);
        // Three reads but two requests: the failed one, the one that worked, and the last answered
        // from the cache.
        QCOMPARE(rig.cloud.requests().size(), 2);
        QCOMPARE(rig.ratings->cachedStar(track, u"MUSIC"_s), std::optional(1));
    }

    void readsNothingWithoutAMemberOrARatedKind()
    {
        RatingRig rig;
        QVERIFY(rig.started);
        const ContentItem album = itemOf(ContentItemKind::album, u"a"_s, "{'tidal_id':'t1'}");
        rig.token.reset();
        QCOMPARE(rig.star(album, u"TIDAL"_s), 0);
        QCOMPARE(rig.ratings->cachedStar(album, u"TIDAL"_s), std::nullopt);
        // Rating while signed out neither throws nor stores the level. This differs from a
        // signed-in write that fails, which does keep it.
        QCOMPARE(rig.rate(album, u"TIDAL"_s, 2), std::nullopt);
        QCOMPARE(rig.ratings->cachedStar(album, u"TIDAL"_s), std::nullopt);
        rig.token = rig.mina->token;
        // The member is signed in again, so it is the kind alone that stops this read.
        QCOMPARE(rig.star(itemOf(ContentItemKind::composer, u"c"_s, "{}"), u"TIDAL"_s), 0);
        QVERIFY(rig.cloud.requests().isEmpty());

        // The same album was read as 0 while signed out. The request sent now shows that this 0
        // was not kept.
        QCOMPARE(rig.star(album, u"TIDAL"_s), 0);
        QCOMPARE(rig.sent(), QStringList{u"POST /v1/member/rating/ALBUM"_s});
    }

    // A level cached while a read is under way (a heart tapped meanwhile) is not overwritten
    // by the older answer.
    void aReadDoesNotUndoANewerLevel()
    {
        RatingRig rig;
        QVERIFY(rig.started);
        const ContentItem album = itemOf(ContentItemKind::album, u"a"_s, "{'tidal_id':'t1'}");
        rig.answer("POST", u"/v1/member/rating/ALBUM"_s, 200, "{'contents':[{'star':1}]}");
        // A QCoro task starts running when it is called, so the read is already under way when the
        // next line caches 3. Waiting for it first would leave no overlap to test.
        QCoro::Task<int> read = rig.ratings->getStar(album, u"TIDAL"_s);
        rig.ratings->cacheStar(album, u"TIDAL"_s, 3);
        QCOMPARE(QCoro::waitFor(std::move(read)), 3);
        QCOMPARE(rig.ratings->cachedStar(album, u"TIDAL"_s), std::optional(3));
        // One request proves that the read did go to the cloud, whose answer of 1 then gave way to
        // the 3.
        QCOMPARE(rig.cloud.requests().size(), 1);
    }

    // Rating an item the cloud has no record of makes one; rating it again finds that record
    // by the check and updates it; a fresh use case reads the level back.
    void makesThenUpdatesARecord_data()
    {
        QTest::addColumn<ContentItem>("item");
        QTest::addColumn<QString>("mediaType");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("check");
        QTest::addColumn<QByteArray>("created");

        const QString image = u"https://img.invalid/b.jpg"_s;
        // The check names only key and type. The new record takes its artist from the item's
        // subtitle and its picture as plain text.
        QTest::addRow("album")
            << itemOf(
                   ContentItemKind::album, u"a"_s, "{'tidal_id':'t1'}", u"Blue"_s, u"Joni"_s, image)
            << u"TIDAL"_s << u"album"_s << "{'album':{'clientKey':'t1','type':'TIDAL'}}"_ba
            << "{'album':{'clientKey':'t1','type':'TIDAL','favorite':true,'artist':'Joni','star':2,"
               "'thumbnail':'https://img.invalid/b.jpg','title':'Blue','trackCount':0,'ownerId':0,"
               "'thumbup':false,'thumbupCount':0,'isOrvia':false,'favoriteTrack':false}}"_ba;
        // The differences from an album are that the picture is wrapped in a list, the title is
        // sent as `name`, and the subtitle is left out.
        QTest::addRow("artist: its picture in a list, its name")
            << itemOf(
                   ContentItemKind::artist, u"r"_s, "{'artist_id':'r1'}", u"Joni"_s, u"x"_s, image)
            << u"QOBUZ"_s << u"artist"_s << "{'artist':{'clientKey':'r1','type':'QOBUZ'}}"_ba
            << "{'artist':{'clientKey':'r1','type':'QOBUZ','favorite':true,'star':2,"
               "'thumbnail':['https://img.invalid/b.jpg'],'name':'Joni','trackCount':0,'ownerId':0,"
               "'thumbup':false,'thumbupCount':0,'isOrvia':false,'favoriteTrack':false}}"_ba;
        // A missing picture is sent as an explicit null, not left out, and a playlist's subtitle
        // is not sent as an artist.
        QTest::addRow("playlist without a picture")
            << itemOf(ContentItemKind::playlist, u"p"_s, "{'uuid':'u1'}", u"Rain"_s, u"x"_s)
            << u"TIDAL"_s << u"playlist"_s << "{'playlist':{'clientKey':'u1','type':'TIDAL'}}"_ba
            << "{'playlist':{'clientKey':'u1','type':'TIDAL','favorite':true,'star':2,"
               "'thumbnail':null,'title':'Rain','trackCount':0,'ownerId':0,'thumbup':false,"
               "'thumbupCount':0,'isOrvia':false,'favoriteTrack':false}}"_ba;
        // The device data goes into both the check and the new record. There is no `tracks` field,
        // because this rig is built without the library callbacks.
        QTest::addRow("library album, without the library's part")
            << itemOf(ContentItemKind::album, u"a"_s, "{'#abi':'31'}", u"Blue"_s, u"Joni"_s)
            << u"MUSIC"_s << u"album"_s
            << with("{'album':{'clientKey':'31','type':'MUSIC','data':DEVICE}}")
            << with("{'album':{'clientKey':'31','type':'MUSIC','favorite':true,'data':DEVICE,"
                    "'artist':'Joni','star':2,'thumbnail':null,'title':'Blue','trackCount':0,"
                    "'ownerId':0,'thumbup':false,'thumbupCount':0,'isOrvia':false,"
                    "'favoriteTrack':false}}");
    }

    void makesThenUpdatesARecord()
    {
        QFETCH(ContentItem, item);
        QFETCH(QString, mediaType);
        QFETCH(QString, type);
        QFETCH(QByteArray, check);
        QFETCH(QByteArray, created);

        RatingRig rig;
        QVERIFY(rig.started);
        QCOMPARE(rig.rate(item, mediaType, 2), std::nullopt);
        QCOMPARE(rig.ratings->cachedStar(item, mediaType), std::optional(2));
        const QString check_ = u"POST /v1/member/"_s + type + u"/check"_s;
        // The check has to come first, as its answer decides between making a record and updating
        // one.
        QCOMPARE(rig.sent(), (QStringList{check_, u"POST /v1/member/"_s + type}));
        QCOMPARE(dumped(rig.body(0)), dumped(js(check)));
        QCOMPARE(dumped(rig.body(1)), dumped(js(created)));

        // The fake cloud keeps playlists apart from other rated records, so the place to look
        // depends on the type.
        const Json &records = type == u"playlist"_s ? rig.cloud.playlists() : rig.cloud.ratings();
        QCOMPARE(records.size(), 1u);
        // The cloud chose this id when the record was made. It is copied here because the update
        // sent below must carry it.
        const Json id = records.front()["id"];
        // Starts the request log afresh, so that index 1 again means the write that follows the
        // check.
        rig.cloud.clearRequests();
        QCOMPARE(rig.rate(item, mediaType, 3), std::nullopt);
        QCOMPARE(rig.sent(),
            (QStringList{check_, u"POST /v1/member/rating/star?type="_s + type.toUpper()}));
        Json updated = Json::object();
        // The update sends a bare record with star 0 that only identifies what is rated; the real
        // level 3 travels in `ratingInfo`.
        updated[toStd(type)] = js("{'favorite':false,'id':0,'star':0,'trackCount':0}");
        updated[toStd(type)]["id"] = id;
        updated[toStd(type)]["type"] = mediaType;
        updated["ratingInfo"] = js("{'favorite':true,'star':3,'thumbup':false}");
        updated["ratingInfo"]["type"] = mediaType;
        QCOMPARE(dumped(rig.body(1)), dumped(updated));

        // As after a restart: the level comes from the cloud.
        rig.ratings = rig.make();
        // The new use case has an empty cache, so the 3 shows that the update changed the cloud's
        // record and was not just remembered.
        QCOMPARE(rig.star(item, mediaType), 3);
    }

    // An artist's record keeps the picture it was made with; another picture makes a new one.
    void anArtistWithAnotherPictureGetsANewRecord_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("image"); // "none": the item has no picture
        QTest::addColumn<bool>("updated");

        const QString image = u"https://img.invalid/a.jpg"_s;
        // The stored picture has blanks around it and sits in a list, yet counts as the same, so
        // both sides are trimmed before they are compared.
        QTest::addRow("the same picture, listed")
            << "{'thumbnail':[' https://img.invalid/a.jpg ']}"_ba << image << true;
        QTest::addRow("the same picture, as text")
            << "{'thumbnail':'https://img.invalid/a.jpg'}"_ba << image << true;
        QTest::addRow("another picture")
            << "{'thumbnail':['https://img.invalid/old.jpg']}"_ba << image << false;
        // A record without a picture differs from an item that has one, so this too makes a new
        // record.
        QTest::addRow("none stored, the item has one") << "{}"_ba << image << false;
        QTest::addRow("no picture on either side") << "{}"_ba << u"none"_s << true;
        // An empty list, a blank text and a missing value all mean no picture, so they match one
        // another.
        QTest::addRow("an empty list and a blank picture")
            << "{'thumbnail':[]}"_ba << u" "_s << true;
    }

    void anArtistWithAnotherPictureGetsANewRecord()
    {
        QFETCH(QByteArray, record);
        QFETCH(QString, image);
        QFETCH(bool, updated);

        RatingRig rig;
        QVERIFY(rig.started);
        Json stored = js(record);
        // Adds the identifying fields to the row's picture. The key r1 and the type must match the
        // item below, or the check would not find this record.
        stored.update(
            js("{'id':900,'ratingType':'artist','clientKey':'r1','type':'TIDAL','star':1}"));
        rig.cloud.ratings().push_back(stored);
        // The word "none" in the table becomes a missing picture here, which keeps it apart from
        // the blank one.
        const ContentItem artist = itemOf(ContentItemKind::artist, u"r"_s, "{'artist_id':'r1'}",
            u"Joni"_s, {}, image == u"none"_s ? std::nullopt : std::optional(image));
        QCOMPARE(rig.rate(artist, u"TIDAL"_s, 2), std::nullopt);
        QCOMPARE(rig.sent().value(1),
            updated ? u"POST /v1/member/rating/star?type=ARTIST"_s : u"POST /v1/member/artist"_s);
        // A new record is added beside the old one, which stays, so the count grows to 2.
        QCOMPARE(rig.cloud.ratings().size(), updated ? 1u : 2u);
    }

    // Removing a level needs the record it is kept on; tracks without one need nothing.
    void removingALevel_data()
    {
        QTest::addColumn<ContentItem>("item");
        QTest::addColumn<QString>("mediaType");
        QTest::addColumn<int>("checkStatus");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("requests");

        const QString albumCheck = u"POST /v1/member/album/check"_s;
        const QString trackCheck = u"POST /v1/member/track/check"_s;
        const QString albumStar = u"POST /v1/member/rating/star?type=ALBUM"_s;
        const QString trackStar = u"POST /v1/member/rating/star?type=TRACK"_s;
        // The message contains the client key, not the item id, and the test compares it word for
        // word.
        QTest::addRow("an album without a record")
            << itemOf(ContentItemKind::album, u"a"_s, "{'tidal_id':'t1'}") << u"TIDAL"_s << 200
            << u"favorite rating record not found for t1"_s << QStringList{albumCheck};
        // An id equal to the client key is the source's own id, not a cloud record. 42 is
        // therefore not used for an update and the removal fails.
        QTest::addRow("an album whose id is its key")
            << itemOf(ContentItemKind::album, u"a"_s, "{'clientKey':'42','id':42}") << u"TIDAL"_s
            << 200 << u"favorite rating record not found for 42"_s << QStringList{albumCheck};
        // Here the id 42 differs from the key t1, so it is taken as the cloud record even though
        // the check found nothing.
        QTest::addRow("an album with a record of its own")
            << itemOf(ContentItemKind::album, u"a"_s, "{'tidal_id':'t1','id':42}") << u"TIDAL"_s
            << 200 << QString() << QStringList{albumCheck, albumStar};
        QTest::addRow("a failed check, the album's own record")
            << itemOf(ContentItemKind::album, u"a"_s, "{'tidal_id':'t1','id':42}") << u"TIDAL"_s
            << 500 << QString() << QStringList{albumCheck, albumStar};
        // With no record to fall back on, the check's own error is passed on. "*" accepts any
        // message except the "not found" one.
        QTest::addRow("a failed check and no record: the failure")
            << itemOf(ContentItemKind::album, u"a"_s, "{'tidal_id':'t1'}") << u"TIDAL"_s << 500
            << u"*"_s << QStringList{albumCheck};
        QTest::addRow("a track without a record")
            << itemOf(ContentItemKind::track, u"t"_s, "{'#fii':'f1'}") << u"TIDAL"_s << 200
            << QString() << QStringList{trackCheck};
        // A failed check is passed over for a track, where the album above reports it.
        QTest::addRow("a track whose check fails")
            << itemOf(ContentItemKind::track, u"t"_s, "{'#fii':'f1'}") << u"TIDAL"_s << 500
            << QString() << QStringList{trackCheck};
        QTest::addRow("a track with a record of its own")
            << itemOf(ContentItemKind::track, u"t"_s, "{'id':'r5'}") << u"BUGS"_s << 200
            << QString() << QStringList{trackCheck, trackStar};
        QTest::addRow("a library track without a record")
            << itemOf(ContentItemKind::track, u"t"_s, "{'#fii':'f1'}") << u"MUSIC"_s << 200
            << QString() << QStringList{trackCheck};
    }

    void removingALevel()
    {
        QFETCH(ContentItem, item);
        QFETCH(QString, mediaType);
        QFETCH(int, checkStatus);
        QFETCH(QString, error);
        QFETCH(QStringList, requests);

        RatingRig rig;
        QVERIFY(rig.started);
        // The check answers carry no record id, so with status 200 they mean that nothing was
        // found.
        for (const char *path : {"/v1/member/album/check", "/v1/member/track/check"})
            rig.answer("POST", QString::fromLatin1(path), checkStatus, "{'code':'200'}");
        rig.answer("POST", u"/v1/member/rating/star"_s, 200, "{'code':'200'}");
        // Starts from level 2, so the 0 found in the cache at the end must come from the removal.
        rig.ratings->cacheStar(item, mediaType, 2);

        const std::optional<QString> thrown = rig.rate(item, mediaType, 0);
        if (error.isEmpty())
            QCOMPARE(thrown, std::nullopt);
        else if (error == u"*"_s)
            QVERIFY(thrown && !thrown->contains(u"not found"_s));
        else
            QCOMPARE(thrown, std::optional(error));
        QCOMPARE(rig.sent(), requests);
        // The first object in the update is the record. Its id has to go out as it stands in the
        // item, a number for 42 and a text for r5.
        if (requests.size() > 1)
            QCOMPARE(dumped(rig.body(1).front()["id"]), dumped(item.raw.at("id")));
        // The cache keeps the new level whatever the cloud said.
        QCOMPARE(rig.ratings->cachedStar(item, mediaType), std::optional(0));
    }

    void tracksAreCheckedThenWritten_data()
    {
        QTest::addColumn<ContentItem>("item");
        QTest::addColumn<QString>("mediaType");
        QTest::addColumn<QByteArray>("found");
        QTest::addColumn<QByteArray>("check");
        QTest::addColumn<QString>("write");
        QTest::addColumn<QByteArray>("body");

        // The key is the item id t9, as the record has no file id, and "3:25" becomes 205. The raw
        // record goes along as `data` without its `source` field.
        QTest::addRow("a new record")
            << itemOf(ContentItemKind::track, u"t9"_s,
                   "{'source':'TIDAL','duration':'3:25','album':{'id':1}}", u"Song"_s, u"x"_s,
                   u"https://img.invalid/s.jpg"_s)
            << u"TIDAL"_s << "{}"_ba
            << "{'tracks':[{'clientKey':'t9','type':'TIDAL'}]}"_ba << u"POST /v1/member/track"_s
            << "{'tracks':[{'clientKey':'t9','duration':205,'favorite':true,'ownerId':0,'sort':0,"
               "'star':2,'thumbnailUrl':'https://img.invalid/s.jpg','title':'Song','type':'TIDAL',"
               "'data':{'duration':'3:25','album':{'id':1}}}]}"_ba;
        // A video is written through the track requests as well. The video id serves as both
        // client key and play address, the picture address is built from it, and the unknown
        // length is sent as 0.
        QTest::addRow("a video without a picture: the site's still image")
            << itemOf(ContentItemKind::video, u"dQw4w9WgXcQ"_s, "{'source':'YOUTUBE'}", u"Clip"_s)
            << u"YOUTUBE"_s << "{}"_ba
            << "{'tracks':[{'clientKey':'dQw4w9WgXcQ','type':'YOUTUBE'}]}"_ba
            << u"POST /v1/member/track"_s
            << "{'tracks':[{'clientKey':'dQw4w9WgXcQ','playUrl':'dQw4w9WgXcQ','duration':0,"
               "'favorite':true,'ownerId':0,'sort':0,'star':2,"
               "'thumbnailUrl':'https://i.ytimg.com/vi/dQw4w9WgXcQ/hqdefault.jpg','title':'Clip',"
               "'type':'YOUTUBE','data':{}}]}"_ba;
        // The id 77 in the check's answer turns the write into an update, and the item's title and
        // length are not sent.
        QTest::addRow("a record found is updated")
            << itemOf(ContentItemKind::track, u"t9"_s, "{}") << u"BUGS"_s << "{'id':77}"_ba
            << "{'tracks':[{'clientKey':'t9','type':'BUGS'}]}"_ba
            << u"POST /v1/member/rating/star?type=TRACK"_s
            << "{'track':{'favorite':false,'id':77,'star':0,'trackCount':0,'type':'BUGS'},"
               "'ratingInfo':{'favorite':true,'star':2,'thumbup':false,'type':'BUGS'}}"_ba;
    }

    void tracksAreCheckedThenWritten()
    {
        QFETCH(ContentItem, item);
        QFETCH(QString, mediaType);
        QFETCH(QByteArray, found);
        QFETCH(QByteArray, check);
        QFETCH(QString, write);
        QFETCH(QByteArray, body);

        RatingRig rig;
        QVERIFY(rig.started);
        rig.answer("POST", u"/v1/member/track/check"_s, 200, found);
        // The canned answer is set for the path alone, while the request that uses it also has a
        // `type` query. Creating a track is not canned and is left to the fake cloud's own state.
        rig.answer("POST", u"/v1/member/rating/star"_s, 200, "{'code':'200'}");
        QCOMPARE(rig.rate(item, mediaType, 2), std::nullopt);
        QCOMPARE(rig.sent(), (QStringList{u"POST /v1/member/track/check"_s, write}));
        QCOMPARE(dumped(rig.body(0)), dumped(js(check)));
        QCOMPARE(dumped(rig.body(1)), dumped(js(body)));
    }

    // A track of the streamer's library is named by its play path and the streamer; a record
    // made before its picture was linked is made anew.
    void libraryTracks_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QByteArray>("found");
        QTest::addColumn<int>("level");
        QTest::addColumn<QByteArray>("check");
        QTest::addColumn<QString>("write");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("upload");

        // The play path has blanks around it, which have to be gone in the requests below.
        const QByteArray raw = "{'source':'MUSIC','#fii':'f1','#pat':' /usb/a.flac ','#len':215,"
                               "'#abm':'Album','#art':'Artist','#tit':'Title','#abi':'31'}";
        // With a play path the check names the track by that path and the device, and does not
        // send the client key f1.
        const QByteArray check
            = with("{'tracks':[{'data':DEVICE,'playUrl':'/usb/a.flac','type':'MUSIC'}]}");
        // FAVORITE and STAR are markers filled in by trackWith(), as the same track appears with
        // other values in the record and in the picture upload.
        const QByteArray track
            = with("{'albums':['Album'],'artists':['Artist'],'clientKey':'f1','data':DEVICE,"
                   "'duration':215,'favorite':FAVORITE,'ownerId':0,'playUrl':'/usb/a.flac',"
                   "'sort':0,'star':STAR,'thumbnailUrl':'http://10.0.0.2:8080/art.jpg',"
                   "'title':'Title','type':'MUSIC'}");
        const auto trackWith = [&track](const char *favorite, const char *star) {
            // replace() changes the array it is called on, so each call works on a copy and the
            // template stays as it is.
            return QByteArray(track).replace("FAVORITE", favorite).replace("STAR", star);
        };
        const QByteArray created = "{'tracks':[" + trackWith("true", "2") + "]}";
        // The album's picture is uploaded as an album with this one track in it. Both have star 0
        // here and the track is not a favorite, although the rating being made has level 2.
        const QByteArray picture = with("{'album':{'clientKey':'31','data':DEVICE,'favorite':true,"
                                        "'artist':'Artist','title':'Album','star':0,'trackCount':0,"
                                        "'type':'MUSIC','tracks':[")
            + trackWith("false", "0") + "]}}";
        const QString create = u"POST /v1/member/track"_s;
        const QString update = u"POST /v1/member/rating/star?type=TRACK"_s;

        // Title, artist and album come from the `#` fields of the record, which win over the
        // item's own title T and subtitle S.
        QTest::addRow("a new record, then the album's picture")
            << raw << "{}"_ba << 2 << check << create << created << picture;
        // The check found a record with a picture, so only the level is updated and nothing is
        // uploaded.
        QTest::addRow("a record with its picture is updated")
            << raw << "{'id':5,'thumbnailUrl':'http://x/a.jpg'}"_ba << 3 << check << update
            << "{'track':{'favorite':false,'id':5,'ownerId':0,'star':0,'type':'MUSIC',"
               "'duration':215},'ratingInfo':{'favorite':true,'star':3,'thumbup':false,"
               "'type':'MUSIC'}}"_ba
            << QByteArray();
        // A blank picture counts as none, so record 5 is not updated and a second one is made,
        // followed by the upload.
        QTest::addRow("a record without a picture is made anew")
            << raw << "{'id':5,'thumbnailUrl':' '}"_ba << 2 << check << create << created
            << picture;
        // Level 0 is an exception to the rule above: removing a level updates the record found,
        // picture or not. `favorite` stays true while star is 0.
        QTest::addRow("removing from a record without a picture updates it")
            << raw << "{'id':5}"_ba << 0 << check << update
            << "{'track':{'favorite':false,'id':5,'ownerId':0,'star':0,'type':'MUSIC',"
               "'duration':215},'ratingInfo':{'favorite':true,'star':0,'thumbup':false,"
               "'type':'MUSIC'}}"_ba
            << QByteArray();
        // Without a play path the check falls back to the client key. Title and artist come from
        // the item, the album name is sent as an empty text, "0:30" gives 30, and with no album
        // there is nothing to upload.
        QTest::addRow("without a play path or album: the key, no picture")
            << "{'#fii':'f1','data':{'len':'0:30'}}"_ba
            << "{}"_ba << 1 << with("{'tracks':[{'data':DEVICE,'clientKey':'f1','type':'MUSIC'}]}")
            << create
            << with("{'tracks':[{'albums':[''],'artists':['S'],'clientKey':'f1','data':DEVICE,"
                    "'duration':30,'favorite':true,'ownerId':0,'sort':0,'star':1,"
                    "'thumbnailUrl':'http://10.0.0.2:8080/art.jpg','title':'T','type':'MUSIC'}]}")
            << QByteArray();
    }

    void libraryTracks()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QByteArray, found);
        QFETCH(int, level);
        QFETCH(QByteArray, check);
        QFETCH(QString, write);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, upload);

        // Built with the library callbacks, so that uploads can be recorded.
        RatingRig rig(true);
        QVERIFY(rig.started);
        rig.answer("POST", u"/v1/member/track/check"_s, 200, found);
        rig.answer("POST", u"/v1/member/rating/star"_s, 200, "{'code':'200'}");
        const ContentItem item = itemOf(
            ContentItemKind::track, u"9"_s, raw, u"T"_s, u"S"_s, u"http://10.0.0.2:8080/art.jpg"_s);
        QCOMPARE(rig.rate(item, u"MUSIC"_s, level), std::nullopt);
        QCOMPARE(rig.sent(), (QStringList{u"POST /v1/member/track/check"_s, write}));
        QCOMPARE(dumped(rig.body(0)), dumped(js(check)));
        QCOMPARE(dumped(rig.body(1)), dumped(js(body)));
        // An empty text in the table means that no upload may take place, so the whole list is
        // compared and not just its first entry.
        QCOMPARE(dumped(rig.uploads),
            dumped(upload.isEmpty() ? QList<Json>() : QList<Json>{js(upload)}));
    }

    void libraryAlbumsCarryTheirTracks_data()
    {
        QTest::addColumn<bool>("library");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<bool>("uploadFails");
        QTest::addColumn<bool>("uploaded");

        QTest::addRow("tracks, then the picture")
            << true << "[{'title':'One'}]"_ba << false << true;
        // An empty list of tracks leaves out both the `tracks` field and the upload.
        QTest::addRow("no tracks, no picture") << true << "[]"_ba << false << false;
        // `uploaded` is true here as well, because the attempt is recorded before it fails.
        QTest::addRow("a failed picture leaves the rating made")
            << true << "[{'title':'One'}]"_ba << true << true;
        // The payload is set but no callback hands it out, so the result is the same as with no
        // tracks.
        QTest::addRow("no library at hand") << false << "[{'title':'One'}]"_ba << false << false;
    }

    void libraryAlbumsCarryTheirTracks()
    {
        QFETCH(bool, library);
        QFETCH(QByteArray, payload);
        QFETCH(bool, uploadFails);
        QFETCH(bool, uploaded);

        RatingRig rig(library);
        QVERIFY(rig.started);
        rig.payload = js(payload);
        rig.uploadFails = uploadFails;
        const ContentItem album = itemOf(ContentItemKind::album, u"a"_s, "{'#abi':'31'}", u"Blue"_s,
            u"Joni"_s, u"http://10.0.0.2:8080/b.jpg"_s);
        // Expected in every row, including the one whose upload fails: by then the rating is made,
        // and the picture must not turn it into an error.
        QCOMPARE(rig.rate(album, u"MUSIC"_s, 2), std::nullopt);
        QCOMPARE(rig.sent().value(1), u"POST /v1/member/album"_s);
        const Json created = rig.body(1)["album"];
        // Whether the callbacks exist and whether the payload holds tracks both decide if the
        // field is sent.
        const bool withTracks = library && !js(payload).empty();
        QCOMPARE(created.contains("tracks"), withTracks);
        if (withTracks)
            QCOMPARE(dumped(created["tracks"]), dumped(js(payload)));
        QCOMPARE(rig.uploads.size(), uploaded ? 1 : 0);
        if (uploaded) {
            // Unlike the upload for a single track, this one carries the level just given, star 2,
            // and the full list of tracks.
            Json picture = js(with("{'album':{'clientKey':'31','data':DEVICE,'favorite':true,"
                                   "'artist':'Joni','title':'Blue','star':2,'trackCount':0,"
                                   "'type':'MUSIC'}}"));
            picture["album"]["tracks"] = js(payload);
            QCOMPARE(dumped(rig.uploads.constFirst()), dumped(picture));
        }
        // The failed upload leaves exactly one line in the log, its only trace outside the upload
        // list.
        QCOMPARE(rig.log.count(u"rating music image upload skipped"_s), uploadFails ? 1 : 0);
    }

    // The member's own cloud playlist keeps its level on itself; a write that cannot reach it
    // is not reported.
    void anOwnPlaylistKeepsItsLevel()
    {
        RatingRig rig;
        QVERIFY(rig.started);
        Json mine
            = js("{'id':7,'isOrvia':true,'type':'MUSIC','title':'Mine','star':0,'tracks':[]}");
        // The owner has to match the signed-in member in the item as well, which is set below;
        // without that the playlist is treated as somebody else's.
        mine["ownerId"] = rig.mina->id;
        rig.cloud.playlists().push_back(mine);
        ContentItem playlist = itemOf(ContentItemKind::playlist, u"7"_s, "{'isOrvia':true,'id':7}");
        playlist.raw["ownerId"] = rig.mina->id;

        QCOMPARE(rig.rate(playlist, u"ORVIA"_s, 2), std::nullopt);
        // No check is sent for an own playlist. Its record is fetched first and then sent back
        // with the update.
        QCOMPARE(rig.sent(),
            (QStringList{u"GET /v1/member/playlist/7?page=0&size=50&isOrvia=true"_s,
                u"POST /v1/member/rating/star?type=PLAYLIST"_s}));
        const Json sent = rig.body(1);
        QCOMPARE(dumped(sent["playlist"]["id"]), u"7"_s);
        QCOMPARE(dumped(sent["playlist"]["title"]), u"\"Mine\""_s);
        // The type is MUSIC, taken from the stored record, although the rating was asked for under
        // ORVIA.
        QCOMPARE(dumped(sent["ratingInfo"]),
            dumped(js("{'favorite':true,'star':2,'thumbup':false,'type':'MUSIC'}")));
        QCOMPARE(dumped(rig.cloud.playlists().front()["star"]), u"2"_s);

        rig.ratings = rig.make();
        rig.cloud.clearRequests();
        QCOMPARE(rig.star(playlist, u"ORVIA"_s), 2);
        // Reading the level asks for a single entry, while the write above fetched up to 50.
        QCOMPARE(
            rig.sent(), QStringList{u"GET /v1/member/playlist/7?page=0&size=1&isOrvia=true"_s});

        // Another member's copy of the id is not the member's own: it is checked like others.
        rig.memberId = u"999"_s;
        rig.cloud.clearRequests();
        // The item still names the earlier owner, so with member 999 the ownership test fails.
        // Changing the member also empties the cache.
        QVERIFY(rig.rate(playlist, u"ORVIA"_s, 1) == std::nullopt);
        QCOMPARE(rig.sent().value(0), u"POST /v1/member/playlist/check"_s);

        rig.memberId = QString::number(rig.mina->id);
        rig.cloud.clearRequests();
        // The fake cloud has no playlist 8. The raw record has no id either, so the path uses the
        // item's own.
        const ContentItem gone = itemOf(ContentItemKind::playlist, u"8"_s, "{'isOrvia':true}");
        ContentItem goneMine = gone;
        goneMine.raw["ownerId"] = rig.mina->id;
        QCOMPARE(rig.rate(goneMine, u"ORVIA"_s, 3), std::nullopt);
        // The fetch fails and no update follows. The rating still returns without an error, and
        // the line below finds level 3 in the cache.
        QCOMPARE(
            rig.sent(), QStringList{u"GET /v1/member/playlist/8?page=0&size=50&isOrvia=true"_s});
        QCOMPARE(rig.ratings->cachedStar(goneMine, u"ORVIA"_s), std::optional(3));
    }

    void aFailedWriteThrowsAndKeepsTheLevel_data()
    {
        QTest::addColumn<QByteArray>("found");
        QTest::addColumn<QString>("failing");

        // An empty check answer leads to the request that makes a record, and an id in the answer
        // to the update. Each row fails the write that its answer leads to.
        QTest::addRow("creating") << "{}"_ba << u"/v1/member/album"_s;
        QTest::addRow("updating") << "{'id':3}"_ba << u"/v1/member/rating/star"_s;
    }

    void aFailedWriteThrowsAndKeepsTheLevel()
    {
        QFETCH(QByteArray, found);
        QFETCH(QString, failing);

        RatingRig rig;
        QVERIFY(rig.started);
        rig.answer("POST", u"/v1/member/album/check"_s, 200, found);
        rig.answer("POST", failing, 500, "{'code':'500'}");
        const ContentItem album = itemOf(ContentItemKind::album, u"a"_s, "{'tidal_id':'t1'}");
        // Only that some error arrives is checked, not its text.
        QVERIFY(rig.rate(album, u"TIDAL"_s, 2).has_value());
        // The cache holds the new level although the cloud refused it, so later reads in this
        // session show 2 and not the cloud's value.
        QCOMPARE(rig.ratings->cachedStar(album, u"TIDAL"_s), std::optional(2));
    }
};

} // namespace orvia::test

using orvia::test::OrviaRatingUseCasesTest;
// The .moc included below holds the generated code for this class, which is declared in a source
// file and not in a header.
ORVIA_TEST(OrviaRatingUseCasesTest)
#include "orvia_rating_use_cases_test.moc"
