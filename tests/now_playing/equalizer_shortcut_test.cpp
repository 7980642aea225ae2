/*
 * Drives the equaliser icon against a fake streamer over HTTP and looks at three results: whether
 * the icon shows, which flag it displays and what a tap leads to. The rig builds the icon
 * controller on top of the mini player rig, which supplies the streamer, the router and the
 * toasts. A test sets the fake's state, waits with read() for the icon's first answer, then taps
 * and waits for a route or a toast. The waits run in real time and settle the fake clock on each
 * pass, since the replies come over a socket.
 */
#include "core/equalizer_local_store.h"
#include "dio_services_rig.h"
#include "fakes/fake_streamer_control.h"
#include "mini_player_rig.h"
#include "orvia_one/features/now_playing/bloc/equalizer_shortcut_icon.h"
#include "test_registry.h"
#include "usecases/equalizer_use_cases.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The equaliser icon over the fake streamer's equaliser endpoints and the app's router.
struct EqualizerRig : MiniPlayerRig
{
    // The controller is made in the body, once the use cases it takes are built. The device type
    // has to be set before that, as the tests read isShown() straight after construction. The
    // lambdas capture this, so a rig must not be copied or moved.
    explicit EqualizerRig(const QString &deviceType, bool savedOn = false)
    {
        connection.type = deviceType;
        icon = std::make_unique<EqualizerShortcutIconController>(
            EqualizerShortcutIconController::Inputs{.equalizer = equalizer,
                .hwEqualizer = hwEqualizer,
                .connection = [this] { return connection; },
                .savedEnable = [savedOn] { return savedOn; },
                .router = router.get(),
                .toasts = &toasts});
    }

    // Waits in real time until the icon's first read has come back.
    [[nodiscard]] bool read(const QString &path)
    {
        // Seeing the request is not enough, because its reply may still be under way; settled()
        // then waits for the rig to come to rest.
        return waitUntil([&] {
            clock.settle();
            return !streamer.fake.requestsTo(path).isEmpty();
        }) && settled();
    }

    FakeStreamerControl control{streamer.fake, clock};
    EqualizerUseCases equalizer{
        {.services = appDioServices(), .busy = busy, .connection = [this] { return connection; }}};
    HwEqualizerUseCases hwEqualizer{
        {.services = appDioServices(), .busy = busy, .connection = [this] { return connection; }}};
    std::unique_ptr<EqualizerShortcutIconController> icon;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class EqualizerShortcutTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theIconPerStreamer_data()
    {
        QTest::addColumn<QString>("deviceType");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("readPath");
        QTest::addColumn<QString>("route");
        QTest::newRow("hardware equaliser: straight to its settings")
            << u"TK721A"_s << true << u"/remote_equalizer_hw_get"_s << u"/setting/hw_equalizer"_s;
        QTest::newRow("device equaliser: asks, then opens")
            << u"TK720"_s << true << u"/remote_equalizer_get"_s << u"/setting/equalizer"_s;
        // The hidden icon still reads the equaliser, so this row has a path to wait for but no
        // route.
        QTest::newRow("no equaliser: no icon")
            << u"TK310"_s << false << u"/remote_equalizer_get"_s << QString();
    }

    void theIconPerStreamer()
    {
        QFETCH(QString, deviceType);
        QFETCH(bool, shown);
        QFETCH(QString, readPath);
        QFETCH(QString, route);
        EqualizerRig rig(deviceType);
        QCOMPARE(rig.icon->isShown(), shown);
        QVERIFY(rig.read(readPath));
        // A hidden icon has nothing to tap, and the empty route of its row is not compared.
        if (!shown)
            return;
        // Counted after the first read, so that a higher count later can come from the tap alone.
        const qsizetype asked = rig.streamer.fake.requestsTo(u"/remote_equalizer_get"_s).size();
        rig.icon->tap();
        QVERIFY(waitUntil([&] {
            rig.clock.settle();
            return rig.router->path() == route;
        }));
        // The hardware equaliser opens without asking the streamer first.
        const qsizetype askedAfter
            = rig.streamer.fake.requestsTo(u"/remote_equalizer_get"_s).size();
        QCOMPARE(askedAfter > asked, deviceType != u"TK721A"_s);
    }

    void theStreamersFlagReplacesTheSavedOne_data()
    {
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("streamer");
        QTest::newRow("saved on, streamer off") << true << false;
        QTest::newRow("saved off, streamer on") << false << true;
    }

    void theStreamersFlagReplacesTheSavedOne()
    {
        QFETCH(bool, saved);
        QFETCH(bool, streamer);
        EqualizerRig rig(u"TK720"_s, saved);
        // Until the streamer has answered, the icon goes by the saved flag.
        QCOMPARE(rig.icon->isEnabled(), saved);
        // Set before the wait, so that the first answer already carries the streamer's flag, which
        // is the opposite of the saved one in both rows.
        rig.control.state().eqEnabled = streamer;
        QVERIFY(rig.read(u"/remote_equalizer_get"_s));
        QVERIFY(waitUntil([&] {
            rig.clock.settle();
            return rig.icon->isEnabled() == streamer;
        }));
        QCOMPARE(rig.icon->icon(),
            streamer ? u"assets/images/png/eq_ico2.png"_s : u"assets/images/png/ico_eq.png"_s);
    }

    void anEqualizerTheStreamerRefusesStaysClosed()
    {
        EqualizerRig rig(u"TK720"_s);
        // The icon still takes the tap; it is the streamer's answer that keeps the equaliser
        // closed.
        rig.control.state().eqVisible = false;
        QVERIFY(rig.read(u"/remote_equalizer_get"_s));
        rig.icon->tap();
        QVERIFY(waitUntil([&] {
            rig.clock.settle();
            return !rig.toasts.message().isEmpty();
        }));
        QCOMPARE(rig.toasts.message(), u"Not while DSD plays"_s);
        // The refusal ends in a toast and the route stays where the rig began.
        QCOMPARE(rig.router->path(), u"/home"_s);
    }
};

} // namespace orvia::test

using orvia::test::EqualizerShortcutTest;
ORVIA_TEST(EqualizerShortcutTest)
#include "equalizer_shortcut_test.moc"
