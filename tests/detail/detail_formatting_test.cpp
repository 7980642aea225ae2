/*
 * Checks the texts and numbers that a detail page's header derives from its raw JSON and its
 * loaded rows: track count, total duration, artist list, subtitle and picture address. The helpers
 * build a header item and rows with a length each, and the tests of page-wide values wrap them in
 * a DetailPageView. The data rows walk down each function's order of preference, where a value
 * that is absent or unusable gives way to the next source.
 */
#include "orvia_one/features/detail/bloc/detail_formatting.h"
#include "test_registry.h"

#include "core/lenient_json.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

ContentItem itemOf(ContentItemKind kind, const QByteArray &raw, const QString &subtitle = {})
{
    return ContentItem{.kind = kind,
        .id = u"h1"_s,
        .title = u"Header"_s,
        .subtitle = subtitle,
        .imageUrl = {},
        .raw = Json::parse(raw.toStdString())};
}

// Rows lasting `millis` each, as the item marks would read them from raw "ms".
QList<ContentItem> rowsOf(const QList<qint64> &millis)
{
    QList<ContentItem> rows;
    // The doubled braces make a JSON object with the one member "ms", which millisOf reads back.
    for (const qint64 ms : millis)
        rows.append(ContentItem{.kind = ContentItemKind::track, .raw = Json{{"ms", ms}}});
    return rows;
}

// Handed to detailTotalDuration as its reader of row lengths, so the sums in these tests depend on
// "ms" alone and not on the member names of a music service.
std::optional<qint64> millisOf(const ContentItem &item)
{
    return integerOrIntegerText(presentMember(item.raw, "ms"));
}

QList<qint64> repeated(qint64 value, int count)
{
    // The parentheses matter: with braces this would be a list of two entries, count and value,
    // instead of count copies of value.
    return QList<qint64>(count, value);
}

using Pairs = QList<QPair<QString, QString>>;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// What a detail page's header says of its state.
class DetailFormattingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void trackCountPrefersTheTotal_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<int>("loaded");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("count");
        QTest::addRow("the total told wins")
            << R"({"numberOfTracks":40})"_ba << 17 << qint64(250) << qint64(250);
        QTest::addRow("a total of 0, a count as text")
            << R"({"numberOfTracks":"40"})"_ba << 17 << qint64(0) << qint64(40);
        QTest::addRow("no count anywhere: the loaded rows")
            << R"({})"_ba << 17 << qint64(-1) << qint64(17);
        QTest::addRow("a count of 0 is passed over")
            << R"({"numberOfTracks":0,"track_count":9})"_ba << 3 << qint64(-1) << qint64(9);
        QTest::addRow("Apple Music's attributes")
            << R"({"attributes":{"trackCount":12}})"_ba << 3 << qint64(-1) << qint64(12);
        QTest::addRow("a real number is cut")
            << R"({"trackCount":12.9})"_ba << 3 << qint64(-1) << qint64(12);
    }
    void trackCountPrefersTheTotal()
    {
        QFETCH(QByteArray, raw);
        QFETCH(int, loaded);
        QFETCH(qint64, total);
        QFETCH(qint64, count);
        const DetailPageView page{.header = itemOf(ContentItemKind::playlist, raw),
            .items = rowsOf(repeated(1000, loaded)),
            .total = total < 0 ? std::nullopt : std::optional(total),
            .done = false};
        QCOMPARE(detailTrackCount(page), count);
    }

    void totalDurationFollowsWhatIsLoaded_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QList<qint64>>("millis");
        QTest::addColumn<bool>("done");
        QTest::addColumn<QString>("shown");
        const int playlist = int(ContentItemKind::playlist);
        const int album = int(ContentItemKind::album);
        const int artist = int(ContentItemKind::artist);
        QList<qint64> twelve = repeated(300'000, 11);
        // 11 times 300,000 plus 300,900 is 3,600,900 ms; the odd 900 ms are cut, which leaves 3600
        // s, shown as 1:00:00. The stored 3605 s would be 1:00:05, so the row tells the two apart.
        twelve.append(300'900);
        QTest::addRow("a cloud playlist loaded whole: the sum when it differs")
            << playlist << R"({"isOrvia":true,"totalDuration":3605,"trackCount":12})"_ba << twelve
            << true << u"1:00:00"_s;
        // Although the page is done, 11 rows against a trackCount of 12 make the sum, 55:00,
        // incomplete, so the stored 3605 s are shown.
        QTest::addRow("11 of its 12 loaded: the stored total")
            << playlist << R"({"isOrvia":true,"totalDuration":3605,"trackCount":12})"_ba
            << repeated(300'000, 11) << true << u"1:00:05"_s;
        // Three rows are there, but a partial sum is not shown: without a stored total the text
        // stays "..." while the page is loading.
        QTest::addRow("a cloud playlist still loading without a total")
            << playlist << R"({"isOrvia":true,"trackCount":12})"_ba << repeated(1000, 3) << false
            << u"..."_s;
        // The text "true" is not the boolean, so the stored 3605 s have no say here and the one
        // row's 59 s are shown.
        QTest::addRow("\"isOrvia\" as text is not a cloud playlist")
            << playlist << R"({"isOrvia":"true","totalDuration":3605})"_ba << repeated(59'000, 1)
            << true << u"0:59"_s;
        // PT1H2M3S is 3600 + 120 + 3 = 3723 s, and a stored total may be shown before any row is
        // loaded.
        QTest::addRow("an ISO total while loading") << album << R"({"totalDuration":"PT1H2M3S"})"_ba
                                                    << QList<qint64>() << false << u"1:02:03"_s;
        // The day part adds nothing, so the value comes to 0 s and is treated like no total.
        QTest::addRow("an ISO day alone is nothing")
            << album << R"({"totalDuration":"P1DT0S"})"_ba << QList<qint64>() << false << u"..."_s;
        QTest::addRow("an integer text total while loading")
            << album << R"({"totalDuration":"3600"})"_ba << QList<qint64>() << false
            << u"1:00:00"_s;
        // Once loaded, the rows win over the stored 9999 s (2:46:39), and 59,999 ms are cut to 59
        // s rather than rounded up to 1:00.
        QTest::addRow("a loaded album sums its rows")
            << album << R"({"totalDuration":9999})"_ba << repeated(59'999, 1) << true << u"0:59"_s;
        // After loading there is nothing left to wait for, so a sum of 0 shows an empty text,
        // neither "..." nor "0:00".
        QTest::addRow("no durations at all")
            << album << R"({})"_ba << QList<qint64>{0, 0} << true << QString();
        // Eight rows of one minute are loaded, but for the source MUSIC the sum ends after the
        // fifth.
        QTest::addRow("a library artist sums its first 5 rows")
            << artist << R"({"source":"MUSIC"})"_ba << repeated(60'000, 8) << true << u"5:00"_s;
        QTest::addRow("another artist sums all")
            << artist << R"({"source":"TIDAL"})"_ba << repeated(60'000, 8) << true << u"8:00"_s;
    }
    void totalDurationFollowsWhatIsLoaded()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, raw);
        QFETCH(QList<qint64>, millis);
        QFETCH(bool, done);
        QFETCH(QString, shown);
        const DetailPageView page{.header = itemOf(ContentItemKind(kind), raw),
            .items = rowsOf(millis),
            .total = std::nullopt,
            .done = done};
        QCOMPARE(detailTotalDuration(page, millisOf), shown);
    }

    void albumArtistsComeOnceEach_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<Pairs>("artists");
        QTest::addRow("two Tidal artists")
            << R"({"artists":[{"id":1,"name":"A"},{"id":2,"name":"B"}]})"_ba << u"A, B"_s
            << Pairs{{u"1"_s, u"A"_s}, {u"2"_s, u"B"_s}};
        QTest::addRow("the same artist twice")
            << R"({"artists":[{"id":1,"name":"A"},{"id":1,"name":"A"}]})"_ba << QString()
            << Pairs{{u"1"_s, u"A"_s}};
        QTest::addRow("Kugou singers")
            << R"({"source":"KUGOU","singers":[{"singer_id":5,"singer_name":"K"},{"singer_id":6,"singer_name":"L"}]})"_ba
            << QString() << Pairs{{u"5"_s, u"K"_s}, {u"6"_s, u"L"_s}};
        // The singers list is not read for TIDAL; with no subtitle either, the result is empty.
        QTest::addRow("singers of another source count for nothing")
            << R"({"source":"TIDAL","singers":[{"singer_id":5,"singer_name":"K"}]})"_ba << QString()
            << Pairs{};
        // a2 has no name of its own and gets attributes.artistName with its blanks trimmed.
        QTest::addRow("Apple Music's relations, a nameless one named by the artist name")
            << R"({"attributes":{"artistName":" Fallback "},"relationships":{"artists":{"data":[{"id":"a1","attributes":{"name":"One"}},{"id":"a2"}]}}})"_ba
            << QString() << Pairs{{u"a1"_s, u"One"_s}, {u"a2"_s, u"Fallback"_s}};
        // Ids are trimmed before they are compared, so "x1", " x2 ", "x1" leaves two entries, and
        // both take the album artist's name.
        QTest::addRow("library artist ids with the album's artist")
            << R"({"#atl":["x1"," x2 ","x1"],"artist":{"name":"Lib"}})"_ba << QString()
            << Pairs{{u"x1"_s, u"Lib"_s}, {u"x2"_s, u"Lib"_s}};
        // An empty name is replaced by the id, so the entry still has a text to show.
        QTest::addRow("one artist map")
            << R"({"artist":{"id":7,"name":""}})"_ba << QString() << Pairs{{u"7"_s, u"7"_s}};
        QTest::addRow("an artist id with the subtitle")
            << R"({"artistId":"9"})"_ba << u" Sub "_s << Pairs{{u"9"_s, u"Sub"_s}};
        // The pair has an empty id: a caller gets a name to show but no artist to open.
        QTest::addRow("nothing but the subtitle")
            << R"({})"_ba << u" Sub "_s << Pairs{{QString(), u"Sub"_s}};
    }
    void albumArtistsComeOnceEach()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QString, subtitle);
        QFETCH(Pairs, artists);
        QCOMPARE(detailAlbumArtists(itemOf(ContentItemKind::album, raw, subtitle)), artists);
    }

    void aCloudPlaylistDropsItsSongCount_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("shown");
        const int playlist = int(ContentItemKind::playlist);
        // The blank after "Songs" does not keep the text from being taken for a song count.
        QTest::addRow("a cloud playlist")
            << playlist << R"({"isOrvia":true})"_ba << u"12 Songs "_s << QString();
        QTest::addRow("by its source")
            << playlist << R"({"source":"orvia"})"_ba << u"3 Songs"_s << QString();
        // The word is matched by exact case: "Songs" is a song count, "songs" is kept as ordinary
        // text.
        QTest::addRow("lower case stays")
            << playlist << R"({"isOrvia":true})"_ba << u"12 songs"_s << u"12 songs"_s;
        QTest::addRow("a service playlist stays")
            << playlist << R"({"source":"TIDAL"})"_ba << u"12 Songs"_s << u"12 Songs"_s;
        QTest::addRow("an album stays") << int(ContentItemKind::album) << R"({"isOrvia":true})"_ba
                                        << u"12 Songs"_s << u"12 Songs"_s;
    }
    void aCloudPlaylistDropsItsSongCount()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, raw);
        QFETCH(QString, subtitle);
        QFETCH(QString, shown);
        const DetailPageView page{.header = itemOf(ContentItemKind(kind), raw, subtitle)};
        QCOMPARE(detailDisplayHeader(page).subtitle, shown);
    }

    void appleMusicHeadersGetTheirOwnSize()
    {
        ContentItem apple = itemOf(ContentItemKind::album, R"({"source":"APPLE_MUSIC"})"_ba);
        // {w} and {h} are places for the picture's size; the header fills in 400 for both.
        apple.imageUrl = u"https://is1-ssl.mzstatic.com/image/thumb/a/b/{w}x{h}bb.jpg"_s;
        const std::optional<QString> sized = appleMusicDetailHeaderUrl(apple);
        QVERIFY(sized && sized->contains(u"400x400"_s));
        ContentItem tidal = itemOf(ContentItemKind::album, R"({"source":"TIDAL"})"_ba);
        tidal.imageUrl = u"https://resources.tidal.com/images/a/b/c/320x320.jpg"_s;
        // Another service's address passes unchanged, even though it also has a size in it,
        // 320x320.
        QCOMPARE(appleMusicDetailHeaderUrl(tidal), tidal.imageUrl);
        // A picture handed in as second argument goes before the item's own.
        QCOMPARE(appleMusicDetailHeaderUrl(tidal, u"https://x.invalid/p.jpg"_s),
            std::optional(u"https://x.invalid/p.jpg"_s));
        QVERIFY(isKugouDetail(itemOf(ContentItemKind::album, R"({"source":"kugou"})"_ba)));
    }
};

ORVIA_TEST(DetailFormattingTest)

} // namespace orvia::test

#include "detail_formatting_test.moc"
