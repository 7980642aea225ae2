#include "../now_playing/player_bloc_rig.h"
#include "accessibility_walk.h"
#include "fake_clock.h"
#include "orvia_one/features/queue/bloc/queue_auto_scroll_controller.h"
#include "orvia_one/features/queue/bloc/queue_tab_controller.h"
#include "orvia_one/shared/queue/queue_style.h"
#include "qml_screen_fixture.h"
#include "queue_bloc_rig.h"
#include "test_registry.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/orvia_dialog_request.h"
#include "ui_kit/toast_bloc.h"

#include <QQuickItem>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace queue_tab_detail {

const QString PlayPath = u"/total_queue_set"_s;

// The queue tab over a QueueBloc fed by the fake streamer, in a 600 x 700 window.
struct TabRig : QueueBlocRig
{
    QmlScreenFixture screen{u"queue_tab_"_s};
    QQuickItem *tab = nullptr;

    // `count` entries alternating "MUSIC" and "TIDAL", playing `position`.
    void serveMixed(int count, int position)
    {
        QList<Json> entries;
        for (int i = 0; i < count; ++i) {
            entries.append(entry(
                i % 2 ? u"TIDAL"_s : u"MUSIC"_s, u"Track %1"_s.arg(i), 1'760'000'000'000 + i));
        }
        streamer.fake.state().queue = entries;
        streamer.fake.state().queuePosition = position;
        streamer.fake.state().playType = u"TIDAL"_s;
    }

    bool open(
        DialogService *dialogs = nullptr, ToastBloc *toast = nullptr, PlayerBloc *player = nullptr)
    {
        fetch();
        return load(dialogs, toast, player);
    }
    // The tab over the holder as it is now (open() reads the queue first).
    bool load(
        DialogService *dialogs = nullptr, ToastBloc *toast = nullptr, PlayerBloc *player = nullptr)
    {
        tab = screen.load(u"qrc:/Orvia/Features/Queue/QueueTab.qml"_s,
            {{u"bloc"_s, QVariant::fromValue(bloc.get())},
                {u"dialogs"_s, QVariant::fromValue(dialogs)},
                {u"toast"_s, QVariant::fromValue(toast)},
                {u"player"_s, QVariant::fromValue(player)}},
            {600, 700});
        return tab != nullptr;
    }

    void click(const QString &name)
    {
        QQuickItem *item = screen.find(name);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&screen.window, Qt::LeftButton, {}, centre.toPoint());
    }

    // Presses at `from`, moves by `by` in small steps and lets go.
    void drag(QPointF from, QPointF by)
    {
        hold(from, by);
        QTest::mouseRelease(&screen.window, Qt::LeftButton, {}, (from + by).toPoint(), 16);
    }
    // drag() without letting go.
    void hold(QPointF from, QPointF by)
    {
        QTest::mousePress(&screen.window, Qt::LeftButton, {}, from.toPoint());
        for (int step = 1; step <= 12; ++step) {
            QTest::mouseMove(&screen.window, (from + by * step / 12.0).toPoint(), 16);
        }
    }
    // Reads of the queue the holder started (each shows the position as loading).
    [[nodiscard]] int queueReads() const
    {
        return int(std::count_if(seen.begin(), seen.end(),
            [](const QueueState &s) { return s.isLoaded() && s.loaded.isPositionLoading; }));
    }

    QQuickItem *list() const { return screen.find(u"queueList"_s); }
    // The item called `name` inside the delegate of list row `index`.
    QQuickItem *inRow(int index, const QString &name) const
    {
        return screen.findWhere([index, name](QQuickItem *item) {
            if (item->objectName() != name)
                return false;
            for (QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
                if (up->property("index").isValid())
                    return up->property("index").toInt() == index;
            }
            return false;
        });
    }
    // Sort mode's drag handle of list row `index`.
    QQuickItem *handleOf(int index) const { return inRow(index, u"queueDragHandle"_s); }
    // Clicks the tile of list row `index`; false when the row is not laid out.
    [[nodiscard]] bool clickRow(int index)
    {
        QQuickItem *tile = inRow(index, u"queueRow"_s);
        if (!tile)
            return false;
        const QPointF centre = tile->mapToScene(QPointF(tile->width() / 2, tile->height() / 2));
        QTest::mouseClick(&screen.window, Qt::LeftButton, {}, centre.toPoint());
        return true;
    }
    // The text list row `index` shows in its `name` label.
    QString rowText(int index, const QString &name) const
    {
        QQuickItem *label = inRow(index, name);
        return label ? label->property("text").toString() : u"(no such row)"_s;
    }
    [[nodiscard]] QStringList sortTitles() const
    {
        QStringList order;
        for (const QueueItem &item : state().sortItems.value_or(QList<QueueItem>()))
            order.append(item.title());
        return order;
    }
    QObject *controller() const
    {
        for (QObject *child : tab->children()) {
            if (child->inherits("orvia::QueueTabController"))
                return child;
        }
        return nullptr;
    }
    // From the top of the first row (the list's origin moves as rows come and go).
    [[nodiscard]] double offset() const
    {
        return list()->property("contentY").toReal() - list()->property("originY").toReal();
    }
    [[nodiscard]] double targetOf(int row) const
    {
        const double viewport = list()->height();
        const double max = list()->property("contentHeight").toReal() - viewport;
        return QueueAutoScrollController::targetOffset(row, viewport, max);
    }
    // Lets a few frames be drawn.
    void frames(int count = 6)
    {
        for (int i = 0; i < count; ++i) {
            screen.window.update();
            QTest::qWait(20);
        }
    }
};

} // namespace queue_tab_detail

using namespace queue_tab_detail;

class QueueTabTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A reply's toast key goes to the tab's toast: an empty key, or a tab without a toast,
    // shows nothing.
    void repliesAreToldOnTheToast()
    {
        FakeClock clock;
        QueueTabController tab;
        tab.tell(u"popup_queue_update_title"_s);
        ToastBloc toast(clock);
        tab.setProperty("toast", QVariant::fromValue(&toast));
        tab.tell(QString());
        QCOMPARE(toast.sequence(), 0);
        tab.tell(u"popup_queue_update_title"_s);
        QCOMPARE(toast.message(), qtTrId("popup_queue_update_title"));
    }

    void listsTheQueueWithThePlayingRowInView()
    {
        TabRig rig;
        rig.serveMixed(60, 41);
        QVERIFY(rig.open());
        QCOMPARE(rig.list()->property("count").toInt(), 60);
        QTRY_COMPARE(rig.offset(), rig.targetOf(41));
        QCOMPARE(rig.controller()->property("highlightRow").toInt(), 41);
        QCOMPARE(rig.controller()->property("shownCount").toInt(), 60);
        rig.screen.grab(u"playing_row"_s);
    }

    void aClickPlaysTheRow()
    {
        TabRig rig;
        rig.serveMixed(6, 0);
        QVERIFY(rig.open());
        rig.streamer.fake.clearRequests();
        QVERIFY(rig.clickRow(2));
        QTRY_VERIFY(rig.requests(PlayPath) > 0);
        QCOMPARE(rig.state().currentPosition, 2);
        // The tab's reply handler runs in the page's engine: let the answer arrive before the
        // page and its engine go.
        rig.frames();
    }

    // A row the streamer no longer has is told, for three seconds.
    void aRowGoneFromTheStreamerIsTold()
    {
        TabRig rig;
        rig.serveMixed(4, 0);
        ToastBloc toast(rig.clock);
        QVERIFY(rig.open(nullptr, &toast));
        rig.streamer.fake.state().queue.removeAt(2);
        QVERIFY(rig.clickRow(2));
        QTRY_COMPARE(toast.message(), qtTrId("track_not_exist_queue"));
        rig.clock.advance(2900);
        QCOMPARE(toast.message(), qtTrId("track_not_exist_queue"));
        rig.clock.advance(100);
        QTRY_VERIFY(toast.message().isEmpty());
        rig.frames();
    }

    // Before the first read the tab holds the rows' places with grey placeholders.
    void loadingShowsPlaceholderRows()
    {
        TabRig rig;
        rig.serveMixed(4, 0);
        QVERIFY(rig.load());
        QQuickItem *skeleton = rig.screen.find(u"queueSkeleton"_s);
        QVERIFY(skeleton->isVisible());
        QCOMPARE(skeleton->property("count").toInt(), 8);
        QVERIFY(!rig.screen.find(u"queueTypeTabs"_s)->isVisible());
        rig.screen.grab(u"loading"_s);
        rig.fetch();
        QTRY_VERIFY(!skeleton->isVisible());
        QCOMPARE(rig.list()->property("count").toInt(), 4);
    }

    void filteringShowsOneType()
    {
        TabRig rig;
        rig.serveMixed(10, 3);
        QVERIFY(rig.open());
        QMetaObject::invokeMethod(rig.controller(), "selectType", Q_ARG(QString, u"TIDAL"_s));
        QTRY_COMPARE(rig.list()->property("count").toInt(), 5);
        QCOMPARE(rig.controller()->property("highlightRow").toInt(), 1);
        QCOMPARE(rig.controller()->property("shownCount").toInt(), 5);
        rig.screen.grab(u"filtered"_s);
    }

    // Choosing the whole queue again from a filtered list brings the current row of the whole
    // queue into view, not the row of the filtered list with the same number.
    void backToTheWholeQueueJumpsToTheCurrentRow()
    {
        TabRig rig;
        rig.serveMixed(80, 61);
        QVERIFY(rig.open());
        QMetaObject::invokeMethod(rig.controller(), "selectType", Q_ARG(QString, u"TIDAL"_s));
        QTRY_COMPARE(rig.list()->property("count").toInt(), 40);
        rig.frames();
        QMetaObject::invokeMethod(rig.controller(), "selectType", Q_ARG(QString, u"TOTAL"_s));
        QTRY_COMPARE(rig.list()->property("count").toInt(), 80);
        rig.frames();
        QCOMPARE(rig.offset(), rig.targetOf(61));
    }

    void editModeShowsCheckboxesAndSelects()
    {
        TabRig rig;
        rig.serveMixed(8, 1);
        QVERIFY(rig.open());
        QMetaObject::invokeMethod(rig.controller(), "toggleEdit");
        QTRY_VERIFY(rig.bloc->isEditMode());
        rig.screen.settle();
        QVERIFY(rig.screen.find(u"queueEditToolbar"_s)->isVisible());
        QVERIFY(!rig.screen.find(u"queueToolbar"_s)->isVisible());
        QVERIFY(!rig.screen.find(u"queueDeleteButton"_s)->property("active").toBool());
        QMetaObject::invokeMethod(rig.controller(), "toggleSelection", Q_ARG(int, 2));
        QTRY_COMPARE(rig.bloc->selectedCount(), 1);
        QVERIFY(rig.screen.find(u"queueDeleteButton"_s)->property("active").toBool());
        QVERIFY(!rig.controller()->property("allSelected").toBool());
        QMetaObject::invokeMethod(rig.controller(), "toggleSelectAll");
        QTRY_COMPARE(rig.bloc->selectedCount(), 8);
        QVERIFY(rig.controller()->property("allSelected").toBool());
        rig.screen.grab(u"edit_mode"_s);
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<bool>("confirm");

        QTest::newRow("confirmed") << true;
        QTest::newRow("cancelled") << false;
    }
    void deleteAsksFirst()
    {
        QFETCH(bool, confirm);
        TabRig rig;
        rig.serveMixed(6, 0);
        DialogService dialogs;
        QVERIFY(rig.open(&dialogs));
        QMetaObject::invokeMethod(rig.controller(), "toggleEdit");
        QTRY_VERIFY(rig.bloc->isEditMode());
        QMetaObject::invokeMethod(rig.controller(), "toggleSelection", Q_ARG(int, 1));
        QTRY_COMPARE(rig.bloc->selectedCount(), 1);
        rig.screen.settle();
        rig.click(u"queueDeleteButton"_s);
        QTRY_COMPARE(dialogs.openCount(), 1);
        QCOMPARE(rig.requests(u"/total_queue_delete"_s), 0);
        if (confirm)
            dialogs.topDialog()->confirm();
        else
            dialogs.topDialog()->cancel();
        if (confirm)
            QTRY_COMPARE(rig.requests(u"/total_queue_delete"_s), 1);
        rig.frames();
        QCOMPARE(rig.requests(u"/total_queue_delete"_s), confirm ? 1 : 0);
    }

    // In sort mode a row's handle drags it to another place and apply sends the new order. The
    // queue changed on the streamer meanwhile, so it refuses, the queue is read again and, half
    // a second later, a toast says the change was not made, for five seconds.
    void sortModeDragsARowAndApplies()
    {
        TabRig rig;
        rig.serve({u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s}, 0);
        ToastBloc toast(rig.clock);
        QVERIFY(rig.open(nullptr, &toast));
        QMetaObject::invokeMethod(rig.controller(), "enterSort");
        QTRY_VERIFY(rig.state().sortMode);
        rig.frames();
        QQuickItem *second = rig.handleOf(1);
        QVERIFY(second);
        const QPointF grip = second->mapToScene({second->width() / 2, second->height() / 2});
        rig.drag(grip, {0, 2.0 * QueueStyle().rowHeight()});
        QTRY_VERIFY(rig.state().sortItems.has_value());
        QCOMPARE(rig.sortTitles(), (QStringList{u"A"_s, u"C"_s, u"D"_s, u"B"_s, u"E"_s}));
        rig.frames();
        rig.screen.grab(u"sort_mode"_s);

        rig.streamer.fake.state().queue.append(TabRig::entry(u"TIDAL"_s, u"F"_s, 1));
        rig.click(u"queueBarRight"_s); // "apply"
        QTRY_COMPARE(rig.requests(u"/total_queue_modify"_s), 1);
        QTRY_VERIFY(!rig.state().sortMode);
        // The half second starts once the queue has been read again after the refusal.
        QTRY_COMPARE(rig.state().items.size(), 6);
        rig.frames();
        QCOMPARE(toast.sequence(), 0);
        rig.clock.advance(500);
        QTRY_COMPARE(toast.message(), qtTrId("queue_edit_refused"));
        rig.frames();
        QCOMPARE(toast.message(), qtTrId("queue_edit_refused"));
        rig.clock.advance(4900);
        QCOMPARE(toast.message(), qtTrId("queue_edit_refused"));
        rig.clock.advance(100);
        QTRY_VERIFY(toast.message().isEmpty());
    }

    // In sort mode each row's handle is a Tab stop a reader names with the row's title; Ctrl+Down
    // on it moves the row one place down and Ctrl+Up back, as a drag does.
    void sortModeMovesARowFromItsHandleByKeys()
    {
        TabRig rig;
        rig.serve({u"A"_s, u"B"_s, u"C"_s}, 0);
        QVERIFY(rig.open());
        QMetaObject::invokeMethod(rig.controller(), "enterSort");
        QTRY_VERIFY(rig.state().sortMode);
        rig.frames();
        const QStringList names = rig.screen.readInEnglish(
            [&] { return shownControlNamesIn(&rig.screen.window, rig.list()); });
        for (const QString &name : {u"Move A"_s, u"Move B"_s, u"Move C"_s})
            QVERIFY2(names.contains(name), qPrintable(names.join(u", "_s)));

        QQuickItem *handle = rig.handleOf(1);
        QVERIFY(handle);
        handle->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(handle->hasActiveFocus());
        QVERIFY(focusIsDrawn(handle));
        QTest::keyClick(&rig.screen.window, Qt::Key_Down, Qt::ControlModifier);
        QTRY_COMPARE(rig.sortTitles(), (QStringList{u"A"_s, u"C"_s, u"B"_s}));
        // The focus stays with the moved row's handle, once the list has laid the move out.
        QTRY_VERIFY_WITH_TIMEOUT(
            rig.handleOf(2) && rig.handleOf(2)->hasActiveFocus(), scaledMs(5000));
        QTest::keyClick(&rig.screen.window, Qt::Key_Up, Qt::ControlModifier);
        QTRY_COMPARE(rig.sortTitles(), (QStringList{u"A"_s, u"B"_s, u"C"_s}));
        rig.screen.grab(u"sort_mode_keyboard"_s);
    }

    // Two entries share a title, and the player names the playing one by its title. Once the
    // playing entry is dragged away in sort mode, the row that lands in its place shows its
    // own record, not the playing track's artist and length; the playing entry keeps them.
    void sortModeRowsKeepTheirOwnRecords()
    {
        const auto track = [](const QString &title, const QString &artist, qint64 addTime) {
            Json record = Json::object();
            record["title"] = title;
            record["artist"] = artist;
            Json e = Json::object();
            e["PLAY_TAG"] = "TIDAL";
            e["addTime"] = addTime;
            e["track"] = toJsonText(record);
            return e;
        };
        PlayerBlocRig player;
        player.answer.title = u"Intro"_s;
        player.answer.playType = u"TIDAL"_s;
        QVERIFY(player.start());
        TabRig rig;
        rig.streamer.fake.state().queue
            = {track(u"Intro"_s, u"Artist"_s, 1), track(u"Intro"_s, u"Other"_s, 2),
                track(u"C"_s, u"Someone"_s, 3), track(u"D"_s, u"Someone"_s, 4)};
        rig.streamer.fake.state().queuePosition = 0;
        rig.streamer.fake.state().playType = u"TIDAL"_s;
        QVERIFY(rig.open(nullptr, nullptr, &player.bloc));
        rig.frames();
        QCOMPARE(rig.rowText(0, u"queueTileArtist"_s), u"Artist"_s);
        QCOMPARE(rig.rowText(1, u"queueTileArtist"_s), u"Other"_s);

        QMetaObject::invokeMethod(rig.controller(), "enterSort");
        QTRY_VERIFY(rig.state().sortMode);
        QMetaObject::invokeMethod(rig.controller(), "reorderSort", Q_ARG(int, 0), Q_ARG(int, 2));
        QTRY_COMPARE(rig.sortTitles(), (QStringList{u"Intro"_s, u"C"_s, u"Intro"_s, u"D"_s}));
        rig.frames();
        rig.screen.grab(u"sort_mode_own_records"_s);
        QCOMPARE(rig.rowText(0, u"queueTileArtist"_s), u"Other"_s);
        QCOMPARE(rig.rowText(1, u"queueTileArtist"_s), u"Someone"_s);
        QCOMPARE(rig.rowText(2, u"queueTileArtist"_s), u"Artist"_s);
        QCOMPARE(rig.controller()->property("playingRow").toInt(), 2);
        QCOMPARE(rig.rowText(0, u"queueTileMetaText"_s), rig.rowText(3, u"queueTileMetaText"_s));
    }

    // In a long queue a row held at the list's bottom edge scrolls the list under it, frame by
    // frame; let go, it is dropped on the row under it, past the rows in view when the drag
    // began, and the scrolling stops.
    void sortModeDragScrollsALongQueue()
    {
        TabRig rig;
        rig.serveMixed(60, 0);
        QVERIFY(rig.open());
        QMetaObject::invokeMethod(rig.controller(), "enterSort");
        QTRY_VERIFY(rig.state().sortMode);
        rig.frames();
        const double rowHeight = QueueStyle().rowHeight();
        QQuickItem *list = rig.list();
        const double start = rig.offset();
        const int lastInView = int((start + list->height()) / rowHeight);

        QQuickItem *second = rig.handleOf(1);
        QVERIFY(second);
        const QPointF grip = second->mapToScene({second->width() / 2, second->height() / 2});
        const QPointF by(0, list->height() - 100);
        rig.hold(grip, by);
        QQuickItem *dragged = rig.screen.find(u"queueDraggedRow"_s);
        QVERIFY(dragged->isVisible());
        QQuickItem *title = QmlScreenFixture::findIn(
            dragged, [](QQuickItem *item) { return item->objectName() == u"queueTileTitle"_s; });
        QCOMPARE(title->property("text").toString(), u"Track 1"_s);
        // Held over the list's last visible row, not below it.
        QCOMPARE(dragged->y() + dragged->height(), list->height());
        rig.frames();
        QVERIFY(rig.offset() > start);
        QTRY_VERIFY(rig.offset() >= start + 4 * rowHeight);
        rig.screen.grab(u"sort_drag_scrolling"_s);

        // Nothing runs between these reads and the release: the drop sees the same list.
        const double rowTop = dragged->y();
        const double end = rig.offset();
        const qreal contentY = list->property("contentY").toReal();
        QTest::mouseRelease(&rig.screen.window, Qt::LeftButton, {}, (grip + by).toPoint());
        QVERIFY(!dragged->isVisible());
        const int expected = qRound((rowTop + end) / rowHeight);
        QVERIFY(expected > lastInView);
        QTRY_COMPARE(rig.sortTitles().indexOf(u"Track 1"_s), expected);
        QCOMPARE(rig.sortTitles().size(), 60);
        QCOMPARE(rig.sortTitles().at(1), u"Track 2"_s);
        rig.frames();
        QCOMPARE(list->property("contentY").toReal(), contentY);
    }

    // Pulled down past its top and let go, the list reads the queue again, its indicator
    // showing the pull and then turning until the queue is read; not in sort mode.
    void pullingTheListDownReadsItAgain()
    {
        TabRig rig;
        rig.serveMixed(12, 0);
        QVERIFY(rig.open());
        rig.frames();
        QQuickItem *disc = rig.screen.find(u"pullRefreshDisc"_s);
        QVERIFY(disc && !disc->isVisible());
        const int before = rig.queueReads();
        rig.hold({300, 250}, {0, 200});
        rig.frames();
        QVERIFY(disc->isVisible());
        QCOMPARE(rig.queueReads(), before);
        rig.screen.grab(u"pulled"_s);
        QTest::mouseRelease(&rig.screen.window, Qt::LeftButton, {}, QPoint(300, 450), 16);
        QTRY_VERIFY(rig.queueReads() > before);
        QTRY_VERIFY(!disc->isVisible());
        QVERIFY(!rig.state().isPositionLoading);

        QMetaObject::invokeMethod(rig.controller(), "enterSort");
        QTRY_VERIFY(rig.state().sortMode);
        rig.frames(12);
        const int inSort = rig.queueReads();
        rig.hold({300, 250}, {0, 300});
        rig.frames();
        QVERIFY(!disc->isVisible());
        QTest::mouseRelease(&rig.screen.window, Qt::LeftButton, {}, QPoint(300, 550), 16);
        rig.frames(12);
        QCOMPARE(rig.queueReads(), inSort);
    }

    void emptyQueueShowsOnlyTheMessage()
    {
        TabRig rig;
        rig.serve({});
        QVERIFY(rig.open());
        QVERIFY(rig.screen.find(u"queueEmpty"_s)->isVisible());
        QVERIFY(!rig.screen.find(u"queueTypeTabs"_s)->isVisible());
        QVERIFY(!rig.screen.find(u"queueToolbar"_s)->isVisible());
        rig.screen.grab(u"empty"_s);
    }
};

ORVIA_TEST(QueueTabTest)

} // namespace orvia::test

#include "queue_tab_test.moc"
