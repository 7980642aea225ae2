#include "child_items.h"
#include "discovery/netns_lab.h"
#include "fakes/fake_amplifier.h"
#include "fakes/fake_streamer_control.h"
#include "qml_screen_fixture.h"
#include "services/dio_services.h"
#include "shown_app.h"
#include "test_registry.h"
#include "ui_kit/toast_bloc.h"
#include "window_clicks.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QTest>
#include <QWheelEvent>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The lab's host-side address of the amplifier the search links, and one where nothing listens.
constexpr int OtherAmpOctet = 30;
constexpr int UnusedOctet = 99;
// Where the app tells the streamer which amplifier is linked.
const QString ConnectAmpPath = u"/remote_set_connect_amp_item"_s;

QQuickItem *shownUnder(QQuickItem *root, const QString &name)
{
    return QmlScreenFixture::findShownIn(root, name);
}

// The controls Tab stops on under `item`, in the order of the item tree.
void collectTabStops(QQuickItem *item, QList<QQuickItem *> &out)
{
    if (!item->isVisible() || !item->isEnabled())
        return;
    if (item->activeFocusOnTab())
        out.append(item);
    for (QQuickItem *child : childItemsOf(item))
        collectTabStops(child, out);
}

QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

QString describe(const QQuickItem *item)
{
    const QString name = item->property("accessibleName").toString();
    return name.isEmpty() ? item->objectName() : name;
}

// The running app on a streamer that has an amplifier linked (a TB190 on a loopback address of
// its own, on and the volume host) and the remote panel open from the header's button.
struct AmpPanelApp
{
    AmpPanelApp()
    {
        if (!ampsUp || !shown.started)
            return;
        FakeAmplifierState &fake = amp.state();
        fake.model = u"TB190"_s;
        fake.state = 1;
        fake.powerMode = 1;
        fake.volmin = 0;
        fake.volmax = 65535;
        shown.root().services().orviaAmp.setAmpPort(amp.port());
        control.state().ampVolSelect = true;
        control.state().connectAmp = Json{{"ip", amp.address().toStdString()}, {"model", "TB190"},
            {"name", "Living room amp"}, {"max_output_value", 0}, {"isPowerLink", true},
            {"input", 1}, {"mac", fake.mac.toStdString()}};
        started = clickFoundWhenStill(window(), shownNamed(u"headerRemote"_s), until)
            && until([&] { return shown.router().location() == u"/remote"_s; })
            && until([&] { return shownNamed(u"remoteAmpTileRow"_s)() != nullptr; });
    }

    [[nodiscard]] QQuickWindow &window() { return shown.screen->window; }

    // The finder of the item named `name` drawn now.
    [[nodiscard]] std::function<QQuickItem *()> shownNamed(const QString &name)
    {
        return [this, name] { return shownUnder(window().contentItem(), name); };
    }

    // The finder of the mark that makes the volume card `card` the volume host.
    [[nodiscard]] std::function<QQuickItem *()> hostMarkOf(const QString &card)
    {
        return [this, card] {
            return shownUnder(shownUnder(window().contentItem(), card), u"volumeCardMark"_s);
        };
    }

    // Whether the tile `name` shows its dot lit.
    [[nodiscard]] bool dotLit(const QString &name)
    {
        return shownUnder(shownUnder(window().contentItem(), name), u"remoteTileDot"_s) != nullptr;
    }

    // Turns the wheel over the panel, a notch at a time, until the item `find` gives lies
    // within the panel's visible part; false when it never does.
    [[nodiscard]] bool scrolledTo(const std::function<QQuickItem *()> &find)
    {
        QQuickItem *scroll = shownNamed(u"remoteScroll"_s)();
        if (!scroll)
            return false;
        const auto inView = [&] {
            QQuickItem *item = find();
            if (!item)
                return false;
            const QRectF seen
                = scroll->mapRectToScene(QRectF(0, 0, scroll->width(), scroll->height()));
            const QRectF at = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            return seen.contains(at);
        };
        const QPointF centre = scroll->mapToScene(QPointF(scroll->width(), scroll->height()) / 2);
        for (int turn = 0; turn < 20 && !inView(); ++turn) {
            QWheelEvent wheel(centre, window().mapToGlobal(centre), QPoint(), QPoint(0, -120),
                Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            // Notches apart in time, as a hand turns the wheel.
            wheel.setTimestamp(ulong(1000 + 500 * ++m_notches));
            QGuiApplication::sendEvent(&window(), &wheel);
            if (!until([&] { return !scroll->property("moving").toBool(); }))
                return false;
        }
        return inView();
    }

    // Scrolls the item `find` gives into the panel, then clicks it once it stands still.
    [[nodiscard]] bool clickInPanel(const std::function<QQuickItem *()> &find)
    {
        return scrolledTo(find) && clickFoundWhenStill(window(), find, until);
    }

    [[nodiscard]] QString toast() const { return shown.app->toastBloc().message(); }

    // Opens the amplifier search from the amplifier card's gear, once its field is shown.
    [[nodiscard]] bool openSearch()
    {
        const auto gear
            = [this] { return shownUnder(shownNamed(u"remoteAmpCard"_s)(), u"remoteCardGear"_s); };
        return clickInPanel(gear)
            && until([&] { return shown.router().location() == u"/search/amp"_s; })
            && until([&] { return shownNamed(u"searchField"_s)() != nullptr; });
    }

    // Types `text` into the search's field in place of what it held, as a user does.
    [[nodiscard]] bool typeInSearch(const QString &text)
    {
        if (!clickFoundWhenStill(window(), shownNamed(u"searchField"_s), until))
            return false;
        QQuickItem *field = shownNamed(u"searchField"_s)();
        if (!field || !until([&] { return field->hasActiveFocus(); }))
            return false;
        QTest::keyClick(&window(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&window(), Qt::Key_Backspace);
        for (const QChar key : text)
            QTest::keyClick(&window(), key.toLatin1());
        return until([&] { return field->property("text").toString() == text; });
    }

    // The linked amplifier, started before the app: its port is the one the app asks every
    // amplifier on, also one it looks up by address.
    FakeAmplifier amp;
    const bool ampsUp = amp.start();
    ShownApp shown{u"remote_amp_"_s, {}, [this](AppStartUp::Steps &steps, const FakeStreamer &) {
                       steps.bootstrap.discovery.ampPort = amp.port();
                   }};
    // After the app, whose start may still ask the streamer's control routes on its way.
    FakeStreamerControl control{shown.streamer, shown.rig.clock};
    bool started = false;
    int m_notches = 0;
    const std::function<bool(const std::function<bool()> &)> until
        = [this](const std::function<bool()> &done) {
              return shown.rig.settleUntil([&] {
                  shown.rig.clock.advance(20);
                  QmlScreenFixture::settle();
                  return done();
              });
          };
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The remote panel's amplifier tiles as a user meets them in the running app: its settings
// open once the amplifier answers that it is on and are refused with a word while it is off,
// the power tile switches it off and on, and the two volume cards' marks choose which of the
// streamer and the amplifier takes the volume keys.
class RemoteControlAmpWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theAmplifierTilesAsAUserMeetsThem()
    {
        AmpPanelApp app;
        QVERIFY(app.started);
        ShownApp &shown = app.shown;
        const auto &until = app.until;
        QVERIFY(until([&] { return app.dotLit(u"remoteAmpPower"_s); }));
        QVERIFY(until([&] { return app.shownNamed(u"ampVolumeCard"_s)() != nullptr; }));
        shown.screen->grab(u"panel_with_amp"_s);

        // Settings, the amplifier on: its settings page, read from it.
        QVERIFY(app.clickInPanel(app.shownNamed(u"remoteAmpSetting"_s)));
        QVERIFY(until([&] { return shown.router().location() == u"/remote/amp_setting"_s; }));
        QVERIFY(until([&] { return app.shownNamed(u"ampSettingList"_s)() != nullptr; }));
        QVERIFY(!app.shownNamed(u"ampSettingNotConnected"_s)());
        shown.screen->grab(u"amp_setting"_s);
        QVERIFY(clickFoundWhenStill(app.window(), app.shownNamed(u"ampSettingClose"_s), until));
        QVERIFY(until([&] { return shown.router().location() == u"/remote"_s; }));

        // Power: off, and the panel says so.
        QVERIFY(app.clickInPanel(app.shownNamed(u"remoteAmpPower"_s)));
        QVERIFY(until([&] { return app.amp.state().state == 0; }));
        QVERIFY(until([&] { return !app.dotLit(u"remoteAmpPower"_s); }));

        // Settings, the amplifier off: refused with a word, the panel stays.
        QVERIFY(app.clickInPanel(app.shownNamed(u"remoteAmpSetting"_s)));
        QVERIFY(until([&] { return app.toast() == u"remote_check_amp_power"_s; }));
        QCOMPARE(shown.router().location(), u"/remote"_s);

        // Power: on again.
        QVERIFY(app.clickInPanel(app.shownNamed(u"remoteAmpPower"_s)));
        QVERIFY(until([&] { return app.amp.state().state == 1; }));
        QVERIFY(until([&] { return app.dotLit(u"remoteAmpPower"_s); }));

        // The volume host: the streamer's card, then the amplifier's.
        QVERIFY(app.clickInPanel(app.hostMarkOf(u"streamerVolumeCard"_s)));
        QVERIFY(until([&] { return !app.control.state().ampVolSelect; }));
        QVERIFY(app.clickInPanel(app.hostMarkOf(u"ampVolumeCard"_s)));
        QVERIFY(until([&] { return app.control.state().ampVolSelect; }));
        shown.screen->grab(u"amp_host"_s);
    }

    // Every control of the panel, its amplifier's tiles last, is reached by Tab at the
    // window's default and smallest sizes, and shows whole in the panel while it holds the
    // focus; the panel ends above the mini player, so no control lies under it.
    void everyControlShowsWhenTheKeyboardReachesIt_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addRow("default, two columns") << QSize(1134, 800);
        QTest::addRow("smallest, one column") << QSize(900, 800);
    }

    void everyControlShowsWhenTheKeyboardReachesIt()
    {
        QFETCH(QSize, size);
        AmpPanelApp app;
        QVERIFY(app.started);
        const auto &until = app.until;
        QQuickWindow &window = app.window();
        window.resize(size);
        QVERIFY(until([&] { return window.contentItem()->height() == size.height(); }));
        const bool narrow = size.width() < 980;
        QVERIFY(until([&] {
            QQuickItem *right = app.shownNamed(u"remoteRightColumn"_s)();
            return right && (right->x() == 0) == narrow;
        }));
        QQuickItem *scroll = app.shownNamed(u"remoteScroll"_s)();
        QQuickItem *panel = app.shownNamed(u"remotePanel"_s)();
        QQuickItem *bar = app.shownNamed(u"miniPlayerBar"_s)();
        QVERIFY(scroll && panel && bar);
        QVERIFY2(sceneRect(panel).bottom() <= sceneRect(bar).top(),
            qPrintable(u"the panel ends at %1, the mini player begins at %2"_s
                           .arg(sceneRect(panel).bottom())
                           .arg(sceneRect(bar).top())));
        app.shown.screen->grab(u"panel_%1x%2"_s.arg(size.width()).arg(size.height()));

        // The panel's controls once they stay the same over a round: on a loaded machine the
        // panel may still be laid out again (its amplifier's state, the column switch) after
        // the first look, and a control made again is another item of the same name.
        QList<QQuickItem *> stops;
        QVERIFY(until([&] {
            QList<QQuickItem *> now;
            collectTabStops(scroll, now);
            const bool settled = now == stops;
            stops = now;
            return settled && stops.size() >= 12;
        }));
        // Keys reach the window once it is active, which the platform makes it in its own time;
        // the walk starts from the panel's first control (an offscreen window may be active
        // with no item holding the focus, and Tab then goes nowhere).
        window.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&window, scaledMs(10'000)));
        stops.constFirst()->forceActiveFocus(Qt::TabFocusReason);
        // A control is known by its name: on a loaded machine the panel may still be made again
        // after the look above (a late state of its amplifier), and its controls with it.
        const auto named = [](const QList<QQuickItem *> &items) {
            QHash<QString, int> counts;
            for (const QQuickItem *item : items)
                ++counts[describe(item)];
            return counts;
        };
        const QHash<QString, int> wanted = named(stops);
        const QRectF seen = sceneRect(scroll).adjusted(-0.5, -0.5, 0.5, 0.5);
        QList<QQuickItem *> reached;
        QStringList hidden;
        QStringList visited;
        const auto allReached = [&] {
            const QHash<QString, int> got = named(reached);
            for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
                if (got.value(it.key()) < it.value())
                    return false;
            }
            return true;
        };
        for (int press = 0; press < 3 * stops.size() + 40 && !allReached(); ++press) {
            if (press > 0) {
                QTest::keyClick(&window, Qt::Key_Tab);
                QmlScreenFixture::settle();
            }
            QQuickItem *focus = window.activeFocusItem();
            visited.append(focus ? describe(focus) : u"(none)"_s);
            QList<QQuickItem *> now;
            collectTabStops(scroll, now);
            if (!now.contains(focus) || reached.contains(focus))
                continue;
            reached.append(focus);
            if (!seen.contains(sceneRect(focus)))
                hidden.append(u"%1 at %2"_s.arg(describe(focus)).arg(sceneRect(focus).top()));
        }
        const QHash<QString, int> got = named(reached);
        QStringList missed;
        for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
            if (got.value(it.key()) < it.value())
                missed.append(it.key());
        }
        QVERIFY2(missed.isEmpty(),
            qPrintable(u"not reached by Tab: "_s + missed.join(u", "_s) + u"; Tab went to: "_s
                + visited.join(u", "_s)));
        QVERIFY2(hidden.isEmpty(),
            qPrintable(u"focused outside the panel's view (%1 to %2): "_s.arg(seen.top())
                           .arg(seen.bottom())
                + hidden.join(u", "_s)));
        app.shown.screen->grab(u"panel_%1x%2_last_focused"_s.arg(size.width()).arg(size.height()));
    }

    // The amplifier card's search as a user meets it. The app lists no device on loopback, so
    // the second amplifier sits on a lab address of its own, on the linked one's port. An
    // address where nothing answers and Enter: a toast says so and the search stays. The
    // second amplifier's address and Enter: it is asked for its information, linked to the
    // streamer, and the panel names it. Done with that amplifier linked and chosen: the search
    // closes without asking anything.
    void theSearchLinksATypedAmplifier()
    {
        NetnsLab lab({OtherAmpOctet});
        if (!lab.isUp())
            QSKIP(qPrintable(lab.unavailableReason()));
        AmpPanelApp app;
        QVERIFY(app.started);
        ShownApp &shown = app.shown;
        const auto &until = app.until;
        FakeAmplifier other;
        QVERIFY(other.start(QHostAddress(lab.address(OtherAmpOctet)), app.amp.port()));
        other.state().model = u"TB290"_s;
        other.state().hostname = u"orvia-amp-7F3B"_s;
        other.state().mac = u"AA-BB-CC-DD-EE-02"_s;
        other.state().state = 1;
        const QString address = other.address();
        const auto linkedIp = [&] {
            const Json &linked = app.control.state().connectAmp;
            return linked.is_object() ? QString::fromStdString(linked.value("ip", std::string()))
                                      : QString();
        };

        // Nothing answers at the lab's free address: refused with a word, still searching.
        QVERIFY(app.openSearch());
        QVERIFY(app.typeInSearch(lab.address(UnusedOctet)));
        QTest::keyClick(&app.window(), Qt::Key_Return);
        QVERIFY(until([&] { return app.toast() == qtTrId("amp_search_connect_fail"); }));
        QCOMPARE(shown.router().location(), u"/search/amp"_s);
        QCOMPARE(linkedIp(), app.amp.address());
        shown.screen->grab(u"amp_search_refused"_s);

        // The second amplifier's address: linked, and the panel names it.
        QVERIFY(app.typeInSearch(address));
        shown.screen->grab(u"amp_search_typed"_s);
        QTest::keyClick(&app.window(), Qt::Key_Return);
        QVERIFY(until([&] { return linkedIp() == address; }));
        QCOMPARE(other.requestCount(u"info"_s), 1);
        const Json linked = app.control.state().connectAmp;
        QCOMPARE(linked.value("model", std::string()), "TB290");
        QCOMPARE(linked.value("name", std::string()), "TB290-7F3B");
        QCOMPARE(linked.value("mac", std::string()), "AA-BB-CC-DD-EE-02");
        QVERIFY(until([&] { return shown.router().location() == u"/remote"_s; }));
        QVERIFY(until([&] { return shown.screen->visibleTexts().contains(address); }));
        QVERIFY(shown.screen->visibleTexts().contains(u"TB290-7F3B"_s));
        shown.screen->grab(u"amp_linked"_s);

        // Done with the linked amplifier chosen: closed, nothing asked, the link kept.
        const int infoAsked = other.requestCount(u"info"_s);
        const int linkSent = shown.streamer.requestsTo(ConnectAmpPath).size();
        QVERIFY(app.openSearch());
        QVERIFY(clickFoundWhenStill(app.window(), app.shownNamed(u"doneButton"_s), until));
        QVERIFY(until([&] { return shown.router().location() == u"/remote"_s; }));
        QCOMPARE(other.requestCount(u"info"_s), infoAsked);
        QCOMPARE(shown.streamer.requestsTo(ConnectAmpPath).size(), linkSent);
        QCOMPARE(linkedIp(), address);
    }
};

} // namespace orvia::test

using orvia::test::RemoteControlAmpWiringTest;
ORVIA_TEST(RemoteControlAmpWiringTest)
#include "remote_control_amp_wiring_test.moc"
