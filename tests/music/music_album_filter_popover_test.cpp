/*
 * Follows the album filter popover from its placement and option groups up to the filter bar that
 * opens it, first on the C++ objects and then with mouse clicks on loaded QML. A choice changes
 * the filter held by the popover; the bloc's state and the stored preference stay as they were
 * until the confirmed result is handed to the bloc. Closing the popover in another way drops the
 * choices. Groups are addressed in two ways, by model row and by section number, and the two
 * differ when the sort groups are left out.
 */
#include "fake_clock.h"
#include "models/list_view_store.h"
#include "orvia_one/features/music/bloc/music_album_filter_popover.h"
#include "orvia_one/features/music/bloc/music_filter_bloc.h"
#include "qml_screen_fixture.h"
#include "temp_preferences.h"
#include "test_registry.h"
#include "ui_kit/filter_popover_placement.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// Runs several passes, because handling one event can post another that a single pass might leave
// waiting.
void runPopoverEvents()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

// Takes the row in the groups model, not the section: without the sort groups, row 0 is section 2.
// The cast gives null when the role holds no such model, and the callers use the result unchecked,
// so the row must exist.
MusicAlbumFilterOptionModel *optionsOf(PcMusicAlbumFilterPopover &popover, int row)
{
    return qobject_cast<MusicAlbumFilterOptionModel *>(
        popover.groups()
            ->data(popover.groups()->index(row), MusicAlbumFilterGroupModel::OptionsRole)
            .value<QObject *>());
}

// The ticked option ids of a group, in row order.
QStringList tickedIn(MusicAlbumFilterOptionModel *options)
{
    QStringList ticked;
    for (int row = 0; row < options->rowCount(); ++row) {
        const QModelIndex index = options->index(row);
        if (options->data(index, MusicAlbumFilterOptionModel::CheckedRole).toBool())
            ticked.append(
                options->data(index, MusicAlbumFilterOptionModel::OptionIdRole).toString());
    }
    return ticked;
}

// Lists the section number behind each row. The numbers are positions in
// musicAlbumFilterSections(), which is how the tests match a row with its table entry.
QList<int> sectionsOf(PcMusicAlbumFilterPopover &popover)
{
    QList<int> sections;
    for (int row = 0; row < popover.groups()->rowCount(); ++row) {
        sections.append(
            popover.groups()
                ->data(popover.groups()->index(row), MusicAlbumFilterGroupModel::SectionRole)
                .toInt());
    }
    return sections;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class MusicAlbumFilterPopoverTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theCardOpensNextToTheTap_data()
    {
        QTest::addColumn<QPointF>("tap");
        QTest::addColumn<QSizeF>("window");
        QTest::addColumn<QPointF>("card");

        // With room on all sides the card sits 13 left of the tap and 30 below it: 100 - 13 = 87
        // and 50 + 30 = 80.
        QTest::addRow("room everywhere")
            << QPointF(100, 50) << QSizeF(1280, 800) << QPointF(87, 80);
        // The left edge is capped at the window width less 556: 1280 - 556 = 724, instead of 1250
        // - 13 = 1237.
        QTest::addRow("near the right edge")
            << QPointF(1250, 50) << QSizeF(1280, 800) << QPointF(724, 80);
        // The top is capped at the window height less 160: 800 - 160 = 640, instead of 700 + 30 =
        // 730.
        QTest::addRow("near the bottom")
            << QPointF(100, 700) << QSizeF(1280, 800) << QPointF(87, 640);
        QTest::addRow("near the left edge")
            << QPointF(5, 50) << QSizeF(1280, 800) << QPointF(16, 80);
        // Here the right-hand cap would be 400 - 556 = -156. The 16 margin wins over it, so the
        // card's top left corner stays inside the window. The low window below works the same way:
        // 100 - 160 is negative, and the top becomes 16.
        QTest::addRow("a window narrower than the card")
            << QPointF(100, 50) << QSizeF(400, 800) << QPointF(16, 80);
        QTest::addRow("a window lower than the bottom room")
            << QPointF(100, 50) << QSizeF(1280, 100) << QPointF(87, 16);
    }

    void theCardOpensNextToTheTap()
    {
        QFETCH(QPointF, tap);
        QFETCH(QSizeF, window);
        QFETCH(QPointF, card);

        QCOMPARE(filterPopoverPosition(tap, window), card);
    }

    void theGroupsFollowTheTable_data()
    {
        QTest::addColumn<bool>("showSort");
        QTest::addColumn<QList<int>>("sections");

        QTest::addRow("with the sort") << true << QList<int>{0, 1, 2, 3, 4};
        // The sort type and sort order groups, sections 0 and 1, are left out, but the remaining
        // groups keep their section numbers.
        QTest::addRow("quality only") << false << QList<int>{2, 3, 4};
    }

    void theGroupsFollowTheTable()
    {
        QFETCH(bool, showSort);
        QFETCH(QList<int>, sections);

        PcMusicAlbumFilterPopover popover({}, MusicAlbumFilterState{}, showSort);
        // Checks the model's own consistency and reports a breach as a test failure.
        QAbstractItemModelTester tester(
            popover.groups(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(sectionsOf(popover), sections);
        for (int row = 0; row < popover.groups()->rowCount(); ++row) {
            const QModelIndex index = popover.groups()->index(row);
            // The expected layout hangs on the section, not the row: the sampling rate is row 4
            // with the sort groups and row 2 without them.
            const int section = sections.at(row);
            // The sampling rate in two columns, 5 wide for 1 high; the others in three.
            QCOMPARE(popover.groups()->data(index, MusicAlbumFilterGroupModel::ColumnsRole).toInt(),
                section == 4 ? 2 : 3);
            QCOMPARE(
                popover.groups()->data(index, MusicAlbumFilterGroupModel::AspectRatioRole).toReal(),
                section == 4 ? 5.0 : 4.2);
            QCOMPARE(optionsOf(popover, row)->rowCount(),
                int(musicAlbumFilterSections().at(section).options.size()));
            // Holds for the default filter, where each group has exactly one ticked option; the
            // "all" choices are options too.
            QCOMPARE(tickedIn(optionsOf(popover, row)).size(), 1);
        }
    }

    void aChoiceReplacesOnlyItsGroupsField()
    {
        // A fingerprint carries no folder, so the folder is added afterwards. It has no group in
        // the popover and must come through the choices unchanged.
        const MusicAlbumFilterState start
            = MusicAlbumFilterState::fromFingerprint(u"artist|desc|ft_all|bd_all|sr_all"_s)
                  .copyWith({.folderPath = u"/storage/usb1"_s});
        PcMusicAlbumFilterPopover popover({}, start, true);
        // Fetched once and read again after the choices, so select() has to update this model in
        // place; a replaced model would leave the pointer and the tester behind.
        auto *rates = optionsOf(popover, 4);
        QAbstractItemModelTester tester(
            rates, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(popover.selectedId(0), u"artist"_s);
        QCOMPARE(popover.selectedId(1), u"desc"_s);
        // There is no section 7, and asking for its choice gives an empty id.
        QCOMPARE(popover.selectedId(7), QString());

        popover.select(4, u"sr_176"_s);
        popover.select(0, u"plays"_s);
        QCOMPARE(tickedIn(rates), QStringList{u"sr_176"_s});
        QCOMPARE(tickedIn(optionsOf(popover, 0)), QStringList{u"plays"_s});
        // Tapping the ticked row keeps it; a section that does not exist changes nothing.
        popover.select(4, u"sr_176"_s);
        popover.select(9, u"sr_88"_s);
        QCOMPARE(tickedIn(rates), QStringList{u"sr_176"_s});
        // Built from the starting filter with two fields replaced, so this also proves that the
        // order, file type, bit depth and folder did not change.
        QCOMPARE(
            popover.filter(), start.copyWith({.sortId = u"plays"_s, .sampleRateId = u"sr_176"_s}));
        QVERIFY(popover.isShown());
        QCOMPARE(popover.confirm(), popover.filter());
        QVERIFY(!popover.isShown());
    }

    void cancelLeavesTheFilterAndItsPreference()
    {
        TempPreferences prefs;
        const ListViewStore store(*prefs);
        MusicFilterBloc bloc(store);
        QObject owner;
        QPointer<PcMusicAlbumFilterPopover> first
            = bloc.createPopover(&owner, QPointF(1250, 700), QSizeF(1280, 800));
        // Both caps apply at once for this tap: 1280 - 556 and 800 - 160.
        QCOMPARE(first->position(), QPointF(724, 640));
        first->select(0, u"artist"_s);
        first->select(2, u"ft_lossless"_s);
        first->dismiss();
        runPopoverEvents();
        QCOMPARE(bloc.state(), MusicAlbumFilterState{});
        QVERIFY(prefs.flush());
        // An absent value shows that the dismissed choices were not stored, not even as the
        // default filter.
        QCOMPARE(store.musicAlbumFilter(), std::optional<QString>());

        // The next popover replaces the first and starts from the filter as it is.
        PcMusicAlbumFilterPopover *second
            = bloc.createPopover(&owner, QPointF(0, 0), QSizeF(1280, 800), false);
        // Objects dropped with deleteLater() wait for their deferred delete event. Sending those
        // events by hand makes the check on the QPointer independent of when an event loop would
        // run them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
        QCOMPARE(second->filter(), MusicAlbumFilterState{});
        // select() takes the section number even when the sort groups are hidden: bit depth is
        // section 3 here, although it is row 1 of the model.
        second->select(3, u"bd_24"_s);
        // confirm() only returns the filter and hides the popover; passing the result on to the
        // bloc is the caller's part.
        bloc.blocToChangeFilter(second->confirm());
        runPopoverEvents();
        // Opened without the sort, the result keeps the sort and order it started with.
        QCOMPARE(bloc.state().fingerprint(), u"title|asc|ft_all|bd_24|sr_all"_s);
        QVERIFY(prefs.flush());
        QCOMPARE(store.musicAlbumFilter(), std::optional(u"title|asc|ft_all|bd_24|sr_all"_s));
    }

    void thePopoverShowsItsGroups()
    {
        FakeClock clock;
        QmlScreenFixture screen(u"music_"_s, clock);
        PcMusicAlbumFilterPopover popover({},
            MusicAlbumFilterState::fromFingerprint(u"artist|asc|ft_lossless|bd_all|sr_88"_s), true);
        QQuickItem *view
            = screen.load(u"qrc:/Orvia/Features/Music/PcMusicAlbumFilterPopoverView.qml"_s,
                {{u"popover"_s, QVariant::fromValue<QObject *>(&popover)}}, QSize(540, 560));
        QVERIFY2(view, qPrintable(screen.errors));
        const QStringList texts = screen.visibleTexts();
        for (const QString &key : {u"start_filter"_s, u"music_sort_type"_s, u"music_sort_order"_s,
                 u"music_file_type"_s, u"music_bit_depth"_s, u"music_sampling_rate"_s, u"A to Z"_s,
                 u"music_sampling_rate_high"_s, u"confirm"_s, u"cancel"_s})
            QVERIFY2(texts.contains(key), qPrintable(key));
        // Sort type: four rows in three columns; sampling rate: three in two.
        QQuickItem *title = screen.find(u"filterOption_title"_s);
        // Plays is the fourth sort type, so with three columns it starts the second row, right
        // below the title. The third sampling rate does the same with two columns.
        QQuickItem *plays = screen.find(u"filterOption_plays"_s);
        QQuickItem *artist = screen.find(u"filterOption_artist"_s);
        QVERIFY(title && plays && artist);
        QCOMPARE(plays->x(), title->x());
        QVERIFY(plays->y() > title->y());
        QCOMPARE(title->width() / title->height(), 4.2);
        QQuickItem *all = screen.find(u"filterOption_sr_all"_s);
        QQuickItem *high = screen.find(u"filterOption_sr_176"_s);
        QCOMPARE(high->x(), all->x());
        QCOMPARE(all->width() / all->height(), 5.0);
        // The parts around the scroll area add up to a fixed 156, so the view's own height follows
        // the height of the scroll area.
        QCOMPARE(view->implicitHeight(),
            screen.find(u"filterScroll"_s)->height() + 20 + 24 + 15 + 1 + 16 + 20 + 40 + 20);
        // Set before the click, because the new height can move the options; the click position is
        // worked out afterwards.
        view->setHeight(view->implicitHeight());
        screen.grab(u"album_filter_popover"_s);

        QTest::mouseClick(&screen.window, Qt::LeftButton, {},
            screen.find(u"filterOption_plays"_s)->mapToScene(QPointF(10, 10)).toPoint());
        QmlScreenFixture::settle();
        QCOMPARE(popover.filter().sortId, u"plays"_s);
    }

    void theBarOpensThePopoverAndHandsOnItsResult()
    {
        FakeClock clock;
        TempPreferences prefs;
        // The braces matter: with round brackets, ListViewStore(*prefs) could be read as a
        // parameter, and the line would declare a function instead of a bloc.
        MusicFilterBloc bloc{ListViewStore(*prefs)};
        QmlScreenFixture screen(u"music_"_s, clock);
        QQuickItem *bar = screen.load(u"qrc:/Orvia/Features/Music/FilterBar.qml"_s,
            {{u"filterBloc"_s, QVariant::fromValue<QObject *>(&bloc)}}, QSize(1280, 800));
        QVERIFY2(bar, qPrintable(screen.errors));
        QCOMPARE(
            screen.visibleTexts(), (QStringList{u"meta_info_title"_s, u"music_file_all_type"_s}));
        QQuickItem *filterButton = screen.find(u"filterButton"_s);
        QTest::mouseClick(&screen.window, Qt::LeftButton, {},
            filterButton->mapToScene(QPointF(10, 10)).toPoint());
        QmlScreenFixture::settle();
        // Searching from the window's content item also reaches items that are placed outside the
        // bar.
        QQuickItem *layer = screen.window.contentItem();
        // Gives back a predicate with its own copy of the name, so it does not depend on the
        // argument staying alive.
        const auto named = [](const QString &name) {
            return [name](QQuickItem *item) { return item->objectName() == name; };
        };
        QQuickItem *barrier = QmlScreenFixture::findIn(layer, named(u"albumFilterBarrier"_s));
        QVERIFY(barrier && barrier->isVisible());
        QQuickItem *card = QmlScreenFixture::findIn(layer, named(u"albumFilterCard"_s));
        // Tapped this near the left edge, the card keeps 16 from it.
        const QPoint tap = filterButton->mapToScene(QPointF(10, 10)).toPoint();
        // The button lies too far left for tap.x() - 13 to keep the margin, so x is 16; y still
        // follows the tap by 30.
        QCOMPARE(card->position(), QPointF(16, tap.y() + 30));
        screen.grab(u"album_filter_popover_open"_s);

        // Looks the item up anew on each click. By default a failed QVERIFY2 returns from the
        // lambda alone: the test is marked as failed, but the function goes on.
        const auto click = [&](const QString &name) {
            QQuickItem *item = QmlScreenFixture::findIn(layer, named(name));
            QVERIFY2(item, qPrintable(name));
            QTest::mouseClick(
                &screen.window, Qt::LeftButton, {}, item->mapToScene(QPointF(8, 8)).toPoint());
            QmlScreenFixture::settle();
        };
        click(u"filterOption_releaseDate"_s);
        click(u"filterOption_bd_24"_s);
        // Two options are ticked by now, yet the bloc still holds the default filter because
        // nothing has been confirmed.
        QCOMPARE(bloc.state(), MusicAlbumFilterState{});
        click(u"filterConfirm"_s);
        runPopoverEvents();
        // The same barrier item is checked again after the next opening, so closing has to hide it
        // and not destroy it.
        QVERIFY(!barrier->isVisible());
        QCOMPARE(bloc.state().fingerprint(), u"releaseDate|asc|ft_all|bd_24|sr_all"_s);
        QmlScreenFixture::settle();
        // Once a quality filter is active, its label takes the place of the "all" chip.
        QCOMPARE(screen.visibleTexts(),
            (QStringList{u"music_file_sort_release_date"_s, u"music_bit_depth_high"_s}));

        // A click outside the card closes it and changes nothing.
        QTest::mouseClick(&screen.window, Qt::LeftButton, {},
            filterButton->mapToScene(QPointF(10, 10)).toPoint());
        QmlScreenFixture::settle();
        QVERIFY(barrier->isVisible());
        click(u"filterOption_plays"_s);
        // This point is 10 from the right and bottom edges of the 1280 by 800 window, well away
        // from the card at the left. The play frequency ticked just before must be dropped.
        QTest::mouseClick(&screen.window, Qt::LeftButton, {}, QPoint(1270, 790));
        QmlScreenFixture::settle();
        runPopoverEvents();
        QVERIFY(!barrier->isVisible());
        QCOMPARE(bloc.state().fingerprint(), u"releaseDate|asc|ft_all|bd_24|sr_all"_s);
    }
};

} // namespace orvia::test

using orvia::test::MusicAlbumFilterPopoverTest;
ORVIA_TEST(MusicAlbumFilterPopoverTest)

#include "music_album_filter_popover_test.moc"
