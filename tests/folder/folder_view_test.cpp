/*
 * Checks the folder tab through its view object, with a fake streamer behind it and a fake clock
 * that sets off the polls. The first tests feed tables of values to functions that need no view.
 * The others build a rig, make a view on a page object and wait until loading has ended before
 * they use row numbers, because the rows move when the sources arrive. Several tests change the
 * fake's state or routes while the view lives, and the view picks that up at its next poll or
 * refetch.
 */
#include "folder_metatypes.h"
#include "folder_tab_rig.h"
#include "orvia_one/app_state/display/app_translations.h"
#include "orvia_one/features/folder/bloc/add_network_folder_dialog.h"
#include "orvia_one/shared/folder/favorite_folder_bar.h"
#include "orvia_one/shared/folder/favorite_folder_model.h"
#include "test_registry.h"

#include <QScopeGuard>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace folder_tab_rig;

// The folder tab's rules: what the rows show and open, the share add and delete, the scanner
// poll, the share match of a selected favourite and the add dialog's check.
class FolderViewTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives a favourite's full path, the share's host and its path, and whether the
    // favourite lies in the share. The host takes part in the match when there is one, and a
    // favourite equal to the share counts as inside.
    void favoriteInShare_data()
    {
        QTest::addColumn<QString>("favorite");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("sharePath");
        QTest::addColumn<bool>("inShare");
        // Case is ignored, so Music matches music, and what follows the share's path, here Jazz,
        // may be anything below it.
        QTest::newRow("mount form, other case")
            << u"/mnt/media_rw/cifs/10.0.0.5/Music/Jazz"_s << u"10.0.0.5"_s << u"music"_s << true;
        // The share's path has to end where a folder name ends. A plain prefix test would accept
        // this row, as musicbox begins with music.
        QTest::newRow("a longer folder name is another folder")
            << u"/mnt/media_rw/cifs/10.0.0.5/musicbox"_s << u"10.0.0.5"_s << u"music"_s << false;
        // Slashes at the ends do not count: music// and /music/ both come down to music.
        QTest::newRow("the share itself, trailing slashes")
            << u"/mnt/media_rw/cifs/10.0.0.5/music//"_s << u"10.0.0.5"_s << u"/music/"_s << true;
        QTest::newRow("storage form")
            << u"/storage/cifs/10.0.0.5/music/a"_s << u"10.0.0.5"_s << u"music"_s << true;
        QTest::newRow("another host")
            << u"/mnt/media_rw/cifs/10.0.0.6/music"_s << u"10.0.0.5"_s << u"music"_s << false;
        // Without a host the share's path is looked for directly under the storage root.
        QTest::newRow("share path alone, no ip")
            << u"/storage/music/x"_s << QString() << u"music"_s << true;
        QTest::newRow("empty favourite") << QString() << u"10.0.0.5"_s << u"music"_s << false;
        // A lone slash is empty once its slashes are dropped, and an empty share path matches
        // nothing; otherwise any favourite would lie in it.
        QTest::newRow("empty share path") << u"/storage/usb1"_s << u"10.0.0.5"_s << u"/"_s << false;
    }
    void favoriteInShare()
    {
        QFETCH(QString, favorite);
        QFETCH(QString, ip);
        QFETCH(QString, sharePath);
        QFETCH(bool, inShare);
        const NetworkFolderEntry share{.path = sharePath, .ip = ip};
        QCOMPARE(FolderView::favoriteLiesInShare(favorite, share), inShare);
    }

    // An address passes when it has one of the schemes listed as true, in any case, then both
    // slashes and at least some text after them.
    void shareUrlCheck_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("smb") << u"smb://nas/music"_s << true;
        QTest::newRow("capitals") << u"SMB://NAS/Music"_s << true;
        QTest::newRow("http") << u"http://host/share"_s << true;
        QTest::newRow("https") << u"https://host/share"_s << true;
        QTest::newRow("ftp") << u"ftp://host/share"_s << true;
        QTest::newRow("sftp") << u"sftp://host/share"_s << true;
        QTest::newRow("no scheme") << u"nas/music"_s << false;
        QTest::newRow("single slash") << u"smb:/nas/music"_s << false;
        QTest::newRow("nothing after the slashes") << u"smb://"_s << false;
        QTest::newRow("other scheme") << u"nfs://nas/music"_s << false;
    }
    void shareUrlCheck()
    {
        QFETCH(QString, url);
        QFETCH(bool, accepted);
        QCOMPARE(isNetworkShareUrl(url), accepted);
        // Confirmed and with a login filled in, so the address alone decides: the dialog's answer
        // has to accept the same texts as the check.
        QCOMPARE(networkShareAnswer(true, url, u"me"_s, u"pw"_s).has_value(), accepted);
    }

    void theAnswerTrimsUrlAndUserKeepsThePasswordAndNeedsConfirm()
    {
        const auto answer
            = networkShareAnswer(true, u"  smb://nas/music "_s, u" kim "_s, u" p w "_s);
        QVERIFY(answer);
        // The password keeps its blanks at both ends, since they can be part of it, while user and
        // address are trimmed.
        QCOMPARE(*answer,
            (NetworkShareLogin{
                .id = u"kim"_s, .password = u" p w "_s, .url = u"smb://nas/music"_s}));
        QVERIFY(!networkShareAnswer(false, u"smb://nas/music"_s, u"kim"_s, u"pw"_s));
        // No result at all counts the same as a refusal, even with all the fields filled in.
        QVERIFY(!networkShareAnswer(std::nullopt, u"smb://nas/music"_s, u"kim"_s, u"pw"_s));
    }

    // A share's scan line in English: the count word agrees with the number of files; a share
    // not scanned yet (-1: no count) has none.
    void aSharesScanLineCountsItsFiles_data()
    {
        QTest::addColumn<int>("audios");
        QTest::addColumn<int>("videos");
        QTest::addColumn<QString>("text");
        // The total decides the word: 0 + 1 = 1 gives file, 3 + 2 = 5 gives files.
        QTest::addRow("one file") << 0 << 1 << u"Scan finished: 1 file (0 audio, 1 video)"_s;
        QTest::addRow("files") << 3 << 2 << u"Scan finished: 5 files (3 audio, 2 video)"_s;
        // One missing count is enough for an empty line; the 2 videos are not reported on their
        // own.
        QTest::addRow("not scanned") << -1 << 2 << QString();
    }
    void aSharesScanLineCountsItsFiles()
    {
        QFETCH(int, audios);
        QFETCH(int, videos);
        // The table's columns are plain numbers, so -1 stands for a count that isn't there and
        // becomes an empty optional. 0 stays a real count.
        const auto count = [](int n) { return n < 0 ? std::nullopt : std::optional(n); };
        AppTranslator *english = installAppTranslations(nullptr, AppLocale(u"en"_s, u"US"_s));
        // Runs on any way out, also when a failed check returns early, so the English texts do not
        // reach later tests.
        const auto removeEnglish
            = qScopeGuard([english] { QCoreApplication::removeTranslator(english); });
        QTEST(FolderView::scanText(
                  NetworkFolderEntry{.audios = count(audios), .videos = count(videos)}),
            "text");
    }

    void whileLoadingOnlyTheNetworkAndDlnaRowsShowThenTheSources()
    {
        TabRig s;
        QVERIFY(s.rig.started);
        // The name gets the replacement character as its three UTF-8 bytes. The literal is split
        // because a 1 straight after \xBD would be read as another digit of that escape.
        s.rig.fake.state().networkShares.last()["name"] = "USB\xEF\xBF\xBD"
                                                          "1";
        QObject page;
        FolderView *view = s.makeView(&page);
        // Checked before the test waits for anything, while the source list is still being
        // fetched.
        QVERIFY(view->isLoading());
        QCOMPARE(TabRig::labels(*view), (QStringList{u"network"_s, u"remote_dlna"_s}));
        QVERIFY(waitForFake([&] { return !view->isLoading(); }));
        // The renamed source is last in the fake's list but shows first, above the two fixed rows,
        // and the shares come below them. Its label has lost the replacement character.
        QCOMPARE(TabRig::labels(*view),
            (QStringList{u"USB1"_s, u"network"_s, u"remote_dlna"_s, u"smb://192.168.0.30/Music/"_s,
                u"smb://nas/Video/"_s}));
        QVERIFY(!view->sources()->rows().at(3).detail.isEmpty());
        // The second share has no scan line at first, so an empty detail is a normal state of a
        // row.
        QCOMPARE(view->sources()->rows().at(4).detail, QString());
        {
            // The scan line as the user reads it, from the next poll on.
            AppTranslator *english = installAppTranslations(nullptr, AppLocale(u"en"_s, u"US"_s));
            // Tied to this block, so the translator is gone again before the routes are checked.
            const auto removeEnglish
                = qScopeGuard([english] { QCoreApplication::removeTranslator(english); });
            s.rig.fake.state().scannerStatus->last()["audios"] = "40";
            // A scan entry belongs to a share by its directory, which holds host and path; this
            // one is for the share in row 3. The counts arrive as strings and are added up: 13 + 3
            // = 16.
            s.rig.fake.state().scannerStatus->replace(1,
                Json{{"dir", "/mnt/media_rw/cifs/192.168.0.30/Music"}, {"audios", "13"},
                    {"videos", "3"}, {"status", 3}});
            // The fake clock does not move by itself, so the changed state is not fetched before
            // this step makes a poll due.
            s.clock.advance(FolderView::ScannerPollInterval);
            QVERIFY(waitForFake([&] {
                return view->sources()->rows().at(3).detail
                    == u"Scan finished: 16 files (13 audio, 3 video)"_s;
            }));
        }

        // The rows open the music routes; the USB row hands over the unchanged entry.
        for (int row = 0; row < 5; ++row)
            view->openSource(row);
        // Lets pending events run before the pushes are counted.
        QCoreApplication::processEvents();
        QCOMPARE(s.router.pushes.size(), 5);
        QCOMPARE(s.router.pushes.at(0).first, u"/music/folder/usb"_s);
        QCOMPARE(s.router.pushes.at(0).second.value<NetworkFolderEntry>().name, u"USB\uFFFD1"_s);
        QCOMPARE(s.router.pushes.at(1).first, u"/music/folder/network"_s);
        QCOMPARE(s.router.pushes.at(2).first, u"/music/folder/dlna"_s);
        QCOMPARE(s.router.pushes.at(3).first, u"/music/folder/network/smb"_s);
        QCOMPARE(s.router.pushes.at(3).second.value<NetworkFolderEntry>().ip, u"192.168.0.30"_s);
    }

    void theNetworkOnlyPageHasNoDlnaRowAndOpensItsOwnRoutes()
    {
        TabRig s;
        QVERIFY(s.rig.started);
        QObject page;
        // With the third argument true the DLNA row is left out and the shares move up: the first
        // share is row 2 here, but row 3 in the full tab.
        FolderView *view = s.screens.createView(&page, u"MUSIC"_s, true,
            u"/setting/medialibrary/network/discover"_s, u"/setting/medialibrary/network/smb"_s);
        QVERIFY(waitForFake([&] { return !view->isLoading(); }));
        QCOMPARE(TabRig::labels(*view),
            (QStringList{
                u"USB1"_s, u"network"_s, u"smb://192.168.0.30/Music/"_s, u"smb://nas/Video/"_s}));
        view->openSource(1);
        view->openSource(2);
        QCoreApplication::processEvents();
        // The pushes go to the two routes given when the view was made, not to those derived from
        // the media type.
        QCOMPARE(s.router.pushes.at(0).first, u"/setting/medialibrary/network/discover"_s);
        QCOMPARE(s.router.pushes.at(1).first, u"/setting/medialibrary/network/smb"_s);
        QCOMPARE(FolderRoutes::forMediaType(u"VIDEO"_s).usb, u"/video/folder/usb"_s);
        // The media type is compared exactly, so a lower-case video falls back to the music
        // routes.
        QCOMPARE(FolderRoutes::forMediaType(u"video"_s).usb, u"/music/folder/usb"_s);
    }

    void theScannerIsPolledAfterFiveSecondsWhileTheViewExists()
    {
        TabRig s;
        QVERIFY(s.rig.started);
        // Held by a pointer so that the page, and the view with it, can end in the middle of the
        // test.
        auto page = std::make_unique<QObject>();
        FolderView *view = s.makeView(page.get());
        QVERIFY(waitForFake([&] { return !view->isLoading(); }));
        // The first request comes without any step of the clock; only the later ones wait for the
        // interval.
        QVERIFY(waitForFake([&] { return s.received(u"/v1/scanner"_s) == 1; }));
        s.clock.advance(FolderView::ScannerPollInterval);
        QVERIFY(waitForFake([&] { return s.received(u"/v1/scanner"_s) == 2; }));
        page.reset();
        // Three intervals with the page gone: a timer left running would have sent at least one
        // more request, and the count has to stay at 2.
        s.clock.advance(FolderView::ScannerPollInterval * 3);
        QCoreApplication::processEvents();
        QCOMPARE(s.received(u"/v1/scanner"_s), 2);
    }

    void aFailedLoadToastsOnceAndPullToRefreshRetries()
    {
        TabRig s;
        QVERIFY(s.rig.started);
        // Set before the view is made, so its very first load already fails.
        s.rig.fake.route(streamer_port::Control, "POST", u"/external_usb"_s,
            [](const std::shared_ptr<TestHttpExchange> &exchange) {
                exchange->respondJson(500, Json::object());
            });
        QObject page;
        FolderView *view = s.makeView(&page);
        QVERIFY(waitForFake([&] { return view->bloc()->state().isError(); }));
        QCOMPARE(s.toasts.message(), u"load_failed"_s);
        // The two fixed rows do not depend on the load, so they stay after a failure.
        QCOMPARE(TabRig::labels(*view), (QStringList{u"network"_s, u"remote_dlna"_s}));
        // The scanner polls go on quietly.
        const int toasts = s.toasts.sequence();
        // Polls have been sent by now, so the wait below compares with this count instead of a
        // fixed number.
        const int polls = s.received(u"/v1/scanner"_s);
        s.clock.advance(FolderView::ScannerPollInterval);
        QVERIFY(waitForFake([&] { return s.received(u"/v1/scanner"_s) > polls; }));
        QCoreApplication::processEvents();
        // The sequence number is compared and not the message, because a second toast with the
        // same text would leave the message unchanged.
        QCOMPARE(s.toasts.sequence(), toasts);

        // Takes the place of the failing route. The answer is built from the fake's own shares
        // when the request comes in, so it holds what a working load would list.
        s.rig.fake.route(streamer_port::Control, "POST", u"/external_usb"_s,
            [&s](const std::shared_ptr<TestHttpExchange> &exchange) {
                Json shares = Json::array();
                for (const Json &share : s.rig.fake.state().networkShares)
                    shares.push_back(share);
                exchange->respondJson(200, Json{{"externalArr", shares}, {"isLast", true}});
            });
        QVERIFY(run(view->refetch()).value);
        QVERIFY(view->bloc()->state().isReady());
        // Three sources from the reply plus the two fixed rows.
        QCOMPARE(TabRig::labels(*view).size(), 5);
        // A retry that works is silent, and the first failure is not reported again.
        QCOMPARE(s.toasts.sequence(), toasts);
    }

    void anAddedShareReachesTheStreamerAndShowsAsARow()
    {
        TabRig s;
        QVERIFY(s.rig.started);
        QObject page;
        FolderView *view = s.makeView(&page);
        QVERIFY(waitForFake([&] { return !view->isLoading(); }));
        // Started but not driven to its end: the task waits at the dialog, which has to be
        // answered first.
        auto adding = view->runAddShare();
        QVERIFY(waitForFake([&] { return s.dialogs.topDialog() != nullptr; }));
        auto *form = s.dialogs.topDialog()
                         ->contentProperties()
                         .value(u"form"_s)
                         .value<NetworkFolderForm *>();
        QVERIFY(form);
        // The blanks round the address are dropped, and the new row's label ends in a slash that
        // was not typed.
        form->url = u" smb://10.0.0.9/Jazz "_s;
        form->id = u"kim"_s;
        form->password = u"pw "_s;
        s.dialogs.topDialog()->confirm();
        QVERIFY(run(std::move(adding)).value);
        const auto body = s.rig.receivedJson(u"/remote_network_share"_s);
        QCOMPARE(QString::fromStdString(body.value("orderstate", "")), u"DIRECT"_s);
        // Five rows before, six with the new share. This is waited for, because the list may still
        // be reloading when the task ends.
        QVERIFY(waitForFake([&] { return view->sources()->count() == 6; }));
        QVERIFY2(TabRig::labels(*view).contains(u"smb://10.0.0.9/Jazz/"_s),
            qPrintable(TabRig::labels(*view).join(u", "_s)));
    }

    void aRefusedAddShowsItsKeyAndTheListStays()
    {
        TabRig s;
        QVERIFY(s.rig.started);
        QObject page;
        FolderView *view = s.makeView(&page);
        QVERIFY(waitForFake([&] { return !view->isLoading(); }));
        const QStringList before = TabRig::labels(*view);
        auto adding = view->runAddShare();
        QVERIFY(waitForFake([&] { return s.dialogs.topDialog() != nullptr; }));
        auto *form = s.dialogs.topDialog()
                         ->contentProperties()
                         .value(u"form"_s)
                         .value<NetworkFolderForm *>();
        form->url = u"smb://10.0.0.9"_s; // no folder
        s.dialogs.topDialog()->confirm();
        // The task returns true here as well: a refused address is handled with a toast and is no
        // failure of the task.
        QVERIFY(run(std::move(adding)).value);
        QCOMPARE(s.toasts.message(), u"smb_folder_check"_s);
        // The refusal comes before anything is sent, so the streamer has not seen the address.
        QCOMPARE(s.received(u"/remote_network_share"_s), 0);
        QCOMPARE(TabRig::labels(*view), before);
    }

    void deletingAShareSendsDeleteAndLeavesAFavouriteInIt()
    {
        TabRig s;
        QVERIFY(s.rig.started);
        const QString jazz = u"/mnt/media_rw/cifs/192.168.0.30/Music/Jazz"_s;
        // Added before the view is made, so the first load of the favourites already brings it.
        s.rig.fake.state().folderFavorites.append(
            Json{{"albumFavName", "Jazz"}, {"albumFavPath", jazz.toStdString()}});
        QObject page;
        FolderView *view = s.makeView(&page);
        // Sources and favourites are waited for together, as one may be there before the other.
        // Three chips are the fake's two and the one added above.
        QVERIFY(waitForFake(
            [&] { return !view->isLoading() && view->favorites()->chips()->count() == 3; }));
        view->setSelectedPath(jazz);
        QCOMPARE(view->selectedPath(), jazz);
        // Row 3 is the share that holds the selected favourite, as USB, network and DLNA take rows
        // 0 to 2.
        auto deleting = view->runDeleteShare(3);
        QVERIFY(waitForFake([&] { return s.dialogs.topDialog() != nullptr; }));
        s.dialogs.topDialog()->confirm();
        QVERIFY(run(std::move(deleting)).value);
        const auto body = s.rig.receivedJson(u"/remote_network_share"_s);
        QCOMPARE(QString::fromStdString(body.value("orderstate", "")), u"DELETE"_s);
        // The selected favourite lay inside the deleted share, so the selection is given up along
        // with it.
        QCOMPARE(view->selectedPath(), QString());
        QCOMPARE(TabRig::labels(*view).size(), 4);

        // A cancelled confirmation deletes nothing.
        auto cancelled = view->runDeleteShare(3);
        QVERIFY(waitForFake([&] { return s.dialogs.topDialog() != nullptr; }));
        s.dialogs.topDialog()->cancel();
        // Row 3 is the other share by now, since the list moved up. Cancelling still ends the task
        // with true.
        QVERIFY(run(std::move(cancelled)).value);
        // Still the one request from the confirmed delete above.
        QCOMPARE(s.received(u"/remote_network_share"_s), 1);
    }

    void theMediaTabRefreshReloadsOnlyTheSourceList()
    {
        TabRig s;
        QVERIFY(s.rig.started);
        QObject page;
        FolderView *view = s.makeView(&page);
        QVERIFY(waitForFake(
            [&] { return !view->isLoading() && view->favorites()->chips()->count() == 2; }));
        // The first load is in the log already, so the check below counts from here.
        const int loads = s.received(u"/external_usb"_s);
        view->setSelectedPath(u"/storage/usb2/Albums/Blue"_s);
        view->onMediaTabRefresh();
        view->setSelectedPath(QString());
        view->onMediaTabRefresh();
        // Two refreshes, one with a favourite selected and one with none, together add one load of
        // the source list and not two.
        QVERIFY(waitForFake([&] { return s.received(u"/external_usb"_s) == loads + 1; }));
    }
};

} // namespace orvia::test

using orvia::test::FolderViewTest;
ORVIA_TEST(FolderViewTest)
#include "folder_view_test.moc"
