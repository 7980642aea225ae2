/*
 * Drives the USB browser's view object without any QML and judges it by its rows, its toasts and
 * the requests that reach the fake streamer. Most tests put a level of mixed folders and files
 * into the fake's tree, open a view rooted there and wait for it to load. Plain calls such as
 * tap() return at once and their effect is waited for, while the tasks of the run methods are
 * driven to their end with run(). Where a dialog is involved, the task is started, the dialog
 * answered and only then the task finished.
 */
#include "folder_usb_rig.h"
#include "orvia_one/shared/folder/folder_history_scroll.h"
#include "test_registry.h"
#include "ui_kit/orvia_dialog_request.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using namespace folder_usb_rig;

// Keeps the queue's order, so a comparison checks the order as well as the names. Each name is the
// part after the last slash: /storage/usb2/Mixed/two.flac gives two.flac. A body without music
// gives an empty list.
QStringList queuedNames(const Json &body)
{
    QStringList names;
    for (const Json &track : body.value("music", Json::array()))
        names.append(QString::fromStdString(track.value("path", std::string())).section(u'/', -1));
    return names;
}

// Gives the row among those shown now, or -1 when the name is not there. A search changes the
// numbers, so look the row up after the search is set and right before the tap.
int rowOf(const FolderEntryModel &model, const QString &name)
{
    for (int row = 0; row < model.count(); ++row) {
        if (model.rows().at(row).entry.name == name)
            return row;
    }
    return -1;
}

// A level of two folders and three files, in the fake's tree.
void showMixedLevel(UsbRig &s)
{
    // Has to run before the view lists the level, as the fake answers from this state. Sub A and
    // Sub B get no listing of their own here, and Sub A opens as an empty level.
    const QString mixed = Usb2 + u"/Mixed"_s;
    auto file = [&](const QString &name) {
        return Json{{"path", (mixed + u'/' + name).toStdString()}, {"name", name.toStdString()},
            {"isFile", true}, {"ext", "flac"}};
    };
    auto folder = [&](const QString &name) {
        return Json{{"path", (mixed + u'/' + name).toStdString()}, {"name", name.toStdString()},
            {"isFile", false}};
    };
    // Folders and files alternate, so a file's place among the files differs from its place in the
    // level: two.flac is the fourth entry but the second file.
    s.rig.fake.state().folders.insert(mixed,
        {folder(u"Sub A"_s), file(u"one.flac"_s), folder(u"Sub B"_s), file(u"two.flac"_s),
            file(u"three.flac"_s)});
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The USB browser's view over the fake streamer: taps, play, marks, search and favourites.
class FolderUsbViewTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aTapPlaysTheFilesTheSettingAsks_data()
    {
        QTest::addColumn<int>("playType");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("tapped");
        QTest::addColumn<QStringList>("queued");
        QTest::addColumn<int>("index");

        // Type 15 queues one file, even though other files stand beside it in the level.
        QTest::newRow("15: the tapped file only")
            << 15 << QString() << u"three.flac"_s << QStringList{u"three.flac"_s} << 0;
        // The files are one, two and three in that order. A tap on two.flac queues it and what
        // follows, so one.flac and both folders stay out.
        QTest::newRow("17: the tapped and the later files, no folder")
            << 17 << QString() << u"two.flac"_s << QStringList{u"two.flac"_s, u"three.flac"_s} << 0;
        // The search is trimmed and ignores case, so " T" works as t. It keeps two.flac and
        // three.flac, and drops one.flac, Sub A and Sub B, which have no t.
        QTest::newRow("17 over a search: the files found")
            << 17 << u" T"_s << u"two.flac"_s << QStringList{u"two.flac"_s, u"three.flac"_s} << 0;
    }
    void aTapPlaysTheFilesTheSettingAsks()
    {
        QFETCH(int, playType);
        QFETCH(QString, search);
        QFETCH(QString, tapped);
        QFETCH(QStringList, queued);
        UsbRig s;
        showMixedLevel(s);
        // Set before the tap, since the view asks for the play type through the rig's callback.
        s.playType = playType;
        QObject page;
        FolderUsbBrowsingView *view = s.makeView(
            &page, u"MUSIC"_s, NetworkFolderEntry{.name = u"Mixed"_s, .path = Usb2 + u"/Mixed"_s});
        QVERIFY(UsbRig::shows(*view, Usb2 + u"/Mixed"_s));
        view->setSearchText(search);
        const int row = rowOf(*view->entries(), tapped);
        QVERIFY(row >= 0);
        view->tap(row);
        // Listings go to the same path as play requests, so a request having arrived proves
        // nothing. Only musicPlayType tells that the play request is the last one.
        QVERIFY(waitForFake([&] {
            return s.rig.fake.lastRequestTo(u"/external_usb"_s)
                && s.rig.receivedJson(u"/external_usb"_s).contains("musicPlayType");
        }));
        const Json body = s.rig.receivedJson(u"/external_usb"_s);
        QCOMPARE(queuedNames(body), queued);
        QCOMPARE(int(body.value("musicPlayType", 0)), playType);
    }

    void aFolderTapOpensItAndPlaysNothing()
    {
        UsbRig s;
        showMixedLevel(s);
        QObject page;
        FolderUsbBrowsingView *view = s.makeView(
            &page, u"MUSIC"_s, NetworkFolderEntry{.name = u"Mixed"_s, .path = Usb2 + u"/Mixed"_s});
        QVERIFY(UsbRig::shows(*view, Usb2 + u"/Mixed"_s));
        // The file index counts files only: one.flac is 0 although Sub A comes before it in the
        // level.
        QCOMPARE(view->entries()->rows().at(rowOf(*view->entries(), u"one.flac"_s)).fileIndex, 0);
        // While "one" is the search, Sub A has no row and rowOf would give -1. Clearing has to
        // bring back the full list for the tap below.
        view->setSearchText(u"one"_s);
        view->clearSearch();
        view->tap(rowOf(*view->entries(), u"Sub A"_s));
        // Checked before the new level has loaded: the offset is already stored when tap()
        // returns, and it is 0 because nothing was scrolled.
        QCOMPARE(view->history().offsets(), QList<double>{0});
        QVERIFY(UsbRig::shows(*view, Usb2 + u"/Mixed/Sub A"_s));
        QCOMPARE(view->title(), u"Sub A"_s);
        // The root level is not among the crumbs: the view started at Mixed, so one step down
        // gives one crumb.
        QCOMPARE(view->crumbs(), QStringList{u"Sub A"_s});
        // An empty folder with no search set; a search without hits has another key,
        // content_search_empty.
        QCOMPARE(view->emptyKey(), u"list_empty"_s);
        // The way back gives the offset back.
        view->back();
        QVERIFY(UsbRig::shows(*view, Usb2 + u"/Mixed"_s));
        QVERIFY(view->history().offsets().isEmpty());
        // Holds when there is no request at all or when the last one is a listing. The path alone
        // can't tell, since listings and play requests share it.
        QVERIFY(!s.rig.fake.lastRequestTo(u"/external_usb"_s)
            || !s.rig.receivedJson(u"/external_usb"_s).contains("musicPlayType"));
    }

    void searchAndLevelChangesShapeTheList()
    {
        UsbRig s;
        QObject page;
        FolderUsbBrowsingView *view = s.makeView(&page);
        QVERIFY(UsbRig::shows(*view, Usb2));
        QCOMPARE(view->rootLabel(), u"USB2"_s); // no replacement character
        // Trimmed and compared without case, this is al, which only Albums contains among the
        // root's entries.
        view->setSearchText(u"  AL "_s);
        QCOMPARE(UsbRig::names(*view->entries()), QStringList{u"Albums"_s});
        view->setSearchText(u"nothing like it"_s);
        QCOMPARE(view->emptyKey(), u"content_search_empty"_s);
        view->setSearchText(u"albums"_s);
        // Row 0 of the filtered list, which is Albums because the search leaves nothing else.
        view->tap(0);
        QVERIFY(UsbRig::shows(*view, Usb2 + u"/Albums"_s));
        QCOMPARE(view->searchText(), QString()); // a new level clears the search
        QCOMPARE(UsbRig::names(*view->entries()).size(), 4);
    }

    // Walks the three outcomes on one view: a request for the folder, a queue of the files found,
    // and a toast. The counts of requests add up over the whole test.
    void playAllChoosesFolderPlayOrTheFiles()
    {
        UsbRig s;
        showMixedLevel(s);
        QObject page;
        FolderUsbBrowsingView *view = s.makeView(
            &page, u"MUSIC"_s, NetworkFolderEntry{.name = u"Mixed"_s, .path = Usb2 + u"/Mixed"_s});
        QVERIFY(UsbRig::shows(*view, Usb2 + u"/Mixed"_s));
        QVERIFY(!run(view->runPlayAll(false)).failed());
        QVERIFY(waitForFake([&] { return s.received(u"/music.folder.all.play"_s) == 1; }));
        const Json folderPlay = *s.rig.fake.lastRequestTo(u"/music.folder.all.play"_s)->json();
        // Looks for the path in the dumped body, so the check does not depend on the field that
        // carries it.
        QVERIFY(QString::fromStdString(folderPlay.dump()).contains(u"/storage/usb2/Mixed"_s));

        // With a search: the files found, never the folder.
        view->setSearchText(u"o"_s);
        QVERIFY(!run(view->runPlayAll(true)).failed());
        // The last request may still be a listing, so the wait looks for musicType 11 next to the
        // music list before the names are read.
        QVERIFY(waitForFake([&] {
            return s.rig.receivedJson(u"/external_usb"_s).contains("music")
                && s.rig.receivedJson(u"/external_usb"_s).value("musicType", 0) == 11;
        }));
        // An o is in one.flac and two.flac, but not in three.flac, Sub A or Sub B, hence two.
        QCOMPARE(queuedNames(s.rig.receivedJson(u"/external_usb"_s)).size(), 2);
        // Still the one from the first call, so the second call did not ask for the folder as
        // well.
        QCOMPARE(s.received(u"/music.folder.all.play"_s), 1);

        // A search that keeps only folders has nothing to play.
        view->setSearchText(u"sub"_s);
        // The task ends without failure: having nothing to play is an ordinary outcome, told by
        // the toast below.
        QVERIFY(!run(view->runPlayAll(false)).failed());
        QCOMPARE(s.toasts.message(), u"list_empty"_s);
    }

    void theCurrentFileIsMarkedAndOnlyChangedRowsAreSignalled()
    {
        UsbRig s;
        showMixedLevel(s);
        QObject page;
        FolderUsbBrowsingView *view = s.makeView(
            &page, u"MUSIC"_s, NetworkFolderEntry{.name = u"Mixed"_s, .path = Usb2 + u"/Mixed"_s});
        QVERIFY(UsbRig::shows(*view, Usb2 + u"/Mixed"_s));
        // Attached after the level has loaded, so the signals of the first fill are not counted.
        // The spy is not cleared later, so the counts below are running totals.
        QSignalSpy changed(view->entries(), &QAbstractItemModel::dataChanged);
        PlaybackState playback;
        playback.playType = u"USB"_s;
        playback.title = u"Two"_s;
        playback.path = Usb2 + u"/Mixed/two.flac"_s;
        playback.isPlaying = true;
        s.playerBloc.setPlayback(playback);
        QCoreApplication::processEvents();
        const FolderEntryRow &two
            = view->entries()->rows().at(rowOf(*view->entries(), u"two.flac"_s));
        QVERIFY(two.current);
        QVERIFY(two.playing);
        // One signal for the one row that gained the mark; the other four rows are left alone.
        QCOMPARE(changed.size(), 1);

        // Paused: the same row again; another file: two rows; "NONE": no mark at all.
        playback.isPlaying = false;
        s.playerBloc.setPlayback(playback);
        QCoreApplication::processEvents();
        QCOMPARE(changed.size(), 2);
        playback.path = Usb2 + u"/Mixed/one.flac"_s;
        s.playerBloc.setPlayback(playback);
        QCoreApplication::processEvents();
        // The old row loses the mark and the new one gains it, each with its own signal: 2 + 2 =
        // 4.
        QCOMPARE(changed.size(), 4);
        // The path still names one.flac, so it is the play type alone that takes the mark away.
        playback.playType = u"NONE"_s;
        s.playerBloc.setPlayback(playback);
        QCoreApplication::processEvents();
        for (const FolderEntryRow &row : view->entries()->rows())
            QVERIFY(!row.current);
    }

    void addingAFavouriteChecksTheLibraryFirst()
    {
        UsbRig s;
        QObject page;
        FolderUsbBrowsingView *view = s.makeView(&page);
        QVERIFY(UsbRig::shows(*view, Usb2));
        // A copy, so it stays valid whatever the model does with its rows during the dialogs.
        const FolderEntry albums = view->entries()->rows().at(0).entry;

        // The view asks whether the folder has albums before it opens the dialog. On a no, the
        // task ends with a toast and no dialog.
        s.albumsFound = false;
        QVERIFY(!run(view->runAddFavorite(albums)).failed());
        // The check gets the folder's path with a closing slash added, unlike the path offered in
        // the dialog.
        QCOMPARE(s.albumChecks, QStringList{u"/storage/usb2/Albums/"_s});
        QCOMPARE(s.toasts.message(), u"album_fav_not_db"_s);
        QCOMPARE(s.dialogs.openCount(), 0);

        // The dialog: an emptied name adds nothing; trimmed texts are added.
        s.albumsFound = true;
        // Plays the user's part. It waits for the dialog, since the task may not have reached it
        // yet, checks that name and path are filled in from the folder, writes the new texts
        // straight into the form and confirms last.
        const auto answer = [&](const QString &name, const QString &path) {
            QVERIFY(waitForFake([&] { return s.dialogs.topDialog() != nullptr; }));
            auto *form = s.dialogs.topDialog()
                             ->contentProperties()
                             .value(u"form"_s)
                             .value<FavoriteFolderForm *>();
            QVERIFY(form);
            QCOMPARE(form->name, u"Albums"_s);
            QCOMPARE(form->path, albums.path);
            form->name = name;
            form->path = path;
            s.dialogs.topDialog()->confirm();
        };
        // The task is kept and not run to its end yet: it stops at the dialog, and waiting for it
        // before the answer would never finish.
        auto emptied = view->runAddFavorite(albums);
        answer(u"  "_s, albums.path);
        QVERIFY(!run(std::move(emptied)).failed());
        QCOMPARE(s.received(u"/media.album.folder.fav.add"_s), 0);
        auto adding = view->runAddFavorite(albums);
        answer(u" My albums "_s, u" /storage/usb2/Albums "_s);
        QVERIFY(!run(std::move(adding)).failed());
        QCOMPARE(s.received(u"/media.album.folder.fav.add"_s), 1);
        // The fake starts with one favourite, so a single add makes two.
        QCOMPARE(s.rig.fake.state().folderFavorites.size(), 2);

        // Refused by the streamer: said so.
        s.connection.ip = u"127.0.0.1:1"_s;
        // The rig's connection was changed after the view was made; the storage asks for it
        // through a callback, so the same view now sends to a port where no streamer answers.
        auto refused = view->runAddFavorite(albums);
        answer(u"Again"_s, albums.path);
        QVERIFY(!run(std::move(refused)).failed());
        QCOMPARE(s.toasts.message(), u"load_failed"_s);
    }

    void dialogAnswers_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("answered");
        QTest::newRow("confirmed") << true << u" a "_s << u" /p "_s << true;
        QTest::newRow("cancelled") << false << u"a"_s << u"/p"_s << false;
        QTest::newRow("no name") << true << u"  "_s << u"/p"_s << false;
        QTest::newRow("no path") << true << u"a"_s << QString() << false;
    }
    void dialogAnswers()
    {
        QFETCH(bool, confirmed);
        QFETCH(QString, name);
        QFETCH(QString, path);
        QFETCH(bool, answered);
        // There is an answer only when the dialog was confirmed and both texts still hold
        // something after trimming: " a " and " /p " give a and /p, while two blanks as the name
        // give none.
        const auto answer = favoriteFolderAnswer(confirmed, name, path);
        QCOMPARE(answer.has_value(), answered);
        if (answer)
            QCOMPARE(
                *answer, (FavoriteFolderAnswer{.name = name.trimmed(), .path = path.trimmed()}));
        // The closing slash is added only where it is missing, so a path that has one is not given
        // a second.
        QCOMPARE(favoriteCheckPath(u"/storage/usb1/Music"_s), u"/storage/usb1/Music/"_s);
        QCOMPARE(favoriteCheckPath(u"/storage/usb1/Music/"_s), u"/storage/usb1/Music/"_s);
    }
};

} // namespace orvia::test

using orvia::test::FolderUsbViewTest;
ORVIA_TEST(FolderUsbViewTest)
#include "folder_usb_view_test.moc"
