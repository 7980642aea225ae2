/*
 * Checks the controller behind the Qobuz download list, and the entry parsing and byte formatting
 * under it. A rig builds the controller over a scripted `Downloads` and a fake clock: a test sets
 * the answer, calls make(), which brings the first read, then moves the clock to bring further
 * ones. Results are read back through the controller's model and flags and through the counters
 * that the scripted coroutines raise. The parsing and formatting tests need no rig.
 */
#include "core/completer.h"
#include "fake_clock.h"
#include "test_registry.h"

#include "core/app_error.h"
#include "orvia_one/features/service_settings/bloc/qobuz_download_controller.h"
#include "orvia_one/features/service_settings/bloc/qobuz_download_list_model.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

Json entry(const char *title, const char *state, int progress = 0)
{
    return Json{{"trackId", 1}, {"title", title}, {"artist", "Ann"}, {"size", 2048},
        {"state", state}, {"progress", progress}};
}

// The streamer's download list, scripted; every call is counted.
struct Downloads
{
    Json answer = Json{{"info", Json::array()}};
    bool readFails = false;
    bool actionFails = false;
    int reads = 0;
    int clears = 0;
    int retries = 0;
    QStringList bases;
    // When set, each read waits until the test answers it through `held`.
    bool hold = false;
    QList<Completer<Json>> held;
};

// Counts and notes the address before it can throw, so a failed read still raises `reads`. The
// failure flag wins over `hold`, and the base comes by value so the coroutine frame owns it across
// the wait.
QCoro::Task<Json> read(Downloads *d, QString base)
{
    ++d->reads;
    d->bases.append(base);
    if (d->readFails)
        throw AppError(u"network_error"_s);
    if (d->hold) {
        // The list keeps a copy while this frame awaits the original: completing the copy must
        // wake the original, so both share one result.
        const Completer<Json> answered;
        d->held.append(answered);
        const Json answer = co_await answered.future();
        co_return answer;
    }
    const Json answer = d->answer;
    co_return answer;
}

QCoro::Task<> act(Downloads *d, int *count)
{
    ++*count;
    if (d->actionFails)
        throw AppError(u"network_error"_s);
    co_return;
}

struct DownloadRig
{
    explicit DownloadRig(std::optional<QString> base = u"https://127.0.0.2:9283"_s)
        : base(std::move(base))
    { }

    // Apart from the constructor so that a test can script `downloads` first: building the
    // controller leads to the first read, and settle() lets it finish. The port's lambdas hold
    // `this`, so the rig must not move afterwards.
    void make()
    {
        controller = std::make_unique<QobuzDownloadController>(
            QobuzDownloadPort{.state = [this](QString at) { return read(&downloads, at); },
                .clear = [this](QString) { return act(&downloads, &downloads.clears); },
                .retry = [this](QString) { return act(&downloads, &downloads.retries); }},
            [this] { return base; }, clock);
        tester = std::make_unique<QAbstractItemModelTester>(
            controller->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        clock.settle();
    }

    [[nodiscard]] QVariant row(int at, QobuzDownloadListModel::Role role) const
    {
        return controller->model()->data(controller->model()->index(at), role);
    }

    FakeClock clock;
    std::optional<QString> base;
    Downloads downloads;
    // Destroyed in reverse order: the tester goes before the model it watches, and the controller
    // before the downloads and the clock it uses.
    std::unique_ptr<QobuzDownloadController> controller;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class QobuzDownloadTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsEntriesAndFormatsThem()
    {
        DownloadRig rig;
        // The text between the two maps is skipped, so three elements give two rows. Positions
        // count from 1, and the percentage follows the state for the running download but not for
        // the finished one.
        rig.downloads.answer = Json{{"info",
            Json::array({entry("One", "FINISHED"), "not a map", entry("Two", "DOWNLOADING", 45)})}};
        rig.make();
        QVERIFY(!rig.controller->isLoading());
        QCOMPARE(rig.controller->model()->rowCount(), 2);
        QCOMPARE(rig.row(0, QobuzDownloadListModel::PositionRole).toString(), u"1-Track"_s);
        QCOMPARE(rig.row(0, QobuzDownloadListModel::StatusRole).toString(), u"FINISHED"_s);
        QCOMPARE(rig.row(1, QobuzDownloadListModel::TitleRole).toString(), u"Two"_s);
        QCOMPARE(rig.row(1, QobuzDownloadListModel::StatusRole).toString(), u"DOWNLOADING 45%"_s);
        QCOMPARE(rig.row(1, QobuzDownloadListModel::SizeRole).toString(), u"2.00 KB"_s);
        QCOMPARE(rig.downloads.bases, QStringList{u"https://127.0.0.2:9283"_s});
    }

    // The list is read again 2 s after each read while anything is still going, and no more
    // once everything has finished or failed.
    void pollsEveryTwoSecondsWhileADownloadRuns()
    {
        DownloadRig rig;
        rig.downloads.answer = Json{{"info", Json::array({entry("One", "QUEUED")})}};
        rig.make();
        QCOMPARE(rig.downloads.reads, 1);
        rig.clock.advance(1999);
        QCOMPARE(rig.downloads.reads, 1);
        rig.clock.advance(1);
        QCOMPARE(rig.downloads.reads, 2);
        QVERIFY(!rig.controller->isLoading());
        rig.clock.advance(2000);
        QCOMPARE(rig.downloads.reads, 3);
        // ERROR counts as ended like FINISHED, so read 4 is the last; the 10 s that follow would
        // otherwise hold five more.
        rig.downloads.answer
            = Json{{"info", Json::array({entry("One", "FINISHED"), entry("Two", "ERROR")})}};
        rig.clock.advance(2000);
        QCOMPARE(rig.downloads.reads, 4);
        QVERIFY(rig.controller->hasFailed());
        rig.clock.advance(10'000);
        QCOMPARE(rig.downloads.reads, 4);
    }

    // A failed read keeps the list, and so its polling.
    // Of two reads that overlap, the newer one's answer stays, though the older one's came
    // back last.
    void anOlderAnswerArrivingLastIsDropped()
    {
        DownloadRig rig;
        rig.make();
        rig.downloads.hold = true;
        rig.controller->refresh();
        rig.controller->refresh();
        QCOMPARE(rig.downloads.held.size(), 2);
        // Index 1 is the later refresh. It brings one row and the older answer two, so the row
        // count alone shows which one the model took.
        rig.downloads.held.at(1).complete(
            Json{{"info", Json::array({entry("Newer", "FINISHED")})}});
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            rig.clock.settle();
        }
        QCOMPARE(rig.controller->model()->rowCount(), 1);
        rig.downloads.held.at(0).complete(
            Json{{"info", Json::array({entry("Older", "FINISHED"), entry("Two", "FINISHED")})}});
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            rig.clock.settle();
        }
        QCOMPARE(rig.controller->model()->rowCount(), 1);
        QCOMPARE(rig.row(0, QobuzDownloadListModel::TitleRole).toString(), u"Newer"_s);
    }

    void aFailedReadKeepsTheListAndPolling()
    {
        DownloadRig rig;
        rig.downloads.answer = Json{{"info", Json::array({entry("One", "DOWNLOADING", 10)})}};
        rig.make();
        rig.downloads.readFails = true;
        // The failed read at 2 s counts as read 2, and since the kept entry is still downloading,
        // read 3 follows at 4 s.
        rig.clock.advance(2000);
        QCOMPARE(rig.controller->model()->rowCount(), 1);
        rig.clock.advance(2000);
        QCOMPARE(rig.downloads.reads, 3);
    }

    void anAnswerWithoutAListEmptiesIt()
    {
        DownloadRig rig;
        rig.downloads.answer = Json{{"info", Json::array({entry("One", "DOWNLOADING", 10)})}};
        rig.make();
        // A text where the list belongs reads as an empty list, not as a failure that would keep
        // the old row. With nothing running the polling stops: 4 s more bring no read 3.
        rig.downloads.answer = Json{{"info", "none"}};
        rig.clock.advance(2000);
        QVERIFY(rig.controller->isEmpty());
        rig.clock.advance(4000);
        QCOMPARE(rig.downloads.reads, 2);
    }

    void withoutAStreamerNothingIsAsked()
    {
        DownloadRig rig(std::nullopt);
        rig.make();
        QVERIFY(!rig.controller->isLoading());
        QVERIFY(rig.controller->isEmpty());
        rig.controller->retryFailed();
        rig.controller->clearDownloads();
        rig.clock.settle();
        QCOMPARE(rig.downloads.reads + rig.downloads.retries + rig.downloads.clears, 0);
    }

    void retryAndClearReloadUnlessRefused_data()
    {
        QTest::addColumn<bool>("clear");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<int>("reads");
        // The expected reads include the one from make(): 1 plus the reload after an accepted
        // action, or 1 alone after a refusal.
        QTest::addRow("retry") << false << false << 2;
        QTest::addRow("clear") << true << false << 2;
        QTest::addRow("refused retry") << false << true << 1;
        QTest::addRow("refused clear") << true << true << 1;
    }
    void retryAndClearReloadUnlessRefused()
    {
        QFETCH(bool, clear);
        QFETCH(bool, refused);
        DownloadRig rig;
        rig.downloads.answer = Json{{"info", Json::array({entry("One", "ERROR")})}};
        rig.make();
        rig.downloads.actionFails = refused;
        // The list was read with one failed entry, which starts no polling. Emptying the answer
        // now makes a reload visible: the model turns empty only if it was read again.
        rig.downloads.answer = Json{{"info", Json::array()}};
        if (clear)
            rig.controller->clearDownloads();
        else
            rig.controller->retryFailed();
        rig.clock.settle();
        QCOMPARE(clear ? rig.downloads.clears : rig.downloads.retries, 1);
        QTEST(rig.downloads.reads, "reads");
        QCOMPARE(rig.controller->isEmpty(), !refused);
    }

    void entriesReadLeniently_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<int>("progress");
        QTest::addColumn<QString>("title");
        // A fraction is cut, not rounded (10.9 gives 10), digits in a text count as a number, and
        // a numeric title becomes text. What can't be read gives 0, and a missing title an empty
        // string.
        QTest::addRow("numbers") << R"({"size": 10.9, "progress": 45, "title": "T"})"_ba
                                 << qint64(10) << 45 << u"T"_s;
        QTest::addRow("texts") << R"({"size": "2048", "progress": "7", "title": 5})"_ba
                               << qint64(2048) << 7 << u"5"_s;
        QTest::addRow("unreadable")
            << R"({"size": "big", "progress": null})"_ba << qint64(0) << 0 << QString();
    }
    void entriesReadLeniently()
    {
        QFETCH(QByteArray, json);
        const QobuzDownloadItem item = QobuzDownloadItem::fromJson(Json::parse(json.toStdString()));
        QTEST(item.size, "size");
        QTEST(item.progress, "progress");
        QTEST(item.title, "title");
    }

    void formatsByteCounts_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        // Below 1024 the count stays in bytes, and a negative one shows as 0 B. 1536 / 1024 gives
        // 1.50 KB with two decimals, while 100 KB has none. TB is the last unit, so 2^50 shows as
        // 1024.00 TB instead of moving up.
        QTest::addRow("negative") << qint64(-1) << u"0 B"_s;
        QTest::addRow("bytes") << qint64(1023) << u"1023 B"_s;
        QTest::addRow("one and a half KB") << qint64(1536) << u"1.50 KB"_s;
        QTest::addRow("100 KB") << qint64(100 * 1024) << u"100 KB"_s;
        QTest::addRow("1 MB") << qint64(1024 * 1024) << u"1.00 MB"_s;
        QTest::addRow("2^50") << (qint64(1) << 50) << u"1024.00 TB"_s;
    }
    void formatsByteCounts()
    {
        QFETCH(qint64, bytes);
        QTEST(formatBytes(bytes), "text");
    }
};

ORVIA_TEST(QobuzDownloadTest)

} // namespace orvia::test

#include "qobuz_download_test.moc"
