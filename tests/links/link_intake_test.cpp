/*
 * Feeds links to the share-intent gate and checks which ids a recording opener was asked for and
 * which toasts appeared. Links enter over the deep-link channel, as a start link or a later
 * hand-over, or as drops on the window channel, and the gate holds them until the splash is done.
 * Time is a fake clock, so a case hands a link in, calls run with the milliseconds that should
 * pass, and then compares. The last case needs no gate and checks the route lock alone.
 */
#include "core/completer.h"
#include "engine/channel_hub.h"
#include "engine/method_channel.h"
#include "fake_clock.h"
#include "fake_share_link_support.h"
#include "log_rules.h"
#include "orvia_one/app_state/connection/device_account_sync_status.h"
#include "orvia_one/features/links/deep_link_source.h"
#include "orvia_one/features/links/share_intent_controller.h"
#include "orvia_one/features/links/share_intent_gate.h"
#include "orvia_one/features/links/share_link_resolver.h"
#include "orvia_one/features/links/share_route_lock.h"
#include "orvia_one/shared/shell/pc_window_channel.h"
#include "runner/platform/single_instance.h"
#include "temp_preferences.h"
#include "test_registry.h"
#include "test_time_scale.h"

#include <QCoreApplication>
#include <QFuture>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The runner's end of the deep-link channel, the app's link intake, and a router that writes
// down what it was asked to open.
struct IntakeRig
{
    // The handler and the window channel are set up before start, so a getInitialLink call from
    // the app's side finds an answer waiting. An empty initial link is answered with an invalid
    // QVariant, which stands for no start link.
    explicit IntakeRig(QString initialLink = {}) : initial(std::move(initialLink))
    {
        runnerDeepLinks.setMethodCallHandler(
            [this](const engine::MethodCall &call, const engine::MethodResponder &responder) {
                if (call.method == u"getInitialLink"_s)
                    responder.success(initial.isEmpty() ? QVariant() : QVariant(initial));
                else
                    responder.notImplemented();
            });
        windowChannel.ensureListening(hub.appEnd(), nullptr);
        gate = std::make_unique<ShareIntentGate>(ShareIntentGate::Inputs{
            .controller = &controller,
            .resolver = &resolver,
            .clock = &clock,
            .readiness = &readiness,
            .opener = &opener,
            .toasts = &toastsShown,
            .windowChannel = &windowChannel,
        });
        gate->start();
    }

    // The gate holds raw pointers to the members, so it has to go before them. Its place at the
    // end of the member list gives the same order; the reset keeps it if members are moved.
    ~IntakeRig() { gate.reset(); }

    // Runs what the channels and coroutines posted, and lets `ms` pass on the fake clock.
    void run(qint64 ms = 0)
    {
        // One delivery can post the next message or resume a coroutine that posts again, so a
        // single pass could leave work behind. advance(0) gives the clock a turn without moving
        // time.
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            clock.advance(0);
        }
        clock.advance(ms);
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            clock.advance(0);
        }
    }

    void handOver(const QString &link) { runnerDeepLinks.invokeMethod(u"onLink"_s, link); }

    void windowCall(const QString &method, const QVariant &arguments = {})
    {
        runnerWindow.invokeMethod(method, arguments);
    }

    // Declaration order is construction order: the hub precedes the channels built on its ends,
    // the clock precedes what takes it, and accountSync precedes the readiness fake that refers to
    // it.
    QString initial;
    FakeClock clock;
    TempPreferences preferences;
    engine::ChannelHub hub;
    PcWindowChannel windowChannel;
    engine::MethodChannel runnerDeepLinks{hub.runnerEnd(), u"orvia/deep_link"_s};
    engine::MethodChannel runnerWindow{hub.runnerEnd(), u"orvia/window"_s};
    DeepLinkSource deepLinks{&hub.appEnd()};
    ShareIntentController controller{&deepLinks, *preferences, clock};
    ShareLinkResolver resolver;
    DeviceAccountSyncStatus accountSync{clock};
    FakeShareLinkReadiness readiness{accountSync};
    FakeShareTargetOpener opener;
    FakeShareLinkToasts toastsShown;
    Completer<void> &splashDone = readiness.splashDone;
    Completer<void> &routingDone = opener.routingDone;
    bool &holdRouting = opener.holdRouting;
    const QStringList &routed = opener.routed;
    const QList<bool> &lockHeld = opener.lockHeld;
    const QStringList &toasts = toastsShown.shown;
    std::unique_ptr<ShareIntentGate> gate;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class LinkIntakeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startLinkTwiceWithin800msIsHandledOnce();
    void skipsSharingPluginRedirects();
    void handlesOnlyTheNewestLinkWhileStarting();
    void waitsForTheMakerAccountsSync_data();
    void waitsForTheMakerAccountsSync();
    void dropsShowTheHintAndAreNeverDeduplicated();
    void linkDroppedWhileAnotherIsHandledComesAfterIt();
    void toastsWhenNothingOrNothingFound_data();
    void toastsWhenNothingOrNothingFound();
    void takesLinksHandedOverByASecondStart();
    void routeLockIsReleasedOnFailure();
};

void LinkIntakeTest::startLinkTwiceWithin800msIsHandledOnce()
{
    // The same link arrives as the start link and again by hand-over with no fake time between
    // them, so 42 is routed once when the splash ends. After a further 800 ms the same text counts
    // as a new link and is routed again.
    IntakeRig rig(u"orviaone://open?param=TIDAL/TRACK/42"_s);
    rig.run();
    rig.handOver(u"orviaone://open?param=TIDAL/TRACK/42"_s);
    rig.run(500);
    rig.splashDone.complete();
    rig.run(100);
    QCOMPARE(rig.routed, QStringList{u"42"_s});
    QCOMPARE(rig.lockHeld, QList<bool>{true});
    QVERIFY(!ShareRouteLock::isHeld());

    rig.run(800);
    rig.handOver(u"orviaone://open?param=TIDAL/TRACK/42"_s);
    rig.run(100);
    QCOMPARE(rig.routed, (QStringList{u"42"_s, u"42"_s}));
}

void LinkIntakeTest::skipsSharingPluginRedirects()
{
    IntakeRig rig;
    rig.splashDone.complete();
    rig.run();
    // The skip line is a debug message; with the category off it is not written, and ignoreMessage
    // then fails the case for a message that never came.
    const LogRules shareLines(u"orvia.share.debug=true"_s);
    QTest::ignoreMessage(QtDebugMsg, "[share] skip plugin redirect");
    rig.handOver(u"ShareMedia-com.example:share?x=TIDAL/TRACK/1"_s);
    rig.run(200);
    QVERIFY(rig.routed.isEmpty());
    QVERIFY(rig.toasts.isEmpty());
}

void LinkIntakeTest::handlesOnlyTheNewestLinkWhileStarting()
{
    // While the splash is pending a new link takes the place of the one before, so after 1, 2 and
    // 3 only 3 is routed; the first two are dropped, not queued.
    IntakeRig rig;
    rig.run();
    rig.handOver(u"TIDAL/TRACK/1"_s);
    rig.run(10);
    rig.handOver(u"TIDAL/TRACK/2"_s);
    rig.run(10);
    rig.handOver(u"TIDAL/TRACK/3"_s);
    rig.run(10);
    QVERIFY(rig.routed.isEmpty());
    rig.splashDone.complete();
    rig.run(200);
    QCOMPARE(rig.routed, QStringList{u"3"_s});
}

void LinkIntakeTest::waitsForTheMakerAccountsSync_data()
{
    QTest::addColumn<bool>("syncEnds");
    QTest::addColumn<int>("waitMs"); // from the link to its handling

    QTest::addRow("account read after 3 s") << true << 3'000;
    QTest::addRow("account never read: 8 s at most, after the 100 ms pause") << false << 8'100;
}

void LinkIntakeTest::waitsForTheMakerAccountsSync()
{
    QFETCH(bool, syncEnds);
    QFETCH(int, waitMs);

    IntakeRig rig;
    rig.splashDone.complete();
    const int run = rig.accountSync.start();
    rig.run();
    rig.handOver(u"TIDAL/TRACK/5"_s);
    // Stops 200 ms before the expected moment and then goes 300 ms on, so the link must be handled
    // inside that window: for 8,100 that is still nothing at 7,900 and routed by 8,200. In the
    // 3,000 row the sync is marked ready at 2,800.
    rig.run(waitMs - 200);
    QVERIFY(rig.routed.isEmpty());
    if (syncEnds)
        rig.accountSync.markOrviaReady(run);
    rig.run(300);
    QCOMPARE(rig.routed, QStringList{u"5"_s});
}

void LinkIntakeTest::dropsShowTheHintAndAreNeverDeduplicated()
{
    IntakeRig rig;
    rig.splashDone.complete();
    QSignalSpy hint(rig.gate.get(), &ShareIntentGate::hintShownChanged);
    rig.windowCall(u"linkDragEntered"_s);
    rig.run();
    QVERIFY(rig.gate->isHintShown());
    rig.windowCall(u"linkDragExited"_s);
    rig.run();
    QVERIFY(!rig.gate->isHintShown());

    rig.windowCall(u"linkDragEntered"_s);
    rig.windowCall(u"linkDrop"_s, u"  https://tidal.com/browse/album/77  "_s);
    rig.run(200);
    QVERIFY(!rig.gate->isHintShown());
    // Enter, exit, enter and drop give shown, hidden, shown, hidden: four changes. The drop hides
    // the hint itself, with no exit call before it.
    QCOMPARE(hint.count(), 4);
    // The same address again after 200 ms, well inside the 800 ms in which a repeated start link
    // is dropped, yet 77 is routed twice. The spaces around the first drop are trimmed.
    rig.windowCall(u"linkDrop"_s, u"https://tidal.com/browse/album/77"_s);
    rig.run(200);
    QCOMPARE(rig.routed, (QStringList{u"77"_s, u"77"_s}));
}

void LinkIntakeTest::linkDroppedWhileAnotherIsHandledComesAfterIt()
{
    IntakeRig rig;
    rig.splashDone.complete();
    rig.holdRouting = true;
    rig.windowCall(u"linkDrop"_s, u"TIDAL/ALBUM/1"_s);
    rig.run(200);
    QVERIFY(rig.gate->isBusy());
    rig.windowCall(u"linkDrop"_s, u"TIDAL/ALBUM/2"_s);
    rig.run(200);
    QCOMPARE(rig.routed, QStringList{u"1"_s});
    // Cleared before the completion, so that the second link is not held as well once the first
    // one lets the gate go on.
    rig.holdRouting = false;
    rig.routingDone.complete();
    rig.run(200);
    QCOMPARE(rig.routed, (QStringList{u"1"_s, u"2"_s}));
    QVERIFY(!rig.gate->isBusy());
}

void LinkIntakeTest::toastsWhenNothingOrNothingFound_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QStringList>("toasts");

    QTest::addRow("names nothing")
        << u"just some words"_s << QStringList{u"share_link_unsupported"_s};
    QTest::addRow("hostile id") << u"TIDAL/TRACK/..%2F.."_s
                                << QStringList{u"share_link_unsupported"_s};
    QTest::addRow("routing fails") << u"TIDAL/TRACK/666"_s << QStringList{u"share_fetch_failed"_s};
    QTest::addRow("opens") << u"TIDAL/TRACK/5"_s << QStringList{};
}

void LinkIntakeTest::toastsWhenNothingOrNothingFound()
{
    QFETCH(QString, link);
    QFETCH(QStringList, toasts);

    IntakeRig rig;
    rig.splashDone.complete();
    rig.windowCall(u"linkDrop"_s, link);
    rig.run(200);
    QCOMPARE(rig.toasts, toasts);
}

void LinkIntakeTest::takesLinksHandedOverByASecondStart()
{
    QTemporaryDir runtime;
    runner::SingleInstance first(runtime.path());
    QCOMPARE(first.acquire(), runner::SingleInstance::Start::First);
    IntakeRig rig;
    rig.splashDone.complete();
    // What the runner does with a hand-off: the first argument goes to the app as "onLink".
    QObject::connect(&first, &runner::SingleInstance::handedOver, &first,
        [&rig](const QList<QByteArray> &arguments) {
            rig.handOver(QString::fromUtf8(arguments.value(0)));
        });
    const QString directory = runtime.path();
    // The hand-off runs on a pool thread while this thread pumps events, because the first
    // instance lives here and needs this event loop to take the message. The directory is copied
    // into the lambda, so the worker does not touch the QTemporaryDir.
    QFuture<bool> second = QtConcurrent::run([directory] {
        return runner::SingleInstance::handOff(
            directory, {QByteArrayLiteral("orviaone://open?param=BUGS/ALBUM/9")});
    });
    QDeadlineTimer deadline(scaledBudget(5s));
    while (!second.isFinished() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QVERIFY(second.result());
    rig.run(200);
    QCOMPARE(rig.routed, QStringList{u"9"_s});
    first.release();
}

namespace {
namespace ORVIA_UNIT {

QCoro::Task<> failWhileHeld(bool *heldInside)
{
    *heldInside = ShareRouteLock::depth() == 1;
    throw std::runtime_error("boom");
    // Never reached, but its presence makes the function a coroutine, so the exception is kept in
    // the task and thrown at the co_await instead of at the call.
    co_return;
}

QCoro::Task<> runFailing(bool *heldInside, bool *threw)
{
    try {
        QCoro::Task<> running
            = ShareRouteLock::run([heldInside] { return failWhileHeld(heldInside); });
        co_await std::move(running);
    } catch (const std::runtime_error &) {
        *threw = true;
    }
}

} // namespace ORVIA_UNIT
} // namespace

void LinkIntakeTest::routeLockIsReleasedOnFailure()
{
    bool heldInside = false;
    bool threw = false;
    QCoro::Task<> probe = runFailing(&heldInside, &threw);
    QCoreApplication::processEvents();
    QVERIFY(heldInside);
    QVERIFY(threw);
    // Depth 1 inside and 0 here: the release also happens when the body leaves by an exception.
    QCOMPARE(ShareRouteLock::depth(), 0);
}

ORVIA_TEST(LinkIntakeTest)

} // namespace orvia::test

#include "link_intake_test.moc"
