/*
 * Drives a real VideoQueueBloc with events against a fake streamer and checks its state, its list
 * model and the number of HTTP requests that reached the fake. A test builds its own rig, fills
 * the fake with serve(), loads it with fetch() and then sends edits, plays or notifications.
 * Fetch, delete and play events carry a reply that send() waits on, while other events are let
 * through by running the event loop. Changing the fake changes nothing in the bloc until the next
 * load, and several tests use that gap.
 */
#include "core/busy_controller.h"
#include "core/event_controller.h"
#include "dio_services_rig.h"
#include "fake_clock.h"
#include "fakes/test_http_server.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/queue/bloc/video_queue_bloc.h"
#include "repositories/process_streamer_rig.h"
#include "services_streamer/streamer_test_support.h"
#include "test_registry.h"
#include "usecases/queue_use_cases.h"

#include <QAbstractItemModelTester>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

const QString DeletePath = u"/video_queue_delete"_s;
const QString PlayPath = u"/video_queue_play"_s;
const QString ReadPath = u"/video_queue_data"_s;

// VideoQueueBloc over the app's real queue use case and a fake streamer of its own.
struct VideoQueueRig
{
    // The lambdas capture `this` and read `connection` when they are called, so use case and bloc
    // see the same device. An unknown API version reads as 0, which falls below the version that
    // deleting needs. The model tester watches the bloc's model for the rig's whole life and
    // reports inconsistent row signals as test failures.
    explicit VideoQueueRig(int apiVersion = 10)
        : connection(streamer.connection(apiVersion))
        , queue({.services = appDioServices(),
              .busy = busy,
              .clock = clock,
              .connection = [this] { return connection; },
              .cacheFolder = folder.path()})
        , bloc({.queue = queue,
              .events = events,
              .clock = clock,
              .apiVersion = [this] { return connection.apiVersion.value_or(0); }})
        , tester(bloc.model(), QAbstractItemModelTester::FailureReportingMode::QtTest)
    { }

    // Videos on the first USB stick, which the streamer has mounted.
    void serve(const QStringList &titles, int position = 0)
    {
        QList<Json> videos;
        for (const QString &title : titles)
            videos.append(
                Json{{"title", title}, {"#pat", ("/storage/usb1/" + title).toStdString()}});
        // Only the fake's state is replaced here. The mounts are reset to the one stick as well,
        // so a test that wants other mounts has to set them after this call.
        streamer.fake.state().videoQueue = videos;
        streamer.fake.state().videoQueuePosition = position;
        streamer.fake.state().usbMounts = {u"/storage/usb1"_s};
    }

    // Hands a fresh reply to `adding`, which puts it into an event, then polls until the bloc
    // completes it. The event holds a copy while the original is polled, so both must share one
    // completion. False can mean a timeout, a future without a value or a real false answer, which
    // is why tests that expect false count the requests too.
    bool send(const std::function<void(VideoQueueReply)> &adding)
    {
        VideoQueueReply reply;
        adding(reply);
        // The bloc and the use case run on the fake clock, so a delay inside them passes only when
        // this loop advances it.
        if (!waitUntil([&] {
                clock.advance(100);
                return reply.isCompleted();
            }))
            return false;
        return streamer_test_support::run(reply.future()).value.value_or(false);
    }
    bool fetch(bool reset = false)
    {
        return send([this, reset](VideoQueueReply r) {
            bloc.add(VideoQueueFetchEvent{.completer = r, .reset = reset});
        });
    }
    bool remove(const QList<int> &positions)
    {
        return send([this, positions](VideoQueueReply r) {
            bloc.add(VideoQueueDeleteEvent{.positions = positions, .completer = r});
        });
    }
    bool playAt(int index)
    {
        return send([this, index](VideoQueueReply r) {
            bloc.add(VideoQueuePlayAtEvent{.index = index, .completer = r});
        });
    }
    // The first event flips edit mode, so call this only while the bloc is out of it. It has to
    // come before the rows, because a selection outside edit mode is ignored.
    void editAndSelect(const QList<int> &rows)
    {
        bloc.add(VideoQueueEditModeToggledEvent{});
        for (const int row : rows)
            bloc.add(VideoQueueSelectionToggledEvent{.index = row});
        // These events carry no reply, so the event loop is run to have them handled before the
        // caller looks at the state.
        QCoreApplication::processEvents();
    }
    [[nodiscard]] QStringList titles() const
    {
        QStringList all;
        for (const QueueItem &item : bloc.state().items)
            all.append(item.title());
        return all;
    }
    // Counts since the fake started, including the first fetch. Tests that want the requests of
    // one step subtract a count taken before it.
    [[nodiscard]] int requests(const QString &path) const
    {
        return int(streamer.fake.requestsTo(path).size());
    }
    // Publishes `event` and waits for the load it starts to end.
    template<class Event>
    void publishAndSettle(Event event)
    {
        // A load asks for the USB mounts, so one more mount request shows that the event started
        // one. The count is taken before publishing; taken afterwards, it could already include
        // the new request and the wait would run out.
        const int before = requests(u"/external_usb_get_mount"_s);
        events.publish(std::move(event));
        QVERIFY(waitUntil([&] { return requests(u"/external_usb_get_mount"_s) > before; }));
    }

    // The order of these members matters. They are built from top to bottom and destroyed in
    // reverse: `busy` needs the clock, `connection` needs the streamer, `queue` needs the folder's
    // path, `bloc` refers to the queue, and the tester must go before the bloc whose model it
    // watches.
    FakeClock clock;
    ProcessStreamerRig streamer;
    BusyController busy{clock};
    EventController events;
    QTemporaryDir folder;
    DeviceConnection connection;
    QueueUseCases queue;
    VideoQueueBloc bloc;
    QAbstractItemModelTester tester;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class VideoQueueBlocTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadsEntriesPositionAndMounts()
    {
        VideoQueueRig rig;
        rig.serve({u"a.mp4"_s, u"b.mp4"_s}, 1);
        // A new bloc counts as loading before any event is sent, so an empty list is not yet an
        // answer.
        QVERIFY(rig.bloc.isLoading());
        QVERIFY(rig.fetch());
        QVERIFY(!rig.bloc.isLoading());
        QCOMPARE(rig.titles(), QStringList({u"a.mp4"_s, u"b.mp4"_s}));
        QCOMPARE(rig.bloc.position(), 1);
        QCOMPARE(rig.bloc.state().mounts, QStringList{u"/storage/usb1"_s});
        QCOMPARE(rig.bloc.model()->count(), 2);
        // Positions count from 0, so position 1 marks the second row, b.mp4, as current.
        QVERIFY(rig.bloc.model()
                    ->data(rig.bloc.model()->index(1), QueueListModel::IsCurrentRole)
                    .toBool());
    }

    // A streamer below API version 10 has no video-queue delete: nothing is sent and the answer
    // must not claim the queue changed.
    void deleteAnswersWhetherTheStreamerCanDelete_data()
    {
        QTest::addColumn<int>("apiVersion");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<int>("deletes");
        QTest::addColumn<QStringList>("left");
        // At version 9 the answer is false, no delete request goes out and both titles stay. At
        // version 10 one request goes out, and the reload after it shows only b.mp4.
        QTest::newRow("api 9") << 9 << false << 0 << QStringList({u"a.mp4"_s, u"b.mp4"_s});
        QTest::newRow("api 10") << 10 << true << 1 << QStringList({u"b.mp4"_s});
    }
    void deleteAnswersWhetherTheStreamerCanDelete()
    {
        QFETCH(int, apiVersion);
        VideoQueueRig rig(apiVersion);
        rig.serve({u"a.mp4"_s, u"b.mp4"_s});
        rig.fetch();
        rig.editAndSelect({0});
        QFETCH(bool, answer);
        QCOMPARE(rig.remove({0}), answer);
        QTEST(rig.requests(DeletePath), "deletes");
        QTEST(rig.titles(), "left");
        // Editing is offered from the same version on as deleting, so the user cannot select rows
        // that could not be deleted.
        QCOMPARE(rig.bloc.canEdit(), apiVersion >= 10);
    }

    void deletingNothingSendsNothing()
    {
        VideoQueueRig rig;
        rig.serve({u"a.mp4"_s});
        rig.fetch();
        QVERIFY(!rig.remove({}));
        QCOMPARE(rig.requests(DeletePath), 0);
    }

    // The streamer is slow to write its queue: the same count read back is read once more.
    void aDeleteReadsTheQueueAgainWhenItLooksUnchanged()
    {
        VideoQueueRig rig;
        rig.serve({u"a.mp4"_s, u"b.mp4"_s});
        rig.fetch();
        // This route accepts the delete but leaves the fake's queue alone, so every read still
        // gives two entries.
        rig.streamer.fake.route(streamer_port::Control, "POST", DeletePath,
            [](const std::shared_ptr<TestHttpExchange> &exchange) {
                exchange->respondJson(200, Json::object());
            });
        rig.editAndSelect({1});
        const int readsBefore = rig.requests(ReadPath);
        QVERIFY(rig.remove({1}));
        // The first read after the delete finds two entries, as many as before, so a second read
        // follows. It finds two again and the bloc stops there: the delete still answers true and
        // edit mode ends.
        QCOMPARE(rig.requests(ReadPath) - readsBefore, 2);
        QVERIFY(!rig.bloc.isEditMode());
        QCOMPARE(rig.bloc.selectedCount(), 0);
    }

    void anUnmountedFileIsNotPlayed()
    {
        VideoQueueRig rig;
        rig.serve({u"a.mp4"_s, u"b.mp4"_s});
        // The path is changed between serve() and fetch(), so the bloc loads b.mp4 from a stick
        // that is not among the mounts.
        rig.streamer.fake.state().videoQueue[1]["#pat"] = "/storage/usb2/b.mp4";
        rig.fetch();
        QVERIFY(rig.bloc.isUnavailable(1));
        QVERIFY(rig.bloc.model()
                    ->data(rig.bloc.model()->index(1), VideoQueueListModel::IsUnavailableRole)
                    .toBool());
        // The refusal comes from the bloc itself, since no play request reaches the streamer. Row
        // 0 lies on the mounted stick and is played with one request.
        QVERIFY(!rig.playAt(1));
        QCOMPARE(rig.requests(PlayPath), 0);
        QVERIFY(rig.playAt(0));
        QCOMPARE(rig.requests(PlayPath), 1);
        QCOMPARE(rig.bloc.position(), 0);
    }

    void aQueueNotificationKeepsTheSelectionAndADeviceChangeEndsIt()
    {
        VideoQueueRig rig;
        rig.serve({u"a.mp4"_s, u"b.mp4"_s}, 0);
        rig.fetch();
        rig.editAndSelect({1});
        // The streamer now has another queue and a second stick. The mounts show that a load took
        // place, even where the titles are held back.
        rig.serve({u"c.mp4"_s}, 0);
        rig.streamer.fake.state().usbMounts = {u"/storage/usb1"_s, u"/storage/usb3"_s};
        rig.publishAndSettle(DeviceNotiEvent{.messageType = u"video_queue_update_noti"_s});
        // The helper above waits only for the mount request to arrive, so the state may still be
        // waiting for its answer.
        QVERIFY(waitUntil([&rig] { return rig.bloc.state().mounts.size() == 2; }));
        QVERIFY(rig.bloc.isEditMode());
        // In edit mode the new entries are not taken over. The selection holds row numbers, and
        // with the new list row 1 would stand for another video or for none.
        QCOMPARE(rig.titles(), QStringList({u"a.mp4"_s, u"b.mp4"_s}));
        QCOMPARE(rig.bloc.state().selected, QSet<int>{1});

        // Even a change to the same device ends edit mode, and then the held-back queue, c.mp4,
        // appears.
        rig.publishAndSettle(DeviceChangedEvent{.sameDevice = true});
        QVERIFY(waitUntil([&rig] { return !rig.bloc.isEditMode(); }));
        QCOMPARE(rig.titles(), QStringList{u"c.mp4"_s});
        QCOMPARE(rig.bloc.selectedCount(), 0);
    }

    void aPositionNotificationMovesThePlayingMark_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("position");
        // The position may come as text or as a number. A fraction is cut off, not rounded, so 3.9
        // gives 3, and a body without a position gives -1, which matches no row.
        QTest::newRow("text") << streamer_test_support::sq("{'position':'7'}") << 7;
        QTest::newRow("number") << streamer_test_support::sq("{'position':3.9}") << 3;
        QTest::newRow("missing") << streamer_test_support::sq("{'other':1}") << -1;
    }
    void aPositionNotificationMovesThePlayingMark()
    {
        QFETCH(QByteArray, body);
        // Nothing is fetched here, so the position comes from the notification alone. It is not
        // limited by the length of the queue: 7 is kept with no entries loaded.
        VideoQueueRig rig;
        rig.events.publish(DeviceNotiEvent{.messageType = u"video_queue_position_noti"_s,
            .body = Json::parse(body.toStdString())});
        QTest::qWait(0);
        QCoreApplication::processEvents();
        QTEST(rig.bloc.position(), "position");
    }

    void selectionNeedsEditMode()
    {
        VideoQueueRig rig;
        rig.serve({u"a.mp4"_s, u"b.mp4"_s});
        rig.fetch();
        rig.bloc.blocToToggleSelection(0);
        rig.bloc.blocToToggleSelectAll(2);
        QCoreApplication::processEvents();
        QCOMPARE(rig.bloc.selectedCount(), 0);
        rig.bloc.blocToToggleEditMode();
        // The argument is the number of rows. The edit mode event was added first and is handled
        // first, so this selection already counts; the same call with everything selected clears
        // it again.
        rig.bloc.blocToToggleSelectAll(2);
        QCoreApplication::processEvents();
        QVERIFY(rig.bloc.isAllSelected());
        rig.bloc.blocToToggleSelectAll(2);
        QCoreApplication::processEvents();
        QCOMPARE(rig.bloc.selectedCount(), 0);
    }

    // The delete dialog asked about one selection; a selection made anew meanwhile is not
    // deleted, even when it holds the same rows.
    void aReplacedSelectionIsNotDeleted()
    {
        VideoQueueRig rig;
        rig.serve({u"a.mp4"_s, u"b.mp4"_s});
        rig.fetch();
        rig.editAndSelect({0});
        // The epoch names the selection the dialog asked about. Toggling row 0 off and on gives
        // the same set {0} under another epoch, so comparing the rows alone would not notice the
        // change.
        const int asked = rig.bloc.selectionEpoch();
        rig.bloc.blocToToggleSelection(0);
        rig.bloc.blocToToggleSelection(0);
        QCoreApplication::processEvents();
        QCOMPARE(rig.bloc.state().selected, QSet<int>{0});
        // A missing answer is read as true and fails the test, so only an explicit false passes.
        QVERIFY(!streamer_test_support::run(rig.bloc.deleteSelected(asked)).value.value_or(true));
        QCOMPARE(rig.requests(DeletePath), 0);
    }
};

ORVIA_TEST(VideoQueueBlocTest)

} // namespace orvia::test

#include "video_queue_bloc_test.moc"
