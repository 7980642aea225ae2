/*
 * Checks the order that sortMusicAlbumTracks gives an album's tracks under storage, plays, title
 * and track, and which of these orders an album offers. Each case builds its tracks from small
 * JSON objects, sorts them and compares only the resulting ids, which are chosen to tell the
 * expected place. The cases share no state, so they can run in any sequence. Input lists are
 * mostly given out of the expected order, so that a sort that did nothing would fail.
 */
#include "test_registry.h"

#include "sources/music/music_album_track_sort.h"

#include <QTest>

// Lets the enum be a column type of the QTest data table, which stores its cells by meta type. The
// macro specialises a Qt template, so it stands outside the namespaces.
Q_DECLARE_METATYPE(orvia::MusicAlbumTrackSort)

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The title goes into the item's own field and not into the JSON, so a case can tell a title read
// from "#tit" from one taken from the item.
ContentItem trackOf(const QString &id, Json raw, const QString &title = {})
{
    return ContentItem{
        .kind = ContentItemKind::track, .id = id, .title = title, .raw = std::move(raw)};
}

QStringList idsOf(const QList<ContentItem> &tracks)
{
    QStringList ids;
    for (const ContentItem &track : tracks)
        ids.append(track.id);
    return ids;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class MusicAlbumTrackSortTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void storageKeepsTheListedOrderWithoutTimesOrNumbers()
    {
        const QList<ContentItem> tracks{trackOf(u"b"_s, Json{{"#tit", "B"}}),
            trackOf(u"a"_s, Json{{"#tit", "A"}}), trackOf(u"c"_s, Json{{"#tit", "C"}})};
        QCOMPARE(idsOf(sortMusicAlbumTracks(tracks, MusicAlbumTrackSort::storage)),
            (QStringList{u"b"_s, u"a"_s, u"c"_s}));
    }

    void storageSortsByModifyTimeThenTrackNumber()
    {
        // The two forms of time must land on one scale: .200Z is 200 ms after the epoch, so it
        // belongs between "100" and "300".
        const QList<ContentItem> timed{trackOf(u"300"_s, Json{{"#mtm", "300"}}),
            trackOf(u"100"_s, Json{{"#mtm", "100"}}),
            trackOf(u"200"_s, Json{{"modifyTime", "1970-01-01T00:00:00.200Z"}})};
        QCOMPARE(idsOf(sortMusicAlbumTracks(timed, MusicAlbumTrackSort::storage)),
            (QStringList{u"100"_s, u"200"_s, u"300"_s}));
        // A track without a time falls back to the track numbers in its comparisons.
        const QList<ContentItem> mixed{trackOf(u"x"_s, Json{{"#mtm", "5"}, {"#tdx", "2"}}),
            trackOf(u"y"_s, Json{{"#tdx", "1"}})};
        // Only x has a time, so the pair is decided by track number: y's 1 goes before x's 2,
        // against the listed order.
        QCOMPARE(idsOf(sortMusicAlbumTracks(mixed, MusicAlbumTrackSort::storage)),
            (QStringList{u"y"_s, u"x"_s}));
    }

    void playsPutTheMostPlayedFirstAndKeepTies()
    {
        // The count may come from "#pla", "plays" or "playCount", as text or as a number. The two
        // fives tie across different keys and keep their listed order; a track with no count goes
        // last.
        const QList<ContentItem> tracks{trackOf(u"none"_s, Json::object()),
            trackOf(u"two"_s, Json{{"#pla", "2"}}), trackOf(u"tie1"_s, Json{{"plays", 5}}),
            trackOf(u"tie2"_s, Json{{"playCount", 5}})};
        QCOMPARE(idsOf(sortMusicAlbumTracks(tracks, MusicAlbumTrackSort::plays)),
            (QStringList{u"tie1"_s, u"tie2"_s, u"two"_s, u"none"_s}));
    }

    void titlesGroupSymbolsLatinHangulDigits()
    {
        const QList<ContentItem> tracks{trackOf(u"digit"_s, Json{{"#tit", "7 Rings"}}),
            trackOf(u"hangul"_s, Json{{"#tit", "가을"}}),
            trackOf(u"lower"_s, Json{{"#tit", "apple"}}),
            trackOf(u"upper"_s, Json{{"#tit", "Zebra"}}),
            trackOf(u"paren"_s, Json{{"#tit", "(Intro)"}}), trackOf(u"empty"_s, Json{{"#tit", ""}}),
            trackOf(u"item"_s, Json::object(), u"Mid"_s)};
        // "Mid" comes from the item, as its JSON has no title. Capitals go before small letters,
        // so "Zebra" precedes "apple", and an empty title falls between Hangul and digits.
        QCOMPARE(idsOf(sortMusicAlbumTracks(tracks, MusicAlbumTrackSort::title)),
            (QStringList{u"paren"_s, u"item"_s, u"upper"_s, u"lower"_s, u"hangul"_s, u"empty"_s,
                u"digit"_s}));
    }

    void trackNumbersCompareAsText()
    {
        const QList<ContentItem> tracks{trackOf(u"9"_s, Json{{"#tdx", "9"}}),
            trackOf(u"10"_s, Json{{"trackNumber", "10"}}), trackOf(u"none"_s, Json::object())};
        // As text "10" precedes "9", since '1' is less than '9'. A missing number goes first.
        QCOMPARE(idsOf(sortMusicAlbumTracks(tracks, MusicAlbumTrackSort::track)),
            (QStringList{u"none"_s, u"10"_s, u"9"_s}));
    }

    void discsStayTogetherInNumericOrder()
    {
        const auto disc = [](const QString &id, Json number, const char *track) {
            return trackOf(
                id, Json{{"multiAlbum", Json{{"discNumber", std::move(number)}}}, {"#tdx", track}});
        };
        // Each id reads disc-track. Disc 10 comes after disc 2, unlike track numbers, and the text
        // "2" and the number 2 must count as the same disc.
        const QList<ContentItem> tracks{disc(u"10-1"_s, 10, "1"), disc(u"2-2"_s, "2", "2"),
            disc(u"1-2"_s, 1, "2"), disc(u"2-1"_s, 2, "1"), disc(u"1-1"_s, "1", "1")};
        QCOMPARE(idsOf(sortMusicAlbumTracks(tracks, MusicAlbumTrackSort::track)),
            (QStringList{u"1-1"_s, u"1-2"_s, u"2-1"_s, u"2-2"_s, u"10-1"_s}));
    }

    void aDiscNamedAfterTheAlbumIsItsOwnGroup()
    {
        const QList<ContentItem> tracks{
            trackOf(u"b1"_s, Json{{"#abm", "Blue"}, {"#dsc", "Blue CD2!"}, {"#tdx", "1"}}),
            trackOf(u"a1"_s, Json{{"#abm", "Blue"}, {"#dsc", "Blue CD1"}, {"#tdx", "1"}}),
            trackOf(u"a2"_s, Json{{"#abm", "Blue"}, {"#dsc", "Blue CD1"}, {"#tdx", "2"}})};
        // Without a disc number the disc comes from "#dsc": taking the album's name and the "!"
        // out of "Blue CD2!" leaves "CD2".
        QVERIFY(musicAlbumDiscValue(tracks.first()) == Json("CD2"));
        // By track number alone b1 would come before a2; the disc is compared first and holds it
        // back.
        QCOMPARE(idsOf(sortMusicAlbumTracks(tracks, MusicAlbumTrackSort::track)),
            (QStringList{u"a1"_s, u"a2"_s, u"b1"_s}));
    }

    // One disc with two works: the works in subtitle order, each sorted on its own, ties in the
    // listed order, under every order.
    void everyOrderKeepsTheWorksTogether_data()
    {
        QTest::addColumn<MusicAlbumTrackSort>("sort");
        QTest::addColumn<QStringList>("ids");
        QTest::addRow("track") << MusicAlbumTrackSort::track
                               << QStringList{u"5b"_s, u"5a"_s, u"7a"_s, u"7b"_s};
        // 7b has the earliest time, 50, yet stays behind both tracks of "Sym 5": the time only
        // orders tracks within a work.
        QTest::addRow("storage") << MusicAlbumTrackSort::storage
                                 << QStringList{u"5a"_s, u"5b"_s, u"7b"_s, u"7a"_s};
        // Both tracks of "Sym 7" are called "Allegro", so 7a stays ahead of 7b as listed.
        QTest::addRow("title, a tie kept")
            << MusicAlbumTrackSort::title << QStringList{u"5b"_s, u"5a"_s, u"7a"_s, u"7b"_s};
        // 7b's 5 plays beat 5a's 3, but the work still decides first.
        QTest::addRow("plays") << MusicAlbumTrackSort::plays
                               << QStringList{u"5b"_s, u"5a"_s, u"7b"_s, u"7a"_s};
    }
    void everyOrderKeepsTheWorksTogether()
    {
        QFETCH(MusicAlbumTrackSort, sort);
        const auto part = [](const char *id, const char *work, const char *tdx, int plays,
                              const char *title, int mtm) {
            return trackOf(QString::fromLatin1(id),
                Json{{"multiAlbum", Json{{"discNumber", 1}}}, {"work", work}, {"#tdx", tdx},
                    {"#pla", plays}, {"#tit", title}, {"#mtm", QString::number(mtm)}});
        };
        const QList<ContentItem> listed{part("7a", "Sym 7", "1", 3, "Allegro", 300),
            part("5a", "Sym 5", "2", 3, "Andante", 100), part("5b", "Sym 5", "1", 9, "(Coda)", 200),
            part("7b", "Sym 7", "2", 5, "Allegro", 50)};
        const QList<ContentItem> sorted = sortMusicAlbumTracks(listed, sort);
        QTEST(idsOf(sorted), "ids");
        // The sort returns a new list; the caller's list must keep its order.
        QCOMPARE(idsOf(listed), (QStringList{u"7a"_s, u"5a"_s, u"5b"_s, u"7b"_s}));
    }

    void aShortListIsACopy()
    {
        QVERIFY(sortMusicAlbumTracks({}, MusicAlbumTrackSort::title).isEmpty());
        const QList<ContentItem> one{trackOf(u"x"_s, Json::object())};
        // Whole items are compared here, not just ids, so the single track must come back
        // unchanged.
        QCOMPARE(sortMusicAlbumTracks(one, MusicAlbumTrackSort::plays), one);
    }

    void aMemberMusicAlbumOffersStorageAndTitle()
    {
        // The blanks around "music" and the capitals in "MUSIC" are deliberate: both spellings
        // must still lead to the expected orders.
        const ContentItem member{.kind = ContentItemKind::album, .raw = Json{{"type", " music "}}};
        const ContentItem library{.kind = ContentItemKind::album, .raw = Json{{"source", "MUSIC"}}};
        QCOMPARE(musicAlbumTrackSortDefaultFor(member), MusicAlbumTrackSort::storage);
        QCOMPARE(musicAlbumTrackSortOptionsFor(member),
            (QList<MusicAlbumTrackSort>{MusicAlbumTrackSort::storage, MusicAlbumTrackSort::title}));
        QCOMPARE(musicAlbumTrackSortDefaultFor(library), MusicAlbumTrackSort::track);
        QCOMPARE(musicAlbumTrackSortOptionsFor(library).size(), 4);
    }
};

} // namespace orvia::test

using orvia::test::MusicAlbumTrackSortTest;
ORVIA_TEST(MusicAlbumTrackSortTest)

#include "music_album_track_sort_test.moc"
