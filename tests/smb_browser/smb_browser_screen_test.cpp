/*
 * Drives the SMB share browser, both its view object and its QML page, against a Samba server kept
 * for the whole class or against listings made up in memory. Every test builds its own
 * SmbScreenRig, and those with made-up listings hand them to `answerWith` before a view exists,
 * because a view starts listing as soon as it is made. The tests then wait for `settled` and go on
 * to tap, search, play or add a share. Results are read from the entry model, the drawn items, the
 * toasts, the dialogs and the JSON that reached the fake streamer. Only the server is shared
 * between tests.
 */
#include "orvia_one/app_state/display/app_translations.h"
#include "orvia_one/features/folder/bloc/add_network_folder_dialog.h"
#include "orvia_one/features/folder/bloc/smb_bloc.h"
#include "orvia_one/features/folder/bloc/smb_entry_model.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content_list/view_mode_bloc.h"
#include "qml_screen_fixture.h"
#include "real_time_wait.h"
#include "row_marks_rig.h"
#include "smb_browser_rig.h"
#include "test_registry.h"
#include "ui_kit/orvia_dialog_request.h"

#include <QQuickItem>
#include <QScopeGuard>
#include <QTest>

#include <atomic>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace smb_browser_screen_detail {

using namespace smb_browser_rig;
using namespace streamer_test_support;

// Reads the rows the model holds now, so a search or the row cap has already been applied. The
// slash after folders lets one list comparison check names, order and kind together.
QStringList names(const SmbEntryModel &model)
{
    QStringList shown;
    for (const SmbEntryRow &row : model.rows())
        shown.append(row.entry.name + (row.entry.isDir ? u"/"_s : u""_s));
    return shown;
}

// A share "share" whose top holds one folder and five files, and whose folder listings fail
// once `failing` is set.
runner::SmbChannel::Browser fiveFiles(std::shared_ptr<std::atomic_bool> failing)
{
    // The handler holds its own share of the flag, so a test can flip it while the handler is
    // installed. It is atomic because listings may be asked for on a worker thread.
    return [failing](const runner::SmbRequest &request) {
        // An empty root or "/" asks for the host's list of shares, not for a folder within one.
        if (request.root.isEmpty() || request.root == "/") {
            return runner::SmbListing{.ok = true,
                .entries = {QVariantMap{{u"root"_s, u"share"_s}, {u"type"_s, u"Directory"_s}}},
                .message = {}};
        }
        // The host level has already been answered above, so a set flag fails folder listings
        // only.
        if (failing->load())
            return runner::SmbListing{.ok = false, .entries = {}, .message = u"gone"_s};
        QVariantList entries{QVariantMap{{u"name"_s, u"Sub"_s}, {u"type"_s, u"Directory"_s}}};
        // With "Sub" in row 0, file number i stands in row i but has index i - 1 among the files:
        // "3.flac" is row 3 and file 2. The tests below depend on both numberings.
        for (int i = 1; i <= 5; ++i) {
            entries.append(QVariantMap{{u"name"_s, QString::number(i) + u".flac"_s},
                {u"type"_s, u"File"_s}, {u"size"_s, 10}});
        }
        return runner::SmbListing{.ok = true, .entries = entries, .message = {}};
    };
}

// A share "share" whose top holds the folder "Sub" and `files` files "Track 00001.flac" on.
runner::SmbChannel::Browser manyFiles(int files)
{
    // The count is captured by value, since the handler is called long after this function has
    // returned. The path asked for is ignored: every folder has the same content.
    return [files](const runner::SmbRequest &request) {
        if (request.root.isEmpty() || request.root == "/") {
            return runner::SmbListing{.ok = true,
                .entries = {QVariantMap{{u"root"_s, u"share"_s}, {u"type"_s, u"Directory"_s}}},
                .message = {}};
        }
        QVariantList entries{QVariantMap{{u"name"_s, u"Sub"_s}, {u"type"_s, u"Directory"_s}}};
        for (int i = 1; i <= files; ++i) {
            // Padding to five digits makes name order equal number order, so 7 becomes "Track
            // 00007.flac" and sorts before "Track 00010.flac". The row cap test needs this to know
            // which file comes last.
            entries.append(
                QVariantMap{{u"name"_s, u"Track %1.flac"_s.arg(i, 5, 10, QLatin1Char('0'))},
                    {u"type"_s, u"File"_s}});
        }
        return runner::SmbListing{.ok = true, .entries = entries, .message = {}};
    };
}

// The visible items named `name` in the drawn tree under `root`.
QList<QQuickItem *> shownNamed(QQuickItem *root, const QString &name)
{
    // `isVisible` is also false for an item with a hidden parent, so the delegates of a hidden
    // view are not counted. An item scrolled out of sight still counts.
    QList<QQuickItem *> found;
    QmlScreenFixture::findIn(root, [&](QQuickItem *item) {
        if (item->isVisible() && item->objectName() == name)
            found.append(item);
        // Answering false keeps the walk going after a match, so all matches are gathered and not
        // just the first.
        return false;
    });
    return found;
}
QList<QQuickItem *> shownNamed(const QmlScreenFixture &screen, const QString &name)
{
    // A screen that has no root yields an empty list, which callers can wait on or compare without
    // a null check.
    return screen.root ? shownNamed(screen.root.get(), name) : QList<QQuickItem *>();
}
// The first match in walk order, or null if there is none. Starting from a single cell, it tells
// whether that cell contains the item.
QQuickItem *shownUnder(QQuickItem *root, const QString &name)
{
    const QList<QQuickItem *> found = shownNamed(root, name);
    return found.isEmpty() ? nullptr : found.first();
}

// A share entry for the made-up listings, which never look at its host or login. The space in the
// password shows whether it reaches the add-share form unchanged.
NetworkFolderEntry shareOf(const QString &path)
{
    NetworkFolderEntry entry = SmbShares::loginEntry({u"nas"_s, u"10.0.0.9"_s}, u"me"_s, u"p w"_s);
    entry.path = path;
    return entry;
}

} // namespace smb_browser_screen_detail

using namespace smb_browser_screen_detail;

// The SMB share browser: levels, path bar, search and play row on screen against a real smbd;
// play, share registration and failures against a listing of the test's own, with the
// requests landing on the fake streamer.
class SmbBrowserScreenTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<SambaServer> m_server;

    // Handles pending screen work, then asks whether a listing is over. This is also true after a
    // failed login, so it does not mean success. After a tap, callers check `depth()` as well, or
    // the level being left could satisfy the wait.
    static bool settled(SmbBrowsingView *view)
    {
        QmlScreenFixture::settle();
        return view->isBrowsing() && !view->isLoading();
    }

private Q_SLOTS:
    // Qt Test calls this once before the first test function, so all tests use the same server.
    // Those that log in to it begin with ORVIA_REQUIRE_SAMBA.
    void initTestCase() { m_server = std::make_unique<SambaServer>(true); }
    void cleanupTestCase() { m_server.reset(); }

    // Goes from the host to "sorting" and on to "alpha", then back up to the host, checking the
    // list, the grid, the search and the path bar on the way.
    void browsesAShareLevelByLevel()
    {
        ORVIA_REQUIRE_SAMBA(*m_server);
        SmbScreenRig s;
        QmlScreenFixture screen(u"smb_browser_"_s, s.base.folder.seekClock);
        AppTranslator *english
            = installAppTranslations(&screen.engine, AppLocale(u"en"_s, u"US"_s));
        // The translator is installed for the whole application, and a failing check returns from
        // the test early, so a guard removes it on every way out. Being declared after `screen`,
        // the guard runs while the screen's engine still exists.
        const auto removeEnglish
            = qScopeGuard([english] { QCoreApplication::removeTranslator(english); });
        // The login entry is given no path, so the browser opens at the host and its first level
        // is the list of shares.
        QQuickItem *page = screen.loadScreenPage(s.screens.screenPages(), u"SmbBrowserScreen"_s,
            {{u"share"_s, QVariant::fromValue(loginFor(*m_server, SambaServer::password()))},
                {u"video"_s, false}, {u"fileExtensions"_s, AudioExtensions}},
            {800, 640});
        QVERIFY2(page, qPrintable(screen.errors));
        auto *view = page->property("view").value<SmbBrowsingView *>();
        QVERIFY(view);
        QVERIFY(waitForFake([&] { return settled(view); }));
        QCOMPARE(names(*view->entries()), (QStringList{u"empty/"_s, u"music/"_s, u"sorting/"_s}));
        QCOMPARE(view->displayPath(), u"smb://"_s + m_server->host() + u"/"_s);
        // At the host's own level a back leaves the page.
        QVERIFY(!view->backWithinShare());

        // Taps go by row: of the three shares just compared, row 2 is "sorting".
        view->tap(2);
        QVERIFY(waitForFake([&] { return settled(view) && view->depth() == 1; }));
        // Folders come before files, and case does not count in the order: by character code
        // "Zeta" would precede "alpha". "track.FLAC" is listed although the extension list has
        // only the lower-case "flac".
        QCOMPARE(names(*view->entries()),
            (QStringList{u"10 songs/"_s, u"alpha/"_s, u"Zeta/"_s, u"가요/"_s, u"b.flac"_s,
                u"track.FLAC"_s}));
        QCOMPARE(view->crumbs(), QStringList{u"sorting"_s});
        QVERIFY(view->showPlayRow());
        QVERIFY(!screen.grab(u"list"_s).isNull());
        // The bar's title starts where the path and the rows do, not a side gap further in.
        QCOMPARE(screen.find(u"appBarTitle"_s)->mapToItem(page, QPointF(0, 0)).x(),
            screen.find(u"smbPathBar"_s)->mapToItem(page, QPointF(0, 0)).x());
        // A shared folder without a picture shows the folder mark, never the USB one.
        QVERIFY(screen.visiblePicturePaths().contains(u"assets/images/png/folder_ico_chip.png"_s));
        // `contains` on a string list matches whole entries only. Joining the paths into one
        // string finds "usb" anywhere inside any of them.
        QVERIFY(!screen.visiblePicturePaths().join(u' ').contains(u"usb"_s));
        // The page uses the rig's view mode object, so toggling it here switches the open page
        // without loading it again.
        s.viewMode.blocToToggleViewMode();
        QmlScreenFixture::settle();
        QVERIFY(screen.find(u"smbEntryGrid"_s)->isVisible());
        // The two files are content cards with their action buttons, the folders not.
        const QList<QQuickItem *> files = shownNamed(screen, u"smbFileCell"_s);
        // The level's six entries split into "b.flac" and "track.FLAC" as file cells and the other
        // four as folder cells.
        QCOMPARE(files.size(), 2);
        for (QQuickItem *file : files) {
            QVERIFY(shownUnder(file, u"contentItemCard"_s));
            QVERIFY(shownUnder(file, u"smbFileMore"_s));
        }
        QCOMPARE(shownNamed(screen, u"smbFolderCell"_s).size(), 4);
        QVERIFY(!shownUnder(shownNamed(screen, u"smbFolderCell"_s).first(), u"contentItemCard"_s));
        QVERIFY(!screen.grab(u"grid"_s).isNull());
        QVERIFY(screen.visiblePicturePaths().contains(u"assets/images/png/folder_ico_chip.png"_s));
        QVERIFY(!screen.visiblePicturePaths().join(u' ').contains(u"usb"_s));
        // Back to the list for the remaining steps, as the mode lasts as long as the rig.
        s.viewMode.blocToToggleViewMode();

        // A search that matches only folders hides the play row; one that matches nothing
        // says so.
        view->setSearchText(u" ZETA "_s);
        // Spaces around the text and its case are ignored, so " ZETA " still finds "Zeta". The
        // filter works on the entries already loaded, so no wait is needed.
        QCOMPARE(names(*view->entries()), QStringList{u"Zeta/"_s});
        QVERIFY(!view->showPlayRow());
        view->setSearchText(u"nothing"_s);
        QCOMPARE(view->emptyKey(), u"content_search_empty"_s);
        QmlScreenFixture::settle();
        QVERIFY(screen.find(u"smbLevelEmpty"_s)->isVisible());

        // One level deeper a back goes up, and the search of the left level is gone.
        view->setSearchText(u"alpha"_s);
        // The row index counts filtered rows: row 0 is "alpha" here, while without the search it
        // would be "10 songs".
        view->tap(0);
        QVERIFY(waitForFake([&] { return settled(view) && view->depth() == 2; }));
        QCOMPARE(view->searchText(), QString());
        // True means the back was used up by going one level higher. At the host level above it
        // was false, which leaves the back to the page.
        QVERIFY(view->backWithinShare());
        QVERIFY(waitForFake([&] { return settled(view) && view->depth() == 1; }));
        // The path bar's first entry lists the root.
        view->crumbTapped(0);
        // `crumbs()` leaves the root out, as it held only "sorting" at depth 1, but the tapped
        // index counts it: 0 is the root and leads to depth 0.
        QVERIFY(waitForFake([&] { return settled(view) && view->depth() == 0; }));
        QCOMPARE(names(*view->entries()).size(), 3);
    }

    // Both rows tap the same file, "3.flac", so only the play type can account for the different
    // lists sent.
    void playsTheTappedFileOrTheRestByThePlayType_data()
    {
        QTest::addColumn<int>("playType");
        QTest::addColumn<QStringList>("sent");
        QTest::addRow("17: the tapped file and the later ones")
            << 17 << QStringList{u"3.flac"_s, u"4.flac"_s, u"5.flac"_s};
        QTest::addRow("15: the tapped file alone") << 15 << QStringList{u"3.flac"_s};
    }
    void playsTheTappedFileOrTheRestByThePlayType()
    {
        QFETCH(int, playType);
        QFETCH(QStringList, sent);
        SmbScreenRig s;
        QVERIFY(s.base.folder.rig.started);
        s.base.answerWith(fiveFiles(std::make_shared<std::atomic_bool>(false)));
        // Supplies the play type straight from the data row. It is declared before the view that
        // is given its address, so it is destroyed after the view.
        const PlayCommands play({.playType = [playType] { return playType; }});
        QObject page;
        SmbBrowsingView view({.smb = s.smb,
                                 .folders = s.base.folder.folders,
                                 .clock = s.base.folder.seekClock,
                                 .page = {.play = &play},
                                 .share = shareOf(u"share"_s),
                                 .extensions = AudioExtensions},
            &page);
        QVERIFY(waitForFake([&] { return settled(&view); }));
        QCOMPARE(view.filteredFiles().size(), 5);
        // The index counts files only, leaving "Sub" out, so 2 is "3.flac". The task is run to its
        // end before the request is read.
        QVERIFY(run(view.runFileTap(2)).value);
        const Json body = s.base.folder.rig.receivedJson(u"/music_network_play"_s);
        QStringList titles;
        // A track without a name gives an empty title, so the comparison below fails and shows it
        // instead of an exception ending the test.
        for (const Json &track : body["music"])
            titles.append(QString::fromStdString(track.value("name", std::string())));
        QCOMPARE(titles, sent);
    }

    // Covers two moments of failure: a login refused before anything was listed, and a refresh
    // that fails while a level is already shown.
    void failuresShowWhyAndKeepTheLevel()
    {
        // A first listing that the host refuses.
        {
            ORVIA_REQUIRE_SAMBA(*m_server);
            SmbScreenRig s;
            QObject page;
            SmbBrowsingView view({.smb = s.smb,
                                     .folders = s.base.folder.folders,
                                     .clock = s.base.folder.seekClock,
                                     .page = {.toasts = &s.toasts},
                                     .share = loginFor(*m_server, u"wrong"_s)},
                &page);
            QVERIFY(waitForFake([&] { return settled(&view); }));
            // The wait ends on failure too, so the failed state is checked separately. The empty
            // list keeps its general text, and the toast carries the reason.
            QVERIFY(view.isFailed());
            QCOMPARE(view.emptyKey(), u"list_empty"_s);
            QCOMPARE(s.toasts.message(), qtTrId("login_fail"));
        }
        // A refresh of a level that stopped answering.
        SmbScreenRig s;
        const auto failing = std::make_shared<std::atomic_bool>(false);
        s.base.answerWith(fiveFiles(failing));
        QObject page;
        SmbBrowsingView view({.smb = s.smb,
                                 .folders = s.base.folder.folders,
                                 .clock = s.base.folder.seekClock,
                                 .page = {.toasts = &s.toasts},
                                 .share = shareOf(u"share"_s)},
            &page);
        QVERIFY(waitForFake([&] { return settled(&view); }));
        const QStringList shown = names(*view.entries());
        // Set only after the first listing has arrived, so there are rows to keep. The installed
        // handler sees the change through the shared flag.
        failing->store(true);
        const auto refreshed = run(view.bloc()->blocToFetch());
        // The fetch still finishes and hands back a result; the failure is the error inside that
        // result.
        QVERIFY(refreshed.value && refreshed.value->error);
        QCOMPARE(s.toasts.message(), qtTrId("load_failed"));
        QCOMPARE(names(*view.entries()), shown);
    }

    // Follows one folder from the add-share dialog to the request at the streamer and the event
    // that tells of the changed share list, then tries again with a URL that has to be refused.
    void aFolderBecomesAShareOfTheStreamer()
    {
        SmbScreenRig s;
        QVERIFY(s.base.folder.rig.started);
        s.base.answerWith(fiveFiles(std::make_shared<std::atomic_bool>(false)));
        QObject page;
        SmbBrowsingView view({.smb = s.smb,
                                 .folders = s.base.folder.folders,
                                 .clock = s.base.folder.seekClock,
                                 .dialogs = &s.dialogs,
                                 .page = {.toasts = &s.toasts},
                                 .events = &s.events,
                                 .share = shareOf(u"share"_s)},
            &page);
        QVERIFY(waitForFake([&] { return settled(&view); }));
        // Counts across both attempts, so the end of the test can show that the refused one
        // announced nothing.
        int changes = 0;
        const auto subscription = s.events.subscribe<NetworkShareListChangedEvent>(
            &page, [&changes](const NetworkShareListChangedEvent &) { ++changes; });

        // The task is kept and not run at once, because it waits for the dialog's answer. Running
        // it to its end before `confirm()` would wait for something that has not happened yet.
        auto adding = view.runAddShare(0);
        QVERIFY(waitForFake([&] { return s.dialogs.topDialog() != nullptr; }));
        auto *form = s.dialogs.topDialog()
                         ->contentProperties()
                         .value(u"form"_s)
                         .value<NetworkFolderForm *>();
        // The form is filled in from the open share and the tapped row: the share's host and path,
        // then "Sub" from row 0. User and password come from the share's login.
        QCOMPARE(form->url, u"smb://10.0.0.9/share/Sub"_s);
        QCOMPARE(form->id, u"me"_s);
        QCOMPARE(form->password, u"p w"_s);
        s.dialogs.topDialog()->confirm();
        QVERIFY(run(std::move(adding)).value);
        const Json body = s.base.folder.rig.receivedJson(u"/remote_network_share"_s);
        // Searches the whole dumped body, so the check does not depend on the key that holds the
        // value. On failure the body is printed.
        QVERIFY2(body.dump().find("DIRECT") != std::string::npos, body.dump().c_str());
        QVERIFY(waitForFake([&] { return changes == 1; }));

        // A URL without a folder is refused with its reason.
        auto refused = view.runAddShare(0);
        QVERIFY(waitForFake([&] { return s.dialogs.topDialog() != nullptr; }));
        // Changes the form the dialog holds, in place of a user's typing. The URL that remains
        // names a host but no share or folder.
        s.dialogs.topDialog()
            ->contentProperties()
            .value(u"form"_s)
            .value<NetworkFolderForm *>()
            ->url
            = u"smb://10.0.0.9"_s;
        s.dialogs.topDialog()->confirm();
        QVERIFY(run(std::move(refused)).value);
        QCOMPARE(s.toasts.message(), qtTrId("smb_folder_check"));
        // Lets an event still in the queue arrive first. Without this the count could look
        // unchanged simply because it was read too early.
        QCoreApplication::processEvents();
        QCOMPARE(changes, 1);
    }

    // In grid mode a file is a card of the file's name whose click plays that file on the
    // streamer.
    void aGridFileIsACardWhoseClickPlaysIt()
    {
        SmbScreenRig s;
        QVERIFY(s.base.folder.rig.started);
        s.base.answerWith(fiveFiles(std::make_shared<std::atomic_bool>(false)));
        // Toggled before the page is loaded, so the page opens as a grid.
        s.viewMode.blocToToggleViewMode();
        QmlScreenFixture screen(u"smb_browser_"_s, s.base.folder.seekClock);
        QQuickItem *page = screen.loadScreenPage(s.screens.screenPages(), u"SmbBrowserScreen"_s,
            {{u"share"_s, QVariant::fromValue(shareOf(u"share"_s))}, {u"video"_s, false},
                {u"fileExtensions"_s, AudioExtensions}},
            {800, 640});
        QVERIFY2(page, qPrintable(screen.errors));
        auto *view = page->property("view").value<SmbBrowsingView *>();
        QVERIFY(waitForFake([&] { return settled(view); }));
        QVERIFY(screen.find(u"smbEntryGrid"_s)->isVisible());
        // Sub/, 1.flac, 2.flac: the third cell, in the first row.
        QQuickItem *card = nullptr;
        // Cells may be drawn later than the entries are loaded, so the search is repeated until
        // the card exists. `row` counts the folder as well, which makes row 2 "2.flac".
        QVERIFY(waitForFake([&] {
            QmlScreenFixture::settle();
            for (QQuickItem *cell : shownNamed(screen, u"smbFileCell"_s)) {
                if (cell->property("row").toInt() == 2)
                    card = shownUnder(cell, u"contentItemCard"_s);
            }
            return card != nullptr;
        }));
        QCOMPARE(card->property("title").toString(), u"2.flac"_s);
        QVERIFY(!screen.grab(u"grid_files"_s).isNull());

        // The middle of its cover.
        const QPointF centre = card->mapToScene(QPointF(card->width() / 2, card->width() / 2));
        // A click outside the window would reach no item, and the wait below would then run out
        // without showing why.
        QVERIFY(QRectF(QPointF(), screen.window.size()).contains(centre));
        QTest::mouseClick(&screen.window, Qt::LeftButton, {}, centre.toPoint());
        // The click returns before the request has been sent, so the test waits until the fake
        // streamer has received one.
        QVERIFY(waitForFake([&] {
            QmlScreenFixture::settle();
            return s.base.folder.rig.fake.lastRequestTo(u"/music_network_play"_s).has_value();
        }));
        const Json body = s.base.folder.rig.receivedJson(u"/music_network_play"_s);
        QStringList titles;
        for (const Json &track : body["music"])
            titles.append(QString::fromStdString(track.value("name", std::string())));
        QVERIFY2(titles == QStringList{u"2.flac"_s}, body.dump().c_str());
    }

    // The level on screen with the streamer playing its third file: that row alone is marked.
    void thePlayingFileIsMarkedOnScreen()
    {
        SmbScreenRig s;
        s.base.answerWith(fiveFiles(std::make_shared<std::atomic_bool>(false)));
        TestPlayerBloc player;
        // The path has the form `cifsPathFor` builds, with host, share and file name. The title
        // lacks the extension and so differs from the entry's name.
        player.setPlayback({.title = u"3"_s,
            .path = u"/mnt/media_rw/cifs/10.0.0.9/share/3.flac"_s,
            .isPlaying = true,
            .playType = u"NETWORK"_s});
        // The rig's own screens are made without a player. This second set shares the rig's
        // folders, toasts, SMB and view mode and adds the player.
        FolderScreens screens(FolderScreens::Inputs{.folders = s.base.folder.folders,
                                  .clock = s.base.folder.seekClock,
                                  .toasts = &s.toasts,
                                  .player = &player,
                                  .viewMode = &s.viewMode},
            FolderSmbInputs{.smb = &s.smb});
        QmlScreenFixture screen(u"smb_browser_"_s, s.base.folder.seekClock);
        AppTranslator *english
            = installAppTranslations(&screen.engine, AppLocale(u"en"_s, u"US"_s));
        const auto removeEnglish
            = qScopeGuard([english] { QCoreApplication::removeTranslator(english); });
        QQuickItem *page = screen.loadScreenPage(screens.screenPages(), u"SmbBrowserScreen"_s,
            {{u"share"_s, QVariant::fromValue(shareOf(u"share"_s))}, {u"video"_s, false},
                {u"fileExtensions"_s, AudioExtensions}},
            {800, 640});
        QVERIFY2(page, qPrintable(screen.errors));
        auto *view = page->property("view").value<SmbBrowsingView *>();
        QVERIFY(waitForFake([&] { return settled(view); }));
        QList<bool> marks;
        for (const SmbEntryRow &row : view->entries()->rows())
            marks.append(row.current && row.playing);
        // Six rows, "Sub" first, so "3.flac" is at index 3. Each value needs the row to be both
        // current and playing.
        QCOMPARE(marks, (QList<bool>{false, false, false, true, false, false}));
        QmlScreenFixture::settle();
        QCOMPARE(shownNamed(screen, u"smbPlayingMark"_s).size(), 1);
        QVERIFY(!screen.grab(u"playing"_s).isNull());
        // The grid marks the same file over its card.
        s.viewMode.blocToToggleViewMode();
        QVERIFY(waitForFake([&] {
            QmlScreenFixture::settle();
            return !shownNamed(screen, u"smbFileCell"_s).isEmpty();
        }));
        const QList<QQuickItem *> marked = shownNamed(screen, u"smbPlayingMark"_s);
        QCOMPARE(marked.size(), 1);
        // The mark's parent is the cell, whose `row` counts the folder too: 3 is "3.flac", the
        // same row as in the list.
        QCOMPARE(marked.first()->parentItem()->property("row").toInt(), 3);
        QVERIFY(!screen.grab(u"grid_playing"_s).isNull());
    }

    // A level past the row cap shows its first rows and says how many of how many at its end;
    // play all and the marks still reach past the rows shown.
    void aLevelPastTheCapShowsItsFirstRowsAndSaysSo()
    {
        // Five files over the cap, and "Sub" makes six entries over: 10,005 files and 10,006
        // entries for a cap of 10,000.
        const int files = int(SmbBrowsingView::MaxShownEntries) + 5;
        SmbScreenRig s;
        s.base.answerWith(manyFiles(files));
        TestPlayerBloc player;
        FolderScreens screens(FolderScreens::Inputs{.folders = s.base.folder.folders,
                                  .clock = s.base.folder.seekClock,
                                  .toasts = &s.toasts,
                                  .player = &player,
                                  .viewMode = &s.viewMode},
            FolderSmbInputs{.smb = &s.smb});
        QmlScreenFixture screen(u"smb_browser_"_s, s.base.folder.seekClock);
        AppTranslator *english
            = installAppTranslations(&screen.engine, AppLocale(u"en"_s, u"US"_s));
        const auto removeEnglish
            = qScopeGuard([english] { QCoreApplication::removeTranslator(english); });
        QQuickItem *page = screen.loadScreenPage(screens.screenPages(), u"SmbBrowserScreen"_s,
            {{u"share"_s, QVariant::fromValue(shareOf(u"share"_s))}, {u"video"_s, false},
                {u"fileExtensions"_s, AudioExtensions}},
            {800, 640});
        QVERIFY2(page, qPrintable(screen.errors));
        auto *view = page->property("view").value<SmbBrowsingView *>();
        QVERIFY(waitForFake([&] { return settled(view); }));

        QCOMPARE(view->entries()->count(), SmbBrowsingView::MaxShownEntries);
        // The cap cuts the rows but not this list, which holds all 10,005 files. That is how
        // playing can reach files that have no row.
        const QList<FolderEntry> everyFile = view->filteredFiles();
        QCOMPARE(everyFile.size(), files);
        // The rows are the level's first entries, the folder among them.
        const SmbEntryRow last = view->entries()->rowAt(view->entries()->count() - 1);
        // The last row is 9,999, and the folder takes one row ahead of the files, so its file
        // index is 9,998, which is the cap minus 2. That file is "Track 09999.flac".
        QCOMPARE(last.fileIndex, SmbBrowsingView::MaxShownEntries - 2);
        QCOMPARE(last.entry.name, everyFile.at(last.fileIndex).name);
        // The total counts the folder along with the files. The text is the English one, which is
        // why this test installs the translations.
        QCOMPARE(view->cutNote(), u"Showing the first 10,000 of 10,006"_s);
        QVERIFY(shownNamed(screen, u"smbCutNote"_s).size() == 1);
        auto *list = shownUnder(screen.root.get(), u"smbEntryList"_s);
        QVERIFY(list);
        QVERIFY(QMetaObject::invokeMethod(list, "positionViewAtEnd"));
        QmlScreenFixture::settle();
        QVERIFY(!screen.grab(u"cut_level"_s).isNull());

        // The player on a shown file marks its row as the level's rule says.
        const QString cifs = s.smb.cifsPathFor(last.entry, view->pathStack());
        // Playback starts after the level is loaded, so the mark has to reach a row that already
        // exists, here the very last one.
        player.setPlayback(
            {.title = last.entry.name, .path = cifs, .isPlaying = true, .playType = u"NETWORK"_s});
        QVERIFY(waitForFake(
            [&] { return view->entries()->rowAt(view->entries()->count() - 1).playing; }));
        const QList<SmbEntryRow> rows = view->entries()->rows();
        QCOMPARE(std::count_if(
                     rows.begin(), rows.end(), [](const SmbEntryRow &row) { return row.current; }),
            1);

        // A search that keeps fewer than the cap shows them all and says nothing.
        view->setSearchText(u"track 0000"_s);
        // Matches "Track 00001" to "Track 00009" only: the tenth file reads "Track 0001" at that
        // point, and "Sub" does not match at all.
        QCOMPARE(view->entries()->count(), 9);
        QCOMPARE(view->cutNote(), QString());
        QmlScreenFixture::settle();
        QVERIFY(shownNamed(screen, u"smbCutNote"_s).isEmpty());
    }

    // Checks the path rule on the view alone, without a page: the path built for a file is what
    // decides whether the streamer is playing it.
    void theCurrentFileIsTheStreamersCifsPath()
    {
        SmbScreenRig s;
        s.base.answerWith(fiveFiles(std::make_shared<std::atomic_bool>(false)));
        QObject page;
        SmbBrowsingView view({.smb = s.smb,
                                 .folders = s.base.folder.folders,
                                 .clock = s.base.folder.seekClock,
                                 .share = shareOf(u"share"_s)},
            &page);
        QVERIFY(waitForFake([&] { return settled(&view); }));
        // Opened at a registered share, the level's files lie in that share.
        const QList<FolderEntry> stack = view.pathStack();
        const FolderEntry third = view.filteredFiles().at(2);
        const QString cifs = s.smb.cifsPathFor(third, stack);
        // Compared with a path written out in full, so the checks below do not rest only on
        // `cifsPathFor` agreeing with itself.
        QCOMPARE(cifs, u"/mnt/media_rw/cifs/10.0.0.9/share/3.flac"_s);
        PlaybackState playback{.title = u"3"_s, .path = cifs, .playType = u"NETWORK"_s};
        QVERIFY(view.isCurrentFile(third, playback, stack));
        // The same playback against the file before it, "2.flac": lying in the same folder is not
        // enough to be the current file.
        QVERIFY(!view.isCurrentFile(view.filteredFiles().at(1), playback, stack));
    }
};

// The class has Q_OBJECT inside a .cpp file, so the .moc include has to follow its definition.
ORVIA_TEST(SmbBrowserScreenTest)

} // namespace orvia::test

#include "smb_browser_screen_test.moc"
