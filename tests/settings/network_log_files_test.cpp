/*
 * Checks how saved network logs are collected, titled and measured, and how the screen over them
 * selects, reveals and deletes. Most tests follow one path: point the rig's log at a temporary
 * folder, put files or an exchange there, collect the list, and open the screen on that list. The
 * log does its file work asynchronously, so the helpers wait for it before anything is read back.
 * The screen is given the list once at opening; a file that disappears later is not noticed by
 * itself.
 */
#include "orvia_one/app_state/display/app_translations.h"
#include "orvia_one/features/settings/bloc/network_log_files.h"
#include "services/network_log/network_log.h"
#include "settings_rig.h"
#include "test_registry.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using settings_rig::SettingsRig;

// The network log files screen: what it lists (the hourly files, else the in-memory log
// written into the log's own folder), titles and sizes, the selection, deleting and showing
// the files in the file manager.
class NetworkLogFilesTest : public QObject
{
    Q_OBJECT

    static QString writeFile(const QString &folder, const QString &name, qint64 size)
    {
        // Makes a file of exactly `size` bytes. QFile creates no folders, so the folder must exist
        // already, which is why the tests call configure() first. The path is returned even when
        // the file could not be opened.
        const QString path = QDir(folder).filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(QByteArray(size, 'x'));
        return path;
    }

    // An exchange that differs from others by its time alone. The time matters because the name of
    // a log file is made from a time.
    static NetworkLogEntry entry(const QDateTime &time)
    {
        NetworkLogEntry entry;
        entry.time = time;
        entry.method = u"GET"_s;
        entry.host = u"127.0.0.41"_s;
        entry.path = u"/device_get_info"_s;
        entry.statusCode = 200;
        return entry;
    }

    // The log in `folder`, its set-up done.
    static void configure(NetworkLog &log, const QString &folder)
    {
        // Setting the folder is work the log finishes later. Without the wait a test could write
        // or list files before the folder is ready.
        log.configureLogDirectory(folder);
        log.whenWritten().waitForFinished();
    }

    static QList<NetworkLogFile> collect(SettingsRig &rig)
    {
        // Runs the coroutine to its end with the event loop turning. The time comes from the rig's
        // clock, so the name of a file written during the collection can be predicted.
        return QCoro::waitFor(
            collectNetworkLogFiles(rig.networkLog, rig.clock.now().toLocalTime()));
    }

    // Opens the screen on what it lists now; its view.
    static NetworkLogFilesView *openScreen(SettingsRig &rig, QList<NetworkLogFile> files)
    {
        // Revealing is replaced by a note in the rig, so no file manager opens and the tests can
        // compare the paths and their order.
        auto *view = new NetworkLogFilesView(
            {.log = rig.networkLog,
                .developerMode = rig.developerMode,
                .dialogs = &rig.dialogs,
                .toasts = &rig.toasts,
                .revealFiles = [&rig](const QStringList &paths) { rig.revealed.append(paths); }},
            std::move(files), &rig.dialogs);
        QQuickItem *page
            = rig.openFile(QUrl(QString::fromLatin1(SettingsScreens::NetworkLogPageFile)),
                {{u"view"_s, QVariant::fromValue<QObject *>(view)}}, {900, 700});
        // The view exists even when the page did not load, so null is returned in that case; the
        // callers test for it before they use the screen.
        return page ? view : nullptr;
    }

private Q_SLOTS:
    void aSizeIsShownInKilobytesUpToOneMegabyte_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("label");
        QTest::newRow("empty") << qint64(0) << u"0.0KB"_s;
        // 1048575 / 1024 is 1023.999, which rounds to 1024.0. The unit depends on the byte count
        // and not on the rounded number, so the label changes to MB one byte later.
        QTest::newRow("just under a megabyte") << qint64(1048575) << u"1024.0KB"_s;
        QTest::newRow("one megabyte") << qint64(1048576) << u"1.0MB"_s;
        // A size of -1 stands for a file that could not be read and gives no label, unlike an
        // empty file, which shows 0.0KB.
        QTest::newRow("unreadable") << qint64(-1) << QString();
    }
    void aSizeIsShownInKilobytesUpToOneMegabyte()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, label);
        QCOMPARE(networkLogSizeLabel(bytes), label);
    }

    void anHourlyFileIsTitledByItsDateAndHour_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("hourly file")
            << u"/x/network_log_20250102_07.log"_s << u"2025-01-02, 07:00"_s;
        // A name that does not have the hourly form is shown as it is, without its folder.
        QTest::newRow("another file") << u"/x/notes.log"_s << u"notes.log"_s;
        QTest::newRow("case counts")
            << u"/x/NETWORK_LOG_20250102_07.log"_s << u"NETWORK_LOG_20250102_07.log"_s;
    }
    void anHourlyFileIsTitledByItsDateAndHour()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        // The title is made from a translated text, so its form depends on the language installed
        // at that moment.
        AppTranslator *translator = installAppTranslations(nullptr, AppLocale(u"en"_s, u"US"_s));
        const QString shown = networkLogFileTitle(path);
        // Removed before the comparison: a failed QCOMPARE returns at once, and the translator
        // would stay installed for the tests that follow.
        QCoreApplication::removeTranslator(translator);
        QCOMPARE(shown, title);
    }

    void theNewestFileIsTickedAndSelectAllTicksEvery()
    {
        SettingsRig rig;
        QTemporaryDir dir;
        const QString folder = dir.filePath(u"logs"_s);
        configure(rig.networkLog, folder);
        const QString oldest = writeFile(folder, u"network_log_20260115_10.log"_s, 2048);
        writeFile(folder, u"network_log_20260115_11.log"_s, 1048576);
        const QString newest = writeFile(folder, u"network_log_20260115_12.log"_s, 512);
        // Lies in the same folder but is no hourly log, so three files are expected and not four.
        writeFile(folder, u"notes.txt"_s, 10);
        const QList<NetworkLogFile> files = collect(rig);
        QCOMPARE(files.size(), 3);
        // The rows' titles are made in the language of the moment: English for the grab.
        installAppTranslations(&rig.fixture.engine, AppLocale(u"en"_s, u"US"_s));
        // The collection lists the oldest first, while the view below turns the order round and
        // shows the newest first.
        QCOMPARE(files.first().path, oldest);
        NetworkLogFilesView *view = openScreen(rig, files);
        QVERIFY2(view, qPrintable(rig.fixture.errors));
        QCOMPARE(view->files()->files().first().path, newest);
        QCOMPARE(view->selection(), QSet<QString>({newest}));
        // The key names what the button will do next, not the present state: with one of three
        // files ticked it still offers to select all.
        QCOMPARE(view->selectionActionKey(), u"select_all"_s);
        QCOMPARE(rig.all(u"networkLogFileRow"_s).size(), 3);
        rig.grab(u"network_log_files"_s);

        rig.click(rig.shown(u"networkLogSelectAll"_s));
        QCOMPARE(view->selectedCount(), 3);
        QCOMPARE(view->selectionActionKey(), u"deselect_all"_s);
        rig.click(rig.shown(u"networkLogShare"_s));
        QCOMPARE(rig.revealed.size(), 3);
        // The revealed paths follow the order of the screen, newest first, although the selection
        // itself is a set without an order.
        QCOMPARE(rig.revealed.first(), newest);
        rig.click(rig.shown(u"networkLogSelectAll"_s));
        QCOMPARE(view->selectedCount(), 0);
        QVERIFY(!rig.shown(u"networkLogShare"_s)->isEnabled());
        // A row's tick.
        rig.click(rig.all(u"networkLogFileRow"_s).at(2));
        // The newest file is on top, so index 2 is the oldest. The selection was empty before the
        // click, so this row alone is ticked.
        QCOMPARE(view->selection(), QSet<QString>({oldest}));
    }

    void deletingRemovesOnlyWhatWasDeleted()
    {
        SettingsRig rig;
        QTemporaryDir dir;
        const QString folder = dir.filePath(u"logs"_s);
        configure(rig.networkLog, folder);
        const QString kept = writeFile(folder, u"network_log_20260115_10.log"_s, 10);
        const QString gone = writeFile(folder, u"network_log_20260115_11.log"_s, 10);
        NetworkLogFilesView *view = openScreen(rig, collect(rig));
        QVERIFY(view);
        // The file of hour 11 is the newer one. It is therefore ticked at opening and has the
        // delete button at index 0.
        QCOMPARE(view->selection(), QSet<QString>({gone}));
        rig.click(rig.all(u"networkLogFileDelete"_s).at(0));
        QCOMPARE(rig.dialogs.openCount(), 1);
        rig.dialogs.topDialog()->confirm();
        // The file is deleted after the dialog has closed, so the test waits for the row to go.
        // The deleted path must leave the selection as well, or the count would still be 1.
        QVERIFY(waitForFake([&] { return view->files()->files().size() == 1; }));
        QVERIFY(!QFile::exists(gone));
        QCOMPARE(view->selectedCount(), 0);
        QCOMPARE(rig.toast(), u"logs_deleted"_s);

        // A file that went meanwhile: nothing was deleted, nothing changes, no toast.
        rig.clock.advance(5000);
        rig.settle();
        QCOMPARE(rig.toast(), QString());
        // Removed behind the view's back, once the earlier toast has run out on the fake clock.
        // From here on a toast could only come from the second deletion.
        QVERIFY(QFile::remove(kept));
        view->blocToDelete(kept);
        rig.settle();
        rig.dialogs.topDialog()->confirm();
        // There is no change to wait for, so the log's pending work is finished first and its
        // result then delivered to the view. Only after that does an unchanged list mean
        // something.
        rig.networkLog.whenWritten().waitForFinished();
        rig.settle();
        QCOMPARE(view->files()->files().size(), 1);
        QCOMPARE(rig.toast(), QString());
    }

    void theInMemoryLogIsWrittenIntoTheLogsOwnFolderAndTicked()
    {
        SettingsRig rig;
        QTemporaryDir dir;
        const QString folder = dir.filePath(u"logs"_s);
        configure(rig.networkLog, folder);
        rig.networkLog.setEnabled(true);
        rig.networkLog.add(entry(rig.clock.now().toLocalTime()));
        // The hour's file went; the exchange is still in memory.
        rig.networkLog.whenWritten().waitForFinished();
        const QStringList appended = QCoro::waitFor(rig.networkLog.recentLogFiles());
        QCOMPARE(appended.size(), 1);
        // Takes away the file but not the exchange held in memory. The collection below finds no
        // hourly file and has to write one from memory.
        QCoro::waitFor(rig.networkLog.deleteLogFiles(appended));

        const QList<NetworkLogFile> files = collect(rig);
        QCOMPARE(files.size(), 1);
        const QString path = files.first().path;
        QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(folder).absoluteFilePath());
        // The file written from memory has the name the log itself would use for this hour, so the
        // screen can title it like the others.
        QCOMPARE(
            QFileInfo(path).fileName(), NetworkLog::fileNameFor(rig.clock.now().toLocalTime()));
        // Logs can hold private traffic, so all rights of the group and of others are masked out
        // and must be empty, while the owner must be able to read.
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
            | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther
            | QFileDevice::ExeOther;
        QCOMPARE(QFile::permissions(path) & others, QFileDevice::Permissions());
        QVERIFY(QFile::permissions(path) & QFileDevice::ReadOwner);
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // The heading counts the entries, which shows that the one exchange in memory survived the
        // deletion of its file.
        QVERIFY(written.readAll().startsWith("Network Log (1 entries)"));
        NetworkLogFilesView *view = openScreen(rig, files);
        QCOMPARE(view->selection(), QSet<QString>({path}));
    }

    void aFolderThatCannotBeListedShowsNoLogs()
    {
        SettingsRig rig;
        QTemporaryDir dir;
        // A file where the folder should be.
        const QString notAFolder = writeFile(dir.path(), u"logs"_s, 3);
        // The path is that of a three-byte file, so it can neither be listed nor take a new file.
        configure(rig.networkLog, notAFolder);
        rig.networkLog.setEnabled(true);
        rig.networkLog.add(entry(rig.clock.now().toLocalTime()));
        const QList<NetworkLogFile> files = collect(rig);
        // There is an exchange in memory but no place to write it; the result is an empty list and
        // not an error.
        QVERIFY(files.isEmpty());
        NetworkLogFilesView *view = openScreen(rig, files);
        QVERIFY(view);
        QVERIFY(rig.shown(u"noSavedLogs"_s));
        QVERIFY(!rig.shown(u"networkLogShare"_s)->isEnabled());
        QCOMPARE(view->selectionActionKey(), u"select_all"_s);
        // A click on the disabled button must have no effect, so nothing may have been revealed.
        rig.click(rig.shown(u"networkLogShare"_s));
        QVERIFY(rig.revealed.isEmpty());
        // Nothing set up at all.
        SettingsRig bare;
        // A log that was never given a folder and holds no exchange gives an empty list as well.
        QVERIFY(collect(bare).isEmpty());
    }

    void theSwitchAndTheDetailModeAreTheControllers()
    {
        SettingsRig rig;
        NetworkLogFilesView *view = openScreen(rig, {});
        QVERIFY(view);
        QVERIFY(!view->logEnabled());
        rig.click(rig.shown(u"logSaveRow"_s));
        // The switch changes the controller later than the click, so the test waits for the
        // controller first and then expects the view to agree.
        QVERIFY(waitForFake([&] { return rig.developerMode.isLogEnabled(); }));
        QVERIFY(view->logEnabled());
        // No translations are installed in this test, so the label appears as its key.
        QCOMPARE(view->detailModeLabel(), u"network_log_mode_1"_s);
        rig.click(rig.shown(u"logDetailModeRow"_s));
        QCOMPARE(rig.dialogs.openCount(), 1);
        QCOMPARE(rig.dialogs.topDialog()->optionLabels().size(), 4);
        // Options are counted from 0 and the keys from 1: index 3 is the fourth mode, Full, shown
        // as network_log_mode_4.
        rig.dialogs.topDialog()->select(3);
        rig.dialogs.topDialog()->confirm();
        QVERIFY(waitForFake(
            [&] { return rig.developerMode.logDetailMode() == NetworkLogDetailMode::Full; }));
        QCOMPARE(view->detailModeLabel(), u"network_log_mode_4"_s);
    }
};

} // namespace orvia::test

using orvia::test::NetworkLogFilesTest;
// Registers the class through the macro; the .moc after it holds the meta-object code that
// Q_OBJECT needs in a .cpp file.
ORVIA_TEST(NetworkLogFilesTest)
#include "network_log_files_test.moc"
