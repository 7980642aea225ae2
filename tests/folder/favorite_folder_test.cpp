/*
 * Drives a favourite bar, and the manager dialog it opens, against the fake streamer's list of
 * favourite folders, which the tests change directly through the rig's state. The bar loads by
 * itself once built, so each test first waits until a chip count or a request count shows how far
 * that load has come. From there changes reach the bar by its own selection and management calls,
 * by a published device change, or by the favourites notification. The checks then compare the
 * chips with the selection the bar reports.
 */
#include "folder_tab_rig.h"
#include "orvia_one/shared/folder/favorite_folder_bar.h"
#include "orvia_one/shared/folder/favorite_folder_manager.h"
#include "orvia_one/shared/folder/favorite_folder_model.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace folder_tab_rig;

namespace {
namespace ORVIA_UNIT {

Json favorite(const QString &name, const QString &path)
{
    return Json{{"albumFavName", name.toStdString()}, {"albumFavPath", path.toStdString()}};
}

// The paths in chip order. The all chip has an empty path, so a bar without favourites gives a
// list holding one empty string, not an empty list.
QStringList chipPaths(const FavoriteFolderBar &bar)
{
    QStringList paths;
    for (const FavoriteFolderRow &row : bar.chips()->rows())
        paths.append(row.path);
    return paths;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The favourite bar and its manager over the fake streamer's favourite folders.
class FavoriteFolderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theManagerSelectsAllOrNoneAndDeletesTheSelection()
    {
        TabRig s;
        QVERIFY(s.rig.started);
        s.rig.fake.state().folderFavorites = {favorite(u"A"_s, u"/storage/usb1/A"_s),
            favorite(u"B"_s, u"/storage/usb1/B"_s), favorite(u"C"_s, u"/storage/usb1/C"_s)};
        FavoriteFolderBar bar({.folders = s.folders,
            .events = &s.events,
            .dialogs = &s.dialogs,
            .toasts = &s.toasts});
        // Three favourites and the all chip make four.
        QVERIFY(waitForFake([&] { return bar.chips()->count() == 4; }));
        bar.select(u"/storage/usb1/A"_s);

        // The task stays open as long as the dialog does, so it is kept here and run to its end
        // only after the deletion has closed the dialog.
        auto managing = bar.runManage();
        QVERIFY(waitForFake([&] { return s.dialogs.topDialog() != nullptr; }));
        // A missing property or one of another type would give a null pointer, hence the check
        // before the manager is used.
        auto *manager = s.dialogs.topDialog()
                            ->contentProperties()
                            .value(u"manager"_s)
                            .value<FavoriteFolderManager *>();
        QVERIFY(manager);
        QVERIFY(waitForFake([&] { return !manager->isLoading(); }));
        // The manager lists the favourites alone, one row fewer than the bar has chips.
        QCOMPARE(manager->rows()->count(), 3);

        // Nothing selected: delete asks for a selection.
        QVERIFY(run(manager->runRemove()).value);
        QCOMPARE(s.toasts.message(), u"select_item_fav_album"_s);

        manager->toggleAll();
        QVERIFY(manager->allSelected());
        QCOMPARE(manager->selection().size(), 3);
        manager->toggleAll();
        QVERIFY(manager->selection().isEmpty());

        // Rows 0 and 2 are A and C, which leaves B at the end. A is also the folder selected in
        // the bar, so deleting it sets up the fallback checked last.
        manager->toggle(0);
        manager->toggle(2);
        // A cancelled confirmation keeps the dialog and the selection.
        auto cancelled = manager->runRemove();
        // The confirmation opens on top of the manager's dialog. Without this wait topDialog()
        // could still be the manager's own, and the cancel would close the wrong one.
        QVERIFY(waitForFake([&] { return s.dialogs.openCount() == 2; }));
        s.dialogs.topDialog()->cancel();
        QVERIFY(run(std::move(cancelled)).value);
        QCOMPARE(s.dialogs.openCount(), 1);
        QCOMPARE(manager->selection(), (QSet<QString>{u"/storage/usb1/A"_s, u"/storage/usb1/C"_s}));

        auto removing = manager->runRemove();
        QVERIFY(waitForFake([&] { return s.dialogs.openCount() == 2; }));
        s.dialogs.topDialog()->confirm();
        QVERIFY(run(std::move(removing)).value);
        QVERIFY(run(std::move(managing)).value);
        // Confirming closes both the confirmation and the manager's dialog.
        QCOMPARE(s.dialogs.openCount(), 0);
        QCOMPARE(s.rig.fake.state().folderFavorites.size(), 1);
        // The bar shows the one left, and the deleted selection fell back to the all chip.
        QVERIFY(waitForFake([&] { return bar.chips()->count() == 2; }));
        QCOMPARE(chipPaths(bar), (QStringList{QString(), u"/storage/usb1/B"_s}));
        QCOMPARE(bar.selectedPath(), QString());
        QCOMPARE(bar.selectedIndex(), 0);
    }

    void aStreamerSwitchReloadsTheChipsAndDropsAStaleSelection()
    {
        TabRig s;
        QVERIFY(s.rig.started);
        FavoriteFolderBar bar({.folders = s.folders, .events = &s.events});
        QVERIFY(waitForFake([&] { return bar.chips()->count() == 2; }));
        const QString blue = bar.favorites().first().path;
        bar.select(blue);
        // Index 0 belongs to the all chip, so the first favourite is at 1.
        QCOMPARE(bar.selectedIndex(), 1);
        QCOMPARE(bar.chips()->rows().at(1).selected, true);

        // A failed read keeps the chips.
        s.rig.fake.route(streamer_port::Control, "POST", u"/media.album.folder.favs.get"_s,
            [](const std::shared_ptr<TestHttpExchange> &exchange) {
                exchange->respondJson(500, Json::object());
            });
        // A value says only that the load ran to its end, not that it succeeded: the 500 shows in
        // nothing but the unchanged chips and selection.
        QVERIFY(run(bar.load()).value);
        QCOMPARE(bar.chips()->count(), 2);
        QCOMPARE(bar.selectedPath(), blue);

        // The same request now answers with a single other folder, so after the reload the
        // selected path matches no chip.
        s.rig.fake.route(streamer_port::Control, "POST", u"/media.album.folder.favs.get"_s,
            [](const std::shared_ptr<TestHttpExchange> &exchange) {
                exchange->respondJson(
                    200, Json{{"data", Json::array({favorite(u"Other"_s, u"/storage/usb9/X"_s)})}});
            });
        s.events.publish(DeviceChangedEvent{.sameDevice = false, .switched = true});
        QVERIFY(waitForFake([&] {
            return chipPaths(bar) == QStringList{QString(), u"/storage/usb9/X"_s};
        }));
        QCOMPARE(bar.selectedPath(), QString());
        QCOMPARE(bar.chips()->rows().at(0).selected, true);
    }

    void aFavouriteChangeReloadsAndTheAllChipComesFirst()
    {
        TabRig s;
        QVERIFY(s.rig.started);
        s.rig.fake.state().folderFavorites.clear();
        FavoriteFolderBar bar({.folders = s.folders, .events = &s.events, .allLabelKey = u"ALL"_s});
        // An empty list leaves just the all chip, so there is no growing chip count to wait for.
        // The request is awaited instead, and the event pass after it lets the answer be handled.
        QVERIFY(waitForFake([&] { return s.received(u"/media.album.folder.favs.get"_s) == 1; }));
        QCoreApplication::processEvents();
        QCOMPARE(chipPaths(bar), QStringList{QString()});
        QCOMPARE(bar.chips()->rows().at(0).label, qtTrId("ALL"));
        // An unknown path maps to the all page, not to -1.
        QCOMPARE(bar.pageIndexOf(u"/nowhere"_s), 0);

        s.rig.fake.state().folderFavorites = {favorite(u"New"_s, u"/storage/usb1/New"_s)};
        notifyFavoriteFoldersChanged(s.events);
        QVERIFY(waitForFake([&] { return bar.chips()->count() == 2; }));
        QCOMPARE(bar.pagePaths(), (QStringList{QString(), u"/storage/usb1/New"_s}));
        QCOMPARE(bar.pageIndexOf(u"/storage/usb1/New"_s), 1);
    }
};

} // namespace orvia::test

using orvia::test::FavoriteFolderTest;
// Q_OBJECT in a .cpp file needs the generated moc code in the same unit, hence the include at the
// end.
ORVIA_TEST(FavoriteFolderTest)
#include "favorite_folder_test.moc"
