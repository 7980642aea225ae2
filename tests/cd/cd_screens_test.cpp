#include "core/busy_controller.h"
#include "core/event_controller.h"
#include "dio_services_rig.h"
#include "fake_clock.h"
#include "fakes/fake_streamer_cd.h"
#include "fakes/test_http_server.h"
#include "orvia_one/app_state/connection/device_session_controller.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/cd/bloc/cd_bloc.h"
#include "orvia_one/features/cd/bloc/cd_screens.h"
#include "orvia_one/features/cd/bloc/cd_view_controller.h"
#include "orvia_one/features/cd/bloc/cd_view_labels.h"
#include "orvia_one/features/queue/bloc/queue_auto_scroll_controller.h"
#include "orvia_one/features/queue/bloc/video_queue_tab_controller.h"
#include "qml_screen_fixture.h"
#include "repositories/process_streamer_rig.h"
#include "services/streamer/orvia_cd_dio_service.h"
#include "services_streamer/streamer_test_support.h"
#include "test_registry.h"
#include "ui_kit/pull_refresh_controller.h"
#include "usecases/queue_use_cases.h"

#include <QAbstractItemModelTester>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Ui_KitPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_SharedPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_Features_CdPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_Features_QueuePlugin)

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

PlaybackState playing(const QString &type, bool isPlaying, const QString &title = u"T"_s)
{
    PlaybackState p;
    p.playType = type;
    p.isPlaying = isPlaying;
    p.title = title;
    return p;
}

CdTrack track(std::optional<QString> title, std::optional<QString> artist, qint64 ms = 0)
{
    return CdTrack{.title = std::move(title), .artist = std::move(artist), .runningTimeMs = ms};
}

// Presses at `from` and drags 192 px down in small steps, holding on.
void pressAndPull(QmlScreenFixture &screen, QPoint from)
{
    QTest::mousePress(&screen.window, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 12; ++step)
        QTest::mouseMove(&screen.window, from + QPoint(0, 16 * step), 16);
}

// Pulls the list named `list` down past its top; the indicator of the pull shows while it is
// held (grabbed as "pulled_<list>"). Answers whether it did.
bool pullShowsTheIndicator(QmlScreenFixture &screen, const QString &list)
{
    QQuickItem *view = screen.find(list);
    QQuickItem *disc = screen.find(u"pullRefreshDisc"_s);
    if (!view || !disc || disc->isVisible())
        return false;
    const QPoint from = view->mapToScene({view->width() / 2, 40}).toPoint();
    pressAndPull(screen, from);
    QmlScreenFixture::settle();
    const bool shown = disc->isVisible();
    screen.grab(u"pulled_"_s + list);
    // The screenshot retranslates the scene, which can put a held list back at its top: the
    // list is let go and pulled once more, as a user would, and let go pulled.
    QTest::mouseRelease(&screen.window, Qt::LeftButton, {}, from + QPoint(0, 192), 16);
    QmlScreenFixture::settle();
    pressAndPull(screen, from);
    QmlScreenFixture::settle();
    const qreal overshoot
        = view->property("originY").toReal() - view->property("contentY").toReal();
    if (overshoot < PullRefreshController::distance())
        qWarning("%s is pulled %.1f px at the release, less than the refresh needs",
            qPrintable(list), overshoot);
    QTest::mouseRelease(&screen.window, Qt::LeftButton, {}, from + QPoint(0, 192), 16);
    return shown;
}

// A CdBloc over the fake streamer's drive, with the screens' factory around it.
struct CdScreenRig
{
    CdScreenRig()
    {
        screens.setInputs({.makeCdBloc
            =
                [this] {
                    ++holdersMade;
                    return std::make_unique<CdBloc>(CdBloc::Inputs{
                        .drive = CdDrive(appDioServices().orviaCd),
                        .events = events,
                        .controlBase = [this] { return streamer.connection().controlApiBase(); }});
                },
            .session = &session,
            .currentPlayTrackShow = [this] { return showCurrent; },
            .events = &events,
            .currentBranch = [this] { return currentBranch; }});
    }

    ProcessStreamerRig streamer;
    EventController events;
    DeviceSessionController session;
    CdScreens screens;
    bool showCurrent = true;
    int currentBranch = 15;
    int holdersMade = 0;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// What the media hub hands its CD page: the request to read the disc again.
class HubFetchRequests : public QObject
{
    Q_OBJECT

Q_SIGNALS:
    void cdFetchRequested();
};

class CdScreensTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void labelsOfTracks_data()
    {
        QTest::addColumn<std::optional<QString>>("title");
        QTest::addColumn<std::optional<QString>>("artist");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("shownTitle");
        QTest::addColumn<QString>("shownArtist");
        const std::optional<QString> none;
        QTest::newRow("named") << std::optional(u" Song "_s) << std::optional(u"Me"_s) << 0
                               << u"Song"_s << u"Me"_s;
        QTest::newRow("untitled row 0") << none << none << 0 << u"01 track"_s << u"Disc"_s;
        QTest::newRow("untitled row 2")
            << std::optional(u"  "_s) << std::optional(u""_s) << 2 << u"03 track"_s << u"Disc"_s;
    }
    void labelsOfTracks()
    {
        QFETCH(std::optional<QString>, title);
        QFETCH(std::optional<QString>, artist);
        QFETCH(int, row);
        const CdTrack t = track(title, artist);
        QTEST(cdTrackTitle(t, row), "shownTitle");
        QTEST(cdTrackSubtitle(t, u"Disc"_s), "shownArtist");
    }

    void totalTimeAndCoverSide_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("42:07") << qint64(42 * 60'000 + 7'000) << u"42:07"_s;
        QTest::newRow("59:59") << qint64(3'599'999) << u"59:59"_s;
        QTest::newRow("1:00:00") << qint64(3'600'000) << u"1:00:00"_s;
        QTest::newRow("1:05:09") << qint64(3'909'000) << u"1:05:09"_s;
    }
    void totalTimeAndCoverSide()
    {
        QFETCH(qint64, ms);
        QTEST(formatCdTotalDuration(std::chrono::milliseconds(ms)), "text");
        QCOMPARE(cdCoverSide(1400), 400);
        QCOMPARE(cdCoverSide(480), 480);
    }

    void aQueueRowCarriesOnlyTheTracksOwnArtist()
    {
        const QueueItem item = cdQueueItem(track(std::nullopt, u" "_s, 1'500), 0, u"http://c"_s);
        QCOMPARE(item.playTag(), u"CD"_s);
        QCOMPARE(item.title(), u"01 track"_s);
        QCOMPARE(item.artist(), QString());
        QCOMPARE(item.imageUrl(), u"http://c"_s);
        QCOMPARE(item.durationSec(), 2);
    }

    void theQueueTabFindsTheCurrentRow_data()
    {
        QTest::addColumn<std::optional<int>>("position");
        QTest::addColumn<int>("playingRow");
        QTest::addColumn<int>("current");
        QTest::newRow("position") << std::optional(3) << 1 << 3;
        QTest::newRow("position beyond the disc") << std::optional(7) << 1 << 1;
        QTest::newRow("nothing") << std::optional(7) << -1 << -1;
    }
    void theQueueTabFindsTheCurrentRow()
    {
        QFETCH(std::optional<int>, position);
        QFETCH(int, playingRow);
        CdState s{.status = CdState::Status::Loaded, .playPosition = position};
        for (int i = 0; i < 5; ++i) {
            s.tracks.append(track(u"t"_s, std::nullopt));
            s.tracks.last().isPlaying = i == playingRow;
        }
        QTEST(cdQueueCurrentIndex(s), "current");
    }

    // The tab's jump puts the current row at the top, but never past the list's end nor
    // above its start; with no row, or before the list is laid out, the list stays where it is.
    void theQueueTabJumpsToTheCurrentRow_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<qreal>("contentHeight");
        QTest::addColumn<qreal>("viewportHeight");
        QTest::addColumn<qreal>("offset");
        // Rows 70 tall; the list was at 35.
        QTest::newRow("row at the top") << 3 << 1400.0 << 500.0 << 210.0;
        QTest::newRow("first row") << 0 << 1400.0 << 500.0 << 0.0;
        QTest::newRow("near the end") << 18 << 1400.0 << 500.0 << 900.0;
        QTest::newRow("list shorter than the view") << 2 << 300.0 << 500.0 << 0.0;
        QTest::newRow("no current row") << -1 << 1400.0 << 500.0 << 35.0;
        QTest::newRow("not laid out") << 3 << 1400.0 << 0.0 << 35.0;
    }
    void theQueueTabJumpsToTheCurrentRow()
    {
        QFETCH(int, index);
        QFETCH(qreal, contentHeight);
        QFETCH(qreal, viewportHeight);
        QTEST(CdViewController::rowOffset(index, 35.0, 70.0, contentHeight, viewportHeight),
            "offset");
    }

    // Marks follow the player: paused on the CD shows the current mark without the playing
    // one; another source marks nothing; the setting hides the CD screen's current mark only.
    void marksFollowThePlayer()
    {
        CdScreenRig rig;
        rig.streamer.fake.cd().playPosition = 1;
        QObject page;
        CdViewController *screen = rig.screens.createCdRoot(&page);
        QVERIFY(screen);
        // The disc's arrival resets the rows, the marks change them in place: Qt's model checks
        // watch both (the tester goes with the model).
        new QAbstractItemModelTester(screen->trackModel(),
            QAbstractItemModelTester::FailureReportingMode::QtTest, screen->trackModel());
        QVERIFY(waitUntil([screen] { return screen->bloc()->trackCount() > 0; }));
        CdViewController *queue = rig.screens.createCdQueueTab(&page, screen->bloc());
        const auto marks = [](CdTrackListModel *m, int row) {
            return std::pair(m->rows().at(row).isCurrent, m->rows().at(row).isPlaying);
        };

        screen->setPlayback(playing(u"CD"_s, false));
        QCOMPARE(marks(screen->trackModel(), 1), std::pair(true, false));
        screen->setPlayback(playing(u"CD"_s, true));
        QCOMPARE(marks(screen->trackModel(), 1), std::pair(true, true));
        screen->setPlayback(playing(u"TIDAL"_s, true));
        QCOMPARE(marks(screen->trackModel(), 1), std::pair(false, false));

        rig.showCurrent = false;
        screen->setPlayback(playing(u"CD"_s, true));
        queue->setPlayback(playing(u"CD"_s, true));
        screen->bloc()->add(CdPlayPositionUpdated{.position = 1});
        QVERIFY(waitUntil([queue] { return queue->queueModel()->rows().at(1).isCurrent; }));
        QCOMPARE(marks(screen->trackModel(), 1), std::pair(false, true));
    }

    // A new track on the disc (the player's title changes) reads the list again, for the
    // queue tab only.
    void theQueueTabRereadsOnATrackChange()
    {
        CdScreenRig rig;
        QObject page;
        CdViewController *screen = rig.screens.createCdRoot(&page);
        QVERIFY(waitUntil([screen] { return screen->bloc()->trackCount() > 0; }));
        CdViewController *queue = rig.screens.createCdQueueTab(&page, screen->bloc());
        const auto reads
            = [&rig] { return rig.streamer.fake.requestsTo(u"/cd.list.get"_s).size(); };
        const qsizetype before = reads();
        queue->setPlayback(playing(u"CD"_s, true, u"One"_s));
        queue->setPlayback(playing(u"CD"_s, false, u"One"_s));
        screen->setPlayback(playing(u"CD"_s, true, u"Two"_s));
        // The one change that reads: a read the calls above had started came in before it.
        queue->setPlayback(playing(u"CD"_s, true, u"Two"_s));
        QVERIFY(waitUntil([&] { return reads() > before; }));
        QCOMPARE(reads(), before + 1);
    }

    // The CD page, kept alive in its hidden branch, reads the disc again each time the user
    // selects the CD tab; another tab, or the CD index while another branch shows, reads
    // nothing.
    void theCdPageRereadsWhenItsTabIsSelected()
    {
        CdScreenRig rig;
        QObject page;
        CdViewController *screen = rig.screens.createCdRoot(&page);
        QVERIFY(waitUntil([screen] { return screen->bloc()->trackCount() > 0; }));
        const auto reads
            = [&rig] { return rig.streamer.fake.requestsTo(u"/cd.list.get"_s).size(); };
        const qsizetype before = reads();

        rig.events.publish(BottomTabChangedEvent{.index = 3});
        rig.currentBranch = 3;
        rig.events.publish(BottomTabChangedEvent{.index = 15});
        // The one selection that reads: a read the two above had started came in before it.
        rig.currentBranch = 15;
        rig.events.publish(BottomTabChangedEvent{.index = 15});
        QVERIFY(waitUntil([&] { return reads() > before; }));
        QCOMPARE(reads(), before + 1);
    }

    void aRowOffTheDiscIsNotPlayed()
    {
        CdScreenRig rig;
        QObject page;
        CdViewController *screen = rig.screens.createCdRoot(&page);
        QVERIFY(waitUntil([screen] { return screen->bloc()->trackCount() > 0; }));
        const int count = screen->bloc()->trackCount();
        screen->blocToPlayRow(count);
        screen->blocToPlayRow(-1);
        // The last row is played: the one play the streamer is asked for.
        screen->blocToPlayRow(count - 1);
        QVERIFY(waitUntil([&] { return rig.streamer.fake.cd().playPosition == count - 1; }));
        QCOMPARE(rig.streamer.fake.requestsTo(u"/cd.play"_s).size(), 1);
    }

    // The "/cd" route's page as the router opens it, over the fake streamer's disc.
    void theCdPageShowsTheDisc()
    {
        CdScreenRig rig;
        QmlScreenFixture screen(u"cd_"_s);
        QVERIFY(
            screen.loadScreenPage(rig.screens.screenPages(), u"CdRootScreen"_s, {}, {1000, 800}));
        const bool shown = waitUntil([&screen] {
            QmlScreenFixture::settle();
            return screen.visibleTexts().contains(u"Blue Train"_s);
        });
        QVERIFY2(shown, qPrintable(screen.visibleTexts().join(u'|')));
        const QStringList texts = screen.visibleTexts();
        QVERIFY2(texts.contains(u"The Quartet"_s), qPrintable(texts.join(u'|')));
        QVERIFY(texts.contains(u"cd_play"_s));
        QVERIFY(screen.find(u"cdEjectButton"_s));
        // The bar's title is not set further in than the page below it: it starts within the
        // app bar's title spacing of the disc's title.
        const qreal barTitle = screen.find(u"appBarTitle"_s)->mapToScene(QPointF(0, 0)).x();
        const qreal discTitle = screen.find(u"cdTitle"_s)->mapToScene(QPointF(0, 0)).x();
        QVERIFY2(qAbs(barTitle - discTitle) <= 16,
            qPrintable(u"bar title at %1, disc title at %2"_s.arg(barTitle).arg(discTitle)));
        screen.grab(u"root"_s);
    }

    // In the media hub, the hub's request reads the disc again, once per request.
    void theHubsRequestRereadsTheDisc()
    {
        CdScreenRig rig;
        HubFetchRequests hub;
        QmlScreenFixture screen(u"cd_"_s);
        QVERIFY(screen.loadScreenPage(rig.screens.screenPages(), u"CdRootScreen"_s,
            {{u"fetchRequests"_s, QVariant::fromValue<QObject *>(&hub)}}, {1000, 800}));
        const bool shown = waitUntil([&screen] {
            QmlScreenFixture::settle();
            return screen.visibleTexts().contains(u"Blue Train"_s);
        });
        QVERIFY(shown);
        const auto reads
            = [&rig] { return rig.streamer.fake.requestsTo(u"/cd.list.get"_s).size(); };
        const qsizetype before = reads();
        Q_EMIT hub.cdFetchRequested();
        QVERIFY(waitUntil([&] {
            QmlScreenFixture::settle();
            return reads() > before;
        }));
        QCOMPARE(reads(), before + 1);
    }

    // Another streamer session gives the page a new disc holder, which reads the disc anew;
    // the old one goes.
    void aNewSessionGivesThePageANewHolder()
    {
        CdScreenRig rig;
        QmlScreenFixture screen(u"cd_"_s);
        QQuickItem *page
            = screen.loadScreenPage(rig.screens.screenPages(), u"CdRootScreen"_s, {}, {1000, 800});
        QVERIFY(page);
        QCOMPARE(rig.holdersMade, 1);
        QPointer<QObject> first = page->property("controller").value<QObject *>();
        QVERIFY(first);
        rig.session.bump();
        QCOMPARE(rig.holdersMade, 2);
        QObject *second = page->property("controller").value<QObject *>();
        QVERIFY(second && second != first);
        QTRY_VERIFY(!first);
        const bool shown = waitUntil([&screen] {
            QmlScreenFixture::settle();
            return screen.visibleTexts().contains(u"Blue Train"_s);
        });
        QVERIFY(shown);
    }

    void anEmptyDriveShowsTheNoDiscView()
    {
        CdScreenRig rig;
        rig.streamer.fake.cd().tracks.clear();
        QmlScreenFixture screen(u"cd_"_s);
        QVERIFY(screen.loadScreenPage(rig.screens.screenPages(), u"CdRootScreen"_s, {}));
        QVERIFY(waitUntil([&screen] {
            QmlScreenFixture::settle();
            return !screen.find(u"cdSpinner"_s)->isVisible();
        }));
        const QStringList texts = screen.visibleTexts();
        QVERIFY2(texts.contains(u"list_empty"_s), qPrintable(texts.join(u'|')));
        QVERIFY(texts.contains(u"str_cd_connect_fail_3"_s));
        screen.grab(u"no_disc"_s);

        // The no-disc view pulls too, and reads the drive again without the overlay spinner.
        const auto reads
            = [&rig] { return rig.streamer.fake.requestsTo(u"/cd.list.get"_s).size(); };
        const qsizetype before = reads();
        QVERIFY(pullShowsTheIndicator(screen, u"cdNoDisc"_s));
        QVERIFY(waitUntil([&] { return reads() > before; }));
        QVERIFY(!screen.find(u"cdSpinner"_s)->isVisible());
        QVERIFY(waitUntil([&screen] {
            QmlScreenFixture::settle();
            return !screen.find(u"pullRefreshDisc"_s)->isVisible();
        }));
    }

    void theCdQueueTabListsTheDisc()
    {
        CdScreenRig rig;
        rig.streamer.fake.cd().playPosition = 0;
        QObject page;
        CdViewController *root = rig.screens.createCdRoot(&page);
        QVERIFY(waitUntil([root] { return root->bloc()->trackCount() > 0; }));
        CdViewController *tab = rig.screens.createCdQueueTab(&page, root->bloc());
        tab->setPlayback(playing(u"CD"_s, true));
        QmlScreenFixture screen(u"cd_"_s);
        QVERIFY(screen.load(u"qrc:/Orvia/Features/Cd/CdQueueTab.qml"_s,
            {{u"controller"_s, QVariant::fromValue<QObject *>(tab)}}, {600, 700}));
        QVERIFY(waitUntil([&screen] {
            QmlScreenFixture::settle();
            return screen.visibleTexts().contains(u"tab_cd"_s);
        }));
        screen.grab(u"queue_tab"_s);

        // Pulled down, the tab reads the disc again; its indicator turns until the answer.
        const auto reads
            = [&rig] { return rig.streamer.fake.requestsTo(u"/cd.list.get"_s).size(); };
        const qsizetype before = reads();
        QVERIFY(pullShowsTheIndicator(screen, u"cdQueueList"_s));
        QVERIFY(waitUntil([&] { return reads() > before; }));
        QVERIFY(waitUntil([&screen] {
            QmlScreenFixture::settle();
            return !screen.find(u"pullRefreshDisc"_s)->isVisible();
        }));
        screen.root.reset();
        for (int frame = 0; frame < 3; ++frame) {
            QmlScreenFixture::settle();
            screen.window.grabWindow();
        }
    }
};

// The video-queue tab over a fake streamer's video queue.
class VideoQueueTabTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_clock = std::make_unique<FakeClock>();
        m_streamer = std::make_unique<ProcessStreamerRig>();
        m_busy = std::make_unique<BusyController>(*m_clock);
        m_queue
            = std::make_unique<QueueUseCases>(QueueUseCases::Inputs{.services = appDioServices(),
                .busy = *m_busy,
                .clock = *m_clock,
                .connection = [this] { return m_streamer->connection(m_apiVersion); },
                .cacheFolder = m_folder.path()});
        m_bloc = std::make_unique<VideoQueueBloc>(VideoQueueBloc::Inputs{
            .queue = *m_queue, .events = m_events, .clock = *m_clock, .apiVersion = [this] {
                return m_apiVersion;
            }});
        m_tab = std::make_unique<VideoQueueTabController>(VideoQueueTabController::Inputs{
            .bloc = *m_bloc, .clock = *m_clock, .startPlayer = [this] { ++m_starts; }});
    }
    void cleanup()
    {
        // A player state may have started a reload: it ends against the fake streamer (real
        // sockets on loopback) before the streamer and the clock the client uses go.
        QTest::qWait(100);
        m_tab.reset();
        m_bloc.reset();
        m_queue.reset();
        m_busy.reset();
        m_streamer.reset();
        m_clock.reset();
    }

    // While a play is confirmed the current row keeps its mark when the position goes
    // missing; without the hold the mark goes.
    void theCurrentRowSurvivesAnOptimisticHold()
    {
        serve({u"a.mp4"_s, u"b.mp4"_s}, 1);
        load();
        QCOMPARE(m_tab->currentRow(), 1);
        m_tab->setPlayback(playing(u"VIDEO"_s, true, u"b.mp4"_s), true, true);
        m_bloc->add(VideoQueuePositionUpdatedEvent{.position = 9});
        QVERIFY(waitUntil([this] { return m_bloc->position() == 9; }));
        QCOMPARE(m_tab->currentRow(), 1);
        m_tab->setPlayback(playing(u"VIDEO"_s, true, u"b.mp4"_s), true, false);
        QCOMPARE(m_tab->currentRow(), -1);
        // Recorded all the same, so the tab does not try the jump again.
        QVERIFY(waitUntil([this] { return m_bloc->lastSeenPosition() == 9; }));
    }

    void aTappedVideoPlaysAndRestartsThePlayer()
    {
        serve({u"a.mp4"_s, u"b.mp4"_s}, 0);
        load();
        m_tab->blocToPlayAt(1);
        QVERIFY(waitUntil([this] { return m_starts == 1; }));
        QCOMPARE(m_streamer->fake.requestsTo(u"/video_queue_play"_s).size(), 1);
        QCOMPARE(m_bloc->position(), 1);
    }

    void aNewVideoReloadsTheQueueAndAPauseDoesNot()
    {
        serve({u"a.mp4"_s}, 0);
        load();
        const auto reads
            = [this] { return m_streamer->fake.requestsTo(u"/video_queue_data"_s).size(); };
        m_tab->setPlayback(playing(u"VIDEO"_s, true, u"a.mp4"_s), true, false);
        QVERIFY(waitUntil([&] { return reads() == 2; }));
        m_tab->setPlayback(playing(u"VIDEO"_s, false, u"a.mp4"_s), true, false);
        // The next video reads: a read the pause had started came in before it.
        m_tab->setPlayback(playing(u"VIDEO"_s, true, u"b.mp4"_s), true, false);
        QVERIFY(waitUntil([&] { return reads() > 2; }));
        QCOMPARE(reads(), 3);
    }

    // The list opens on the current video; scrolled away, the move button brings it back; the
    // current row shows what the player reports of the video.
    void opensOnTheCurrentVideoAndBringsItBack()
    {
        QStringList titles;
        for (int i = 0; i < 40; ++i)
            titles.append(u"v%1.mp4"_s.arg(i));
        serve(titles, 30);
        PlaybackState now = playing(u"VIDEO"_s, true, u"Holiday film"_s);
        now.path = u"/storage/usb1/v30.mp4"_s;
        m_tab->setPlayback(now, true, false); // a new video: the queue is read
        QVERIFY(waitUntil([this] { return !m_bloc->isLoading() && m_bloc->count() == 40; }));
        QmlScreenFixture screen(u"video_queue_"_s);
        QVERIFY(showTab(screen));
        QQuickItem *list = screen.find(u"videoQueueList"_s);
        QVERIFY(list);
        const auto offset = [list] {
            return list->property("contentY").toReal() - list->property("originY").toReal();
        };
        const double target = QueueAutoScrollController::targetOffset(
            30, list->height(), list->property("contentHeight").toReal() - list->height());
        QVERIFY(target > 0);
        QTRY_COMPARE(offset(), target);
        QTRY_VERIFY(m_bloc->didAutoScroll());
        QCOMPARE(m_tab->currentFace().title, u"Holiday film"_s);
        QCOMPARE(m_tab->currentRow(), 30);

        list->setProperty("contentY", list->property("originY"));
        QTRY_VERIFY(m_bloc->showMoveButton());
        // The button's fade ends: it is shown whole.
        QQuickItem *button = screen.find(u"videoQueueMoveToCurrent"_s);
        QVERIFY(button && button->isVisible());
        QVERIFY(waitUntil([button] { return button->opacity() == 1.0; }));
        // No jump left over from opening undoes the user's scroll.
        QCOMPARE(offset(), 0.0);
        screen.grab(u"move_to_current"_s);
        m_tab->moveToCurrent();
        QTRY_COMPARE(offset(), target);
        // The button goes once the user leaves the list alone.
        m_clock->advance(3000);
        QTRY_VERIFY(!m_bloc->showMoveButton());
    }

    // Until the first read is in, only placeholder rows show.
    void loadingShowsOnlyPlaceholderRows()
    {
        serve({u"a.mp4"_s}, 0);
        QVERIFY(m_bloc->isLoading());
        QmlScreenFixture screen(u"video_queue_"_s);
        QVERIFY(showTab(screen));
        QVERIFY(screen.find(u"videoQueueSkeleton"_s)->isVisible());
        QVERIFY(!screen.visibleTexts().contains(u"queue_video_count"_s));
        screen.grab(u"loading"_s);
        load();
        QTRY_VERIFY(!screen.find(u"videoQueueSkeleton"_s)->isVisible());
    }

    // A row tapped on the screen plays its video and clears the scroll to the current video
    // still pending, so the list does not jump away from the row the user chose.
    void aTappedRowClearsThePendingScroll()
    {
        serve({u"a.mp4"_s, u"b.mp4"_s, u"c.mp4"_s}, 0);
        load();
        m_bloc->add(VideoQueuePendingScrollSetEvent{.pending = true});
        QVERIFY(waitUntil([this] { return m_bloc->state().pendingScroll; }));
        QmlScreenFixture screen(u"video_queue_"_s);
        QVERIFY(showTab(screen));
        QQuickItem *list = screen.find(u"videoQueueList"_s);
        QVERIFY(list);
        QQuickItem *row = nullptr;
        QMetaObject::invokeMethod(
            list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, 2));
        QVERIFY(row && row->isVisible());
        QVERIFY(m_bloc->state().pendingScroll);

        const int startsBefore = m_starts;
        const QPointF centre = row->mapToScene(QPointF(row->width(), row->height()) / 2);
        QTest::mouseClick(&screen.window, Qt::LeftButton, {}, centre.toPoint());
        QVERIFY(waitUntil([&] { return m_starts == startsBefore + 1; }));
        QVERIFY(!m_bloc->state().pendingScroll);
        QCOMPARE(m_streamer->fake.requestsTo(u"/video_queue_play"_s).size(), 1);
        QCOMPARE(m_bloc->position(), 2);
    }

    // Pulled down, the list reads the video queue again; not in edit mode.
    void pullingTheListReadsTheQueueAgain()
    {
        serve({u"a.mp4"_s, u"b.mp4"_s, u"c.mp4"_s}, 0);
        load();
        QmlScreenFixture screen(u"video_queue_"_s);
        QVERIFY(showTab(screen));
        const auto reads
            = [this] { return m_streamer->fake.requestsTo(u"/video_queue_data"_s).size(); };
        const qsizetype before = reads();
        QVERIFY(pullShowsTheIndicator(screen, u"videoQueueList"_s));
        // Said on failure: the reads made, and whether the release armed a refresh at all.
        QVERIFY2(waitUntil([&] { return reads() == before + 1; }),
            qPrintable(u"reads %1, refreshing %2"_s.arg(reads() - before)
                           .arg(screen.find(u"pullRefreshDisc"_s)->isVisible())));
        QVERIFY(waitUntil([&screen] {
            QmlScreenFixture::settle();
            return !screen.find(u"pullRefreshDisc"_s)->isVisible();
        }));

        m_tab->toggleEdit();
        QVERIFY(waitUntil([this] { return m_bloc->isEditMode(); }));
        QVERIFY(!pullShowsTheIndicator(screen, u"videoQueueList"_s));
        // A read asked for afterwards is the only one: the pull in edit mode started none.
        m_bloc->add(VideoQueueFetchEvent{});
        QVERIFY(waitUntil([&] { return reads() > before + 1; }));
        QCOMPARE(reads(), before + 2);
    }

    // The jump to the current video (as the tab opens, or is selected again) comes a frame or
    // two after it is asked for: a list the user holds by then stays under the finger.
    void aHeldListIsNotTakenBackToTheCurrentVideo()
    {
        serve({u"a.mp4"_s, u"b.mp4"_s, u"c.mp4"_s}, 0);
        load();
        QmlScreenFixture screen(u"video_queue_"_s);
        QVERIFY(showTab(screen));
        QQuickItem *list = screen.find(u"videoQueueList"_s);
        const QPoint from = list->mapToScene({list->width() / 2, 40}).toPoint();
        pressAndPull(screen, from);
        const qreal held = list->property("contentY").toReal();
        QVERIFY(held < list->property("originY").toReal());
        m_tab->jumpToCurrent();
        // Frames drawn now, each running what waited for it.
        for (int frame = 0; frame < 3; ++frame)
            screen.window.grabWindow();
        QCOMPARE(list->property("contentY").toReal(), held);
        // Back up before letting go: no refresh.
        QTest::mouseMove(&screen.window, from, 16);
        QTest::mouseRelease(&screen.window, Qt::LeftButton, {}, from, 16);
    }

    void screens_data()
    {
        QTest::addColumn<int>("apiVersion");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("shows");
        QTest::newRow("list") << 10 << QStringList{u"a.mp4"_s, u"b.mp4"_s, u"c.mp4"_s} << false
                              << u"queue_edit"_s;
        QTest::newRow("edit") << 10 << QStringList{u"a.mp4"_s, u"b.mp4"_s} << true
                              << u"queue_select_all"_s;
        QTest::newRow("old streamer")
            << 9 << QStringList{u"a.mp4"_s} << false << u"queue_video_count"_s;
        QTest::newRow("empty") << 10 << QStringList{} << false << u"queue_empty"_s;
    }
    void screens()
    {
        QFETCH(int, apiVersion);
        QFETCH(QStringList, titles);
        m_apiVersion = apiVersion;
        serve(titles, 1);
        load();
        QFETCH(bool, edit);
        if (edit) {
            m_bloc->blocToToggleEditMode();
            m_bloc->blocToToggleSelection(0);
            QVERIFY(waitUntil([this] { return m_bloc->selectedCount() == 1; }));
        }
        m_tab->setPlayback(playing(u"VIDEO"_s, true, titles.value(1)), true, false);
        QmlScreenFixture screen(u"video_queue_"_s);
        QVERIFY(showTab(screen));
        QmlScreenFixture::settle();
        const QStringList texts = screen.visibleTexts();
        QFETCH(QString, shows);
        QVERIFY2(texts.contains(shows), qPrintable(texts.join(u'|')));
        QCOMPARE(texts.contains(u"queue_edit"_s), apiVersion >= 10 && !edit && !titles.isEmpty());
        screen.grab(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'));
    }

private:
    void serve(const QStringList &titles, int position)
    {
        QList<Json> videos;
        for (const QString &title : titles)
            videos.append(
                Json{{"title", title}, {"#pat", ("/storage/usb1/" + title).toStdString()}});
        m_streamer->fake.state().videoQueue = videos;
        m_streamer->fake.state().videoQueuePosition = position;
        m_streamer->fake.state().usbMounts = {u"/storage/usb1"_s};
    }
    void load()
    {
        m_bloc->add(VideoQueueFetchEvent{});
        QVERIFY(waitUntil([this] { return !m_bloc->isLoading(); }));
    }
    // The tab over the controller, in a 600 x 600 window.
    bool showTab(QmlScreenFixture &screen)
    {
        return screen.load(u"qrc:/Orvia/Features/Queue/VideoQueueTab.qml"_s,
                   {{u"controller"_s, QVariant::fromValue<QObject *>(m_tab.get())}}, {600, 600})
            != nullptr;
    }

    QTemporaryDir m_folder;
    EventController m_events;
    std::unique_ptr<FakeClock> m_clock;
    std::unique_ptr<ProcessStreamerRig> m_streamer;
    std::unique_ptr<BusyController> m_busy;
    std::unique_ptr<QueueUseCases> m_queue;
    std::unique_ptr<VideoQueueBloc> m_bloc;
    std::unique_ptr<VideoQueueTabController> m_tab;
    int m_apiVersion = 10;
    int m_starts = 0;
};

ORVIA_TEST(CdScreensTest)
ORVIA_TEST(VideoQueueTabTest)

} // namespace orvia::test

#include "cd_screens_test.moc"
