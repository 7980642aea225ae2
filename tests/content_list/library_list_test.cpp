#include "test_registry.h"

#include "content_list_rig.h"
#include "core/event_controller.h"
#include "music_library_rig.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/shared/content_list/content_all_bloc.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using namespace content_list_rig;
using music_library_rig::LibraryRig;

// A library list of the fake streamer's lettered albums.
struct LibraryList
{
    explicit LibraryList(int albums, const QString &path = u"albums"_s)
        : library(FakeStreamerState::withLetteredAlbums(albums))
    {
        bloc = std::make_unique<ContentAllBloc>(ContentAllBloc::Inputs{
            .repository = library.content, .source = viewAllSource(path), .events = &events});
        tester = std::make_unique<QAbstractItemModelTester>(
            bloc->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    // The (first index, count) of each list read of the music database, counts left out.
    [[nodiscard]] QStringList windowsAsked(const QString &kind = u"albums"_s) const
    {
        QStringList windows;
        for (const FakeStreamerRequest &request : library.musicDb(u"/v1/"_s + kind, "GET")) {
            const QUrlQuery &query = request.request.query;
            if (query.queryItemValue(u"option"_s) == u"count"_s)
                continue;
            const QString first = query.hasQueryItem(u"first_letter"_s)
                ? query.queryItemValue(u"first_letter"_s)
                : query.queryItemValue(u"first_item_idx"_s);
            windows.append(first + u'+' + query.queryItemValue(u"max_item_count"_s));
        }
        return windows;
    }

    [[nodiscard]] QList<qint64> indexes() const
    {
        QList<qint64> out;
        for (const ContentItem &item : bloc->state().items)
            out.append(contentListIdx(item).value_or(-1));
        return out;
    }

    LibraryRig library;
    EventController events;
    std::unique_ptr<ContentAllBloc> bloc;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

// What a failing page leaves the list as: its status, the items it holds, whether it loads
// more and whether it has reached its end.
QString listAfter(const ContentAllBloc &bloc)
{
    const ContentAllState &state = bloc.state();
    const auto yesNo = [](bool value) { return value ? u"yes"_s : u"no"_s; };
    const QString status = state.status == ContentAllStatus::error ? u"failed"_s
        : state.status == ContentAllStatus::loaded                 ? u"loaded"_s
                                                                   : u"loading"_s;
    return u"%1, %2 items, loading more %3, at the end %4"_s.arg(status)
        .arg(state.items.size())
        .arg(yesNo(state.loadingMore), yesNo(state.hasReachedMax));
}

// An answer of about `bytes` that fails a page: a status with a JSON body, a body that is not
// JSON though it says it is, or a page cut off at half its declared length.
TestHttpHandler failingPage(int status, const QByteArray &kind, int bytes)
{
    QByteArray body;
    if (kind == "not JSON")
        body = "<html>" + QByteArray(bytes, 'x');
    else if (kind == "cut")
        body = "{\"albums\":[" + QByteArray("{\"#abm\":\"Cut\"},").repeated(bytes / 15);
    else
        body = "{\"error\":\"" + QByteArray(bytes, 'e') + "\"}";
    return [status, kind, body](const std::shared_ptr<TestHttpExchange> &exchange) {
        if (kind != "cut") {
            exchange->respond(status, body, {{"Content-Type", "application/json"}});
            return;
        }
        exchange->sendRaw("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                          "Content-Length: "
            + QByteArray::number(body.size() * 2) + "\r\n\r\n" + body);
        exchange->close();
    };
}

QList<qint64> span(qint64 from, qint64 to)
{
    QList<qint64> out;
    for (qint64 i = from; i <= to; ++i)
        out.append(i);
    return out;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class LibraryListTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pagesFollowTheRowWindows()
    {
        LibraryList list(2600);
        QVERIFY(list.library.rig.started);
        QSignalSpy resets(list.bloc->model(), &QAbstractItemModel::modelReset);
        QSignalSpy inserts(list.bloc->model(), &QAbstractItemModel::rowsInserted);
        QCOMPARE(answerOf(list.bloc->fetch(true))->data, std::optional(true));
        const ContentAllState &state = list.bloc->state();
        QCOMPARE(state.status, ContentAllStatus::loaded);
        QCOMPARE(state.items.size(), 1000);
        QCOMPARE(state.offset, 1000);
        QVERIFY(!state.hasReachedMax);
        // The library counts the whole list on the side; its total follows the first page, and
        // the model then holds a row for every album, the ones not loaded as placeholders.
        QVERIFY(waitUntil([&] { return list.bloc->state().total == 2600; }));
        QCOMPARE(list.bloc->model()->count(), 2600);
        QVERIFY(list.bloc->model()->isPlaceholder(1000));
        QCOMPARE(inserts.count(), 2);
        QCOMPARE(inserts.at(0).at(2).toInt(), 999);
        QCOMPARE(inserts.at(1).at(1).toInt(), 1000);
        QCOMPARE(inserts.at(1).at(2).toInt(), 2599);
        inserts.clear();

        QCOMPARE(answerOf(list.bloc->loadMore())->data, std::optional(true));
        QCOMPARE(answerOf(list.bloc->loadMore())->data, std::optional(true));
        QCOMPARE(list.indexes(), span(0, 2599));
        QVERIFY(list.bloc->state().hasReachedMax);
        QVERIFY(!list.bloc->model()->isPlaceholder(2599));
        // Nothing more to load: answered empty, nothing asked.
        QCOMPARE(answerOf(list.bloc->loadMore())->data, std::optional<bool>());
        QCOMPARE(list.windowsAsked(), (QStringList{u"0+1000"_s, u"1000+1000"_s, u"2000+1000"_s}));
        QCOMPARE(resets.count(), 0);
    }

    void theTrackListStartsWithALargerPage()
    {
        LibraryList list(3500, u"tracks"_s);
        QVERIFY(list.library.rig.started);
        QVERIFY(answerOf(list.bloc->fetch(true)));
        QCOMPARE(list.bloc->state().items.size(), 3000);
        QVERIFY(answerOf(list.bloc->loadMore()));
        QCOMPARE(list.bloc->state().items.size(), 3500);
        QCOMPARE(list.windowsAsked(u"tracks"_s), (QStringList{u"0+3000"_s, u"3000+1000"_s}));
    }

    void loadRemainingAnswersTheWholeList()
    {
        LibraryList list(2600);
        QVERIFY(list.library.rig.started);
        QVERIFY(answerOf(list.bloc->fetch(true)));
        QList<int> counts;
        const auto all = answerOf(list.bloc->loadRemaining(
            [&counts](int held, std::optional<int>) { counts.append(held); }));
        QVERIFY(all);
        QCOMPARE(all->size(), 2600);
        QCOMPARE(counts.first(), 1000);
        QCOMPARE(counts.last(), 2600);
        // Each page was merged once.
        QCOMPARE(list.windowsAsked(), (QStringList{u"0+1000"_s, u"1000+1000"_s, u"2000+1000"_s}));
    }

    void aLetterSeekShowsTheLetterThenGapsFillAroundIt()
    {
        // 200 albums a letter: "M" begins at 2400.
        LibraryList list(5200);
        QVERIFY(list.library.rig.started);
        QVERIFY(answerOf(list.bloc->fetch(true)));
        QVERIFY(waitUntil([&] { return list.bloc->state().total == 5200; }));
        QSignalSpy resets(list.bloc->model(), &QAbstractItemModel::modelReset);
        QSignalSpy inserts(list.bloc->model(), &QAbstractItemModel::rowsInserted);
        QSignalSpy changes(list.bloc->model(), &QAbstractItemModel::dataChanged);
        // The held albums move into the grown list, records and all, and the row keys grow by
        // the new albums': nothing held is copied or looked at again.
        // The held albums are shared into the grown list, not copied.
        const ContentItemList held = list.bloc->state().items;
        QCOMPARE(list.bloc->model()->rowKeys().at(0),
            contentSelectionKey(list.bloc->state().items.at(0)));

        const auto position = answerOf(list.bloc->seekLetter(u"M"_s));
        QVERIFY(position);
        // The letter's page and the 300 albums before it, after the first page.
        QCOMPARE(list.indexes(), span(0, 999) + span(2100, 3399));
        QCOMPARE(*position, std::optional(1300));
        QVERIFY(list.bloc->state().items.at(1300).title.startsWith(u"M "_s));
        QCOMPARE(list.bloc->state().startOffset, 0);
        QCOMPARE(list.bloc->state().offset, 3400);
        QVERIFY(!list.bloc->state().refreshing);
        QCOMPARE(list.windowsAsked().mid(1), (QStringList{u"M+1000"_s, u"2100+300"_s}));
        // The rows were there as placeholders: the seek fills them in place.
        QCOMPARE(list.bloc->model()->count(), 5200);
        QCOMPARE(list.bloc->model()->rowForPosition(1300), 2400);
        QCOMPARE(inserts.count(), 0);
        QVERIFY(changes.count() > 0);
        QVERIFY(list.bloc->state().items.isSameStoredItem(0, held, 0));

        // The same letter again is answered from its anchor without a request.
        QCOMPARE(*answerOf(list.bloc->seekLetter(u"M"_s)), std::optional(1300));
        QCOMPARE(list.windowsAsked().size(), 3);

        // Scrolling up near the gap asks for its end, at most 1000 albums; too far asks nothing.
        QCOMPARE(list.bloc->gapRequestFor(1101, 1150, true), std::optional<ContentGapRequest>());
        QCOMPARE(list.bloc->gapRequestFor(1050, 1100, true),
            std::optional(ContentGapRequest{1000, 1100}));
        const ContentItemList seeked = list.bloc->state().items;
        QCOMPARE(list.bloc->model()->rowKeys().at(2400),
            contentSelectionKey(list.bloc->state().items.at(1300)));
        list.bloc->blocToFillGap(1050, 1100, true);
        QVERIFY(waitUntil([&] { return list.bloc->state().items.size() == 3300; }));
        QVERIFY(list.bloc->state().items.isSameStoredItem(0, held, 0));
        QVERIFY(list.bloc->state().items.isSameStoredItem(2300, seeked, 1300));
        QStringList keys(5200);
        for (qsizetype position = 0; position < 3300; ++position) {
            keys[list.bloc->model()->rowForPosition(int(position))]
                = contentSelectionKey(list.bloc->state().items.at(position));
        }
        QCOMPARE(list.bloc->model()->rowKeys(), keys);
        QCOMPARE(list.indexes(), span(0, 999) + span(1100, 3399));
        // Then scrolling down at the first page's end asks for the rest of the gap.
        QCOMPARE(
            list.bloc->gapRequestFor(900, 950, false), std::optional(ContentGapRequest{100, 1000}));
        list.bloc->blocToFillGap(900, 950, false);
        QVERIFY(waitUntil([&] { return list.bloc->state().items.size() == 3400; }));
        QCOMPARE(list.indexes(), span(0, 3399));
        QCOMPARE(list.bloc->gapRequestFor(900, 950, false), std::optional<ContentGapRequest>());
        QCOMPARE(list.windowsAsked().mid(3), (QStringList{u"1100+1000"_s, u"1000+100"_s}));
        QCOMPARE(inserts.count(), 0);
        QCOMPARE(resets.count(), 0);
    }

    void backToTheStartAfterASeekFromTheMiddle()
    {
        LibraryList list(5200);
        QVERIFY(list.library.rig.started);
        QVERIFY(answerOf(list.bloc->fetch(true)));
        // Already at the start: nothing asked.
        QCOMPARE(*answerOf(list.bloc->seekLetter(QString())), std::optional(0));
        QCOMPARE(list.windowsAsked().size(), 1);
    }

    void aDeviceChangeMidLoadRestartsFromTheNewStreamer()
    {
        LibraryList list(2600);
        LibraryRig other(FakeStreamerState::withLetteredAlbums(30));
        QVERIFY(list.library.rig.started);
        QVERIFY(other.rig.started);
        const auto first = list.bloc->fetch(true);
        QVERIFY(waitUntil([&] { return !list.windowsAsked().isEmpty(); }));
        // The old streamer's page is on its way when the streamer changes.
        list.library.connection = other.connection;
        list.events.publish(DeviceChangedEvent{});
        QVERIFY(waitUntil([&] {
            return list.bloc->state().status == ContentAllStatus::loaded
                && list.bloc->state().items.size() == 30;
        }));
        settleFor(300);
        QCOMPARE(list.bloc->state().items.size(), 30);
        QCOMPARE(list.bloc->state().total, std::optional(30));
        QVERIFY(list.bloc->state().hasReachedMax);
        QCOMPARE(list.bloc->model()->count(), 30);
    }

    void aLateTotalBelongsToItsLoad()
    {
        LibraryList list(2600);
        QVERIFY(list.library.rig.started);
        QVERIFY(answerOf(list.bloc->fetch(true)));
        const int generation = list.bloc->listFetchGeneration();
        list.bloc->add(ContentAllDeferredTotalResolved{.total = 5000, .generation = generation});
        QCOMPARE(list.bloc->state().total, std::optional(5000));
        // Not lowered, and not applied to another load.
        list.bloc->add(ContentAllDeferredTotalResolved{.total = 4000, .generation = generation});
        QCOMPARE(list.bloc->state().total, std::optional(5000));
        QVERIFY(answerOf(list.bloc->refresh()));
        list.bloc->add(ContentAllDeferredTotalResolved{.total = 9000, .generation = generation});
        QCOMPARE(list.bloc->state().total, std::optional(5000));
    }

    // A page that fails leaves the list as it did when every page was read on the GUI thread:
    // a failing answer the size of a page (now read on a worker) as a short one (read here),
    // the first page's failure shown with Retry, which then loads the page, a later page's
    // failure ending the list where it is.
    void aFailingPageFailsTheListAsAShortAnswerDoes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("kind");
        QTest::addColumn<QString>("firstPage");
        QTest::addColumn<QString>("laterPage");
        // Every failing first page fails the list; a later one ends it at what it has.
        const QString failed = u"failed, 0 items, loading more no, at the end yes"_s;
        const QString ended = u"loaded, 1000 items, loading more no, at the end yes"_s;
        QTest::addRow("a server error") << 500 << "JSON"_ba << failed << ended;
        QTest::addRow("a refusal") << 403 << "JSON"_ba << failed << ended;
        QTest::addRow("a body that is not JSON") << 200 << "not JSON"_ba << failed << ended;
        QTest::addRow("a cut page") << 200 << "cut"_ba << failed << ended;
    }
    void aFailingPageFailsTheListAsAShortAnswerDoes()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, kind);
        QFETCH(QString, firstPage);
        QFETCH(QString, laterPage);
        for (const int bytes : {200, 200'000}) {
            const QString size = u" (%1 bytes)"_s.arg(bytes);
            LibraryList list(1500);
            QVERIFY(list.library.rig.started);
            TestHttpServer &db = list.library.rig.fake.server(streamer_port::MusicDatabase);
            db.failRequests(u"/v1/albums"_s, failingPage(status, kind, bytes));
            answerOf(list.bloc->fetch(true));
            QCOMPARE(listAfter(*list.bloc) + size, firstPage + size);
            db.clearFailures();
            // Retry.
            QVERIFY(answerOf(list.bloc->fetch(true)));
            QCOMPARE(list.indexes(), span(0, 999));

            db.failRequests(u"/v1/albums"_s, failingPage(status, kind, bytes));
            answerOf(list.bloc->loadMore());
            QCOMPARE(listAfter(*list.bloc) + size, laterPage + size);
            QCOMPARE(list.indexes(), span(0, 999));
        }
    }

private:
    static void settleFor(int ms)
    {
        QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
};

} // namespace orvia::test

using orvia::test::LibraryListTest;
ORVIA_TEST(LibraryListTest)

#include "library_list_test.moc"
