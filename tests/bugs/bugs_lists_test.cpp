/*
 * Checks how BugsSource reads lyrics, detail pages, item headers and view-all lists against a
 * scripted Bugs server. The two lyric parsing tests call static functions directly; the others
 * build a fresh PlayRig, script answers where needed, run the tasks and compare the results, often
 * with the requests the server recorded. The helpers reduce results to plain ids and times, so
 * that order, gaps and repeats show in one comparison. An answer has to be scripted before the
 * call that is meant to get it.
 */
#include "app_error_key.h"
#include "bugs_source_rig.h"
#include "test_registry.h"

#include "core/lenient_json.h"
#include "sources/bugs/bugs_source.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace bugs_test_support;
using namespace bugs_source_rig;

namespace {
namespace ORVIA_UNIT {

const QString Lyrics = u"/open/5/track/7/lyrics"_s;

// Bugs' timed lyrics: the entries joined by the full-width number sign.
QString timed(const QStringList &entries)
{
    return entries.join(QChar(0xFF03));
}

// Names the lines l0, l1, l2 in order, so a test can tell a line that was moved or dropped from
// one whose time alone changed.
QList<BugsLyricLine> linesOf(const QList<double> &times)
{
    QList<BugsLyricLine> lines;
    for (const double time : times)
        lines.append(
            BugsLyricLine{.text = u"l"_s + QString::number(lines.size()), .timeSec = time});
    return lines;
}

QList<double> timesOf(const QList<BugsLyricLine> &lines)
{
    QList<double> times;
    for (const BugsLyricLine &line : lines)
        times.append(line.timeSec);
    return times;
}

// Keeps order and duplicates: ids 1, 2, 2 do not equal idRange(1, 3), which is how the paging
// tests notice a repeated or skipped row.
QStringList idsOf(const QList<ContentItem> &items)
{
    QStringList ids;
    for (const ContentItem &item : items)
        ids.append(item.id);
    return ids;
}

QStringList idRange(int from, int to)
{
    QStringList ids;
    for (int id = from; id <= to; ++id)
        ids.append(QString::number(id));
    return ids;
}

// Walks a list window after window, each starting where the previous one ended; `limits` are
// the window sizes asked, the last one repeated until a window comes back empty.
template<class Read>
QStringList walk(Read read, const QList<int> &limits)
{
    QStringList ids;
    // The bound ends the loop if a source repeats its rows. The longest walk here, windows of 7
    // over 45 rows, takes seven windows and an empty one.
    for (int step = 0; step < 20; ++step) {
        // With limits 30, 20 the steps ask 30, 20, 20 and so on. The list must hold at least one
        // size: an empty one gives the index -1.
        const int limit = limits[qMin(step, int(limits.size()) - 1)];
        // The offset counts rows received, not rows asked for: after 30 and then 15 rows the next
        // window starts at 45.
        const auto page = run(read(limit, int(ids.size())));
        // A failed read ends the walk as an empty window does, so it shows up as missing ids in
        // the caller's comparison.
        if (!page.value || page.value->items.isEmpty())
            break;
        ids.append(idsOf(page.value->items));
    }
    return ids;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Qt Test runs a slot once per row of its _data partner and fetches columns by name, so a column's
// name and type have to change in both. A rig is local to its slot: scripted answers and sign-outs
// do not reach the next row.
class BugsListsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The gaps between neighbouring times decide the unit: a large median gap means milliseconds,
    // and the times are divided by 1000. The rows put the border between 30, left alone, and 60,
    // divided.
    void lyricTimesAreRepairedByTheirMedianGap_data()
    {
        QTest::addColumn<QList<double>>("times");
        QTest::addColumn<QList<double>>("expected");
        QTest::addRow("milliseconds")
            << QList<double>{1000, 4000, 7500} << QList<double>{1.0, 4.0, 7.5};
        QTest::addRow("seconds") << QList<double>{1.0, 4.0, 7.5} << QList<double>{1.0, 4.0, 7.5};
        QTest::addRow("gaps 10 60 70 80: median 70")
            << QList<double>{0, 10, 70, 140, 220} << QList<double>{0, 0.01, 0.07, 0.14, 0.22};
        // Four gaps have two middles, 20 and 60. Taking 20 would leave the times alone, as 30 does
        // in the next row, so the expected division pins the upper one.
        QTest::addRow("gaps 10 20 60 80: the upper middle, 60")
            << QList<double>{0, 10, 30, 90, 170} << QList<double>{0, 0.01, 0.03, 0.09, 0.17};
        QTest::addRow("gaps 10 20 30 60: median 30")
            << QList<double>{0, 10, 30, 60, 120} << QList<double>{0, 10, 30, 60, 120};
        // A single line has no gap to judge by, so even 120000 stays as given.
        QTest::addRow("one line") << QList<double>{120000} << QList<double>{120000};
        QTest::addRow("one shared time")
            << QList<double>{5000, 5000, 5000} << QList<double>{5000, 5000, 5000};
        // The steps are -6000, 3000 and 0. Only the rising one counts, so the median is 3000 and
        // the times are divided.
        QTest::addRow("falling times count no gap")
            << QList<double>{9000, 3000, 6000, 6000} << QList<double>{9, 3, 6, 6};
    }
    void lyricTimesAreRepairedByTheirMedianGap()
    {
        QFETCH(QList<double>, times);
        QFETCH(QList<double>, expected);
        const QList<BugsLyricLine> lines = BugsSource::normalizedLyricTimes(linesOf(times));
        QCOMPARE(timesOf(lines), expected);
        QCOMPARE(lines.size(), times.size());
        // The texts in their first places show that the repair does not sort the lines by time,
        // which the falling row would reveal.
        for (qsizetype i = 0; i < lines.size(); ++i)
            QCOMPARE(lines[i].text, u"l"_s + QString::number(i));
    }

    void lyricAnswersBecomeLines_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("normal");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<double>>("times");
        // The split is at the first bar, so the second stays in the text. The plain text is given
        // too but loses to the timed lines.
        QTest::addRow("timed, a line holding a bar")
            << timed({u"12.5|first | still first"_s, u"20|second"_s}) << u"plain"_s
            << QStringList{u"first | still first"_s, u"second"_s} << QList<double>{12.5, 20};
        // A missing or unreadable number gives 0 instead of dropping the line. The one rising gap
        // is 3, so the times stay seconds.
        QTest::addRow("no number reads as 0")
            << timed({u"|at zero"_s, u"x|also zero"_s, u" 3 |three"_s}) << QString()
            << QStringList{u"at zero"_s, u"also zero"_s, u"three"_s} << QList<double>{0, 0, 3};
        QTest::addRow("entries without a bar or a text are dropped")
            << timed({u"no bar"_s, u"4| "_s, u"  "_s, u"5|kept"_s}) << QString()
            << QStringList{u"kept"_s} << QList<double>{5};
        QTest::addRow("timed in milliseconds")
            << timed({u"1000|a"_s, u"4000|b"_s, u"7500|c"_s}) << QString()
            << QStringList{u"a"_s, u"b"_s, u"c"_s} << QList<double>{1, 4, 7.5};
        // A time text that yields no line falls back to the plain text, which is split at \r\n, \n
        // and \r alike, trimmed and rid of blank lines. Its lines get the time 0.
        QTest::addRow("plain when nothing is timed")
            << timed({u"no bar"_s}) << u" one \r\n\r\ntwo\nthree\r\r"_s
            << QStringList{u"one"_s, u"two"_s, u"three"_s} << QList<double>{0, 0, 0};
        QTest::addRow("nothing") << QString() << QString() << QStringList{} << QList<double>{};
    }
    void lyricAnswersBecomeLines()
    {
        QFETCH(QString, time);
        QFETCH(QString, normal);
        QFETCH(QStringList, texts);
        QFETCH(QList<double>, times);
        Json answer = Json::object();
        // A null QString leaves its key out, so the last data row passes an object with neither
        // time nor normal.
        if (!time.isNull())
            answer["time"] = toStd(time);
        if (!normal.isNull())
            answer["normal"] = toStd(normal);
        const QList<BugsLyricLine> lines = BugsSource::lyricLinesOf(answer);
        QStringList got;
        for (const BugsLyricLine &line : lines)
            got.append(line.text);
        QCOMPARE(got, texts);
        QCOMPARE(timesOf(lines), times);
    }

    // Takes one rig through four states. Their order matters: a later answer for the path takes
    // the place of the earlier one, and the sign-out is not undone.
    void lyricsAreReadFromBugs()
    {
        PlayRig s;
        QVERIFY(s.r.started && s.user);
        const ContentItem track = itemOf(ContentItemKind::track, u"7"_s, "{'source':'BUGS'}");
        // Bugs has none (404).
        const auto none = run(s.source.lyrics(track));
        QVERIFY(none.value && none.value->isEmpty());
        // The gap between 500 and 2500 is 2000, so the times count as milliseconds and arrive as
        // 0.5 and 2.5.
        s.r.bugs.answerJson("GET", Lyrics, 200,
            Json{{"result", Json{{"time", toStd(timed({u"500|la"_s, u"2500|di"_s}))}}}});
        const auto read = run(s.source.lyrics(track));
        QVERIFY(read.value);
        const QList<BugsLyricLine> expected{
            {.text = u"la"_s, .timeSec = 0.5}, {.text = u"di"_s, .timeSec = 2.5}};
        QCOMPARE(*read.value, expected);
        // A broken answer is no lyrics.
        s.r.bugs.answer("GET", Lyrics, 500, "oops", "text/plain");
        const auto broken = run(s.source.lyrics(track));
        QVERIFY(broken.value && broken.value->isEmpty());
        // Signed out: nothing is asked.
        s.user.reset();
        // The reads above asked for this path, so their requests must go before the check that
        // nothing is asked.
        s.r.bugs.clearRequests();
        const auto signedOut = run(s.source.lyrics(track));
        QVERIFY(signedOut.value && signedOut.value->isEmpty());
        QVERIFY(s.r.bugsRequestsTo(Lyrics).isEmpty());
    }

    void wholeListsArriveOnTheFirstPage()
    {
        PlayRig s;
        QVERIFY(s.r.started && s.user);
        const ContentItem album = itemOf(ContentItemKind::album, u"70"_s, "{'album_id':70}");
        const auto first = run(s.source.detailItemsPage(album, 20, 0));
        QVERIFY(first.value);
        QCOMPARE(idsOf(first.value->items), idRange(1, 3));
        QCOMPARE(first.value->total, 3);
        // Offset 20 lies past the three tracks. The page equals a default one, so a caller that
        // pages on does not get the tracks twice.
        const auto later = run(s.source.detailItemsPage(album, 20, 20));
        QCOMPARE(later.value, ContentPage{});
        // An album Bugs does not know: an empty page without a total.
        const ContentItem unknown = itemOf(ContentItemKind::album, u"71"_s, "{'album_id':71}");
        QCOMPARE(run(s.source.detailItemsPage(unknown, 20, 0)).value, ContentPage{});
    }

    void memberPlaylistPagesNeitherSkipNorRepeat_data()
    {
        QTest::addColumn<QList<int>>("limits");
        QTest::addRow("aligned windows") << QList<int>{20};
        // The second window covers rows 30 to 49, which no single page of 20 does, as those begin
        // at 0, 20 and 40. Page 2 alone would bring rows 20 to 29 again.
        QTest::addRow("a first window of 30, then 20") << QList<int>{30, 20};
        QTest::addRow("windows of 7") << QList<int>{7};
        QTest::addRow("a zero limit counts as 100") << QList<int>{0};
    }
    void memberPlaylistPagesNeitherSkipNorRepeat()
    {
        QFETCH(QList<int>, limits);
        PlayRig s;
        QVERIFY(s.r.started && s.user);
        const ContentItem mine
            = itemOf(ContentItemKind::playlist, u"501"_s, "{'playlist_id':501,'source':'BUGS'}");
        const QStringList ids = walk(
            [&](int limit, int offset) { return s.source.detailItemsPage(mine, limit, offset); },
            limits);
        QCOMPARE(ids, idRange(1, 45));
        // Limit 0 is read as 100, and 250 / 100 = 2, counted from 1, is page 3. The list ends at
        // 45, yet the page still tells that total.
        const auto page = run(s.source.detailItemsPage(mine, 0, 250));
        QCOMPARE(page.value->total, 45);
        const TestHttpRequest asked = s.r.bugsRequestsTo(MyAlbumTracks).back();
        QCOMPARE(asked.query.queryItemValue(u"page"_s), u"3"_s);
        QCOMPARE(asked.query.queryItemValue(u"size"_s), u"100"_s);
    }

    void feedCardsStandForOneTrack_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("total");
        QTest::addRow("a Bugs track") << sq("{'dataType':'EXTERNAL_TRACK','clientKey':'5'}")
                                      << QStringList{u"5"_s} << int(ContentItemKind::track) << 1;
        // The card is a track, but the look-up of key 900 ends at a music video, so the item's
        // kind differs from the card's.
        QTest::addRow("a music video after the track failed")
            << sq("{'dataType':'EXTERNAL_TRACK','clientKey':'900'}") << QStringList{u"900"_s}
            << int(ContentItemKind::video) << 1;
        QTest::addRow("a cloud track, its Bugs map in a JSON text")
            << sq("{'dataType':'TRACK','id':'c1'}") << QStringList{u"31"_s}
            << int(ContentItemKind::track) << 1;
    }
    void feedCardsStandForOneTrack()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QStringList, ids);
        QFETCH(int, kind);
        QFETCH(int, total);
        PlayRig s;
        QVERIFY(s.r.started && s.user);
        Json element = Json::object();
        element["clientKey"] = "31";
        element["title"] = "From the cloud";
        // data is a string holding JSON, not a nested object. Its track title is empty, so the
        // title has to come from the element around it.
        element["data"] = toStd(QString::fromLatin1(sq("{'track_title':''}")));
        s.cloudTrack = Json{{"tracks", Json::array({element})}};
        const ContentItem card{.kind = ContentItemKind::track,
            .id = u"card"_s,
            .title = {},
            .subtitle = {},
            .imageUrl = {},
            .raw = Json::parse(raw.toStdString())};
        const auto first = run(s.source.detailItemsPage(card, 20, 0));
        QVERIFY(first.value);
        QCOMPARE(idsOf(first.value->items), ids);
        QCOMPARE(int(first.value->items.front().kind), kind);
        QCOMPARE(first.value->total, total);
        if (!s.cloudTrackAsks.isEmpty()) {
            QCOMPARE(s.cloudTrackAsks, QStringList{u"c1/member"_s});
            QCOMPARE(first.value->items.front().title, u"From the cloud"_s);
        }
        // Offset 1 is past the single item: the page is empty but keeps the total 1, unlike an
        // album's later page.
        const auto later = run(s.source.detailItemsPage(card, 20, 1));
        QCOMPARE(later.value, (ContentPage{.items = {}, .total = 1}));
    }

    void headerItemsKeepWhatTheCallerKnew()
    {
        PlayRig s;
        QVERIFY(s.r.started && s.user);
        // The answer names album 77 and has no picture. The item must keep its id 70 and old
        // picture, while its title gives way to Fresh.
        s.r.bugs.answerJson("GET", u"/open/5/album/70"_s, 200,
            Json{{"result", Json{{"album_id", 77}, {"title", "Fresh"}}}});
        ContentItem album = itemOf(ContentItemKind::album, u"70"_s, "{'album_id':70}", u"Old"_s);
        album.imageUrl = u"https://img.invalid/old.jpg"_s;
        const auto fresh = run(s.source.albumDetail(album));
        QVERIFY(fresh.value);
        QCOMPARE(fresh.value->title, u"Fresh"_s);
        QCOMPARE(fresh.value->id, u"70"_s);
        QCOMPARE(fresh.value->imageUrl, album.imageUrl);
        const ContentItem mine = itemOf(ContentItemKind::playlist, u"501"_s,
            "{'playlist_id':501,'_bugsMyAlbum':true,'source':'BUGS'}");
        const auto refreshed = run(s.source.albumDetail(mine));
        QVERIFY(refreshed.value);
        QCOMPARE(refreshed.value->title, u"Mine"_s);
        // The my-album list sets this mark on its items, so a refresh has to carry it over from
        // the item it was given.
        QCOMPARE(member(refreshed.value->raw, "_bugsMyAlbum")->get<bool>(), true);
        // Bugs does not know it: the item comes back as it was.
        const ContentItem gone
            = itemOf(ContentItemKind::playlist, u"999"_s, "{'playlist_id':999}", u"Gone"_s);
        QCOMPARE(run(s.source.albumDetail(gone)).value, gone);
    }

    void memberPlaylistLengthsAddUp()
    {
        PlayRig s;
        QVERIFY(s.r.started && s.user);
        // 120 and 180 seconds add up to 300, and the track without a length adds nothing. last_yn
        // Y ends the list after this page, so the same answer is not read and counted again.
        s.r.bugs.answerJson("GET", MyAlbumTracks, 200,
            Json::parse(sq("{'list':[{'track_id':1,'len':'02:00'},{'track_id':2,'len':'03:00'},"
                           "{'track_id':3}],'pager':{'last_yn':'Y'}}")
                            .toStdString()));
        const ContentItem mine
            = itemOf(ContentItemKind::playlist, u"501"_s, "{'playlist_id':501,'source':'BUGS'}");
        const auto total = run(s.source.myAlbumTotalDurationSeconds(mine));
        QVERIFY2(total.value, qPrintable(errorText(total)));
        QCOMPARE(*total.value, 300);
        const ContentItem editors
            = itemOf(ContentItemKind::playlist, u"8"_s, "{'es_album_id':8,'musicpd':true}");
        QCOMPARE(run(s.source.myAlbumTotalDurationSeconds(editors)).value, 0);
    }

    void viewAllPagesNeitherSkipNorRepeat_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QList<int>>("limits");
        QTest::addRow("chart, aligned") << u"bugs|chart|track"_s << QList<int>{20};
        QTest::addRow("chart, 30 then 20") << u"bugs|chart|track"_s << QList<int>{30, 20};
        QTest::addRow("listened, windows of 7") << u"bugs|listened|recent"_s << QList<int>{7};
    }
    void viewAllPagesNeitherSkipNorRepeat()
    {
        QFETCH(QString, path);
        QFETCH(QList<int>, limits);
        PlayRig s;
        QVERIFY(s.r.started && s.user);
        const ContentViewAll link{.path = path, .type = u"TRACK"_s};
        const QStringList ids
            = walk([&](int limit, int offset) { return s.source.viewAllPage(link, limit, offset); },
                limits);
        QCOMPARE(ids, idRange(1, 45));
    }

    // A path is parts joined by bars: source, kind, artist id, list and an optional filter. A
    // missing or empty filter becomes RELEASE.
    void viewAllPathsPickTheirList_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("requestPath");
        QTest::addColumn<QString>("filter");
        QTest::addRow("album releases")
            << u"bugs|artist|9|album"_s << u"/open/5/artist/9/album"_s << u"RELEASE"_s;
        QTest::addRow("empty filter")
            << u"bugs|artist|9|album|"_s << u"/open/5/artist/9/album"_s << u"RELEASE"_s;
        QTest::addRow("compilations") << u"bugs|artist|9|album|JOINCOMPIL"_s
                                      << u"/open/5/artist/9/album"_s << u"JOINCOMPIL"_s;
    }
    void viewAllPathsPickTheirList()
    {
        QFETCH(QString, path);
        QFETCH(QString, requestPath);
        QFETCH(QString, filter);
        PlayRig s;
        QVERIFY(s.r.started && s.user);
        s.r.bugs.answerJson("GET", requestPath, 200,
            Json::parse(sq("{'list':[{'album_id':4,'title':'A'}]}").toStdString()));
        // Offset 120 in windows of 50: 120 / 50 = 2, counted from 1, is page 3.
        const auto page = run(s.source.viewAllPage({.path = path, .type = {}}, 50, 120));
        QVERIFY2(page.value, qPrintable(errorText(page)));
        const TestHttpRequest asked = s.r.bugsRequestsTo(requestPath).back();
        QCOMPARE(asked.query.queryItemValue(u"page"_s), u"3"_s);
        QCOMPARE(asked.query.queryItemValue(u"size"_s), u"50"_s);
        QVERIFY(asked.target.contains(filter.toLatin1()));
    }

    // Such a path gives an empty page, not an error, and costs no request. An artist path needs
    // both an id and a list name; the last two rows lack one of them.
    void unknownPathsAskNothing_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addRow("bugs alone") << u"bugs"_s;
        QTest::addRow("another source") << u"kugou|fav|song"_s;
        QTest::addRow("an unknown kind") << u"bugs|nothing|x"_s;
        QTest::addRow("an artist without a list") << u"bugs|artist|9"_s;
        QTest::addRow("an artist without an id") << u"bugs|artist||track"_s;
    }
    void unknownPathsAskNothing()
    {
        QFETCH(QString, path);
        PlayRig s;
        QVERIFY(s.r.started && s.user);
        s.r.bugs.clearRequests();
        const auto page = run(s.source.viewAllPage({.path = path, .type = {}}, 50, 0));
        QCOMPARE(page.value, ContentPage{});
        QVERIFY(s.r.bugs.requests().isEmpty());
    }

    void myAlbumsAreMarkedAndZeroLimitsRefused()
    {
        PlayRig s;
        QVERIFY(s.r.started && s.user);
        const ContentViewAll mine{.path = u"bugs|myalbum"_s, .type = u"PLAYLIST"_s};
        const auto page = run(s.source.viewAllPage(mine, 50, 0));
        QVERIFY(page.value && page.value->items.size() == 1);
        QCOMPARE(member(page.value->items.front().raw, "_bugsMyAlbum")->get<bool>(), true);
        s.r.bugs.clearRequests();
        // Zero is no default size here: detailItemsPage reads it as 100, while viewAllPage returns
        // an empty page and sends nothing.
        const auto zero = run(s.source.viewAllPage(mine, 0, 0));
        QVERIFY(zero.value && zero.value->items.isEmpty());
        QVERIFY(s.r.bugs.requests().isEmpty());
    }
};

} // namespace orvia::test

using orvia::test::BugsListsTest;
// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included after it
// for its meta-object code to be built.
ORVIA_TEST(BugsListsTest)
#include "bugs_lists_test.moc"
