/*
 * Feeds small JSON records to the functions that split an album's tracks into discs, and compares
 * their answers with short texts. A fixture goes through jsonOf and then trackOf or tracksOf to
 * become ContentItem values whose disc, work and track numbers sit in raw; rowWords and groupWords
 * flatten the results into strings that a failed comparison prints legibly. The tables climb from
 * one value to whole lists: the disc of a track, its sort key and title, then the groups, then the
 * header and track rows built from them. The tests share no state, so their order does not matter.
 */
#include "core/lenient_json.h"
#include "orvia_one/shared/content/multi_album.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// Text that parseJson rejects becomes a default Json instead of an error, so a typo in a fixture
// shows up as a wrong result in the comparison and not as a parse failure.
Json jsonOf(const QByteArray &text)
{
    return parseJson(text).value_or(Json());
}

// Tracks from a JSON list of raw records; each track's id is its record's "id".
QList<ContentItem> tracksOf(const QByteArray &list)
{
    QList<ContentItem> tracks;
    // The Json returned by jsonOf is a temporary, but the range-for keeps it alive until the loop
    // ends, so the raw reference stays valid in the body.
    for (const Json &raw : jsonOf(list)) {
        tracks.append(ContentItem{.kind = ContentItemKind::track,
            .id = memberText(raw, "id"),
            .title = {},
            .subtitle = {},
            .imageUrl = {},
            .raw = raw});
    }
    return tracks;
}

// The id is fixed and title and subtitle stay empty, so whatever a test reads back can come from
// the raw record alone.
ContentItem trackOf(const QByteArray &raw)
{
    return ContentItem{.kind = ContentItemKind::track,
        .id = u"t"_s,
        .title = {},
        .subtitle = {},
        .imageUrl = {},
        .raw = jsonOf(raw)};
}

// A row as one short word: "T:<id>@<index>" for a track, "H:<disc>:<work>:<disc tracks>" for a
// header, with ":icon" when it shows the disc icon and ":work only" when it starts no disc.
QString rowWord(const MultiAlbumTrackEntry &row)
{
    // A track row without an item prints "?" and one without an index prints "-", so a badly built
    // row gives a readable mismatch instead of reading an empty value.
    if (!row.isHeader)
        return u"T:"_s + (row.item ? row.item->id : u"?"_s) + u'@'
            + (row.index ? QString::number(*row.index) : u"-"_s);
    // The tracks of the header's disc are listed in the order the header holds them, so the word
    // also checks the sorting inside the disc.
    QStringList ids;
    for (const ContentItem &track : row.discTracks)
        ids.append(track.id);
    // A missing disc or work title prints as nothing but keeps its colon: "H:CD 1::a" is a disc
    // without a work, "H::Suite:a" a work without a disc title.
    QString word = u"H:"_s + row.discTitle.value_or(QString()) + u':'
        + row.workTitle.value_or(QString()) + u':' + ids.join(u',');
    if (row.showDiscIcon)
        word += u":icon"_s;
    // A header that starts both a disc and a work gets no suffix; both titles in the word show
    // that case, as in "H:Disc 1:Sonata:a".
    if (!row.isDiscHeader)
        word += u":work only"_s;
    return word;
}

QStringList rowWords(const QList<MultiAlbumTrackEntry> &rows)
{
    QStringList words;
    for (const MultiAlbumTrackEntry &row : rows)
        words.append(rowWord(row));
    return words;
}

// Writes a group as its title, an equals sign and its track ids in group order, so "Volume 1=c,b"
// checks the heading, the members and their sorting at once.
QStringList groupWords(const QList<MultiAlbumDiscGroup> &groups)
{
    QStringList words;
    for (const MultiAlbumDiscGroup &group : groups) {
        QStringList ids;
        for (const ContentItem &track : group.tracks)
            ids.append(track.id);
        words.append(group.title + u'=' + ids.join(u','));
    }
    return words;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Qt Test calls a slot's _data function first and then the slot once for each row of the table.
// QFETCH finds a column by the name given to addColumn, so the variable and the column must be
// spelled alike, and a row must stream its values in the order and with the types of the columns.
class MultiAlbumTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void discValue_data()
    {
        // The disc is compared as JSON text because its type matters: 3 is a number and "\"1\"" a
        // string, and the two take different ways through the title code.
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("disc"); // the disc value as JSON text
        QTest::addColumn<int>("numeric"); // 0: none

        // Digits in the library index become a number, while the service fields further down keep
        // their text: "media_number" of "1" stays a string and only its numeric reading is 1.
        QTest::addRow("library disc index text") << "{\"#ddx\": \"3\"}"_ba << u"3"_s << 3;
        // A library index that is no number is kept as text, so the track still has a disc value
        // although its numeric reading is empty.
        QTest::addRow("library disc index not a number")
            << "{\"#ddx\": \"A\"}"_ba << u"\"A\""_s << 0;
        QTest::addRow("disc index when no library index") << "{\"discIndex\": 2}"_ba << u"2"_s << 2;
        QTest::addRow("Tidal volume") << "{\"volumeNumber\": 2}"_ba << u"2"_s << 2;
        QTest::addRow("Qobuz media number") << "{\"media_number\": \"1\"}"_ba << u"\"1\""_s << 1;
        QTest::addRow("Apple Music attribute")
            << "{\"attributes\": {\"discNumber\": 2}}"_ba << u"2"_s << 2;
        // Zero stands for no disc here, which is why the value is null and not 0.
        QTest::addRow("disc number 0 is none") << "{\"discNumber\": 0}"_ba << u"null"_s << 0;
        QTest::addRow("disc number text") << "{\"discNumber\": \"4\"}"_ba << u"\"4\""_s << 4;
        // The album name is cut from the front of the description and the rest is the disc. "Blue
        // Train CD2" leaves "CD2", which stays text and reads as 2.
        QTest::addRow("description after the album name")
            << "{\"#dsc\": \"Blue Train CD2\", \"#abm\": \"Blue Train\"}"_ba << u"\"CD2\""_s << 2;
        // The separator goes together with the album name, so "Blue Train - 2" leaves a bare 2,
        // and that becomes a number. The album name comes from "album" here and from "#abm" in the
        // row before.
        QTest::addRow("description after the album name, a number")
            << "{\"#dsc\": \"Blue Train - 2\", \"album\": \"Blue Train\"}"_ba << u"2"_s << 2;
        // Without an album name to cut, a disc word inside the description still gives its number,
        // and the spelling "disk" counts.
        QTest::addRow("description naming a disc")
            << "{\"#dsc\": \"Live at home disk 3\"}"_ba << u"3"_s << 3;
        QTest::addRow("description a number") << "{\"#dsc\": \" 5 \"}"_ba << u"5"_s << 5;
        // "Live" names no disc, so the search goes on to the subtitle instead of ending with the
        // description.
        QTest::addRow("description without a disc falls to the subtitle")
            << "{\"#dsc\": \"Live\", \"subTitle\": \"Disc 2\"}"_ba << u"2"_s << 2;
        // A bare number in a subtitle counts as a disc up to 99, so 150 is taken for something
        // else and the track has no disc.
        QTest::addRow("subtitle out of range") << "{\"subTitle\": \"150\"}"_ba << u"null"_s << 0;
        QTest::addRow("in the data record")
            << "{\"data\": {\"volumeNumber\": 3}}"_ba << u"3"_s << 3;
        // For a record of this shape the volume number 4 is passed over and the subtitle in "data"
        // decides, giving 1. Reading the volume first would put the track on the wrong disc.
        QTest::addRow("cloud track reads its subtitle only")
            << "{\"type\": \"MUSIC\", \"volumeNumber\": 4, \"data\": {\"subTitle\": \"CD1\"}}"_ba
            << u"1"_s << 1;
        // The library index makes this a library record, so the subtitle CD1 in "data" has no say
        // and the answer is 2.
        QTest::addRow("library record in data is no cloud track when the index is set")
            << "{\"#ddx\": 2, \"data\": {\"subTitle\": \"CD1\"}}"_ba << u"2"_s << 2;
        QTest::addRow("nothing") << "{\"title\": \"x\"}"_ba << u"null"_s << 0;
        // The text is kept whole as the value, while the numeric reading joins its digits: 1 and 2
        // become 12, not disc 1.
        QTest::addRow("disc text of several numbers")
            << "{\"volumeNumber\": \"Disc 1 of 2\"}"_ba << u"\"Disc 1 of 2\""_s << 12;
    }
    void discValue()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QString, disc);
        QFETCH(int, numeric);
        // Both checks use the one value, because multiAlbumNumericDisc works on what
        // multiAlbumDiscValue returned and not on the track.
        const Json value = multiAlbumDiscValue(trackOf(raw));
        QCOMPARE(toJsonText(value), disc);
        // An empty answer is compared as 0, which is unambiguous as no row expects a real disc 0.
        QCOMPARE(multiAlbumNumericDisc(value).value_or(0), qint64(numeric));
    }

    void discLike_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("disc"); // 0: none

        QTest::addRow("CD and a space") << "\"CD 3\""_ba << 3;
        QTest::addRow("disc word any case, no space") << "\"dIsC7\""_ba << 7;
        // The limit of 99 holds for bare numbers. After a disc word the number is taken as it
        // stands, so "Volume 120" is 120 while "150" and 120 alone give none.
        QTest::addRow("volume word, past 99") << "\"Volume 120\""_ba << 120;
        QTest::addRow("number text past 99") << "\"150\""_ba << 0;
        QTest::addRow("number text") << "\" 12 \""_ba << 12;
        QTest::addRow("integer 0") << "0"_ba << 0;
        // The fraction is dropped, not rounded: 2.7 is disc 2.
        QTest::addRow("real number cut") << "2.7"_ba << 2;
        QTest::addRow("number past 99") << "120"_ba << 0;
        QTest::addRow("other text") << "\"Bonus tracks\""_ba << 0;
        QTest::addRow("blank text") << "\"  \""_ba << 0;
        QTest::addRow("null") << "null"_ba << 0;
    }
    void discLike()
    {
        QFETCH(QByteArray, value);
        QFETCH(int, disc);
        // A wrongly accepted 0 would look like no answer here, since both compare as 0.
        QCOMPARE(multiAlbumDiscLike(jsonOf(value)).value_or(0), qint64(disc));
    }

    void sortKey_data()
    {
        QTest::addColumn<QByteArray>("disc");
        // The column is qint64, and Qt Test wants a value of exactly that type, so plain int
        // literals are wrapped.
        QTest::addColumn<qint64>("key");

        QTest::addRow("all digits together") << "\"Disc 1 of 2\""_ba << qint64(12);
        QTest::addRow("real number cut") << "3.9"_ba << qint64(3);
        // Text without digits gets 1 << 30, or 1073741824, far above any ordinary disc number. The
        // parentheses are needed: without them the 30 would be streamed as one more column value.
        QTest::addRow("no digits sorts last") << "\"Bonus\""_ba << (qint64(1) << 30);
        QTest::addRow("absent sorts last") << "null"_ba << (qint64(1) << 30);
    }
    void sortKey()
    {
        QFETCH(QByteArray, disc);
        QFETCH(qint64, key);
        QCOMPARE(multiAlbumDiscSortKey(jsonOf(disc)), key);
    }

    void discTitle_data()
    {
        QTest::addColumn<QByteArray>("disc");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("title");

        // The word before the number follows the source: Volume, CD or Disc. Number and number
        // text are treated alike, so both 1 and "2" take the word.
        QTest::addRow("Tidal") << "1"_ba << u"TIDAL"_s << u"Volume 1"_s;
        QTest::addRow("Qobuz") << "2"_ba << u"QOBUZ"_s << u"CD 2"_s;
        QTest::addRow("Apple Music") << "\"2\""_ba << u"APPLE_MUSIC"_s << u"Disc 2"_s;
        QTest::addRow("library, tag in lower case") << "1"_ba << u"music"_s << u"CD 1"_s;
        // For a source with no word of its own a number still gets CD, while the text "Bonus" in a
        // later row stays bare, since "CD Bonus" would say more than the data does.
        QTest::addRow("source without a word") << "2"_ba << u"BUGS"_s << u"CD 2"_s;
        // Text that opens with a disc word keeps its own word in place of the source's, in the
        // standard spelling: "disk A" from TIDAL is "Disc A", not "Volume A".
        QTest::addRow("disk text starts with a disc word")
            << "\"disk A\""_ba << u"TIDAL"_s << u"Disc A"_s;
        QTest::addRow("other text takes the word")
            << "\"Bonus\""_ba << u"TIDAL"_s << u"Volume Bonus"_s;
        QTest::addRow("other text, source without a word")
            << "\"Bonus\""_ba << u"BUGS"_s << u"Bonus"_s;
        // "Cdx" merely begins with the letters of a disc word, so it counts as other text and the
        // source's word goes in front.
        QTest::addRow("a word only at a word boundary")
            << "\"Cdx\""_ba << u"QOBUZ"_s << u"CD Cdx"_s;
    }
    void discTitle()
    {
        QFETCH(QByteArray, disc);
        QFETCH(QString, source);
        QFETCH(QString, title);
        QCOMPARE(formatMultiAlbumDiscTitle(jsonOf(disc), source), title);
    }

    void grouping_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QByteArray>("tracks");
        QTest::addColumn<bool>("group");
        QTest::addColumn<QStringList>("discs");

        // Discs come out in ascending order and the tracks inside by track number: c is track 1
        // and b track 2 of volume 1, so the group reads c,b although b stands first in the list.
        QTest::addRow("Tidal volumes")
            << u"TIDAL"_s
            << "[{\"id\": \"a\", \"volumeNumber\": 2, \"trackNumber\": 1},"
               " {\"id\": \"b\", \"volumeNumber\": 1, \"trackNumber\": 2},"
               " {\"id\": \"c\", \"volumeNumber\": 1, \"trackNumber\": 1}]"_ba
            << true << QStringList{u"Volume 1=c,b"_s, u"Volume 2=a"_s};
        QTest::addRow("Qobuz media numbers")
            << u"QOBUZ"_s
            << "[{\"id\": \"a\", \"media_number\": 1}, {\"id\": \"b\", \"media_number\": 2}]"_ba
            << true << QStringList{u"CD 1=a"_s, u"CD 2=b"_s};
        QTest::addRow("Apple Music disc attributes")
            << u"APPLE_MUSIC"_s
            << "[{\"id\": \"a\", \"attributes\": {\"discNumber\": 1, \"trackNumber\": 1}},"
               " {\"id\": \"b\", \"attributes\": {\"discNumber\": 2, \"trackNumber\": 1}}]"_ba
            << true << QStringList{u"Disc 1=a"_s, u"Disc 2=b"_s};
        // The two functions answer separate questions: one disc is no reason to group, yet
        // groupTracksByDisc still returns that disc with its tracks.
        QTest::addRow("single disc") << u"QOBUZ"_s
                                     << "[{\"id\": \"a\", \"media_number\": 1},"
                                        " {\"id\": \"b\", \"media_number\": 1}]"_ba
                                     << false << QStringList{u"CD 1=a,b"_s};
        // A second work is reason enough to group even on one disc. The work is read from the
        // record itself for a and from its "data" for b.
        QTest::addRow("one disc, two works")
            << u"QOBUZ"_s
            << "[{\"id\": \"a\", \"media_number\": 1, \"work\": \"Sonata\"},"
               " {\"id\": \"b\", \"media_number\": 1, \"data\": {\"work\": \"Suite\"}}]"_ba
            << true << QStringList{u"CD 1=a,b"_s};
        // The same shape from the library does not group, because works do not count for source
        // MUSIC.
        QTest::addRow("library album, one disc, two works")
            << u"MUSIC"_s
            << "[{\"id\": \"a\", \"#ddx\": 1, \"work\": \"Sonata\"},"
               " {\"id\": \"b\", \"#ddx\": 1, \"work\": \"Suite\"}]"_ba
            << false << QStringList{u"CD 1=a,b"_s};
        // A volume of 0 counts like a missing one, so neither track has a disc and there is no
        // group at all.
        QTest::addRow("no disc numbers")
            << u"TIDAL"_s << "[{\"id\": \"a\"}, {\"id\": \"b\", \"volumeNumber\": 0}]"_ba << false
            << QStringList{};
        // Deciding and grouping differ here: the values 1 and "Bonus" count as two discs, so the
        // album is grouped, but "Bonus" has no number and its track is left out of the groups.
        QTest::addRow("a text disc and a number count as two")
            << u"TIDAL"_s
            << "[{\"id\": \"a\", \"volumeNumber\": 1}, {\"id\": \"b\", \"volumeNumber\": \"Bonus\"}]"_ba
            << true << QStringList{u"Volume 1=a"_s};
        // Here a track without a subtitle belongs to the disc last named before it, so c joins CD
        // 1. Track a precedes the first subtitle and has nothing to inherit, so it appears in no
        // group.
        QTest::addRow("cloud tracks inherit the last subtitle")
            << u"MUSIC"_s
            << "[{\"id\": \"a\", \"type\": \"MUSIC\", \"data\": {}},"
               " {\"id\": \"b\", \"type\": \"MUSIC\", \"data\": {\"subTitle\": \"CD1\"}},"
               " {\"id\": \"c\", \"type\": \"MUSIC\", \"data\": {}},"
               " {\"id\": \"d\", \"type\": \"MUSIC\", \"data\": {\"subTitle\": \"CD2\"}}]"_ba
            << true << QStringList{u"CD 1=b,c"_s, u"CD 2=d"_s};
    }
    void grouping()
    {
        QFETCH(QString, source);
        QFETCH(QByteArray, tracks);
        QFETCH(bool, group);
        QFETCH(QStringList, discs);
        const QList<ContentItem> list = tracksOf(tracks);
        QCOMPARE(multiAlbumShouldGroup(source, list), group);
        // The groups are compared even where grouping was refused, so a row must state them for
        // both outcomes.
        QCOMPARE(groupWords(groupTracksByDisc(source, list)), discs);
    }

    void rows_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QByteArray>("tracks");
        QTest::addColumn<QStringList>("rows");

        // With one disc and no works there are no headers, and the track numbers 2 and 1 are
        // ignored: the rows keep the order a, b.
        QTest::addRow("not grouped keeps the list order")
            << u"QOBUZ"_s
            << "[{\"id\": \"a\", \"media_number\": 1, \"trackNumber\": 2},"
               " {\"id\": \"b\", \"media_number\": 1, \"trackNumber\": 1}]"_ba
            << QStringList{u"T:a@0"_s, u"T:b@1"_s};
        // The index after "@" runs on across discs and counts track rows, not headers, so disc 2
        // starts at 2. It is the place in the sorted order: a is first in the given list but gets
        // index 2.
        QTest::addRow("Qobuz discs sorted, with the disc icon")
            << u"QOBUZ"_s
            << "[{\"id\": \"a\", \"media_number\": 2, \"track_number\": 1},"
               " {\"id\": \"b\", \"media_number\": 1, \"track_number\": 2},"
               " {\"id\": \"c\", \"media_number\": 1, \"track_number\": 1}]"_ba
            << QStringList{
                   u"H:CD 1::c,b:icon"_s, u"T:c@0"_s, u"T:b@1"_s, u"H:CD 2::a:icon"_s, u"T:a@2"_s};
        // Tracks without a disc get no header and follow the last disc, so x and y take indexes 2
        // and 3 although x opened the list.
        QTest::addRow("Tidal tracks without a disc go last, in list order")
            << u"TIDAL"_s
            << "[{\"id\": \"x\", \"volumeNumber\": 0}, {\"id\": \"a\", \"volumeNumber\": 2},"
               " {\"id\": \"y\"}, {\"id\": \"b\", \"volumeNumber\": 1}]"_ba
            << QStringList{u"H:Volume 1::b"_s, u"T:b@0"_s, u"H:Volume 2::a"_s, u"T:a@1"_s,
                   u"T:x@2"_s, u"T:y@3"_s};
        // With a single disc no disc header appears, just one header at each change of work. Such
        // a header still carries the tracks of the whole disc, a,b,c, and not merely those of its
        // work.
        QTest::addRow("Qobuz one disc, works change")
            << u"QOBUZ"_s
            << "[{\"id\": \"a\", \"media_number\": 1, \"trackNumber\": 1, \"work\": \"Sonata\"},"
               " {\"id\": \"b\", \"media_number\": 1, \"trackNumber\": 2, \"work\": \"Sonata\"},"
               " {\"id\": \"c\", \"media_number\": 1, \"trackNumber\": 3, \"work\": \"Suite\"}]"_ba
            << QStringList{u"H::Sonata:a,b,c:work only"_s, u"T:a@0"_s, u"T:b@1"_s,
                   u"H::Suite:a,b,c:work only"_s, u"T:c@2"_s};
        // The work is compared with that of the row before, also across discs. Track b starts disc
        // 2 but continues Sonata, so its header has no work title; c changes to Suite inside the
        // disc and gets a header of its own.
        QTest::addRow("a header starting a disc and a work carries both")
            << u"APPLE_MUSIC"_s
            << "[{\"id\": \"a\", \"attributes\": {\"discNumber\": 1}, \"work\": \"Sonata\"},"
               " {\"id\": \"b\", \"attributes\": {\"discNumber\": 2}, \"work\": \"Sonata\"},"
               " {\"id\": \"c\", \"attributes\": {\"discNumber\": 2}, \"work\": \"Suite\"}]"_ba
            << QStringList{u"H:Disc 1:Sonata:a"_s, u"T:a@0"_s, u"H:Disc 2::b,c"_s, u"T:b@1"_s,
                   u"H::Suite:b,c:work only"_s, u"T:c@2"_s};
        QTest::addRow("library album has no work headers")
            << u"MUSIC"_s
            << "[{\"id\": \"a\", \"#ddx\": 1, \"#tdx\": 1, \"work\": \"Sonata\"},"
               " {\"id\": \"b\", \"#ddx\": 2, \"#tdx\": 1, \"work\": \"Suite\"}]"_ba
            << QStringList{u"H:CD 1::a"_s, u"T:a@0"_s, u"H:CD 2::b"_s, u"T:b@1"_s};
        // Subtitles are compared by the disc they name, not by their spelling: "CD1" and "CD 1"
        // are the same disc, so d adds no header. Track a comes before the first subtitle and
        // stands without one.
        QTest::addRow("cloud tracks keep their order, headers at each new subtitle")
            << u"MUSIC"_s
            << "[{\"id\": \"a\", \"type\": \"MUSIC\", \"data\": {}},"
               " {\"id\": \"b\", \"type\": \"MUSIC\", \"data\": {\"subTitle\": \"CD1\"}},"
               " {\"id\": \"c\", \"type\": \"MUSIC\", \"data\": {}},"
               " {\"id\": \"d\", \"type\": \"MUSIC\", \"data\": {\"subTitle\": \"CD 1\"}},"
               " {\"id\": \"e\", \"type\": \"MUSIC\", \"data\": {\"subTitle\": \"CD2\"}}]"_ba
            << QStringList{u"T:a@0"_s, u"H:CD 1::b,c,d"_s, u"T:b@1"_s, u"T:c@2"_s, u"T:d@3"_s,
                   u"H:CD 2::e"_s, u"T:e@4"_s};
    }
    void rows()
    {
        QFETCH(QString, source);
        QFETCH(QByteArray, tracks);
        QFETCH(QStringList, rows);
        // The empty comparator leaves the order inside a disc to buildMultiAlbumTrackEntries; the
        // next test passes one of its own.
        QCOMPARE(rowWords(buildMultiAlbumTrackEntries(source, {}, tracksOf(tracks))), rows);
    }

    // A caller's comparator orders tracks inside a disc and must not move the discs themselves:
    // volume 1 stays ahead of volume 2 while its tracks 1 and 2 come out as c,a.
    void rowsFollowTheGivenOrderWithinADisc()
    {
        const QList<ContentItem> tracks
            = tracksOf("[{\"id\": \"a\", \"volumeNumber\": 1, \"trackNumber\": 1},"
                       " {\"id\": \"b\", \"volumeNumber\": 2, \"trackNumber\": 1},"
                       " {\"id\": \"c\", \"volumeNumber\": 1, \"trackNumber\": 2}]"_ba);
        // The sign of the result gives the order, and a positive one puts the first argument
        // later. For tracks 1 and 2 it is 2 - 1 = 1, so track 2 goes first.
        const MultiAlbumTrackCompare descending = [](const ContentItem &a, const ContentItem &b) {
            return int(multiAlbumTrackNumber(b) - multiAlbumTrackNumber(a));
        };
        // The extra parentheses around the list keep its commas from being read as further
        // arguments of the QCOMPARE macro.
        QCOMPARE(rowWords(buildMultiAlbumTrackEntries(u"TIDAL"_s, descending, tracks)),
            (QStringList{
                u"H:Volume 1::c,a"_s, u"T:c@0"_s, u"T:a@1"_s, u"H:Volume 2::b"_s, u"T:b@2"_s}));
    }

    void trackNumber_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<qint64>("number");

        // The library's index wins over the service field beside it: 3, not 9.
        QTest::addRow("library index first") << "{\"#tdx\": 3, \"trackNumber\": 9}"_ba << qint64(3);
        // The digits are picked out of the text, so "No. 12" is 12; a text without any, such as
        // the word null in the next row, gives 0.
        QTest::addRow("digits of a text") << "{\"track_number\": \"No. 12\"}"_ba << qint64(12);
        QTest::addRow("null word") << "{\"trackNumber\": \"null\"}"_ba << qint64(0);
        QTest::addRow("real number cut") << "{\"trackNumber\": 4.8}"_ba << qint64(4);
        QTest::addRow("in data") << "{\"data\": {\"trackNumber\": 5}}"_ba << qint64(5);
        QTest::addRow("attributes") << "{\"attributes\": {\"trackNumber\": 6}}"_ba << qint64(6);
        QTest::addRow("data attributes when the record has none")
            << "{\"data\": {\"attributes\": {\"trackNumber\": 7}}}"_ba << qint64(7);
        // Zero is the answer for no number, so a caller cannot tell a missing number from a stored
        // 0.
        QTest::addRow("none") << "{}"_ba << qint64(0);
    }
    void trackNumber()
    {
        QFETCH(QByteArray, raw);
        QFETCH(qint64, number);
        QCOMPARE(multiAlbumTrackNumber(trackOf(raw)), number);
    }

    // The position is a zero-based index into the list, and the answer is the one-based place of
    // that track on its disc.
    void slotNumber_data()
    {
        QTest::addColumn<QByteArray>("tracks");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("number");

        const QByteArray discs = "[{\"id\": \"1\", \"volumeNumber\": 1},"
                                 " {\"id\": \"2\", \"volumeNumber\": 1},"
                                 " {\"id\": \"3\", \"volumeNumber\": 1},"
                                 " {\"id\": \"4\", \"volumeNumber\": 2},"
                                 " {\"id\": \"5\", \"volumeNumber\": 2}]"_ba;
        const QByteArray single = "[{\"id\": \"1\"}, {\"id\": \"2\"}, {\"id\": \"3\"},"
                                  " {\"id\": \"4\"}, {\"id\": \"5\"}, {\"id\": \"6\"}]"_ba;
        // Index 4 is the fifth track and the second one of volume 2, hence slot 2.
        QTest::addRow("second track of the second disc") << discs << 4 << 2;
        QTest::addRow("first track of the second disc") << discs << 3 << 1;
        QTest::addRow("third track of the first disc") << discs << 2 << 3;
        QTest::addRow("single disc counts on") << single << 4 << 5;
        QTest::addRow("first position") << discs << 0 << 1;
        // Positions outside the list are answered from its nearest end: -2 gives slot 1 as the
        // first track does, and 9 of six tracks gives 6. An empty list answers 1 whatever the
        // position.
        QTest::addRow("below the list") << discs << -2 << 1;
        QTest::addRow("past the list") << single << 9 << 6;
        QTest::addRow("empty list") << "[]"_ba << 3 << 1;
        // Track 4 has no volume and counts as part of volume 2, which began with track 3, so index
        // 3 is slot 2.
        QTest::addRow("tracks without a disc take the last one before them")
            << "[{\"id\": \"1\", \"volumeNumber\": 1}, {\"id\": \"2\"},"
               " {\"id\": \"3\", \"volumeNumber\": 2}, {\"id\": \"4\"}]"_ba
            << 3 << 2;
        // Discs named later in the list do not reach back: nothing up to index 1 names a volume,
        // so the count simply runs on to 2.
        QTest::addRow("no disc before the position")
            << "[{\"id\": \"1\"}, {\"id\": \"2\"}, {\"id\": \"3\", \"volumeNumber\": 1},"
               " {\"id\": \"4\", \"volumeNumber\": 2}]"_ba
            << 1 << 2;
    }
    void slotNumber()
    {
        QFETCH(QByteArray, tracks);
        QFETCH(int, position);
        QFETCH(int, number);
        QCOMPARE(albumTrackSlotNumber(tracksOf(tracks), position), number);
    }

    void memberTrack_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<bool>("member");

        // A "data" record is needed, and beside it one sign of the cloud: the type, a client key,
        // or a subtitle or MAC address inside "data". The cloud tracks in the grouping and row
        // tables have this same shape.
        QTest::addRow("music type") << "{\"type\": \"music\", \"data\": {}}"_ba << true;
        QTest::addRow("client key") << "{\"clientKey\": \"k\", \"data\": {}}"_ba << true;
        QTest::addRow("subtitle in data") << "{\"data\": {\"subTitle\": \"CD1\"}}"_ba << true;
        QTest::addRow("mac address in data") << "{\"data\": {\"macAddress\": \"m\"}}"_ba << true;
        QTest::addRow("no data record") << "{\"type\": \"MUSIC\"}"_ba << false;
        // A library index rules the record out although its type and "data" would fit.
        QTest::addRow("library record")
            << "{\"#tdx\": 1, \"type\": \"MUSIC\", \"data\": {}}"_ba << false;
        // The type of another service outweighs the client key.
        QTest::addRow("a service type")
            << "{\"type\": \"QOBUZ\", \"clientKey\": \"k\", \"data\": {}}"_ba << false;
        QTest::addRow("nothing naming the cloud") << "{\"data\": {\"title\": \"x\"}}"_ba << false;
    }
    void memberTrack()
    {
        QFETCH(QByteArray, raw);
        QFETCH(bool, member);
        QCOMPARE(isOrviaMemberTrack(trackOf(raw)), member);
    }
};

// Q_OBJECT on a class declared in a .cpp file needs its generated code in the same file, so the
// .moc include at the end has to stay.
ORVIA_TEST(MultiAlbumTest)

} // namespace orvia::test
#include "multi_album_test.moc"
