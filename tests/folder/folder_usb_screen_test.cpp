/*
 * Loads the USB browser's screen and the content of the add-favourite dialog as QML, then checks
 * which named items are visible. The browser test is one long walk: root, Albums, Green Room, grid
 * to list, back to the root and a search without hits. Each step starts from what the step before
 * left, so the steps can't be reordered. Input goes through the view object and the rig's player,
 * and the items on the page are only read.
 */
#include "child_items.h"
#include "folder_usb_rig.h"
#include "orvia_one/shared/folder/folder_thumbs.h"
#include "qml_screen_fixture.h"
#include "test_registry.h"

#include <QImage>
#include <QQuickItem>
#include <QTest>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using namespace folder_usb_rig;

// Returns an empty list for a null root. An invisible item ends its branch, which loses nothing,
// since Qt Quick reports the children of an invisible item as invisible too. Items that are
// transparent or scrolled away still count as visible.
QList<QQuickItem *> visibleNamed(QQuickItem *root, const QString &name)
{
    QList<QQuickItem *> found;
    // A std::function rather than auto, because the lambda has to call itself by name.
    const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        if (!item->isVisible())
            return;
        if (item->objectName() == name)
            found.append(item);
        for (QQuickItem *child : childItemsOf(item))
            walk(child);
    };
    if (root)
        walk(root);
    return found;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The USB browser on screen over the fake streamer.
class FolderUsbScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aMusicFolderInGridAndList()
    {
        UsbRig s;
        QVERIFY(s.rig.started);
        // Shares the rig's clock, so page and storage run on one time. Declared after the rig, it
        // is destroyed before the objects its page uses.
        QmlScreenFixture screen(u"folder_usb_"_s, s.clock);
        QQuickItem *page
            = screen.loadScreenPage(s.screens.screenPages(), u"FolderUsbBrowserScreen"_s,
                {{u"root"_s, QVariant::fromValue(usbRoot())}, {u"mediaType"_s, u"MUSIC"_s},
                    {u"fileExtensions"_s, QStringList{u"flac"_s, u"mp3"_s}}},
                {1100, 760});
        QVERIFY2(page, qPrintable(screen.errors));
        auto *view = page->property("view").value<FolderUsbBrowsingView *>();
        QVERIFY(view);
        QVERIFY(UsbRig::shows(*view, Usb2));
        // Three levels deep: the path bar shows the way.
        view->tap(0); // Albums
        QVERIFY(UsbRig::shows(*view, Usb2 + u"/Albums"_s));
        // The folder covers, probed on the streamer's image port once the list settled.
        QVERIFY(s.clock.followRealTime(
            [&] {
                QmlScreenFixture::settle();
                // Four folders give four results, as a folder without a cover gets an entry too.
                // Waiting for covers alone would stop at three and leave open whether the last
                // probe had ended.
                return view->thumbs()->thumbs().size() == 4;
            },
            std::chrono::seconds(10)));
        QmlScreenFixture::settle();
        int covered = 0;
        for (const FolderEntryRow &row : view->entries()->rows())
            covered += row.thumbnail.isEmpty() ? 0 : 1;
        QCOMPARE(covered, 3); // Plain has none
        QVERIFY(!screen.grab(u"grid_covers"_s).isNull());
        view->tap(2); // Green Room
        QVERIFY(UsbRig::shows(*view, Usb2 + u"/Albums/Green Room"_s));
        // The playing mark follows the player's path, so this has to be the full path of the file
        // in the open folder.
        PlaybackState playback;
        playback.playType = u"USB"_s;
        playback.title = u"Track"_s;
        playback.path = Usb2 + u"/Albums/Green Room/track.flac"_s;
        playback.isPlaying = true;
        s.playerBloc.setPlayback(playback);
        QVERIFY(waitForFake([&] {
            QmlScreenFixture::settle();
            return visibleNamed(page, u"folderPlayingMark"_s).size() == 1;
        }));
        QCOMPARE(visibleNamed(page, u"folderBreadcrumb"_s).size(), 1);
        QCOMPARE(visibleNamed(page, u"folderEntryFileTile"_s).size(), 1);
        QVERIFY(!screen.grab(u"grid_three_levels"_s).isNull());

        s.viewMode.blocToToggleViewMode();
        QVERIFY(waitForFake([&] {
            QmlScreenFixture::settle();
            return visibleNamed(page, u"folderEntryFileRow"_s).size() == 1;
        }));
        // The tile has been replaced by a row, and the new item has to show the mark without
        // another player update.
        QCOMPARE(visibleNamed(page, u"folderPlayingMark"_s).size(), 1);
        QVERIFY(!screen.grab(u"list_playing"_s).isNull());

        // Index 0 is the root, which is two levels up from here, so one tap skips Albums.
        view->crumbTapped(0);
        QVERIFY(UsbRig::shows(*view, Usb2));
        QVERIFY(waitForFake([&] {
            QmlScreenFixture::settle();
            // A lower bound, so more folders in the fake's root do not break the test.
            return visibleNamed(page, u"folderEntryFolderRow"_s).size() >= 5;
        }));
        QVERIFY(!screen.grab(u"list_root"_s).isNull());

        // The root still has its folders; it is the filter that leaves no row.
        view->setSearchText(u"no such thing"_s);
        QmlScreenFixture::settle();
        QCOMPARE(visibleNamed(page, u"folderUsbEmpty"_s).size(), 1);
        QVERIFY(!screen.grab(u"search_empty"_s).isNull());
    }

    void theAddFavouriteDialog()
    {
        FakeClock clock;
        // Made before the screen, so that it outlives the content bound to it.
        FavoriteFolderForm form;
        QmlScreenFixture screen(u"folder_usb_"_s, clock);
        // Filled in before the content is loaded, because the field's text is read right after the
        // load without a wait.
        form.name = u"Albums"_s;
        form.path = u"/storage/usb2/Albums"_s;
        QQuickItem *content
            = screen.load(u"qrc:/Orvia/Features/Folder/AddFavoriteFolderContent.qml"_s,
                {{u"form"_s, QVariant::fromValue(&form)}}, {420, 200});
        QVERIFY2(content, qPrintable(screen.errors));
        QCOMPARE(visibleNamed(content, u"favoriteNameField"_s).first()->property("text").toString(),
            u"Albums"_s);
        QVERIFY(!screen.grab(u"add_favorite_dialog"_s).isNull());
    }
};

} // namespace orvia::test

using orvia::test::FolderUsbScreenTest;
ORVIA_TEST(FolderUsbScreenTest)
#include "folder_usb_screen_test.moc"
