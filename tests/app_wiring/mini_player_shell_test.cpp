/*
 * Shows the app's shell page with the mini player bar in a window, over a fake streamer, and works
 * the bar and its volume pop-up by mouse, keyboard and accessibility interface. MiniPlayerRig
 * holds the streamer's side along with the router, the controllers and a clock that the tests move
 * by hand, and ShellWithMiniPlayer puts the page on top of it, so the rig is made first and must
 * outlive the view. A test fills the fake, shows the page and starts the rig, then repeats
 * settle() inside waitUntil() until the news has reached QML. Only then does it compare the
 * screen, the bloc and the requests the fake received.
 */
#include "accessibility_walk.h"
#include "child_items.h"
#include "core/search_history_store.h"
#include "now_playing/amp_host_rig.h"
#include "now_playing/mini_player_rig.h"
#include "orvia_one/features/shell/bloc/main_shell_controller.h"
#include "orvia_one/features/shell/bloc/pc_header_controller.h"
#include "orvia_one/shared/shell/desktop_zoom.h"
#include "orvia_one/shared/shell/services_bloc.h"
#include "qml_screen_fixture.h"
#include "test_registry.h"

#include <QQmlComponent>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The app's shell page, as the router opens it, with the mini player of `rig` in its strip.
struct ShellWithMiniPlayer
{
    // Keeps pointers and references into the rig. The members are built in their declared order,
    // which matters here: the header takes the address of the history, and the shell those of the
    // services and the header.
    explicit ShellWithMiniPlayer(MiniPlayerRig &rig)
        : services(
            ServicesBloc::Inputs{.preferences = &*rig.streamer.preferences, .events = &rig.events})
        , history(*rig.streamer.preferences)
        , header(&history, {}, rig.clock)
        , shell(*rig.router, &*rig.streamer.preferences, &services, &rig.events, &header, rig.clock)
        , zoom(nullptr)
        , screen(u"mini_player_"_s)
    {
        // Tells the router which QML file stands for the shell screen and hands that page its
        // controllers. rig.volume.get() is read at this point, so a test that puts another volume
        // controller into the rig, as the slider test does, must do so before it makes the view.
        rig.router->setScreenPages({{QString::fromLatin1(UrlRouter::ShellScreenName),
            {u"qrc:/Orvia/App/ShellPage.qml"_s,
                {{u"shell"_s, QVariant::fromValue<QObject *>(&shell)},
                    {u"miniPlayer"_s, QVariant::fromValue<QObject *>(&rig.mini)},
                    {u"miniPlayerVolume"_s, QVariant::fromValue<QObject *>(rig.volume.get())}}}}});
    }

    // Call it once the zoom is as the test wants it and before looking for any item. It returns
    // false, with the QML errors in the log, if the page could not be made. The root gets the
    // window's size by hand.
    [[nodiscard]] bool show(MiniPlayerRig &rig, QSize size)
    {
        QQmlComponent component(&screen.engine,
            QUrl::fromLocalFile(QStringLiteral(QT_TESTCASE_SOURCEDIR "/shell/ZoomedShell.qml")));
        QObject *created = component.createWithInitialProperties(
            {{u"router"_s, QVariant::fromValue<QObject *>(rig.router.get())},
                {u"zoom"_s, QVariant::fromValue<QObject *>(&zoom)}});
        if (!created) {
            qWarning().noquote() << component.errorString();
            return false;
        }
        // reset() gives the fixture ownership of the page. setParentItem() further down sets only
        // the visual parent, which is what makes the page appear in the window.
        screen.root.reset(qobject_cast<QQuickItem *>(created));
        screen.window.resize(size);
        screen.root->setSize(size);
        screen.root->setParentItem(screen.window.contentItem());
        screen.window.show();
        settle(rig);
        return true;
    }

    void settle(MiniPlayerRig &rig)
    {
        // Work on the clock can change what QML shows, and QML can in turn give the clock new
        // work, so the two take turns. The number of turns is fixed and nothing is waited for, so
        // an answer from the streamer still needs waitUntil().
        for (int turn = 0; turn < 3; ++turn) {
            rig.clock.settle();
            QmlScreenFixture::settle();
        }
    }

    // The first item named `name` that is on screen (the bar has a wide and a compact layout).
    [[nodiscard]] QQuickItem *shown(const QString &name) const
    {
        // isVisible() is false when an ancestor is hidden, and that rules out the layout not in
        // use, though its items have the same names.
        return screen.findWhere(
            [&](QQuickItem *item) { return item->objectName() == name && item->isVisible(); });
    }
    // The same in the window's pop-ups too.
    [[nodiscard]] QQuickItem *shownInWindow(const QString &name)
    {
        // A pop-up lives in the window's overlay and not under the page's root, so the search
        // starts at the window's content item.
        return QmlScreenFixture::findIn(screen.window.contentItem(),
            [&](QQuickItem *item) { return item->objectName() == name && item->isVisible(); });
    }
    [[nodiscard]] QString text(const QString &name) const
    {
        // A missing item reads as an empty text, so a wait may ask before the item exists.
        QQuickItem *item = shown(name);
        return item ? item->property("text").toString() : QString();
    }
    [[nodiscard]] QString icon(const QString &button) const
    {
        QQuickItem *item = shown(button);
        return item ? item->property("iconPath").toString() : QString();
    }

    // Destroyed in reverse order: the screen goes first, so the QML items are gone before the
    // controllers they are bound to.
    ServicesBloc services;
    SearchHistoryStore history;
    PcHeaderController header;
    MainShellController shell;
    DesktopZoom zoom;
    QmlScreenFixture screen;
};

// Searches depth first, hidden items included, and returns the first text that is not empty. A
// match with an empty text ends only its own branch and the search goes on with the siblings, so
// the caller cannot tell an empty text from a missing item.
QString textIn(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name)
        return item->property("text").toString();
    for (QQuickItem *child : childItemsOf(item)) {
        const QString text = textIn(child, name);
        if (!text.isEmpty())
            return text;
    }
    return {};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Each test makes its own rig, so the volume, the clock and the recorded requests start afresh.
class MiniPlayerShellTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aClickOnPlayPausePausesTheStreamer()
    {
        MiniPlayerRig rig;
        ShellWithMiniPlayer view(rig);
        QVERIFY(view.show(rig, {1400, 900}));
        QVERIFY(view.screen.find(u"miniPlayer"_s));
        // Before rig.start() the bar has no track, and the title is the translation key of the
        // empty queue.
        QCOMPARE(view.text(u"miniPlayerTitle"_s), u"queue_play_empty"_s);

        QVERIFY(rig.start());
        view.settle(rig);
        QCOMPARE(view.text(u"miniPlayerTitle"_s), u"Blue in Green"_s);
        QVERIFY(view.screen.visibleTexts().contains(u"Miles Davis"_s));
        // 61 seconds are shown as 1:01, and 337 seconds as 5:37.
        QCOMPARE(view.text(u"miniPlayerElapsed"_s), u"1:01"_s);
        QCOMPARE(view.text(u"miniPlayerTotal"_s), u"5:37"_s);
        // While music plays the button has play_pause_ico.png, and once paused play_ico.png, which
        // is how the test sees the change on screen.
        QCOMPARE(view.icon(u"playPauseButton"_s), u"assets/images/png/play_pause_ico.png"_s);
        view.screen.grab(u"playing"_s);

        QQuickItem *button = view.shown(u"playPauseButton"_s);
        QVERIFY(button);
        // QTest takes window coordinates, so the button's centre is mapped from its own
        // coordinates to the scene.
        const QPoint centre
            = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
        QTest::mouseClick(&view.screen.window, Qt::LeftButton, {}, centre);
        // First the request must arrive, then the fake must have stopped. The app learns of that
        // only from a later answer, hence the second wait, on the bloc.
        QVERIFY(rig.waitForRequests(u"/current_play_state"_s, 1));
        QVERIFY(!rig.fake().isPlaying);
        QVERIFY(waitUntil([&] {
            view.settle(rig);
            return !rig.bloc.isPlaying();
        }));
        view.settle(rig);
        QCOMPARE(view.icon(u"playPauseButton"_s), u"assets/images/png/play_ico.png"_s);
        // The click was the button's: the player did not open.
        QCOMPARE(rig.router->path(), u"/home"_s);
        view.screen.grab(u"paused"_s);
    }

    // The shell's bar, made once, reads the streamer's volume as it starts; the bar made with
    // each full-window player leaves that to the app's resumes.
    void onlyTheShellsBarReadsTheVolumeAsItStarts_data()
    {
        // `reads` counts what the bar itself sends; the test's own read is added in the
        // comparison.
        QTest::addColumn<bool>("shell");
        QTest::addColumn<int>("reads");
        QTest::newRow("the shell's bar") << true << 1;
        QTest::newRow("the player's bar") << false << 0;
    }

    void onlyTheShellsBarReadsTheVolumeAsItStarts()
    {
        QFETCH(bool, shell);
        QFETCH(int, reads);
        MiniPlayerRig rig;
        QVERIFY(rig.start());
        QmlScreenFixture screen(u"mini_player_"_s);
        // Loads the bar alone, without the page around it. Both rows give it the same controllers,
        // so the `shell` property is the only difference between them.
        QVERIFY(screen.loadText("import Orvia.Features.NowPlaying\nPcMiniPlayer {}\n",
            QUrl(u"qrc:/test/Bar.qml"_s),
            {{u"player"_s, QVariant::fromValue<QObject *>(&rig.mini)},
                {u"volume"_s, QVariant::fromValue<QObject *>(rig.volume.get())},
                {u"shell"_s, shell}},
            {1400, 95}));
        // A read of the test's own, sent after the bar's, is answered after it.
        QVERIFY(rig.readVolumeInfo());
        // Two reads in all for the shell's bar, and for the player's bar just the one the test
        // sent.
        QCOMPARE(rig.volumeReads(), reads + 1);
    }

    // The pop-up's "+" held with the mouse steps 200 ms after the press and every 150 ms
    // after that, and the release adds none.
    void thePopUpsPlusRepeatsWhileHeld()
    {
        MiniPlayerRig rig;
        rig.fake().volume = 35;
        ShellWithMiniPlayer view(rig);
        QVERIFY(view.show(rig, {1400, 800}));
        QVERIFY(rig.start());
        rig.volume->togglePopup();
        // The starting volume must have arrived before the press, or the steps would not count
        // from 35.
        QVERIFY(waitUntil([&] {
            view.settle(rig);
            return rig.volume->popupLabel() == u"35"_s;
        }));
        QQuickItem *plus = view.shownInWindow(u"volumePanelAdd"_s);
        QVERIFY(plus);
        const QPoint centre
            = plus->mapToScene(QPointF(plus->width() / 2, plus->height() / 2)).toPoint();
        QTest::mousePress(&view.screen.window, Qt::LeftButton, {}, centre);
        // At 199 ms no step has been made yet. The next 161 ms lead to 360 ms, past the steps at
        // 200 and 350 and short of the one at 500, so 35 becomes 37.
        rig.clock.advance(199);
        QCOMPARE(rig.bloc.volume(), 35);
        rig.clock.advance(161);
        QCOMPARE(rig.bloc.volume(), 37);
        QTest::mouseRelease(&view.screen.window, Qt::LeftButton, {}, centre);
        // A whole second after the release would show a repeat that was still running.
        rig.clock.advance(1000);
        QCOMPARE(rig.bloc.volume(), 37);
        // The bloc has its new value at once while the orders to the streamer follow, so they are
        // waited for. Each step must have been sent by itself, 36 and then 37.
        QVERIFY(waitUntil([&] { return rig.volumeSets().size() >= 2; }));
        QCOMPARE(rig.volumeSets(), (QList<int>{36, 37}));
    }

    // The pop-up's "+" and "-" as a keyboard and a screen reader meet them: buttons named
    // "Volume up" and "Volume down", reached by Tab with the ring drawn; Space, Return and
    // Enter step once each (no repeat after the key), as the reader's press does.
    void thePopUpsStepsTakeTheKeysAndAReader()
    {
        MiniPlayerRig rig;
        rig.fake().volume = 35;
        ShellWithMiniPlayer view(rig);
        QVERIFY(view.show(rig, {1400, 800}));
        QVERIFY(rig.start());
        QQuickWindow &window = view.screen.window;
        // Key presses move the focus only in an active window, so the test waits for activation
        // before it sends any.
        window.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        rig.volume->togglePopup();
        QVERIFY(waitUntil([&] {
            view.settle(rig);
            return rig.volume->popupLabel() == u"35"_s;
        }));
        QQuickItem *plus = view.shownInWindow(u"volumePanelAdd"_s);
        QQuickItem *minus = view.shownInWindow(u"volumePanelSub"_s);
        QVERIFY(plus && minus);

        // Switches accessibility on, as a running screen reader would, before any interface is
        // queried.
        QAccessible::setActive(true);
        for (const auto &[item, key] :
            {std::pair{plus, "keyboard_volume_up"}, std::pair{minus, "keyboard_volume_down"}}) {
            QAccessibleInterface *node = QAccessible::queryAccessibleInterface(item);
            QVERIFY(node);
            QCOMPARE(node->role(), QAccessible::Button);
            QCOMPARE(node->text(QAccessible::Name), qtTrId(key));
            QVERIFY(node->state().focusable);
        }
        // Checks the whole window, with the pop-up open, beyond the two buttons looked at above.
        const QStringList faults = accessibilityFaults(&window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));

        const auto tabTo = [&window](QQuickItem *target) {
            // Tab goes round in a circle, so a button that never takes the focus would keep the
            // loop going for ever; 40 presses set the limit. The test after the loop covers a
            // target reached by the last press.
            for (int press = 0; press < 40; ++press) {
                if (window.activeFocusItem() == target)
                    return true;
                QTest::keyClick(&window, Qt::Key_Tab);
            }
            return window.activeFocusItem() == target;
        };
        QVERIFY2(tabTo(plus), "Tab does not reach the volume's \"+\"");
        QVERIFY(focusIsDrawn(plus));
        view.screen.grab(u"volume_step_focused"_s);
        QTest::keyClick(&window, Qt::Key_Space);
        QTest::keyClick(&window, Qt::Key_Return);
        // Space and Return take 35 to 37. The added second is far longer than the 200 ms after
        // which a held mouse button steps, so a repeat set off by a key would show up here.
        rig.clock.advance(1000);
        QCOMPARE(rig.bloc.volume(), 37);
        QVERIFY2(tabTo(minus), "Tab does not reach the volume's \"-\"");
        QVERIFY(focusIsDrawn(minus));
        QTest::keyClick(&window, Qt::Key_Enter);
        rig.clock.advance(1000);
        QCOMPARE(rig.bloc.volume(), 36);
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(minus);
        QVERIFY(node->actionInterface());
        // Goes through the action interface, without key or mouse. Enter had left the volume at
        // 36, and this press must bring it to 35.
        node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(rig.bloc.volume(), 35);
    }

    // The pop-up's slider, dragged on screen, moves the amplifier while it is the volume host
    // and on, and the streamer's volume stays; with the streamer as the host it moves the
    // streamer's.
    void thePopUpsSliderMovesTheVolumeHost_data()
    {
        QTest::addColumn<bool>("ampIsHost");
        QTest::newRow("amplifier") << true;
        QTest::newRow("streamer") << false;
    }

    void thePopUpsSliderMovesTheVolumeHost()
    {
        QFETCH(bool, ampIsHost);
        MiniPlayerRig rig;
        rig.fake().volume = 35;
        // The amplifier's rig shares the fake, the preferences and the clock with the player's
        // rig, so one clock.advance() moves both.
        AmpHostRig amp(rig.streamer.fake, rig.busy, rig.streamer.preferences.prefs(), rig.clock,
            [&rig] { return rig.connection; });
        // Replaces the rig's volume controller with one that also knows the amplifier. This comes
        // before the view is made, since the view hands the controller's pointer to the page.
        rig.volume = std::make_unique<PcMiniPlayerVolumeController>(
            PcMiniPlayerVolumeController::Inputs{.player = rig.bloc,
                .clock = rig.clock,
                .volumeKeys = rig.volumeKeys,
                .events = &rig.events,
                .sendMute = remoteBarMute(rig.remote),
                .amp = &amp.bloc});
        ShellWithMiniPlayer view(rig);
        QVERIFY(view.show(rig, {1400, 800}));
        QVERIFY(rig.start());
        QVERIFY(amp.link(ampIsHost ? AmpSituation::on : AmpSituation::notSelected, u"TB290"_s, 30));
        QCOMPARE(amp.bloc.displayIsAmp(), ampIsHost);
        rig.volume->togglePopup();
        // The text tells which device the panel stands for: decibels for the amplifier, a plain
        // number for the streamer.
        const QString shown = ampIsHost ? u"-30dB"_s : u"35"_s;
        QVERIFY(waitUntil([&] {
            view.settle(rig);
            return textIn(view.screen.window.contentItem(), u"volumePanelValue"_s) == shown;
        }));
        QQuickItem *panel = view.shownInWindow(u"volumePanel"_s);
        QVERIFY(panel);
        QQuickItem *slider = QmlScreenFixture::findIn(
            panel, [](QQuickItem *item) { return item->inherits("QQuickSlider"); });
        QVERIFY(slider);
        // The drag goes from half the slider's height up to a quarter of it. A smaller y is higher
        // on screen, so the volume has to rise with either host.
        const QPoint from
            = slider->mapToScene(QPointF(slider->width() / 2, slider->height() * 0.5)).toPoint();
        const QPoint to
            = slider->mapToScene(QPointF(slider->width() / 2, slider->height() * 0.25)).toPoint();
        QTest::mousePress(&view.screen.window, Qt::LeftButton, {}, from);
        // Five moves of a fifth of the way each, with 120 ms on the clock after each, so the value
        // changes several times while the button is held.
        for (int step = 1; step <= 5; ++step) {
            QTest::mouseMove(&view.screen.window, from + (to - from) * step / 5);
            rig.clock.advance(120);
        }
        QTest::mouseRelease(&view.screen.window, Qt::LeftButton, {}, to);
        view.settle(rig);
        const QStringList orders = amp.orders(ampIsHost ? 1 : 0);
        // The streamer's side comes to rest before its volume orders are examined; an empty list
        // read too early would prove nothing.
        QVERIFY(rig.settled());
        if (ampIsHost) {
            // Exactly one order may have reached the amplifier by now, although the drag had five
            // moves.
            QCOMPARE(orders.size(), 1);
            QVERIFY(orders.first().startsWith(u"set "_s));
            QVERIFY(amp.bloc.ampUiVolume() > 30);
            QVERIFY(rig.volumeSets().isEmpty());
            QCOMPARE(rig.fake().volume, 35);
            view.screen.grab(u"volume_popup_amplifier_host"_s);
        } else {
            QVERIFY(orders.isEmpty());
            QVERIFY(!rig.volumeSets().isEmpty());
            QVERIFY(rig.fake().volume > 35);
        }
    }

    // Escape closes the open pop-up, as a press outside it does.
    void escapeClosesTheVolumePopUp()
    {
        MiniPlayerRig rig;
        rig.fake().volume = 35;
        ShellWithMiniPlayer view(rig);
        QVERIFY(view.show(rig, {1400, 800}));
        QVERIFY(rig.start());
        view.screen.window.requestActivate();
        rig.volume->togglePopup();
        // Escape is sent only once the panel is really on screen; a key sent earlier would have
        // nothing to close.
        QVERIFY(waitUntil([&] {
            view.settle(rig);
            return view.shownInWindow(u"volumePanel"_s) != nullptr;
        }));
        QVERIFY(rig.volume->isPopupOpen());
        QTest::keyClick(&view.screen.window, Qt::Key_Escape);
        view.settle(rig);
        // Asks the controller and the screen, so that neither can be closed while the other stays
        // open.
        QVERIFY(!rig.volume->isPopupOpen());
        QVERIFY(!view.shownInWindow(u"volumePanel"_s));
    }

    // Under the content zoom the pop-up, which opens over the window outside the zoomed
    // content, is as large as the content and keeps its place by the bar's right end.
    void theVolumePopUpTakesTheContentZoom_data()
    {
        QTest::addColumn<int>("zoomIns");
        QTest::addColumn<double>("level");
        QTest::newRow("1.0") << 0 << 1.0;
        QTest::newRow("1.5") << 3 << 1.5;
    }

    void theVolumePopUpTakesTheContentZoom()
    {
        QFETCH(int, zoomIns);
        QFETCH(double, level);
        MiniPlayerRig rig;
        rig.fake().volume = 35;
        ShellWithMiniPlayer view(rig);
        // The zoom is set before the page is made, so the page comes up at that level. Three steps
        // take it from 1.0 to 1.5.
        for (int step = 0; step < zoomIns; ++step)
            view.zoom.zoomIn();
        QCOMPARE(view.zoom.level(), level);
        const QSize window(1400, 900);
        QVERIFY(view.show(rig, window));
        QVERIFY(rig.start());
        rig.volume->togglePopup();
        QVERIFY(waitUntil([&] {
            view.settle(rig);
            return view.text(u"miniPlayerVolumeLabel"_s) == u"35"_s;
        }));
        QQuickItem *panel = view.shownInWindow(u"volumePanel"_s);
        QVERIFY(panel);
        // The panel's card is 80 wide, 10 from the right and 100 from the bottom, its content
        // 8 inside; its height is the content's height minus 110 (220 … 500).
        const QRectF shown = panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height()));
        // At zoom 1.0, 900 - 110 = 790 is cut to 500, and 484 remain inside the card. At 1.5 the
        // content is 600 high, so the card is 490, within the limits, and its inside is (490 - 16)
        // * 1.5 = 711 pixels on screen.
        const double height = std::clamp(window.height() / level - 110, 220.0, 500.0);
        QCOMPARE(shown.width(), (80 - 16) * level);
        QCOMPARE(shown.height(), (height - 16) * level);
        // 18 is the card's margin of 10 plus the 8 inside it, and 108 is 100 plus 8. At 1.5 the
        // right edge is thus 1400 - 27 = 1373 and the bottom 900 - 162 = 738.
        QCOMPARE(shown.right(), window.width() - 18 * level);
        QCOMPARE(shown.bottom(), window.height() - 108 * level);
        view.screen.grab(u"volume_popup_zoom_"_s + QString::fromLatin1(QTest::currentDataTag()));
    }

    void screenshots_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("playType");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("volumePopup");
        QTest::addColumn<int>("bufferAhead");

        QTest::newRow("no_cover") << u"Blue in Green"_s << u"MUSIC"_s << 1400 << false << 0;
        QTest::newRow("long_title")
            << u"So What (Take 3, alternate version recorded live at the 30th Street Studio "
               u"in New York City, March 2, 1959)"_s
            << u"TIDAL"_s << 1400 << false << 0;
        // The only row below 1000 pixels, and so the only one to check the stacked layout.
        QTest::newRow("compact") << u"Blue in Green"_s << u"MUSIC"_s << 900 << false << 0;
        QTest::newRow("radio") << u"Jazz FM"_s << u"RADIO"_s << 1400 << false << 0;
        QTest::newRow("volume_popup") << u"Blue in Green"_s << u"MUSIC"_s << 1400 << true << 0;
        QTest::newRow("buffering") << u"Blue in Green"_s << u"MUSIC"_s << 1400 << false << 90;
    }

    void screenshots()
    {
        QFETCH(QString, title);
        QFETCH(QString, playType);
        QFETCH(int, width);
        QFETCH(bool, volumePopup);
        QFETCH(int, bufferAhead);
        // The fake is filled before rig.start(), so the first state the app gets is already the
        // row's.
        MiniPlayerRig rig;
        rig.fake().bufferAheadSec = bufferAhead;
        rig.fake().titleName = title;
        rig.fake().playType = playType;
        rig.fake().shuffleMode = 1;
        rig.fake().volume = 35;
        ShellWithMiniPlayer view(rig);
        QVERIFY(view.show(rig, {width, 800}));
        QVERIFY(rig.start());
        if (volumePopup)
            rig.volume->togglePopup();
        // The bar reads the streamer's volume when it comes on screen.
        QVERIFY(waitUntil([&] {
            view.settle(rig);
            return view.text(u"miniPlayerVolumeLabel"_s) == u"35"_s;
        }));

        // A radio station must have no slider, yet the seek bar's item has to be there in that
        // case too, because the position checks below use it.
        QCOMPARE(view.shown(u"miniPlayerSlider"_s) != nullptr, playType != u"RADIO"_s);
        QQuickItem *transport = view.shown(u"miniPlayerTransport"_s);
        QQuickItem *seekBar = view.shown(u"miniPlayerSeek"_s);
        QVERIFY(transport && seekBar);
        // Below 1000 pixels the transport stands above the seek bar, else beside it.
        const QPointF t = transport->mapToScene({0, 0});
        // Both origins are mapped to the scene, since the two items may have different parents and
        // their own x and y could not be compared.
        const QPointF s = seekBar->mapToScene({0, 0});
        if (width < 1000)
            QVERIFY(t.y() < s.y());
        else
            QVERIFY(t.x() > s.x());
        if (volumePopup) {
            // The panel lies in the window's overlay, above every page.
            QCOMPARE(textIn(view.screen.window.contentItem(), u"volumePanelValue"_s), u"35"_s);
        }
        // The buffered part reaches past the position as far as the streamer reports.
        QCOMPARE(rig.mini.seekBuffer(), bufferAhead ? 61.0 + bufferAhead : rig.mini.seekValue());
        // The row's name goes into the picture's name, so the rows do not overwrite one another.
        view.screen.grab(QString::fromLatin1(QTest::currentDataTag()));
    }
};

} // namespace orvia::test

using orvia::test::MiniPlayerShellTest;
ORVIA_TEST(MiniPlayerShellTest)
#include "mini_player_shell_test.moc"
