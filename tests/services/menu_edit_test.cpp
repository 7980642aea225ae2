/*
 * Checks the editing of a streamer's home menu at three levels: the menu_edit rules as plain
 * functions, the bloc and its view controller against a fake streamer, and the QML page driven by
 * mouse and keys. Menus are written as short strings that menuOf turns into items and entriesOf
 * turns back, so whole orders compare as string lists. The bloc and page tests start from the
 * Streamer menu that EditorRig places in the fake, and must wait for it to load before they edit.
 * What a save wrote is read from the request the fake received.
 */
#include "accessibility_walk.h"
#include "device_control/device_control_rig.h"
#include "dio_services_rig.h"
#include "orvia_one/features/services/bloc/menu_edit_bloc.h"
#include "orvia_one/features/services/bloc/menu_edit_rules.h"
#include "orvia_one/features/services/bloc/menu_edit_view.h"
#include "orvia_one/features/services/bloc/services_screens.h"
#include "orvia_one/shared/shell/services_bloc.h"
#include "qml_screen_fixture.h"
#include "test_registry.h"
#include "usecases/device_menu_use_cases.h"

#include <QQuickItem>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// "CODE" shown, "CODE:0" hidden, in order; every entry keeps an extra field of its own.
QList<DeviceMenuItem> menuOf(const QStringList &entries)
{
    QList<DeviceMenuItem> items;
    for (const QString &entry : entries) {
        // With no colon, split still yields one part and the status falls back to 1; "VIDEO:0"
        // gives the parts VIDEO and 0, hence status 0.
        const QStringList parts = entry.split(u':');
        // The icon takes no part in order or status; it is there so a test can tell whether an
        // item's other JSON survives a reorder.
        items.append(DeviceMenuItem::fromJson(Json{{"menu", parts.first().toStdString()},
            {"status", parts.size() > 1 ? parts[1].toInt() : 1}, {"icon", "kept"}}));
    }
    return items;
}

// The inverse of menuOf as far as code and status go: a status other than 1 comes back as ":0".
// The icon is dropped, so two equal lists say nothing about extra fields.
QStringList entriesOf(const QList<DeviceMenuItem> &items)
{
    QStringList entries;
    for (const DeviceMenuItem &item : items)
        entries.append(item.status() == 1 ? item.menu() : item.menu() + u":0"_s);
    return entries;
}

// The shown middle tabs MUSIC, TIDAL and QOBUZ stand at menu indexes 1, 2 and 4, with the hidden
// VIDEO between them at 3, so a reorder has a gap to step over. Tests below rely on these
// positions and on there being seven entries.
const QStringList Streamer{
    u"ORVIA_HOME"_s, u"MUSIC"_s, u"TIDAL"_s, u"VIDEO:0"_s, u"QOBUZ"_s, u"LIBRARY"_s, u"SETTING"_s};

// Seeds the fake while it is constructed, so the menu is in place before a bloc can ask for it. A
// bloc reads and writes through the use cases held here, so a test declares the rig first and lets
// it outlive the bloc.
struct EditorRig : DeviceControlRig
{
    EditorRig()
    {
        QList<Json> menu;
        for (const DeviceMenuItem &item : menuOf(Streamer))
            menu.append(item.json);
        streamer.fake.state().homeMenu = menu;
    }

    // Takes the "data" array of the body posted to the menu's write path. A body without that
    // field gives an empty list, which then fails the caller's comparison.
    [[nodiscard]] QStringList sentEntries() const
    {
        QList<DeviceMenuItem> sent;
        for (const Json &item : receivedJson(u"/menu_edit_set"_s).value("data", Json::array()))
            sent.append(DeviceMenuItem::fromJson(item));
        return entriesOf(sent);
    }

    // An idle bloc without items does not count as loaded, so a read that brought no menu ends in
    // false once the wait gives up.
    [[nodiscard]] bool loaded(MenuEditBloc &bloc)
    {
        return waitUntil([&] { return !bloc.state().isLoading && !bloc.state().items.isEmpty(); });
    }

    // Can use the base rig's clock and connection in its initializer because base classes are
    // constructed before members.
    DeviceMenuUseCases menu{
        {.services = appDioServices(), .clock = clock, .connection = connectionGetter()}};
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The streamer's menu editor: what may be shown, hidden and moved, and what is written back.
class MenuEditTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reorderingLaysTheShownMiddleTabsIntoTheirSlots_data()
    {
        // from and to are indexes into the shown middle tabs, not into the menu; items is the
        // whole menu after the move and order the tabs alone.
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("order");

        // QOBUZ taken from 2 to 0 gives QOBUZ, MUSIC, TIDAL. Laid into menu indexes 1, 2 and 4,
        // that puts TIDAL behind VIDEO, which keeps index 3.
        QTest::newRow("to the front") << 2 << 0
                                      << QStringList{u"ORVIA_HOME"_s, u"QOBUZ"_s, u"MUSIC"_s,
                                             u"VIDEO:0"_s, u"TIDAL"_s, u"LIBRARY"_s, u"SETTING"_s}
                                      << QStringList{u"QOBUZ"_s, u"MUSIC"_s, u"TIDAL"_s};
        // A target past the three tabs is taken as the last place: MUSIC leaves 0 and ends behind
        // QOBUZ, at menu index 4.
        QTest::newRow("beyond the end goes last")
            << 0 << 9
            << QStringList{u"ORVIA_HOME"_s, u"TIDAL"_s, u"QOBUZ"_s, u"VIDEO:0"_s, u"MUSIC"_s,
                   u"LIBRARY"_s, u"SETTING"_s}
            << QStringList{u"TIDAL"_s, u"QOBUZ"_s, u"MUSIC"_s};
    }

    void reorderingLaysTheShownMiddleTabsIntoTheirSlots()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, items);
        QFETCH(QStringList, order);
        const QList<DeviceMenuItem> menu = menuOf(Streamer);
        const QStringList tabs = menu_edit::enabledMiddleMenus(menu);
        // VIDEO is left out for being hidden; ORVIA_HOME, LIBRARY and SETTING are left out
        // although shown, so they cannot be moved.
        QCOMPARE(tabs, (QStringList{u"MUSIC"_s, u"TIDAL"_s, u"QOBUZ"_s}));
        const std::optional<menu_edit::Reordered> moved
            = menu_edit::reordered(menu, tabs, from, to);
        QVERIFY(moved);
        QCOMPARE(entriesOf(moved->items), items);
        QCOMPARE(moved->tabOrder, order);
        QCOMPARE(moved->items.first().json.value("icon", ""), "kept");
        // Only the target is forgiving: a source of 3 names no tab, as the last index is 2, and
        // there is no result at all.
        QVERIFY(!menu_edit::reordered(menu, tabs, 3, 0));
    }

    void whatMayBeShownOrHidden_data()
    {
        QTest::addColumn<QStringList>("menu");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("allowed");
        // MUSIC cannot be hidden even though two services would stay in view, so the lock does not
        // depend on what else is shown.
        QTest::newRow("a locked menu") << Streamer << u"MUSIC"_s << false << false;
        // A locked key is refused even when the request asks for the state it already has.
        QTest::newRow("home is locked too") << Streamer << u"ORVIA_HOME"_s << true << false;
        QTest::newRow("a service while another stays") << Streamer << u"TIDAL"_s << false << true;
        // MUSIC is shown but does not count as a service, and QOBUZ is hidden, so hiding TIDAL
        // would leave no service in view.
        QTest::newRow("the last shown service")
            << QStringList{u"MUSIC"_s, u"TIDAL"_s, u"QOBUZ:0"_s} << u"TIDAL"_s << false << false;
        QTest::newRow("showing it again")
            << QStringList{u"TIDAL:0"_s} << u"TIDAL"_s << true << true;
        // VIDEO may go although just one service is shown, since hiding it takes no service away.
        QTest::newRow("a menu that is no service")
            << QStringList{u"TIDAL"_s, u"VIDEO"_s} << u"VIDEO"_s << false << true;
    }

    void whatMayBeShownOrHidden()
    {
        QFETCH(QStringList, menu);
        QFETCH(QString, key);
        QFETCH(bool, shown);
        QFETCH(bool, allowed);
        const std::optional<QList<DeviceMenuItem>> toggled
            = menu_edit::toggled(menuOf(menu), key, shown);
        // A refusal is an empty optional, not an unchanged list, so a caller can tell the two
        // apart.
        QCOMPARE(toggled.has_value(), allowed);
    }

    void aKeyWithoutItsOwnEntryTakesTheSideNavigationsLabel()
    {
        // RADIO resolves to a translation id and to an icon path that carries its key. PODCAST has
        // neither, so the key itself is its label and a general icon stands in.
        QCOMPARE(menu_edit::menuLabel(u"RADIO"_s), u"orvia_store_radio"_s);
        QCOMPARE(menu_edit::menuIcon(u"RADIO"_s), u"assets/images/png/set_app_ico_RADIO.png"_s);
        QCOMPARE(menu_edit::menuLabel(u"PODCAST"_s), u"PODCAST"_s);
        QCOMPARE(menu_edit::menuIcon(u"PODCAST"_s), u"assets/images/png/main_icon_pot.png"_s);
    }

    // Toggles alone keep the streamer's order; a move sends the edited one.
    void theSaveWritesTheMenuInTheRightOrder()
    {
        EditorRig rig;
        MenuEditBloc bloc({.menu = rig.menu});
        QVERIFY(rig.loaded(bloc));
        QCOMPARE(bloc.state().tabOrder, (QStringList{u"MUSIC"_s, u"TIDAL"_s, u"QOBUZ"_s}));

        QVERIFY(QCoro::waitFor(bloc.blocToToggle(u"VIDEO"_s, true)));
        // VIDEO comes in where its menu slot puts it, between TIDAL at 2 and QOBUZ at 4, and is
        // not appended to the tabs.
        QCOMPARE(
            bloc.state().tabOrder, (QStringList{u"MUSIC"_s, u"TIDAL"_s, u"VIDEO"_s, u"QOBUZ"_s}));
        QVERIFY(QCoro::waitFor(bloc.blocToSave()));
        // Nothing was moved, so the entries go out in the order they were loaded, with VIDEO now
        // free of its ":0".
        QCOMPARE(rig.sentEntries(),
            (QStringList{u"ORVIA_HOME"_s, u"MUSIC"_s, u"TIDAL"_s, u"VIDEO"_s, u"QOBUZ"_s,
                u"LIBRARY"_s, u"SETTING"_s}));
        QVERIFY(!bloc.state().isSaving);

        // Four tabs are shown by now, so QOBUZ is at 3 here, not at 2 as in the menu first loaded.
        bloc.blocToReorder(3, 0);
        QVERIFY(bloc.state().reordered);
        QVERIFY(QCoro::waitFor(bloc.blocToSave()));
        // With VIDEO shown, the slots are menu indexes 1 to 4 without a gap. Both saves post to
        // the same path, and this check needs the body of the second.
        QCOMPARE(rig.sentEntries(),
            (QStringList{u"ORVIA_HOME"_s, u"QOBUZ"_s, u"MUSIC"_s, u"TIDAL"_s, u"VIDEO"_s,
                u"LIBRARY"_s, u"SETTING"_s}));
        // The menu read back after the save is the one shown.
        QVERIFY(!bloc.state().reordered);
        QCOMPARE(
            bloc.state().tabOrder, (QStringList{u"QOBUZ"_s, u"MUSIC"_s, u"TIDAL"_s, u"VIDEO"_s}));
    }

    void aRefusedWriteKeepsTheEdits()
    {
        EditorRig rig;
        MenuEditBloc bloc({.menu = rig.menu});
        QVERIFY(rig.loaded(bloc));
        // From here on a POST to this path is answered with a 500, which makes blocToSave end in
        // false.
        rig.streamer.fake.route(streamer_port::Control, "POST", u"/menu_edit_set"_s,
            TestHttpServer::json(500, Json{{"result", "fail"}}));
        // The target is the index the tab has after the move: MUSIC goes from 0 to 2, behind
        // QOBUZ, not in front of it.
        bloc.blocToReorder(0, 2);
        QVERIFY(!QCoro::waitFor(bloc.blocToSave()));
        // A failure has to end the saving state as a success does, yet keep the reordered flag:
        // without it, a second try would count as toggles alone and write the streamer's order.
        QVERIFY(!bloc.state().isSaving);
        QVERIFY(bloc.state().reordered);
        QCOMPARE(bloc.state().tabOrder, (QStringList{u"TIDAL"_s, u"QOBUZ"_s, u"MUSIC"_s}));
    }

    // "apply" hands the written menu to the services hub, so its list follows at once.
    void applyingSyncsTheServicesHub()
    {
        EditorRig rig;
        // Starts from empty inputs, so the names compared at the end have to come through the
        // controller. It is declared before the view and therefore outlives it.
        ServicesBloc services(ServicesBloc::Inputs{});
        MenuEditViewController view(
            {.bloc = std::make_unique<MenuEditBloc>(MenuEditBloc::Inputs{.menu = rig.menu}),
                .services = services});
        QVERIFY(rig.loaded(view.bloc()));
        // Chips stand for all seven entries, hidden and locked ones included, while the order rows
        // cover only the three shown middle tabs.
        QCOMPARE(view.chips()->count(), 7);
        QCOMPARE(view.orderRows()->count(), 3);
        // Applying is open before any edit has been made.
        QVERIFY(view.canApply());
        view.reorder(2, 0);
        QCoro::waitFor(view.applyNow());
        // The hub lists services only, in lower case: the written QOBUZ, MUSIC, TIDAL comes out as
        // qobuz, tidal.
        QCOMPARE(services.visibleServiceNames(), (QStringList{u"qobuz"_s, u"tidal"_s}));
    }

    // The page: the order panel between its fixed rows and the grid; a chip shows or hides its
    // menu, a locked one stays as it is.
    void theEditorPageTogglesItsChips()
    {
        EditorRig rig;
        ServicesBloc services(ServicesBloc::Inputs{});
        ServicesScreens screens({.services = services, .menu = &rig.menu});
        QmlScreenFixture screen(u"services_"_s, rig.clock);
        QVERIFY2(screen.loadScreenPage(screens.screenPages(), u"MenuEditScreen"_s, {}, {900, 900}),
            qPrintable(screen.errors));
        QQuickItem *chips = nullptr;
        // The chips appear only after the menu has arrived through the event loop, so the grid is
        // looked up again on each try. At least seven are asked for, as the repeater is a child
        // too.
        QVERIFY(waitUntil([&] {
            QmlScreenFixture::settle();
            chips = screen.find(u"menuChips"_s);
            return chips && chips->childItems().size() >= 7;
        }));
        QVERIFY(screen.find(u"menuOrderPanel"_s)->isVisible());
        QVERIFY(screen.visibleTexts().contains(qtTrId("str_chang_order")));
        screen.grab(u"menu_edit"_s);

        // The grid's children are its chips in the menu's order (the repeater last).
        const auto click = [&](int chip) {
            QQuickItem *item = chips->childItems().at(chip);
            QTest::mouseClick(&screen.window, Qt::LeftButton, {},
                item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        };
        // Chip 3 is the hidden VIDEO; showing it takes the order list from three rows to four.
        click(3);
        QVERIFY(waitUntil([&] {
            QmlScreenFixture::settle();
            return screen.find(u"menuOrderList"_s)->property("count").toInt() == 4;
        }));
        // Chip 1 is the locked MUSIC. Were the click to hide it, the count would drop to 3.
        click(1);
        QmlScreenFixture::settle();
        QCOMPARE(screen.find(u"menuOrderList"_s)->property("count").toInt(), 4);
        screen.grab(u"menu_edit_video_shown"_s);

        // The last middle row dragged by its handle to the top of the list.
        QQuickItem *list = screen.find(u"menuOrderList"_s);
        QQuickItem *last = nullptr;
        QMetaObject::invokeMethod(
            list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, last), Q_ARG(int, 3));
        QVERIFY(last);
        QQuickItem *handle = QmlScreenFixture::findIn(
            last, [](QQuickItem *item) { return item->objectName() == u"menuOrderHandle"_s; });
        QVERIFY(handle);
        const QPointF grip = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2));
        const qreal rowHeight = last->height();
        // The row is gripped by its handle, and its height is measured beforehand, since the drag
        // distance is counted in rows.
        QTest::mousePress(&screen.window, Qt::LeftButton, {}, grip.toPoint());
        // Forty steps of a tenth of a row make four rows. The top is only three rows away, so the
        // drag overshoots by one and the row must still land in first place.
        for (int step = 1; step <= 40; ++step)
            QTest::mouseMove(&screen.window, (grip - QPointF(0, step * rowHeight / 10)).toPoint());
        QTest::mouseRelease(
            &screen.window, Qt::LeftButton, {}, (grip - QPointF(0, 4 * rowHeight)).toPoint());
        // Reads the keys from the list's model, so the result does not depend on which delegates
        // exist. A missing model gives an empty list, and the waits simply go on.
        const auto order = [list] {
            const auto *rows = list->property("model").value<QAbstractItemModel *>();
            QStringList keys;
            for (int row = 0; rows && row < rows->rowCount(); ++row)
                keys.append(rows->data(rows->index(row, 0), MenuRowModel::KeyRole).toString());
            return keys;
        };
        QVERIFY(waitUntil([&] {
            QmlScreenFixture::settle();
            return order() == QStringList{u"QOBUZ"_s, u"MUSIC"_s, u"TIDAL"_s, u"VIDEO"_s};
        }));
        screen.grab(u"menu_edit_reordered"_s);

        // Each middle row's handle is read as "Move" with the row's label, and Ctrl+Down on it
        // moves the row one place down, as a drag does.
        const auto inRow = [list](int row, const QString &name) {
            // Looked up afresh on each call, because after a move a different delegate may stand
            // at this row. It stays null when the row has none.
            QQuickItem *item = nullptr;
            QMetaObject::invokeMethod(
                list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, row));
            return item ? QmlScreenFixture::findIn(
                       item, [&name](QQuickItem *child) { return child->objectName() == name; })
                        : nullptr;
        };
        // Names and labels are collected inside one call so that both are read in the same
        // language; labels taken outside it might not match the "Move" names.
        const auto [names, labels] = screen.readInEnglish([&] {
            QStringList shown;
            for (int row = 0; row < 4; ++row) {
                const QQuickItem *label = inRow(row, u"menuOrderLabel"_s);
                shown.append(label ? label->property("text").toString() : u"(no label)"_s);
            }
            return std::pair{shownControlNamesIn(&screen.window, list), shown};
        });
        for (const QString &label : labels)
            QVERIFY2(names.contains(u"Move "_s + label), qPrintable(names.join(u", "_s)));
        QQuickItem *first = inRow(0, u"menuOrderHandle"_s);
        QVERIFY(first);
        // The Tab reason matters: Qt Quick Controls show visual focus for keyboard reasons, not
        // for a mouse press such as the drag above.
        first->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(first->hasActiveFocus());
        QVERIFY(focusIsDrawn(first));
        // Move after move, the moved row's handle keeps the focus and shows its ring, once the
        // list has laid the move out.
        const auto focusedOn = [&](int row) {
            // The null test comes first because inRow can return null as well, and two nulls would
            // compare equal.
            QQuickItem *focused = screen.window.activeFocusItem();
            return focused && focused == inRow(row, u"menuOrderHandle"_s) && focusIsDrawn(focused);
        };
        int at = 0;
        // Starting at 0, QOBUZ passes through 1, 2, 1, 2, 3, 2, 1, 0, 1. The keys thus reach both
        // ends without pushing past them, change direction on the way, and leave QOBUZ second.
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Down,
                 Qt::Key_Down, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Down}) {
            at += key == Qt::Key_Down ? 1 : -1;
            QTest::keyClick(&screen.window, key, Qt::ControlModifier);
            QVERIFY2(waitUntil([&] {
                QmlScreenFixture::settle();
                // Order and focus are awaited together, as the focus may follow the model later.
                // value() yields an empty string for a row that is not there, where at() would
                // assert.
                return order().value(at) == u"QOBUZ"_s && focusedOn(at);
            }),
                qPrintable(u"moved to %1 (%2), the focus on %3"_s.arg(at)
                               .arg(order().join(u", "_s))
                               .arg(screen.window.activeFocusItem()
                                       ? screen.window.activeFocusItem()->objectName()
                                       : u"nothing"_s)));
        }
        QCOMPARE(order(), (QStringList{u"MUSIC"_s, u"QOBUZ"_s, u"TIDAL"_s, u"VIDEO"_s}));
        screen.grab(u"menu_edit_moved_by_keys"_s);
    }
};

} // namespace orvia::test

using orvia::test::MenuEditTest;
// The .moc include below is needed because a Q_OBJECT class defined in a source file gets its
// meta-object code from there.
ORVIA_TEST(MenuEditTest)
#include "menu_edit_test.moc"
