/*
 * Runs the media-library page's view and its bloc against a fake streamer whose lists and routes
 * each test can change. Most tests make a view, wait for its first rows, then alter the fake's
 * state or replace a route and either advance the clock to the next poll or run one of the view's
 * coroutines. Polls follow the fake clock, but answers come in real time, so results are waited
 * for. Actions that ask something are started first, their dialogs answered while they are
 * suspended, and only then awaited. Toasts, dialogs and database refreshes are collected in the
 * rig for comparison.
 */
#include "media_library_rig.h"
#include "orvia_one/app_state/display/app_translations.h"
#include "orvia_one/features/media_library/bloc/media_library_row_model.h"
#include "test_registry.h"
#include "ui_kit/orvia_dialog_request.h"

#include <QAbstractItemModelTester>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

// Lets the type be a column of test data. The macro has to stand outside every namespace and ahead
// of the first `addColumn` that uses the type.
Q_DECLARE_METATYPE(orvia::MediaLibrarySource)

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using namespace media_library_rig;

// Reads the row model the page shows, in its order, so a comparison covers order as well as
// content.
QStringList pathsOf(const MediaLibraryView &view)
{
    QStringList paths;
    for (const MediaLibraryRowView &row : view.rows()->rows())
        paths.append(row.displayPath);
    return paths;
}

// The dialog on top once it is `title`'s (dialogs answer through the event loop).
OrviaDialogRequest *dialogTitled(DialogService &dialogs, const QString &title)
{
    const bool shown
        = waitForFake([&] { return dialogs.topDialog() && dialogs.topDialog()->title() == title; });
    return shown ? dialogs.topDialog() : nullptr;
}

// Counts left out stay absent, which is not the same as zero; likewise an absent status differs
// from status 0.
MediaLibrarySource withStatus(
    std::optional<int> status, std::optional<int> audios = {}, std::optional<int> videos = {})
{
    return MediaLibrarySource{.status = status, .audios = audios, .videos = videos};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The media-library page's state holder and view over the fake streamer: first load, the 5 s
// poll, failures, the streamer switch, the interval list and the page's actions.
class MediaLibraryPageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Rows may come before their scan state. One poll later the state must be there, so the test
    // advances a whole interval before it looks at the texts.
    void firstLoadShowsTheRowsAndTheScanStateByTheNextPoll()
    {
        PageRig s;
        QVERIFY(s.rig.started);
        QObject page;
        MediaLibraryView *view = s.makeView(&page);
        // Watches the model through the first load and the poll and fails the test on inconsistent
        // signals.
        QAbstractItemModelTester tester(view->rows());
        QVERIFY(view->isLoading());
        QVERIFY(PageRig::waitForRows(*view, 3));

        s.clock.advance(MediaLibraryView::PollInterval);
        QVERIFY(waitForFake([&] { return view->rows()->rows().at(0).statusText.size() > 0; }));
        const QList<MediaLibraryRowView> rows = view->rows()->rows();
        QCOMPARE(pathsOf(*view),
            (QStringList{
                u"/storage/usb1/Music"_s, u"smb://10.0.0.5/music"_s, u"/storage/usb2/Films"_s}));
        // No catalogue is installed here, so a text reads as its id.
        QCOMPARE(rows.at(0).statusText, u"db_scan_finish"_s);
        // A finished USB folder offers no interval; of the two finished rows only the network
        // share does.
        QVERIFY(!rows.at(0).spinning && !rows.at(0).showsInterval);
        // The finished share offers its interval; the folder still scanning spins.
        QVERIFY(rows.at(1).showsInterval);
        QCOMPARE(rows.at(1).intervalLabel, u"rescan_8h"_s);
        QVERIFY(rows.at(2).spinning && !rows.at(2).showsInterval);
        QCOMPARE(rows.at(2).statusText, u"db_scan_progress"_s);
    }

    void thePollDropsARowDeletedMeanwhile()
    {
        PageRig s;
        QVERIFY(s.rig.started);
        QObject page;
        MediaLibraryView *view = s.makeView(&page);
        QAbstractItemModelTester tester(view->rows());
        QVERIFY(PageRig::waitForRows(*view, 3));
        // The spies are created after the first load, so they count only what the poll changes.
        QSignalSpy removed(view->rows(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(view->rows(), &QAbstractItemModel::modelReset);

        // Another controller deleted the USB folder.
        FakeStreamerState &state = s.rig.fake.state();
        // The folder has to leave both lists, which are ordered differently: first among the
        // sources, second with the scanner. A scanner entry without its source would come back as
        // a row of its own and the count would stay at three.
        state.mediaLibrarySources.removeFirst();
        state.scannerStatus->removeAt(1);
        // One millisecond short of the interval there is still only the first load's request; the
        // next millisecond sends the poll.
        s.clock.advance(MediaLibraryView::PollInterval - std::chrono::milliseconds(1));
        QVERIFY(s.rig.fake.requestsTo(u"/media_library"_s).size() == 1);
        s.clock.advance(1);
        QVERIFY(PageRig::waitForRows(*view, 2));

        QCOMPARE(
            pathsOf(*view), (QStringList{u"smb://10.0.0.5/music"_s, u"/storage/usb2/Films"_s}));
        // The poll takes out the one row that went and does not reset the model, so views keep the
        // state of the other rows.
        QCOMPARE(removed.count(), 1);
        QCOMPARE(reset.count(), 0);
    }

    // A page that is not shown (its tab left, its branch gone from view) polls nothing; shown
    // again, it polls again.
    void onlyAShownPagePolls()
    {
        PageRig s;
        QVERIFY(s.rig.started);
        QObject page;
        MediaLibraryView *view = s.makeView(&page);
        QVERIFY(PageRig::waitForRows(*view, 3));
        const auto reads = [&s] { return s.rig.fake.requestsTo(u"/media_library"_s).size(); };
        QCOMPARE(reads(), 1);

        view->setShown(false);
        // Three intervals pass, enough for three polls if hiding the page had not stopped them.
        s.clock.advance(MediaLibraryView::PollInterval * 3);
        // A read of the test's own, sent after any poll would have been: it is the only one.
        const auto fetched = QCoro::waitFor(view->bloc()->blocToFetch());
        QVERIFY(!fetched.error);
        // The first load and the test's own read make two; a single poll while hidden would make
        // it three or more.
        QCOMPARE(reads(), 2);

        view->setShown(true);
        s.clock.advance(MediaLibraryView::PollInterval);
        QVERIFY(waitForFake([&] { return reads() == 3; }));
    }

    void aFailedRequestKeepsTheRowsAndAnswersTheError()
    {
        PageRig s;
        QVERIFY(s.rig.started);
        QObject page;
        MediaLibraryView *view = s.makeView(&page);
        QVERIFY(PageRig::waitForRows(*view, 3));
        // Replaced after the first load, so there are rows to lose when the next read fails.
        s.rig.fake.route(streamer_port::Control, "POST", u"/media_library"_s,
            [](const std::shared_ptr<TestHttpExchange> &exchange) { exchange->respond(500); });

        const auto reply = run(view->bloc()->blocToFetch());
        // `run` wraps the fetch's result in one of its own: `value` says the coroutine came to its
        // end, the `error` inside it is the failed request.
        QVERIFY(reply.value && reply.value->error);
        QCOMPARE(view->bloc()->state().rows.size(), 3);
        QVERIFY(!view->isLoading());
        QCOMPARE(s.toasts.message(), QString()); // the page's own refetch shows nothing
    }

    void theNewestAnswerWinsAfterAStreamerSwitch()
    {
        PageRig s;
        QVERIFY(s.rig.started);
        QObject page;
        MediaLibraryView *view = s.makeView(&page);
        QVERIFY(PageRig::waitForRows(*view, 3));

        // A request to the first streamer is still out when the app switches; the streamer
        // switched to (here the same fake, reached anew) answers at once.
        std::shared_ptr<TestHttpExchange> held;
        // Answers with a library of exactly one USB folder, so the path on the page tells which of
        // the two requests was applied.
        const auto answer
            = [](const std::shared_ptr<TestHttpExchange> &exchange, const QString &path) {
                  exchange->respond(200,
                      QByteArray::fromStdString(
                          Json{{"mediaLibraryArr", Json::array({usbEntry(path)})}}.dump()),
                      {{"Content-Type", "application/json"}});
              };
        s.rig.fake.route(streamer_port::Control, "POST", u"/media_library"_s,
            [&held, &answer](const std::shared_ptr<TestHttpExchange> &exchange) {
                // The first request is kept open for the test to answer later; each one after it
                // is answered at once.
                if (!held)
                    held = exchange;
                else
                    answer(exchange, u"/storage/usb9/Other"_s);
            });
        // Scanner entries without a matching source become rows of their own, so the list is
        // emptied to leave exactly the one row of the answer.
        s.rig.fake.state().scannerStatus = QList<Json>{};
        QCoro::Task<ResultValue<bool>> before = view->bloc()->blocToFetch();
        // The switch must not come before the old request is really out, or there would be nothing
        // to overtake.
        QVERIFY(waitForFake([&] { return bool(held); }));
        s.events.publish(DeviceChangedEvent{});
        QVERIFY(PageRig::waitForRows(*view, 1));
        QCOMPARE(pathsOf(*view), QStringList{u"/storage/usb9/Other"_s});

        // The old request now succeeds, and with a different path: were it applied, "Late" would
        // replace the newer row.
        answer(held, u"/storage/usb1/Late"_s);
        const auto late = run(std::move(before));
        QVERIFY(late.value);
        QCOMPARE(*late.value, ResultValue<bool>{}); // overtaken: answered empty
        QCOMPARE(pathsOf(*view), QStringList{u"/storage/usb9/Other"_s});
    }

    void theIntervalListOpensOneRowAtATimeAndSurvivesPolls()
    {
        PageRig s;
        QVERIFY(s.rig.started);
        // Added before the view loads. It gives a second network share, so rows 1 and 3 both have
        // an interval list to open.
        s.rig.fake.state().mediaLibrarySources.append(shareEntry(u"films"_s, u"10.0.0.6"_s));
        QObject page;
        MediaLibraryView *view = s.makeView(&page);
        QVERIFY(PageRig::waitForRows(*view, 4));
        const auto openRow = [&] { return view->bloc()->state().openDropdown; };

        view->toggleDropdown(1);
        QCOMPARE(openRow(), std::optional<int>(1));
        // Opening another row's list moves the single open index from 1 to 3; no second toggle on
        // row 1 is needed.
        view->toggleDropdown(3);
        QCOMPARE(openRow(), std::optional<int>(3));
        QVERIFY(
            view->rows()->rows().at(3).dropdownOpen && !view->rows()->rows().at(1).dropdownOpen);

        const int asked = int(s.rig.fake.requestsTo(u"/media_library"_s).size());
        s.clock.advance(MediaLibraryView::PollInterval);
        QVERIFY(
            waitForFake([&] { return s.rig.fake.requestsTo(u"/media_library"_s).size() > asked; }));
        // A poll seen by the fake may not have been applied yet. Awaiting a whole fetch makes sure
        // an answer has gone through the rows before the open list is checked.
        const auto refetched = run(view->bloc()->blocToFetch());
        QVERIFY(refetched.value && refetched.value->data);
        QCOMPARE(openRow(), std::optional<int>(3));

        // Toggling the row that is already open closes it.
        view->toggleDropdown(3);
        QCOMPARE(openRow(), std::optional<int>());
    }

    void choosingAnIntervalClosesTheListPostsAndRefetches()
    {
        PageRig s;
        QVERIFY(s.rig.started);
        QObject page;
        MediaLibraryView *view = s.makeView(&page);
        QVERIFY(PageRig::waitForRows(*view, 3));
        view->toggleDropdown(1);

        auto choosing = view->runSelectAutoScan(1, 3);
        // Checked before the coroutine is awaited: the list closes as soon as a choice is made,
        // without waiting for the streamer.
        QCOMPARE(view->bloc()->state().openDropdown, std::optional<int>());
        QVERIFY(!run(std::move(choosing)).failed());
        const Json body = s.rig.receivedJson(u"/remote_set_media_library_autoscan_list"_s);
        // The posted position is the row, 1, and not the chosen interval, 3.
        QCOMPARE(jsonDump(body["position"]), jsonDump(Json(1)));
        // The label went from 8 to 24 hours by the time the coroutine ended, so the refetch is
        // part of it.
        QCOMPARE(view->rows()->rows().at(1).intervalLabel, u"rescan_24h"_s);

        // A failing post still closed the list, and says so.
        view->toggleDropdown(1);
        s.rig.fake.route(streamer_port::Control, "POST",
            u"/remote_set_media_library_autoscan_list"_s,
            [](const std::shared_ptr<TestHttpExchange> &exchange) { exchange->respond(500); });
        // The refused post does not fail the coroutine; the page deals with it itself and tells
        // the user by the toast.
        QVERIFY(!run(view->runSelectAutoScan(1, 0)).failed());
        QCOMPARE(view->bloc()->state().openDropdown, std::optional<int>());
        QCOMPARE(s.toasts.message(), u"load_failed"_s);
    }

    void theOptionsDeleteOnlyAfterConfirmation_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("scanLabel");
        // Row 0 has counted files and row 2 has none, which decides the label of the second
        // option.
        QTest::addRow("a folder with files is scanned again") << 0 << u"storage_re_add"_s;
        QTest::addRow("a folder without counted files is added") << 2 << u"storage_add"_s;
    }
    void theOptionsDeleteOnlyAfterConfirmation()
    {
        QFETCH(int, row);
        PageRig s;
        QVERIFY(s.rig.started);
        // Row 2 gets a finished scan with nothing counted. The scanner names the folder by another
        // mount path than the page shows, and the two are still joined into one row.
        s.rig.fake.state().scannerStatus->last() = scanned(u"/mnt/media_rw/usb2/Films"_s, 3, 0, 0);
        QObject page;
        MediaLibraryView *view = s.makeView(&page);
        QVERIFY(PageRig::waitForRows(*view, 3));
        s.clock.advance(MediaLibraryView::PollInterval);
        // The option's label depends on the scan state, so the options are not opened before that
        // has arrived.
        QVERIFY(waitForFake([&] { return view->bloc()->state().rows.at(0).status.has_value(); }));

        // Cancelled at the confirmation: nothing is sent.
        const QString title = view->rows()->rows().at(row).displayPath;
        // Only started: it stays suspended on its dialogs, and awaiting it here would block before
        // they are answered.
        auto options = view->runShowOptions(row);
        OrviaDialogRequest *picker = dialogTitled(s.dialogs, title);
        QVERIFY(picker);
        QFETCH(QString, scanLabel);
        QCOMPARE(picker->optionLabels(), (QStringList{u"storage_delete"_s, scanLabel}));
        picker->select(0);
        picker->confirm();
        // Choosing delete does not send anything yet; it leads to this second dialog.
        OrviaDialogRequest *asking = dialogTitled(s.dialogs, u"notice"_s);
        QVERIFY(asking);
        QCOMPARE(asking->message(), u"delete_content"_s);
        asking->cancel();
        QVERIFY(!run(std::move(options)).failed());
        QVERIFY(s.rig.fake.requestsTo(u"/media_library_add_delete"_s).isEmpty());

        options = view->runShowOptions(row);
        picker = dialogTitled(s.dialogs, title);
        QVERIFY(picker);
        picker->select(0);
        picker->confirm();
        asking = dialogTitled(s.dialogs, u"notice"_s);
        QVERIFY(asking);
        asking->confirm();
        QVERIFY(!run(std::move(options)).failed());
        QCOMPARE(jsonDump(s.rig.receivedJson(u"/media_library_add_delete"_s)["isDelete"]),
            jsonDump(Json(true)));
        // Exactly one refresh, asked for without a delay. The cancelled round added none.
        QCOMPARE(s.dbRefreshes, (QList<std::optional<std::chrono::milliseconds>>{std::nullopt}));
        QCOMPARE(s.rig.fake.state().mediaLibrarySources.size(), 2);
        // The scanner still knows the folder until it has removed it: a row of its own now.
        QCOMPARE(view->bloc()->state().rows.size(), 3);
        // A row made from the scanner's entry alone has no "info", which is how it is told from
        // one with a source.
        QVERIFY(!view->bloc()->state().rows.last().raw.contains("info"));
    }

    void theScanOptionRescansAtOnce()
    {
        PageRig s;
        QVERIFY(s.rig.started);
        QObject page;
        MediaLibraryView *view = s.makeView(&page);
        QVERIFY(PageRig::waitForRows(*view, 3));

        auto options = view->runShowOptions(1);
        OrviaDialogRequest *picker = dialogTitled(s.dialogs, u"smb://10.0.0.5/music"_s);
        QVERIFY(picker);
        picker->confirm(); // confirmed untouched: the scan
        QVERIFY(!run(std::move(options)).failed());
        const Json body = s.rig.receivedJson(u"/media_library_add_delete"_s);
        // Scanning and deleting use the same request; only this flag tells them apart.
        QCOMPARE(jsonDump(body["isDelete"]), jsonDump(Json(false)));
        // The share is sent by its own path, "music", without the scheme and host the page shows
        // in front.
        QCOMPARE(jsonDump(body["mediaFileInfo"]["info"]["path"]), jsonDump(Json("music")));
        QCOMPARE(s.dbRefreshes.size(), 1);
    }

    void theDatabaseResetAsksAndRefreshesTwoSecondsLater()
    {
        PageRig s;
        QVERIFY(s.rig.started);
        QObject page;
        MediaLibraryView *view = s.makeView(&page);
        QVERIFY(PageRig::waitForRows(*view, 3));

        auto resetting = view->runDbInit();
        OrviaDialogRequest *asking = dialogTitled(s.dialogs, u"db_init"_s);
        QVERIFY(asking);
        QCOMPARE(asking->message(), u"media_lib_main"_s);
        asking->confirm();
        QVERIFY(!run(std::move(resetting)).failed());
        QCOMPARE(s.rig.fake.requestsTo(u"/media_library_db_init"_s).size(), 1);
        // The delay is handed over with the refresh and only recorded here, so the test need not
        // let two seconds pass.
        QCOMPARE(s.dbRefreshes,
            (QList<std::optional<std::chrono::milliseconds>>{
                MediaLibraryView::DbInitRefreshDelay}));

        // Without a streamer the reset is refused with the toast.
        s.connection = DeviceConnection{};
        resetting = view->runDbInit();
        asking = dialogTitled(s.dialogs, u"db_init"_s);
        QVERIFY(asking);
        asking->confirm();
        // The question is asked even without a streamer. The refusal comes after confirming, as a
        // toast and not as a failed coroutine.
        QVERIFY(!run(std::move(resetting)).failed());
        QCOMPARE(s.toasts.message(), u"load_failed"_s);
    }

    void statusTextsFollowTheScanCodes_data()
    {
        QTest::addColumn<MediaLibrarySource>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("spinning");
        // Zero is a real code that means scanning. It has to stay apart from an absent status,
        // which gives no text and does not spin.
        QTest::addRow("0 scanning") << withStatus(0, 3, 2) << u"db_scan_progress"_s << true;
        QTest::addRow("1 scanning") << withStatus(1) << u"db_scan_progress"_s << true;
        QTest::addRow("4 deleting") << withStatus(4) << u"db_deleting"_s << true;
        QTest::addRow("10 finished") << withStatus(10, 1) << u"db_scan_finish"_s << false;
        // Counted files alone do not make a text: the code decides first, and an unlisted one
        // leaves the line empty.
        QTest::addRow("11 is no state") << withStatus(11, 1) << QString() << false;
        QTest::addRow("absent is no state") << withStatus({}) << QString() << false;
    }
    void statusTextsFollowTheScanCodes()
    {
        QFETCH(MediaLibrarySource, row);
        QTEST(MediaLibraryView::statusText(row), "text");
        QTEST(row.isSpinning(), "spinning");
    }

    // The scan line in each catalogue: the count word agrees with the number of files.
    void theScanLineCountsFilesInWords_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("country");
        QTest::addColumn<MediaLibrarySource>("row");
        QTest::addColumn<QString>("text");
        QTest::addRow("en one file") << u"en"_s << u"US"_s << withStatus(10, 1, 0)
                                     << u"Scan finished: 1 file (1 audio, 0 video)"_s;
        // Zero takes the plural in English, "0 files", and only a sum of one takes the singular.
        QTest::addRow("en no file") << u"en"_s << u"US"_s << withStatus(10, 0, 0)
                                    << u"Scan finished: 0 files (0 audio, 0 video)"_s;
        // The total is the sum of both counts: 2 audio + 1 video = 3 files.
        QTest::addRow("en scanning") << u"en"_s << u"US"_s << withStatus(1, 2, 1)
                                     << u"Scanning: 3 files (2 audio, 1 video)"_s;
        QTest::addRow("ko one file") << u"ko"_s << u"KR"_s << withStatus(10, 0, 1)
                                     << u"스캔 완료: 1개 파일 (오디오 0, 비디오 1)"_s;
    }
    void theScanLineCountsFilesInWords()
    {
        QFETCH(QString, language);
        QFETCH(QString, country);
        QFETCH(MediaLibrarySource, row);
        AppTranslator *translator = installAppTranslations(nullptr, AppLocale(language, country));
        // Runs even when the comparison below fails and leaves the method early. A catalogue left
        // installed would break the tests that compare texts by their ids.
        const auto remove
            = qScopeGuard([translator] { QCoreApplication::removeTranslator(translator); });
        QTEST(MediaLibraryView::statusText(row), "text");
    }

    void intervalLabelsAndTheNetworkRoute()
    {
        // The argument is a position in the interval list and not a number of hours: 2 stands for
        // 12 hours.
        QCOMPARE(MediaLibraryView::autoScanLabel(2), u"rescan_12h"_s);
        QCOMPARE(MediaLibraryView::autoScanLabel(7), u"rescan_not_used"_s);
        PageRig s;
        QObject page;
        // The route follows the page's section, "VIDEO" to /video and "MUSIC" to /music, unless a
        // route is passed in, which then wins over the section. No rows are needed for this, so
        // the streamer's start is not checked.
        QCOMPARE(
            s.makeView(&page, u"VIDEO"_s)->resolveNetworkRoute(), u"/video/medialibrary/network"_s);
        QCOMPARE(
            s.makeView(&page, u"MUSIC"_s)->resolveNetworkRoute(), u"/music/medialibrary/network"_s);
        QCOMPARE(s.makeView(&page, u"MUSIC"_s, u"/setting/medialibrary/network"_s)
                     ->resolveNetworkRoute(),
            u"/setting/medialibrary/network"_s);
    }
};

} // namespace orvia::test

using orvia::test::MediaLibraryPageTest;
ORVIA_TEST(MediaLibraryPageTest)
#include "media_library_page_test.moc"
