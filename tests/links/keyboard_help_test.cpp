/*
 * Covers the keyboard help window from the arguments that select it, through the rows of its
 * shortcut model, to the real window opened by HelpWindowRig on a fixture's engine. The window
 * tests read back drawn texts, focus and accessibility data, and press real keys. They install the
 * English translator for this and must take it out again, because the drop overlay test expects
 * plain text ids. Closing and redrawing go through the event loop, so QmlScreenFixture::settle()
 * comes before checks on their results.
 */
#include "accessibility_walk.h"
#include "child_items.h"
#include "help_window_rig.h"
#include "orvia_one/features/shell/bloc/desktop_help_window.h"
#include "orvia_one/features/shell/bloc/keyboard_help_model.h"
#include "qml_screen_fixture.h"
#include "test_registry.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The texts of the visible Text items under `item` within its bounds, as they are read: top
// to bottom, then left to right.
QStringList textsShownIn(QQuickItem *item)
{
    QList<std::pair<QPointF, QString>> found;
    // Walks the item tree depth first. A hidden item ends the walk for its whole subtree, so texts
    // inside it are not collected.
    const std::function<void(QQuickItem *)> collect = [&](QQuickItem *at) {
        if (!at || !at->isVisible())
            return;
        const QString text = at->property("text").toString();
        const QPointF place = at->mapToItem(item, QPointF(0, 0));
        // The position is in the coordinates of the outer item, and a text's top edge decides:
        // with a height of 400, a text starting at 399 counts and one starting at 400, scrolled
        // out below, does not.
        if (at->inherits("QQuickText") && !text.isEmpty() && place.y() < item->height())
            found.append({place, text});
        for (QQuickItem *child : childItemsOf(at))
            collect(child);
    };
    collect(item);
    // Rounds y so that texts on one line with slightly different offsets still sort by x: 9.8 and
    // 10.2 both become 10. Unrounded, the text at 9.8 would come first even if it stood further
    // right.
    std::stable_sort(found.begin(), found.end(), [](const auto &a, const auto &b) {
        return std::pair(std::round(a.first.y()), a.first.x())
            < std::pair(std::round(b.first.y()), b.first.x());
    });
    QStringList out;
    for (const auto &[place, text] : found)
        out.append(text);
    return out;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class KeyboardHelpTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recognisesTheHelpWindowsArguments_data();
    void recognisesTheHelpWindowsArguments();
    void listsNineShortcutsInThreeSections();
    void opensOneWindowAndMakesANewOneAfterItClosed();
    void theKeyboardWalksTheShortcutsAndEscapeCloses();
    void dropHintShowsItsTexts();
};

// Only the row with all three entries and the help name in third place matches. The name alone in
// first place, a list that stops after two entries, or another name in third place must not open
// the help.
void KeyboardHelpTest::recognisesTheHelpWindowsArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("help");

    QTest::addRow("help window") << QStringList{u"multi_window"_s, u"2"_s, u"keyboard_help"_s}
                                 << true;
    QTest::addRow("two entries only") << QStringList{u"multi_window"_s, u"2"_s} << false;
    QTest::addRow("argument alone") << QStringList{u"keyboard_help"_s} << false;
    QTest::addRow("another window") << QStringList{u"multi_window"_s, u"3"_s, u"other"_s} << false;
}

void KeyboardHelpTest::recognisesTheHelpWindowsArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, help);

    QCOMPARE(DesktopHelpWindow::matchesEntrypointArgs(arguments), help);
}

void KeyboardHelpTest::listsNineShortcutsInThreeSections()
{
    KeyboardHelpModel model;
    // Runs Qt's consistency checks on the model as soon as it is attached.
    QAbstractItemModelTester tester(&model);
    QHash<QString, int> perSection;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row);
        ++perSection[model.data(index, KeyboardHelpModel::SectionKeyRole).toString()];
        QVERIFY(
            !model.data(index, KeyboardHelpModel::WindowsLinuxKeysRole).toStringList().isEmpty());
        QVERIFY(!model.data(index, KeyboardHelpModel::MacKeysRole).toStringList().isEmpty());
    }
    // Together 4 + 3 + 2 = 9. A missing or renamed section reads as 0 from the hash, so it fails
    // here too.
    QCOMPARE(perSection.value(u"keyboard_section_playback"_s), 4);
    QCOMPARE(perSection.value(u"keyboard_section_navigation"_s), 3);
    QCOMPARE(perSection.value(u"keyboard_section_volume"_s), 2);
}

void KeyboardHelpTest::opensOneWindowAndMakesANewOneAfterItClosed()
{
    // A list part that cannot be made is missing from the window: its header, section titles
    // or footer.
    QTest::failOnWarning(QRegularExpression(u"Component is not ready"_s));
    QmlScreenFixture screen(u"links_"_s);
    // Declared after the screen because it uses the screen's engine; the help window is then
    // destroyed before that engine.
    HelpWindowRig rig(screen.engine);
    DesktopHelpWindow &help = rig.help;
    const int &created = rig.created;
    const int &placed = rig.placed;
    QCoro::waitFor(help.openKeyboardShortcuts());
    QVERIFY(help.window());
    QCOMPARE(help.window()->title(), u"Orvia One - Help"_s);
    QPointer<QQuickWindow> first = help.window();
    // A second request while the window is open reuses it but places it again, hence one creation
    // and two placements.
    QCoro::waitFor(help.openKeyboardShortcuts());
    QCOMPARE(created, 1);
    QCOMPARE(placed, 2);
    QCOMPARE(help.window(), first.data());

    // What the window shows, as a user sees it: its heading, then the shortcuts, each with its
    // keys on both systems and what it does, all in words, none as a text id.
    AppTranslator *english = installAppTranslations(&screen.engine, AppLocale(u"en"_s, u"US"_s));
    QmlScreenFixture::settle();
    const QImage image = first->grabWindow();
    const QStringList texts = textsShownIn(first->contentItem());
    // Texts and picture are taken first and the translator removed before the next check, because
    // a failing QVERIFY returns at once and would leave English installed for the tests that
    // follow.
    QCoreApplication::removeTranslator(english);
    screen.engine.retranslate();
    QVERIFY(saveScreenshot(image, u"links_keyboard_help"_s));
    const QStringList expected{u"Keyboard control"_s, u"Play / pause"_s, u"Ctrl"_s, u"Space"_s,
        u"Shift"_s, u"⌘"_s, u"Space"_s, u"Windows / Linux"_s, u"macOS"_s,
        u"Starts or pauses playback."_s, u"Previous track"_s, u"Ctrl"_s, u"<"_s,
        u"Goes to the previous track."_s, u"Next track"_s, u"Ctrl"_s, u">"_s,
        u"Goes to the next track."_s, u"Mute"_s, u"Ctrl"_s, u"M"_s};
    // Looks for the expected texts in reading order, with others allowed in between. Moving past
    // each hit matters for repeats: the second "Ctrl" must be found after "Previous track" and
    // cannot be met by the one under "Play / pause".
    qsizetype from = 0;
    for (const QString &text : expected) {
        const qsizetype at = texts.indexOf(text, from);
        QVERIFY2(at >= 0,
            qPrintable(text + u" is not shown after "_s + texts.value(from - 1) + u": "_s
                + texts.join(u'|')));
        from = at + 1;
    }
    // A text id left on screen would mean that a translation is missing.
    for (const QString &text : texts)
        QVERIFY2(!text.startsWith(u"keyboard_"_s), qPrintable(text));

    first->close();
    QmlScreenFixture::settle();
    // Closing must destroy the window and not merely hide it; the next request then has to build a
    // new one, which raises the count to 2.
    QVERIFY(first.isNull());
    QCoro::waitFor(help.openKeyboardShortcuts());
    QCOMPARE(created, 2);
}

// Tab reaches the first shortcut of a window just opened and the ring shows there; the arrows
// go on through the list, and a screen reader reads each shortcut with its keys; Escape
// closes the window.
void KeyboardHelpTest::theKeyboardWalksTheShortcutsAndEscapeCloses()
{
    QmlScreenFixture screen(u"links_"_s);
    HelpWindowRig rig(screen.engine);
    AppTranslator *english = installAppTranslations(&screen.engine, AppLocale(u"en"_s, u"US"_s));
    // Removes the translator on every way out, including the early return of a failed check, and
    // runs before the rig and the screen are destroyed.
    const auto keys = qScopeGuard([english] { QCoreApplication::removeTranslator(english); });
    QCoro::waitFor(rig.help.openKeyboardShortcuts());
    QPointer<QQuickWindow> window = rig.help.window();
    QVERIFY(window);
    window->requestActivate();
    // Key presses move focus only in an active window, so the test waits for activation before it
    // sends Tab.
    QVERIFY(QTest::qWaitForWindowActive(window));
    QmlScreenFixture::settle();
    const QStringList faults = accessibilityFaults(window.data());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));

    QTest::keyClick(window, Qt::Key_Tab);
    QQuickItem *first = window->activeFocusItem();
    // The content item holding focus would mean that Tab reached no shortcut.
    QVERIFY(first && first != window->contentItem());
    QVERIFY(focusIsDrawn(first));
    QAccessible::setActive(true);
    // What a reader says of a shortcut: its title, then its keys.
    const auto spoken = [](QQuickItem *card) {
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(card);
        return node->text(QAccessible::Name) + u", "_s + node->text(QAccessible::Description);
    };
    QCOMPARE(spoken(first), u"Play / pause, Ctrl+Space"_s);
    const QStringList rows = {u"Previous track, Ctrl+<"_s, u"Next track, Ctrl+>"_s,
        u"Mute, Ctrl+M"_s, u"Next tab, Ctrl+Tab"_s};
    // No section has more than four shortcuts, so these four steps from the first one must cross a
    // section boundary. Each press has to land on the next shortcut and never on a section title.
    for (const QString &row : rows) {
        QTest::keyClick(window, Qt::Key_Down);
        QmlScreenFixture::settle();
        QQuickItem *card = window->activeFocusItem();
        QVERIFY(card && focusIsDrawn(card));
        QCOMPARE(spoken(card), row);
    }
    // The ring must have moved along with the focus, not stayed on the first shortcut as well.
    QVERIFY(!focusIsDrawn(first));
    QVERIFY(saveScreenshot(window->grabWindow(), u"links_keyboard_help_focus"_s));

    QTest::keyClick(window, Qt::Key_Escape);
    QmlScreenFixture::settle();
    // Escape has to destroy the window, as close() does, so that the next request starts afresh.
    QVERIFY(window.isNull());
}

// Loads the overlay without a translator, so the two text ids themselves are expected, title
// before subtitle.
void KeyboardHelpTest::dropHintShowsItsTexts()
{
    QmlScreenFixture screen(u"links_"_s);
    QVERIFY2(screen.load(u"qrc:/Orvia/Features/Links/PcLinkDropOverlay.qml"_s, {}),
        qPrintable(screen.errors));
    QCOMPARE(screen.visibleTexts(), (QStringList{u"share_drop_title"_s, u"share_drop_subtitle"_s}));
    screen.grab(u"link_drop_overlay"_s);
}

ORVIA_TEST(KeyboardHelpTest)

} // namespace orvia::test

#include "keyboard_help_test.moc"
