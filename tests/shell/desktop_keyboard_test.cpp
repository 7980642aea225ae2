/*
 * Checks which key presses the desktop shell takes and what they set off. KeyboardRig holds fake
 * navigation, playback and volume targets that write to one shared log, and its event
 * subscriptions write there too, so a test reads effects and their order from a single list. Some
 * tests pass a ShortcutKey to handleKeyPress() and settle the clock before reading the log; others
 * attach the control to a QQuickWindow and hand Qt events to its filter. The last two compare the
 * help list and the shortcut table with what the keys do.
 */
#include "core/event_controller.h"
#include "fake_clock.h"
#include "fake_shell_support.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/shell/bloc/desktop_keyboard_control.h"
#include "orvia_one/features/shell/bloc/keyboard_help_model.h"
#include "orvia_one/shared/shell/desktop_zoom.h"
#include "test_registry.h"

#include <QHash>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <memory>

// Declared before any use: in a unity batch, a file built before this one may use it too.
Q_DECLARE_METATYPE(orvia::ShortcutKey)

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The shortcut control over targets that write down what they were asked.
struct KeyboardRig
{
    // The subscriptions capture this, so a rig has to stay where it was built; a copied or moved
    // rig would leave them writing to the old log.
    explicit KeyboardRig(bool streamer = true)
    {
        playback.connected = streamer;
        // This number comes back in the log as tab 4 when a refresh is asked for.
        navigation.branch = 4;
        subscriptions.push_back(events.subscribe<BottomTabChangedEvent>(
            [this](const BottomTabChangedEvent &e) { log.append(u"tab %1"_s.arg(e.index)); }));
        subscriptions.push_back(events.subscribe<MediaTabRefreshRequestedEvent>(
            [this](const MediaTabRefreshRequestedEvent &) { log.append(u"media refresh"_s); }));
        subscriptions.push_back(events.subscribe<OrviaHomeRefreshRequestedEvent>(
            [this](const OrviaHomeRefreshRequestedEvent &) { log.append(u"home refresh"_s); }));
        subscriptions.push_back(events.subscribe<FooterShowVolumeEvent>(
            [this](const FooterShowVolumeEvent &) { log.append(u"footer volume"_s); }));
    }

    DesktopKeyboardControl::Targets targets()
    {
        // The control gets plain pointers into the rig, so the tests declare the rig first and the
        // control after it, which destroys the control first.
        return {.navigation = &navigation, .playback = &playback, .volume = &volume};
    }

    FakeClock clock;
    EventController events;
    // Declared after events, so the subscriptions are dropped while the controller still exists.
    std::vector<EventSubscription> subscriptions;
    DesktopZoom zoom{nullptr};
    // Has to stand before the three fakes: they are constructed with it, and members are built in
    // declaration order.
    QStringList log;
    FakeShortcutNavigation navigation{log};
    FakeShortcutPlayback playback{log};
    FakeShortcutVolume volume{log};
};

// A focused control that takes Escape (a dialog, a page that leaves its own way) or leaves it.
class EscapeTaker : public QQuickItem
{
public:
    explicit EscapeTaker(bool takes) : m_takes(takes) { }

    int seen = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Counted before the answer, so a key that is left alone shows as seen too.
        ++seen;
        // A key event starts out accepted, so leaving it takes an explicit false; otherwise a
        // control that ignores Escape would look like one that took it.
        event->setAccepted(m_takes);
    }

private:
    bool m_takes = false;
};

// Leaves physicalUsage and keypad at their defaults; rows that need either write the ShortcutKey
// out. The text is not derived from the shift flag, so a shifted key needs its shifted text passed
// in, such as M and not m.
ShortcutKey ctrl(int key, QString text = {}, bool shift = false)
{
    return ShortcutKey{.key = key, .text = std::move(text), .ctrl = true, .shift = shift};
}

// The key a user presses reading the help window's Windows and Linux caps: Ctrl and Shift
// held, and the one key, with what it types; key 0 for a cap the reading does not know.
ShortcutKey keyFromCaps(const QStringList &caps)
{
    // Key and text stand together because a real press delivers both: < arrives as Key_Less with
    // the text <, while Tab and the arrows are given none.
    static const QHash<QString, std::pair<int, QString>> named{
        {u"Space"_s, {Qt::Key_Space, u" "_s}}, {u"Tab"_s, {Qt::Key_Tab, {}}},
        {u"←"_s, {Qt::Key_Left, {}}}, {u"↑"_s, {Qt::Key_Up, {}}}, {u"↓"_s, {Qt::Key_Down, {}}},
        {u"<"_s, {Qt::Key_Less, u"<"_s}}, {u">"_s, {Qt::Key_Greater, u">"_s}}};
    ShortcutKey key;
    // The modifiers just set flags, so the caps may come in any order. With two plain caps the
    // later one would win.
    for (const QString &cap : caps) {
        if (cap == u"Ctrl"_s) {
            key.ctrl = true;
        } else if (cap == u"Shift"_s) {
            key.shift = true;
        } else if (named.contains(cap)) {
            key.key = named.value(cap).first;
            key.text = named.value(cap).second;
        } else if (cap.size() == 1 && cap.at(0).isLetter()) {
            // Qt's letter keys run in alphabetical order from Key_A, so the cap M gives Key_A +
            // 12, which is Key_M. The text is the lower-case letter even when Shift is among the
            // caps.
            key.key = Qt::Key_A + (cap.at(0).toUpper().unicode() - u'A');
            key.text = cap.toLower();
        } else {
            // One unknown cap also discards the flags gathered so far, so the caller sees key 0
            // and not a half-read shortcut.
            return {};
        }
    }
    // Qt reports Tab with Shift held as Backtab.
    if (key.shift && key.key == Qt::Key_Tab)
        key.key = Qt::Key_Backtab;
    return key;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class DesktopKeyboardTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // log is the complete list of effects in order and zoom the level afterwards, so a row also
    // fails on an effect too many. Rows for the 0 key start at 1.1, the others at 1.0.
    void eachShortcut_data()
    {
        QTest::addColumn<ShortcutKey>("key");
        QTest::addColumn<bool>("inTextField");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<double>("zoom");

        const QStringList none;
        QTest::newRow("Ctrl+Tab") << ctrl(Qt::Key_Tab) << false << true << QStringList{u"cycle"_s}
                                  << 1.0;
        // Tab keeps its meaning in a text field, whereas the plain Ctrl+Space below is left
        // unhandled there.
        QTest::newRow("Ctrl+Tab in a text field")
            << ctrl(Qt::Key_Tab) << true << true << QStringList{u"cycle"_s} << 1.0;
        // Qt reports Tab with Shift as Key_Backtab, so this press differs in its key code and not
        // just in the shift flag.
        QTest::newRow("Ctrl+Shift+Tab") << ctrl(Qt::Key_Backtab, {}, true) << false << true
                                        << QStringList{u"cycle back"_s} << 1.0;
        QTest::newRow("Ctrl+Space")
            << ctrl(Qt::Key_Space, u" "_s) << false << true << QStringList{u"play/pause"_s} << 1.0;
        QTest::newRow("Ctrl+Space in a text field")
            << ctrl(Qt::Key_Space, u" "_s) << true << false << none << 1.0;
        QTest::newRow("Ctrl+Shift+Space") << ctrl(Qt::Key_Space, u" "_s, true) << false << true
                                          << QStringList{u"play/pause"_s} << 1.0;
        QTest::newRow("Ctrl+.") << ctrl(Qt::Key_Period, u"."_s) << false << true
                                << QStringList{u"next"_s} << 1.0;
        // Where Shift and the period key type >, neither the key code nor the text says period any
        // more, yet the shortcut still has to run.
        QTest::newRow("Ctrl+Shift+. gives >") << ctrl(Qt::Key_Greater, u">"_s, true) << false
                                              << true << QStringList{u"next"_s} << 1.0;
        // The key is a colon and there is no text, so the physical place, 0x37, is all that can
        // lead to the next track. That keeps the shortcut on layouts that print something else
        // there.
        QTest::newRow("Ctrl+period by its place")
            << ShortcutKey{.key = Qt::Key_Colon, .physicalUsage = 0x37, .ctrl = true} << false
            << true << QStringList{u"next"_s} << 1.0;
        QTest::newRow("Ctrl+,") << ctrl(Qt::Key_Comma, u","_s) << false << true
                                << QStringList{u"previous"_s} << 1.0;
        QTest::newRow("Ctrl+Left")
            << ctrl(Qt::Key_Left) << false << true << QStringList{u"back"_s} << 1.0;
        QTest::newRow("Ctrl+M") << ctrl(Qt::Key_M, u"m"_s) << false << true
                                << QStringList{u"mute"_s, u"mute shown"_s} << 1.0;
        QTest::newRow("Ctrl+Shift+M") << ctrl(Qt::Key_M, u"M"_s, true) << false << true
                                      << QStringList{u"mute"_s, u"mute shown"_s} << 1.0;
        // One press has three effects in a fixed order: the tab event with the rig's branch 4,
        // then the two refresh requests.
        QTest::newRow("Ctrl+R") << ctrl(Qt::Key_R, u"r"_s) << false << true
                                << QStringList{u"tab 4"_s, u"media refresh"_s, u"home refresh"_s}
                                << 1.0;
        // Shift switches this shortcut off, unlike Ctrl+Shift+M above, and the press is reported
        // as not handled.
        QTest::newRow("Ctrl+Shift+R")
            << ctrl(Qt::Key_R, u"R"_s, true) << false << false << none << 1.0;
        // The = key zooms in without Shift, one step from 1.0 to 1.1.
        QTest::newRow("Ctrl+=") << ctrl(Qt::Key_Equal, u"="_s) << false << true << none << 1.1;
        QTest::newRow("Ctrl++ on the keypad")
            << ShortcutKey{.key = Qt::Key_Plus, .text = u"+"_s, .ctrl = true, .keypad = true}
            << false << true << none << 1.1;
        QTest::newRow("Ctrl+-") << ctrl(Qt::Key_Minus, u"-"_s) << false << true << none << 0.9;
        // The key code is unknown, so the typed character U+2212 is what identifies the minus.
        QTest::newRow("Ctrl+minus sign")
            << ctrl(Qt::Key_unknown, u"\u2212"_s) << false << true << none << 0.9;
        QTest::newRow("plus without Ctrl")
            << ShortcutKey{.key = Qt::Key_Plus, .text = u"+"_s, .keypad = true} << false << false
            << none << 1.0;
        // Starts from 1.1, so ending at 1.0 proves the reset; in the next row, staying at 1.1
        // proves that nothing ran.
        QTest::newRow("Ctrl+0") << ctrl(Qt::Key_0, u"0"_s) << false << true << none << 1.0;
        QTest::newRow("Ctrl+Shift+0")
            << ctrl(Qt::Key_0, u")"_s, true) << false << false << none << 1.1;
        // The fake's level starts at 40, so one step up logs 41 and one step down 39. The new
        // level is sent before the footer event goes out.
        QTest::newRow("Ctrl+Up") << ctrl(Qt::Key_Up) << false << true
                                 << QStringList{u"volume 41"_s, u"footer volume"_s} << 1.0;
        QTest::newRow("Ctrl+Shift+Up") << ctrl(Qt::Key_Up, {}, true) << false << true
                                       << QStringList{u"volume 41"_s, u"footer volume"_s} << 1.0;
        QTest::newRow("Ctrl+Down") << ctrl(Qt::Key_Down) << false << true
                                   << QStringList{u"volume 39"_s, u"footer volume"_s} << 1.0;
        QTest::newRow("Ctrl+A is no shortcut")
            << ctrl(Qt::Key_A, u"a"_s) << false << false << none << 1.0;
        QTest::newRow("Space alone")
            << ShortcutKey{.key = Qt::Key_Space, .text = u" "_s} << false << false << none << 1.0;
    }

    void eachShortcut()
    {
        QFETCH(ShortcutKey, key);
        QFETCH(bool, inTextField);
        QFETCH(bool, handled);
        QFETCH(QStringList, log);
        QFETCH(double, zoom);
        KeyboardRig rig;
        // At the starting level of 1.0 a reset would change nothing and could not be told from an
        // ignored key.
        if (key.key == Qt::Key_0)
            rig.zoom.zoomIn();
        DesktopKeyboardControl control(rig.targets(), &rig.zoom, &rig.events);
        QCOMPARE(control.handleKeyPress(key, inTextField), handled);
        // Comes before the comparison, so that effects which do not arrive within handleKeyPress()
        // itself are in the log too.
        rig.clock.settle();
        QCOMPARE(rig.log, log);
        // QCOMPARE is fuzzy for doubles, so rounding in the zoom steps does not fail a row.
        QCOMPARE(rig.zoom.level(), zoom);
    }

    void volumeAtItsLimitsStillOpensThePopUp()
    {
        KeyboardRig rig;
        DesktopKeyboardControl control(rig.targets(), &rig.zoom, &rig.events);
        // At 99 there is no room upwards and at 0 none downwards, so no volume line is logged, yet
        // the footer event goes out both times.
        rig.volume.level = 99;
        QVERIFY(control.handleKeyPress(ctrl(Qt::Key_Up), false));
        rig.volume.level = 0;
        QVERIFY(control.handleKeyPress(ctrl(Qt::Key_Down), false));
        rig.clock.settle();
        QCOMPARE(rig.log, (QStringList{u"footer volume"_s, u"footer volume"_s}));

        rig.log.clear();
        // The level is 0 here, so an up step would have room. The toast standing alone in the log
        // shows that the guard stops both the change and the footer event, while the key still
        // counts as handled.
        rig.volume.touchAllowed = false;
        QVERIFY(control.handleKeyPress(ctrl(Qt::Key_Up), false));
        rig.clock.settle();
        QCOMPARE(rig.log, QStringList{u"fixed level toast"_s});
    }

    // Mute and volume steps go to the amplifier while it is the volume target; the streamer's
    // pre-out guard and its mute answer only matter when the streamer is.
    void volumeKeysFollowTheTarget_data()
    {
        QTest::addColumn<bool>("ampTarget");
        QTest::addColumn<bool>("touchAllowed");
        QTest::addColumn<bool>("muteTaken");
        QTest::addColumn<ShortcutKey>("key");
        QTest::addColumn<QStringList>("log");

        const ShortcutKey m = ctrl(Qt::Key_M, u"m"_s);
        QTest::newRow("streamer mute taken")
            << false << true << true << m << QStringList{u"mute"_s, u"mute shown"_s};
        // The streamer is asked in this row too, but its refusal holds back the mute shown line.
        QTest::newRow("streamer mute refused")
            << false << true << false << m << QStringList{u"mute"_s};
        // muteTaken is true, so the absence of mute shown belongs to the amplifier's path and is
        // not a refusal.
        QTest::newRow("amplifier mute") << true << true << true << m << QStringList{u"amp mute"_s};
        QTest::newRow("amplifier up") << true << true << true << ctrl(Qt::Key_Up)
                                      << QStringList{u"amp step 1"_s, u"footer volume"_s};
        QTest::newRow("amplifier down") << true << true << true << ctrl(Qt::Key_Down)
                                        << QStringList{u"amp step -1"_s, u"footer volume"_s};
        // This row and the next have the same guard setting: it stops the streamer's step, while
        // the amplifier's step goes through.
        QTest::newRow("fixed level, streamer up")
            << false << false << true << ctrl(Qt::Key_Up) << QStringList{u"fixed level toast"_s};
        QTest::newRow("fixed level, amplifier up")
            << true << false << true << ctrl(Qt::Key_Up)
            << QStringList{u"amp step 1"_s, u"footer volume"_s};
    }

    void volumeKeysFollowTheTarget()
    {
        QFETCH(bool, ampTarget);
        QFETCH(bool, touchAllowed);
        QFETCH(bool, muteTaken);
        QFETCH(ShortcutKey, key);
        QFETCH(QStringList, log);
        KeyboardRig rig;
        rig.volume.ampTarget = ampTarget;
        rig.volume.touchAllowed = touchAllowed;
        rig.volume.muteTaken = muteTaken;
        DesktopKeyboardControl control(rig.targets(), &rig.zoom, &rig.events);
        // The key is taken in every row, even when the mute is refused or the level is fixed, so a
        // refusal does not pass the key on.
        QVERIFY(control.handleKeyPress(key, false));
        rig.clock.settle();
        QCOMPARE(rig.log, log);
    }

    void withoutAStreamerPlayerKeysAreSwallowed()
    {
        KeyboardRig rig(false);
        DesktopKeyboardControl control(rig.targets(), &rig.zoom, &rig.events);
        // True together with an empty log means swallowed: the keys stay taken although nothing
        // acts on them, so they do not fall through to other handlers.
        for (const ShortcutKey &key :
            {ctrl(Qt::Key_Space, u" "_s), ctrl(Qt::Key_Period, u"."_s), ctrl(Qt::Key_Comma, u","_s),
                ctrl(Qt::Key_M, u"m"_s), ctrl(Qt::Key_Up), ctrl(Qt::Key_Down)})
            QVERIFY(control.handleKeyPress(key, false));
        rig.clock.settle();
        QVERIFY(rig.log.isEmpty());
        QVERIFY(control.handleKeyPress(ctrl(Qt::Key_R, u"r"_s), false));
        QVERIFY(control.handleKeyPress(ctrl(Qt::Key_Equal, u"="_s), false));
        rig.clock.settle();
        // The three lines are tab 4, media refresh and home refresh, which need no streamer.
        // Zooming logs nothing, so it is checked by its level.
        QCOMPARE(rig.log.size(), 3);
        QCOMPARE(rig.zoom.level(), 1.1);
    }

    void watchesTheWindowAndLeavesKeyUpsAndTextFieldsAlone()
    {
        KeyboardRig rig;
        QQuickWindow window;
        DesktopKeyboardControl control(rig.targets(), &rig.zoom, &rig.events);
        control.attach(&window);
        // Called through QObject, where eventFilter() is public. The direct call gives the
        // filter's own answer, which sending the event to the window would not show.
        QObject *filter = &control;

        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::ControlModifier, u" "_s);
        QVERIFY(filter->eventFilter(&window, &press));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::ControlModifier, u" "_s);
        // False lets the release go on to the window; the press alone ran the shortcut.
        QVERIFY(!filter->eventFilter(&window, &release));
        // The last argument marks an automatic repeat. A held Ctrl+Space acts again on a repeat,
        // unlike a held Escape, whose repeats close nothing.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::ControlModifier, u" "_s, true);
        QVERIFY(filter->eventFilter(&window, &repeat));
        QCOMPARE(rig.log, (QStringList{u"play/pause"_s, u"play/pause"_s}));
    }

    // The window's own teardown still passes its filter (it hides, it gets its last events)
    // after it has stopped being a Quick window; the filter lets those go by.
    void aWindowTornDownUnderTheFilterIsLetGo()
    {
        KeyboardRig rig;
        // Held by pointer so that it can be destroyed while the control is alive; a local declared
        // before the control would outlive it.
        auto window = std::make_unique<QQuickWindow>();
        DesktopKeyboardControl control(rig.targets(), &rig.zoom, &rig.events);
        control.attach(window.get());
        window->resize(80, 60);
        // The window has to be on screen, or its teardown would have nothing to hide and send no
        // such event through the filter.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Getting past this line is the main check; the empty log then shows that no teardown
        // event was read as a shortcut.
        window.reset();
        QVERIFY(rig.log.isEmpty());
    }

    // Escape reaches the focused control first; the page on top closes only when no item takes
    // it, and once for a held key.
    void escapeClosesTheTopPageWhenNoItemTakesIt_data()
    {
        QTest::addColumn<bool>("focused");
        QTest::addColumn<bool>("takes");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<int>("seen");
        QTest::addColumn<QStringList>("log");
        const QStringList close{u"close top"_s};
        QTest::newRow("the focused control takes it")
            << true << true << false << 1 << QStringList{};
        QTest::newRow("the focused control leaves it") << true << false << false << 1 << close;
        // The item still sees the repeated press but the page stays, so holding Escape does not
        // close one page after another.
        QTest::newRow("a held key left") << true << false << true << 1 << QStringList{};
        QTest::newRow("nothing focused") << false << false << false << 0 << close;
    }

    void escapeClosesTheTopPageWhenNoItemTakesIt()
    {
        QFETCH(bool, focused);
        QFETCH(bool, takes);
        QFETCH(bool, repeat);
        QFETCH(int, seen);
        QFETCH(QStringList, log);
        KeyboardRig rig;
        QQuickWindow window;
        EscapeTaker control(takes);
        // A visual parent does not own the item. Being declared after the window, the item is
        // destroyed first and leaves the scene in time.
        control.setParentItem(window.contentItem());
        if (focused) {
            control.forceActiveFocus();
            // Without this check a failed focus would show up later as a wrong count, far from its
            // cause.
            QVERIFY(control.hasActiveFocus());
        }
        DesktopKeyboardControl keys(rig.targets(), &rig.zoom, &rig.events);
        keys.attach(&window);

        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, {}, repeat);
        // True in every row, even for the held key that closes nothing. The event goes straight to
        // the filter and not through the window, so a count of 1 means that the filter itself
        // handed it to the focused item.
        QVERIFY(static_cast<QObject *>(&keys)->eventFilter(&window, &press));
        QCOMPARE(control.seen, seen);
        QCOMPARE(rig.log, log);
    }

    // With no item focused (the focused one left with its page), Tab focuses the window's first
    // control and Shift+Tab its last; with one focused, Tab is the window's own.
    void tabWithoutAFocusStartsTheChain()
    {
        KeyboardRig rig;
        QQuickWindow window;
        QQuickItem first(window.contentItem());
        QQuickItem last(window.contentItem());
        // Being a Tab stop is opt-in for a QQuickItem; without this the chain would have nothing
        // to focus.
        first.setActiveFocusOnTab(true);
        last.setActiveFocusOnTab(true);
        DesktopKeyboardControl keys(rig.targets(), &rig.zoom, &rig.events);
        keys.attach(&window);
        QObject *filter = &keys;
        QVERIFY(!window.activeFocusItem());

        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QVERIFY(filter->eventFilter(&window, &tab));
        QCOMPARE(window.activeFocusItem(), &first);
        // The same press again, now with first focused: the filter declines it and leaves the step
        // to the window.
        QVERIFY(!filter->eventFilter(&window, &tab));

        // Back to no focus, so that Shift+Tab has to start the chain from its end.
        first.setFocus(false);
        QVERIFY(!first.hasActiveFocus());
        QKeyEvent backtab(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(filter->eventFilter(&window, &backtab));
        QCOMPARE(window.activeFocusItem(), &last);
    }

    // The help window's list stays true to what the window binds: each shortcut it shows, typed
    // as its Windows and Linux caps read, does what its title says; and every shortcut of the
    // table is shown, but refresh and zoom, which the list leaves out.
    void theHelpListsTheShortcutsTheWindowBinds()
    {
        // Maps a title to the first log line expected. Mute and volume log a second line as well,
        // which is why the comparison below takes just the first.
        const QHash<QString, QString> does{{u"keyboard_toggle_play"_s, u"play/pause"_s},
            {u"keyboard_prev_track"_s, u"previous"_s}, {u"keyboard_next_track"_s, u"next"_s},
            {u"keyboard_mute"_s, u"mute"_s}, {u"keyboard_next_tab"_s, u"cycle"_s},
            {u"keyboard_prev_tab"_s, u"cycle back"_s}, {u"keyboard_back"_s, u"back"_s},
            {u"keyboard_volume_up"_s, u"volume 41"_s}, {u"keyboard_volume_down"_s, u"volume 39"_s}};
        QSet<int> shown;
        for (const KeyboardHelpItem &item : KeyboardHelpModel::items()) {
            const ShortcutKey key = keyFromCaps(item.windowsLinuxKeys);
            QVERIFY2(key.key != 0, qPrintable(item.windowsLinuxKeys.join(u'+')));
            // A title added to the help list has to be added to does too, or the test stops here.
            QVERIFY2(does.contains(item.titleKey), qPrintable(item.titleKey));
            // A fresh rig for each item keeps the log and the volume level of one shortcut out of
            // the next.
            KeyboardRig rig;
            DesktopKeyboardControl control(rig.targets(), &rig.zoom, &rig.events);
            QVERIFY2(control.handleKeyPress(key, false), qPrintable(item.titleKey));
            rig.clock.settle();
            QVERIFY2(!rig.log.isEmpty() && rig.log.constFirst() == does.value(item.titleKey),
                qPrintable(item.titleKey + u": "_s + rig.log.join(u", "_s)));
            // Gathers the actions for the reverse check below. This loop finds help items that do
            // not work; the next one finds rules that have no help item.
            if (const std::optional<ShortcutAction> action = DesktopShortcuts::actionFor(key))
                shown.insert(int(*action));
        }
        const QSet<int> unlisted{int(ShortcutAction::SoftRefresh), int(ShortcutAction::ZoomIn),
            int(ShortcutAction::ZoomOut), int(ShortcutAction::ZoomReset)};
        for (const ShortcutRule &rule : DesktopShortcuts::table()) {
            QVERIFY2(shown.contains(int(rule.action)) || unlisted.contains(int(rule.action)),
                qPrintable(rule.keys + u" is bound but not in the help list"_s));
        }
    }

    // The table, in the order its rules are tried: each shortcut once, named as the help
    // window shows it, and that name's keys run its action (Shift held or not, as the rule
    // wants).
    void theTableNamesEveryShortcutOnce_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<ShortcutKey>("key");
        QTest::addColumn<bool>("shiftMustBeUp");
        int order = 0;
        // The running number is the expected index in the table, so the rows have to stand in
        // table order, and a rule inserted in the middle needs its row at the same place.
        const auto row = [&order](ShortcutAction action, const QString &keys,
                             const ShortcutKey &key, bool shiftMustBeUp = false) {
            QTest::newRow(qPrintable(keys))
                << order++ << int(action) << keys << key << shiftMustBeUp;
        };
        row(ShortcutAction::PlayPause, u"Ctrl+Space"_s, ctrl(Qt::Key_Space, u" "_s));
        row(ShortcutAction::NextTrack, u"Ctrl+."_s, ctrl(Qt::Key_Period, u"."_s));
        row(ShortcutAction::PreviousTrack, u"Ctrl+,"_s, ctrl(Qt::Key_Comma, u","_s));
        row(ShortcutAction::Back, u"Ctrl+Left"_s, ctrl(Qt::Key_Left));
        row(ShortcutAction::MuteToggle, u"Ctrl+M"_s, ctrl(Qt::Key_M, u"m"_s));
        row(ShortcutAction::SoftRefresh, u"Ctrl+R"_s, ctrl(Qt::Key_R, u"r"_s), true);
        // Given with Shift held; the test flips the flag, so the press without Shift is covered as
        // well.
        row(ShortcutAction::ZoomIn, u"Ctrl++"_s, ctrl(Qt::Key_Plus, u"+"_s, true));
        row(ShortcutAction::ZoomOut, u"Ctrl+-"_s, ctrl(Qt::Key_Minus, u"-"_s));
        row(ShortcutAction::ZoomReset, u"Ctrl+0"_s, ctrl(Qt::Key_0, u"0"_s), true);
        row(ShortcutAction::VolumeUp, u"Ctrl+Up"_s, ctrl(Qt::Key_Up));
        row(ShortcutAction::VolumeDown, u"Ctrl+Down"_s, ctrl(Qt::Key_Down));
    }

    void theTableNamesEveryShortcutOnce()
    {
        QFETCH(int, order);
        QFETCH(int, action);
        QFETCH(QString, keys);
        QFETCH(ShortcutKey, key);
        QFETCH(bool, shiftMustBeUp);
        const QList<ShortcutRule> &table = DesktopShortcuts::table();
        // Eleven rules against eleven rows, whose actions differ and must each occur once, leave
        // no room for a rule without a row. A new rule needs this number raised and a row added.
        QCOMPARE(table.size(), 11);
        QCOMPARE(std::count_if(table.cbegin(), table.cend(),
                     [action](const ShortcutRule &rule) { return int(rule.action) == action; }),
            1);
        const ShortcutRule &rule = table.at(order);
        QCOMPARE(int(rule.action), action);
        QCOMPARE(rule.keys, keys);
        QCOMPARE(rule.shiftMustBeUp, shiftMustBeUp);
        QCOMPARE(DesktopShortcuts::actionFor(key), std::optional(ShortcutAction(action)));
        // Just the flag is flipped; key and text stay. Ctrl+R gains Shift and loses its action,
        // while Ctrl+M keeps MuteToggle either way.
        ShortcutKey shifted = key;
        shifted.shift = !key.shift;
        QCOMPARE(DesktopShortcuts::actionFor(shifted),
            shiftMustBeUp ? std::nullopt : std::optional(ShortcutAction(action)));
    }
};

} // namespace orvia::test

using orvia::test::DesktopKeyboardTest;
// Stands outside the namespace and names the class through the using declaration above, so that
// line has to stay in front of it.
ORVIA_TEST(DesktopKeyboardTest)
#include "desktop_keyboard_test.moc"
