/*
 * Runs CrossServiceAlbumFinder against four scripted services on a fake clock, so that the order,
 * timing and wording of its look-ups can be checked without a network or real waiting. A test sets
 * delays, albums or failures on FakeServices, takes a finder from it, starts otherVersions and
 * then drives the clock, which is what lets the waiting answers go on. The finder's callbacks
 * point back into FakeServices, so the clock and the services are declared before the finder and
 * the running task and outlive both. The rules for the page's own album and for version suffixes
 * are static and are checked directly from tables.
 */
#include "captured_log.h"
#include "core/lenient_json.h"
#include "fake_clock.h"
#include "periphery_rig.h"
#include "sources/cross_service_album_finder.h"
#include "test_registry.h"

#include <QTest>

#include <chrono>
#include <memory>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace album_finder_test_detail {

using account_periphery::js;
using account_periphery::sq;

// The source is written after the copy of extra, so it wins over a source given there. It goes
// into raw because that is where idsOf reads the service back from.
ContentItem album(const QString &source, const QString &id, const Json &extra = Json::object())
{
    Json raw = extra;
    raw["source"] = toStd(source);
    return ContentItem{
        .kind = ContentItemKind::album, .id = id, .title = u"Blue"_s, .raw = std::move(raw)};
}

// Four services that answer after a delay of their own on the fake clock, each with the albums
// given to it, and record how they were asked ("TIDAL isrc X", "BUGS title Q|F").
struct FakeServices
{
    // One scripted service. With canIsrc false, lookupsOf hands out no ISRC look-up at all, which
    // leaves the title search as the only way to ask it.
    struct Service
    {
        QString tag = {};
        std::chrono::milliseconds delay{0};
        QList<ContentItem> albums = {};
        bool fails = false;
        bool canIsrc = true;
    };

    explicit FakeServices(FakeClock &clock) : clock(clock) { }

    // The question is recorded before the first suspension, so calls shows who was asked while
    // nobody has answered yet. The text is taken by value because it must live in the coroutine's
    // frame across the wait; the service is a pointer and has to stay valid until the task ends.
    QCoro::Task<QList<ContentItem>> answer(Service *service, QString asked)
    {
        calls.append(service->tag + u' ' + asked);
        co_await clock.delay(service->delay);
        // Noted before the failure is thrown, so a failing service counts as having answered too.
        answered.append(service->tag);
        if (service->fails)
            throw std::runtime_error("service unreachable");
        // Returns a copy, so the service keeps its albums for a further question.
        co_return QList<ContentItem>(service->albums);
    }

    // The callbacks keep the address of the service and of this object, not copies. Delays, albums
    // and failures may therefore still change after finder() was called, but canIsrc is read here
    // once, and the FakeServices must not be moved or copied while a finder uses it.
    AlbumVersionLookups lookupsOf(Service &service)
    {
        AlbumVersionLookups lookups;
        // Query and filter are joined by a bar, so a search without a filter is recorded with the
        // bar at its end, as in "title Blue Joni|".
        lookups.byTitle = [this, s = &service](QString query, QString filter) {
            return answer(s, u"title "_s + query + u'|' + filter);
        };
        if (service.canIsrc)
            lookups.byIsrc
                = [this, s = &service](QString isrc) { return answer(s, u"isrc "_s + isrc); };
        return lookups;
    }

    // Every call makes a new finder over the same four services, and all of them write to the same
    // two records.
    std::unique_ptr<CrossServiceAlbumFinder> finder()
    {
        return std::make_unique<CrossServiceAlbumFinder>(CrossServiceAlbumFinder::Services{
            .tidal = lookupsOf(tidal),
            .bugs = lookupsOf(bugs),
            .qobuz = lookupsOf(qobuz),
            .appleMusic = lookupsOf(apple),
        });
    }

    FakeClock &clock;
    Service tidal{.tag = u"TIDAL"_s};
    Service bugs{.tag = u"BUGS"_s, .canIsrc = false};
    Service qobuz{.tag = u"QOBUZ"_s};
    Service apple{.tag = u"APPLE_MUSIC"_s};
    // In the order of asking, while answered below is in the order of arrival; the two differ as
    // soon as the delays do.
    QStringList calls;
    QStringList answered;
};

// The service goes in front of the id, so that equal ids from two services stay apart, such as
// "TIDAL:77" and "QOBUZ:77".
QStringList idsOf(const QList<ContentItem> &items)
{
    QStringList ids;
    for (const ContentItem &item : items)
        ids.append(memberText(item.raw, "source") + u':' + item.id);
    return ids;
}

} // namespace album_finder_test_detail

using namespace album_finder_test_detail;

// Qt Test runs a slot once for each row that the slot of the same name ending in _data has added.
class AlbumFinderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The four services are asked before any answers, and the answer waits for the slowest;
    // results keep the service order, not the order of arrival.
    void asksTheFourServicesSideBySide()
    {
        FakeClock clock;
        FakeServices services(clock);
        // By delay the services arrive as Apple Music, Bugs, TIDAL, Qobuz, which is not the order
        // of the result, so a finder that appended albums on arrival would be caught.
        services.tidal.delay = std::chrono::milliseconds(300);
        services.bugs.delay = std::chrono::milliseconds(50);
        services.qobuz.delay = std::chrono::milliseconds(900);
        services.apple.delay = std::chrono::milliseconds(10);
        services.tidal.albums = {album(u"TIDAL"_s, u"t1"_s)};
        services.bugs.albums = {album(u"BUGS"_s, u"b1"_s), album(u"BUGS"_s, u"b2"_s)};
        services.qobuz.albums = {album(u"QOBUZ"_s, u"q1"_s)};
        services.apple.albums = {album(u"APPLE_MUSIC"_s, u"a1"_s)};
        const auto finder = services.finder();

        QCoro::Task<QList<ContentItem>> finding
            = finder->otherVersions(u"Joni"_s, u"x"_s, u"tidal"_s, u"Blue"_s);
        // The task runs up to its first wait within the call itself. A finder that awaited one
        // service before asking the next would have recorded a single call here.
        QCOMPARE(services.calls.size(), 4);
        QVERIFY(services.answered.isEmpty());
        // One millisecond short of the slowest delay: those of 10, 50 and 300 have passed, the one
        // of 900 has not. Asked one after the other, the four would need 1260.
        clock.advance(899);
        QCOMPARE(services.answered, (QStringList{u"APPLE_MUSIC"_s, u"BUGS"_s, u"TIDAL"_s}));
        QVERIFY(!finding.isReady());
        clock.advance(1);
        QVERIFY(finding.isReady());
        // The task is finished, so waitFor returns at once. It is moved in because a QCoro task
        // cannot be copied.
        QCOMPARE(idsOf(QCoro::waitFor(std::move(finding))),
            (QStringList{
                u"TIDAL:t1"_s, u"BUGS:b1"_s, u"BUGS:b2"_s, u"QOBUZ:q1"_s, u"APPLE_MUSIC:a1"_s}));
    }

    // How each service is asked, by page source, title, artist, ISRC and the page's filter.
    void asksEachServiceTheRightWay_data()
    {
        // The expected calls are compared as a list, so each row also fixes the order of asking.
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("artist");
        QTest::addColumn<QString>("isrc");
        QTest::addColumn<std::optional<QString>>("filter");
        QTest::addColumn<QStringList>("calls");
        // Qt Test wants a value of the column's exact type, so the missing filter is given as an
        // empty optional rather than as nullopt.
        const std::optional<QString> none;
        QTest::addRow("title and artist, the title filters")
            << u"TIDAL"_s << u" Blue "_s << u" Joni "_s << QString() << none
            << QStringList{u"TIDAL title Blue Joni|Blue"_s, u"BUGS title Blue Joni|Blue"_s,
                   u"QOBUZ title Blue Joni|Blue"_s, u"APPLE_MUSIC title Blue Joni|Blue"_s};
        // Bugs has no ISRC look-up and falls back to title and artist, while the others get the
        // trimmed ISRC without any filter.
        QTest::addRow("an ISRC: all but Bugs by ISRC")
            << u"BUGS"_s << u"Blue"_s << u"Joni"_s << u" USRE1 "_s << none
            << QStringList{u"TIDAL isrc USRE1"_s, u"BUGS title Blue Joni|Blue"_s,
                   u"QOBUZ isrc USRE1"_s, u"APPLE_MUSIC isrc USRE1"_s};
        // An artist of blanks counts as none. Bugs then has neither a look-up by ISRC nor a text
        // to search for, so it is skipped instead of being sent an empty query.
        QTest::addRow("an ISRC without title or artist: Bugs is not asked")
            << u"TIDAL"_s << QString() << u" "_s << u"USRE1"_s << none
            << QStringList{
                   u"TIDAL isrc USRE1"_s, u"QOBUZ isrc USRE1"_s, u"APPLE_MUSIC isrc USRE1"_s};
        // Only the filter loses the "(2019 Remaster)"; the query keeps it. The page source comes
        // in lower case here and is still recognised.
        QTest::addRow("a Qobuz remaster filters by the bare title")
            << u"qobuz"_s << u"Blue (2019 Remaster)"_s << u"Joni"_s << QString() << none
            << QStringList{u"TIDAL title Blue (2019 Remaster) Joni|Blue"_s,
                   u"BUGS title Blue (2019 Remaster) Joni|Blue"_s,
                   u"QOBUZ title Blue (2019 Remaster) Joni|Blue"_s,
                   u"APPLE_MUSIC title Blue (2019 Remaster) Joni|Blue"_s};
        QTest::addRow("the library: no filter")
            << u"MUSIC"_s << u"Blue"_s << u"Joni"_s << QString() << none
            << QStringList{u"TIDAL title Blue Joni|"_s, u"BUGS title Blue Joni|"_s,
                   u"QOBUZ title Blue Joni|"_s, u"APPLE_MUSIC title Blue Joni|"_s};
        QTest::addRow("a video: the title alone, no filter")
            << u"VIDEO"_s << u"Blue"_s << u"Joni"_s << QString() << none
            << QStringList{u"TIDAL title Blue|"_s, u"BUGS title Blue|"_s, u"QOBUZ title Blue|"_s,
                   u"APPLE_MUSIC title Blue|"_s};
        QTest::addRow("a video without a title: the artist")
            << u"VIDEO"_s << QString() << u"Joni"_s << QString() << none
            << QStringList{u"TIDAL title Joni|"_s, u"BUGS title Joni|"_s, u"QOBUZ title Joni|"_s,
                   u"APPLE_MUSIC title Joni|"_s};
        // The given "blu" replaces the filter "Blue" that the title would have supplied. The
        // missing artist leaves no blank at the end of the query.
        QTest::addRow("the page's own filter")
            << u"TIDAL"_s << u"Blue"_s << QString() << QString() << std::optional<QString>(u"blu"_s)
            << QStringList{u"TIDAL title Blue|blu"_s, u"BUGS title Blue|blu"_s,
                   u"QOBUZ title Blue|blu"_s, u"APPLE_MUSIC title Blue|blu"_s};
        // Blanks alone are nothing to search with; the task must still finish, with no service
        // asked.
        QTest::addRow("nothing to search with")
            << u"TIDAL"_s << u" "_s << QString() << u" "_s << none << QStringList{};
    }

    void asksEachServiceTheRightWay()
    {
        QFETCH(QString, service);
        QFETCH(QString, title);
        QFETCH(QString, artist);
        QFETCH(QString, isrc);
        QFETCH(std::optional<QString>, filter);
        QFETCH(QStringList, calls);
        FakeClock clock;
        FakeServices services(clock);
        const auto finder = services.finder();
        QCoro::Task<QList<ContentItem>> finding = finder->otherVersions(
            artist, u"x"_s, service, title, {.isrc = isrc, .titleFilter = filter});
        // The delays are all zero here, so settling the clock is enough to finish the task.
        clock.settle();
        QVERIFY(finding.isReady());
        QCOMPARE(services.calls, calls);
    }

    // A service that fails counts as one that found nothing; the others still answer.
    void aFailingServiceFindsNothing()
    {
        FakeClock clock;
        CapturedLog log;
        FakeServices services(clock);
        services.tidal.albums = {album(u"TIDAL"_s, u"t1"_s)};
        services.qobuz.albums = {album(u"QOBUZ"_s, u"q1"_s)};
        // Qobuz has an album as well as a failure, so the result shows that nothing of a failed
        // service gets through.
        services.qobuz.fails = true;
        services.apple.albums = {album(u"APPLE_MUSIC"_s, u"a1"_s)};
        // Apple Music answers 20 milliseconds after Qobuz has failed, which shows that a failure
        // does not end the wait for the others.
        services.apple.delay = std::chrono::milliseconds(20);
        const auto finder = services.finder();
        QCoro::Task<QList<ContentItem>> finding
            = finder->otherVersions(u"Joni"_s, u"x"_s, u"BUGS"_s, u"Blue"_s, {.isrc = u"US1"_s});
        clock.advance(20);
        QVERIFY(finding.isReady());
        QCOMPARE(idsOf(QCoro::waitFor(std::move(finding))),
            (QStringList{u"TIDAL:t1"_s, u"APPLE_MUSIC:a1"_s}));
        QCOMPARE(log.count(u"QOBUZ look-up failed"_s), 1);
    }

    // The album the page shows is left out, by its id or its album id, only on its own service.
    void leavesOutTheCurrentAlbum()
    {
        FakeClock clock;
        FakeServices services(clock);
        // Of the three, "77" goes by its id and "track-1" by the number 77 in its album map,
        // although its source is in lower case. Only "78" remains.
        services.tidal.albums = {album(u"TIDAL"_s, u"77"_s), album(u"TIDAL"_s, u"78"_s),
            album(u"tidal"_s, u"track-1"_s, js("{'album':{'id':77}}"))};
        services.qobuz.albums = {album(u"QOBUZ"_s, u"77"_s)};
        const auto finder = services.finder();
        QCoro::Task<QList<ContentItem>> finding
            = finder->otherVersions(u"Joni"_s, u"77"_s, u"TIDAL"_s, u"Blue"_s);
        clock.settle();
        QCOMPARE(
            idsOf(QCoro::waitFor(std::move(finding))), (QStringList{u"TIDAL:78"_s, u"QOBUZ:77"_s}));
    }

    void currentAlbumRule_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("currentId");
        QTest::addColumn<bool>("current");
        QTest::addRow("same service, same id") << u"TIDAL"_s << u"7"_s << "{}"_ba << u"7"_s << true;
        QTest::addRow("source in lower case") << u"tidal"_s << u"7"_s << "{}"_ba << u"7"_s << true;
        QTest::addRow("another service") << u"QOBUZ"_s << u"7"_s << "{}"_ba << u"7"_s << false;
        // Both ids are empty and would compare equal, so an empty current id has to be ruled out
        // on its own.
        QTest::addRow("empty current id")
            << u"TIDAL"_s << QString() << "{}"_ba << QString() << false;
        QTest::addRow("album map id as a number")
            << u"TIDAL"_s << u"t"_s << sq("{'album':{'id':7}}") << u"7"_s << true;
        // The map's 8 settles the matter, and the matching album_id is not consulted.
        QTest::addRow("album map wins over album_id")
            << u"TIDAL"_s << u"t"_s << sq("{'album':{'id':8},'album_id':'7'}") << u"7"_s << false;
        QTest::addRow("album_id") << u"TIDAL"_s << u"t"_s << sq("{'album_id':'7'}") << u"7"_s
                                  << true;
        QTest::addRow("albumId") << u"TIDAL"_s << u"t"_s << sq("{'albumId':7}") << u"7"_s << true;
        // The text '7' would match if it were taken as an id. It is passed over, and the albumId 9
        // then decides.
        QTest::addRow("album a text, not a map")
            << u"TIDAL"_s << u"t"_s << sq("{'album':'7','albumId':'9'}") << u"7"_s << false;
    }

    void currentAlbumRule()
    {
        QFETCH(QString, source);
        QFETCH(QString, id);
        QFETCH(QByteArray, raw);
        QFETCH(QString, currentId);
        QFETCH(bool, current);
        const ContentItem item = album(source, id, parseJson(raw).value_or(Json::object()));
        QCOMPARE(CrossServiceAlbumFinder::isCurrentAlbum(item, u"TIDAL"_s, currentId), current);
    }

    void versionSuffix_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("stripped");
        QTest::addRow("a remaster note") << u"Blue (2019 Remaster)"_s << u"Blue"_s;
        QTest::addRow("blanks around") << u"  Blue  (Live)  "_s << u"Blue"_s;
        // Stripping is done once and not repeated, so "(Deluxe)" goes and "(Live)" stays.
        QTest::addRow("only the last group") << u"Blue (Live) (Deluxe)"_s << u"Blue (Live)"_s;
        // Something must stand before the group, or the title would end up empty.
        QTest::addRow("only a group") << u"(Live)"_s << u"(Live)"_s;
        QTest::addRow("no blank before the group") << u"Blue(Live)"_s << u"Blue(Live)"_s;
        QTest::addRow("an empty group") << u"Blue ()"_s << u"Blue ()"_s;
        QTest::addRow("no group") << u" Blue "_s << u"Blue"_s;
        QTest::addRow("a group inside") << u"Blue (Live) Again"_s << u"Blue (Live) Again"_s;
    }

    void versionSuffix()
    {
        QFETCH(QString, title);
        QFETCH(QString, stripped);
        QCOMPARE(CrossServiceAlbumFinder::stripAlbumVersionSuffix(title), stripped);
    }
};

ORVIA_TEST(AlbumFinderTest)

} // namespace orvia::test

#include "album_finder_test.moc"
