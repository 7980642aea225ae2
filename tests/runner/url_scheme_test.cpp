/*
 * Checks how the program makes itself the desktop's handler for its link scheme, from the text of
 * one Exec value up to a link opened by the real xdg-open. The text functions are tested on plain
 * strings with tables of rows. The registration itself runs against user and system folders built
 * in a temporary folder, so the tester's own settings are neither read nor written. Those tests
 * lay out files, register, then look at the resulting default handler and at the files' bytes.
 * Some register twice, since a later start must cope with what an earlier one left.
 */
#include "required_tool.h"
#include "runner/platform/url_scheme_registration.h"
#include "test_registry.h"
#include "test_time_scale.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using runner::UrlSchemeFiles;

class UrlSchemeTest : public QObject
{
    Q_OBJECT

    // Files laid out under a temporary folder, by their paths relative to it.
    using Layout = QMap<QString, QByteArray>;

    // A file that cannot be opened reads as empty, so a missing and an empty file look the same
    // here; tests that need the difference ask QFile::exists.
    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Makes the parent folders first, as QFile creates none, and replaces what the file held. A
    // short write counts as failure.
    static bool write(const QString &path, const QByteArray &content)
    {
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            return false;
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    }

    // A program that records the arguments it is started with, one a line, in `record`.
    static bool writeRecorder(const QString &path, const QString &record)
    {
        // The shell's printf repeats its format for each argument, so two arguments give two
        // lines. The redirection empties the record at each start, so it holds the last start
        // only. The record's path stands in single quotes and must contain none itself. Without
        // the owner's execute permission the script could not be started.
        return write(path, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '"_ba + record.toUtf8() + "'\n")
            && QFile::setPermissions(
                path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // Every file under `root` and its bytes.
    static Layout snapshot(const QString &root)
    {
        // Keys are the full paths found, not relative ones as in the rows. Hidden files count too,
        // so a leftover with a dot name shows up as a difference; an empty folder does not.
        Layout files;
        QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            files.insert(path, contents(path));
        }
        return files;
    }

    // A user's and a system's folders in `root`, as UrlSchemeFiles::forCurrentUser lays them
    // out, with KDE as the current desktop.
    struct Desktop
    {
        // Must stay the first member: the paths below are built from it in order of declaration.
        // Its destructor removes the whole tree, so the paths are of use only while the Desktop
        // lives.
        QTemporaryDir root;
        QString config = root.filePath(u"config"_s);
        QString systemConfig = root.filePath(u"xdg"_s);
        QString data = root.filePath(u"data"_s);
        QString systemData = root.filePath(u"share"_s);
        QString program = root.filePath(u"bin/orvia_one"_s);

        [[nodiscard]] UrlSchemeFiles files() const
        {
            // With KDE as desktop, each folder is asked for kde-mimeapps.list before
            // mimeapps.list. The user's folders come before the system's, both for the lists and
            // for the desktop entries.
            return {.desktopEntryPath = data + u"/applications/orviaone-handler.desktop"_s,
                .mimeAppsListPath = config + u"/mimeapps.list"_s,
                .mimeAppsLists = runner::mimeAppsListLookup(
                    {config, systemConfig}, {data, systemData}, {u"KDE"_s}),
                .applicationFolders = {data + u"/applications"_s, systemData + u"/applications"_s}};
        }
    };

private Q_SLOTS:
    // Two layers of escaping add up here: the Exec quoting puts a backslash before a special
    // character, and the entry's string format then doubles each backslash. The reader undoes them
    // in the opposite order.
    void quotesTheProgramForExec_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("value");

        QTest::addRow("plain") << u"/usr/bin/orvia_one"_s << u"\"/usr/bin/orvia_one\""_s;
        QTest::addRow("spaces") << u"/opt/Orvia One/orvia_one"_s
                                << u"\"/opt/Orvia One/orvia_one\""_s;
        // The quote becomes two backslashes and a quote: reading the string turns the two into
        // one, and reading the quoted argument then drops that one.
        QTest::addRow("double quote")
            << u"/opt/a\"b/orvia_one"_s << u"\"/opt/a\\\\\"b/orvia_one\""_s;
        QTest::addRow("dollar") << u"/opt/$HOME/orvia_one"_s << u"\"/opt/\\\\$HOME/orvia_one\""_s;
        QTest::addRow("backtick") << u"/opt/`x`/orvia_one"_s << u"\"/opt/\\\\`x\\\\`/orvia_one\""_s;
        // One backslash becomes four: quoting makes it two, the string format doubles those.
        QTest::addRow("backslash")
            << u"/opt/a\\b/orvia_one"_s << u"\"/opt/a\\\\\\\\b/orvia_one\""_s;
        // A single percent sign would start a field code such as %u, so a literal one is written
        // twice.
        QTest::addRow("percent") << u"/opt/100%/orvia_one"_s << u"\"/opt/100%%/orvia_one\""_s;
        QTest::addRow("single quote and ampersand")
            << u"/opt/it's & more/orvia_one"_s << u"\"/opt/it's & more/orvia_one\""_s;
        // These need only the string format's escapes, a backslash with a letter. A real line feed
        // would end the Exec line in the middle of the path.
        QTest::addRow("tab and line feed")
            << u"/opt/a\tb\nc/orvia_one"_s << u"\"/opt/a\\tb\\nc/orvia_one\""_s;
    }

    void quotesTheProgramForExec()
    {
        QFETCH(QString, path);
        QFETCH(QString, value);
        QCOMPARE(runner::desktopExecArgument(path), value);
        // What a reader of the entry takes for the program is the path again.
        QCOMPARE(runner::desktopExecProgramOf(value + u" %u"_s), path);
    }

    // Three outcomes, tried in turn: a path of plain characters is written as it is, even if its
    // name is in PATH; otherwise the bare file name is used if it is reachable and plain;
    // otherwise the path is quoted.
    void writesAPlainProgramUnquoted_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("reachableByName");
        QTest::addColumn<QString>("value");

        QTest::addRow("plain") << u"/usr/bin/orvia_one"_s << false << u"/usr/bin/orvia_one"_s;
        QTest::addRow("plain, also in PATH")
            << u"/usr/bin/orvia_one"_s << true << u"/usr/bin/orvia_one"_s;
        QTest::addRow("dots, dashes, plus")
            << u"/opt/orvia-1.0+b/bin/orvia_one"_s << false << u"/opt/orvia-1.0+b/bin/orvia_one"_s;
        QTest::addRow("letters beyond ASCII")
            << u"/home/zo\u00eb/bin/orvia_one"_s << false << u"/home/zo\u00eb/bin/orvia_one"_s;
        // The blank is in the folder, not in the file name, so the name alone avoids the quotes.
        QTest::addRow("a blank, reachable by name")
            << u"/opt/Orvia One/orvia_one"_s << true << u"orvia_one"_s;
        QTest::addRow("a blank, not in PATH")
            << u"/opt/Orvia One/orvia_one"_s << false << u"\"/opt/Orvia One/orvia_one\""_s;
        QTest::addRow("percent") << u"/opt/100%/orvia_one"_s << false
                                 << u"\"/opt/100%%/orvia_one\""_s;
        QTest::addRow("a glob bracket")
            << u"/opt/[x]/orvia_one"_s << false << u"\"/opt/[x]/orvia_one\""_s;
        QTest::addRow("a tilde") << u"/opt/~x/orvia_one"_s << false << u"\"/opt/~x/orvia_one\""_s;
        // Being reachable does not help here: the name "orvia one" has a blank too, so the full
        // path is quoted instead.
        QTest::addRow("a name that itself needs quotes")
            << u"/opt/a b/orvia one"_s << true << u"\"/opt/a b/orvia one\""_s;
    }

    void writesAPlainProgramUnquoted()
    {
        QFETCH(QString, path);
        QFETCH(bool, reachableByName);
        QFETCH(QString, value);
        QCOMPARE(runner::desktopExecProgram(path, reachableByName), value);
    }

    void readsTheProgramOfAnExec_data()
    {
        QTest::addColumn<QString>("exec");
        QTest::addColumn<QString>("program");

        QTest::addRow("a name") << u"orvia_one %U"_s << u"orvia_one"_s;
        QTest::addRow("a path alone") << u"/usr/bin/orvia_one"_s << u"/usr/bin/orvia_one"_s;
        // Leading blanks are skipped, and a tab ends the program just as a space does.
        QTest::addRow("blanks around") << u"  /usr/bin/orvia_one\t%u"_s << u"/usr/bin/orvia_one"_s;
        QTest::addRow("quoted") << u"\"/opt/Orvia One/orvia_one\" --x %u"_s
                                << u"/opt/Orvia One/orvia_one"_s;
        // The string escape is undone before the value is split, so \s is an ordinary blank by
        // then and, outside quotes, ends the program at /opt/Orvia.
        QTest::addRow("an escaped blank") << u"/opt/Orvia\\sOne/x %u"_s << u"/opt/Orvia"_s;
        // A broken value gives no program at all rather than the part read so far.
        QTest::addRow("an unterminated quote") << u"\"/opt/x %u"_s << QString();
        QTest::addRow("empty") << QString() << QString();
    }

    void readsTheProgramOfAnExec()
    {
        QFETCH(QString, exec);
        QFETCH(QString, program);
        QCOMPARE(runner::desktopExecProgramOf(exec), program);
    }

    // Folders are the outer order and desktops the inner one: a generic list in the user's folder
    // comes before a desktop's list in the system's. Config folders precede data folders, whose
    // lists sit in "applications". Desktop names are lowercased, GNOME giving gnome-mimeapps.list.
    // Two desktops and the generic name in four folders make twelve paths.
    void looksUpTheListsInTheDesktopsOrder()
    {
        QCOMPARE(runner::mimeAppsListLookup({u"/home/u/.config"_s, u"/etc/xdg"_s},
                     {u"/home/u/.local/share"_s, u"/usr/share"_s}, {u"GNOME"_s, u"ubuntu"_s}),
            QStringList({u"/home/u/.config/gnome-mimeapps.list"_s,
                u"/home/u/.config/ubuntu-mimeapps.list"_s, u"/home/u/.config/mimeapps.list"_s,
                u"/etc/xdg/gnome-mimeapps.list"_s, u"/etc/xdg/ubuntu-mimeapps.list"_s,
                u"/etc/xdg/mimeapps.list"_s,
                u"/home/u/.local/share/applications/gnome-mimeapps.list"_s,
                u"/home/u/.local/share/applications/ubuntu-mimeapps.list"_s,
                u"/home/u/.local/share/applications/mimeapps.list"_s,
                u"/usr/share/applications/gnome-mimeapps.list"_s,
                u"/usr/share/applications/ubuntu-mimeapps.list"_s,
                u"/usr/share/applications/mimeapps.list"_s}));
        // Without a desktop, only the generic list is left for each folder.
        QCOMPARE(
            runner::mimeAppsListLookup({u"/c"_s}, {}, {}), QStringList({u"/c/mimeapps.list"_s}));
    }

    void readsTheSchemesDefaults_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QStringList>("ids");

        QTest::addRow("none") << QByteArray() << QStringList();
        QTest::addRow("one") << "[Default Applications]\nx-scheme-handler/orviaone=a.desktop\n"_ba
                             << QStringList({u"a.desktop"_s});
        // Blanks around the key, the value and its items are dropped, and so are empty items:
        // "a.desktop; ;b.desktop;" gives two ids, not four.
        QTest::addRow("a list, blanks and empty items")
            << "[Default Applications]\nx-scheme-handler/orviaone = a.desktop; ;b.desktop;\n"_ba
            << QStringList({u"a.desktop"_s, u"b.desktop"_s});
        QTest::addRow("only added")
            << "[Added Associations]\nx-scheme-handler/orviaone=a.desktop;\n"_ba << QStringList();
        // The key has to match as a whole; this one merely begins with the scheme's name.
        QTest::addRow("another scheme")
            << "[Default Applications]\nx-scheme-handler/orviaonex=a.desktop\n"_ba << QStringList();
        // The same key counts only inside [Default Applications], so the removed b.desktop is not
        // taken for a second default.
        QTest::addRow("a section after")
            << "[Default Applications]\nx-scheme-handler/orviaone=a.desktop\n[Removed "
               "Associations]\nx-scheme-handler/orviaone=b.desktop\n"_ba
            << QStringList({u"a.desktop"_s});
    }

    void readsTheSchemesDefaults()
    {
        QFETCH(QByteArray, list);
        QFETCH(QStringList, ids);
        QCOMPARE(runner::schemeDefaultsIn(list), ids);
    }

    // Each row: files laid out under the desktop's folders before the program starts; whether
    // it then registers itself, or leaves every file as it was.
    void registersOnlyWhereNoOtherHandlerIsTheDefault_data()
    {
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<bool>("registered");

        // Stands in for any installed handler. Its Exec starts "x", not the program under test, so
        // even under the installed app's id it does not count as this program's own desktop file.
        const QByteArray entry = "[Desktop Entry]\nType=Application\nName=X\nExec=x %u\n"
                                 "MimeType=x-scheme-handler/orviaone;\n"_ba;
        // Takes the ids as they are to be written, so a row can pass several at once, separated by
        // semicolons.
        const auto defaults = [](const QByteArray &ids) {
            return "[Default Applications]\nx-scheme-handler/orviaone="_ba + ids + '\n';
        };
        QTest::addRow("no list") << Layout() << true;
        QTest::addRow("ours is the default")
            << Layout{{u"config/mimeapps.list"_s, defaults("orviaone-handler.desktop")},
                   {u"data/applications/orviaone-handler.desktop"_s, entry}}
            << true;
        // The installed app's id is no foreign handler, so registration goes ahead. As that entry
        // starts another program, the default moves to orviaone-handler.desktop, which the test
        // checks for every registered row.
        QTest::addRow("the installed app is the default")
            << Layout{{u"config/mimeapps.list"_s, defaults("com.tessel.OrviaOne.desktop")},
                   {u"share/applications/com.tessel.OrviaOne.desktop"_s, entry}}
            << true;
        QTest::addRow("another app is the default")
            << Layout{{u"config/mimeapps.list"_s, defaults("other.desktop")},
                   {u"share/applications/other.desktop"_s, entry}}
            << false;
        // The id vendor-other.desktop stands for vendor/other.desktop: subfolders of an
        // applications folder are joined to the id with a dash. Looking only for a file of that
        // very name would miss the handler.
        QTest::addRow("another app, in a vendor folder")
            << Layout{{u"config/mimeapps.list"_s, defaults("vendor-other.desktop")},
                   {u"share/applications/vendor/other.desktop"_s, entry}}
            << false;
        // A default whose entry is in none of the application folders does not block registration.
        QTest::addRow("another app is the default, but not installed")
            << Layout{{u"config/mimeapps.list"_s, defaults("gone.desktop")}} << true;
        // An id without an entry is passed over, not taken as the end of the search: gone.desktop
        // is skipped and other.desktop then blocks.
        QTest::addRow("the first default not installed, the second another app") << Layout{
            {u"config/mimeapps.list"_s, defaults("gone.desktop;other.desktop;")},
            {u"data/applications/other.desktop"_s, entry}} << false;
        QTest::addRow("ours only among the added associations") << Layout{
            {u"config/mimeapps.list"_s,
                "[Added Associations]\nx-scheme-handler/orviaone=orviaone-handler.desktop;\n"_ba},
            {u"data/applications/orviaone-handler.desktop"_s,
                entry}} << true;
        // A removal of the program's own entry is respected, though no other handler is the
        // default.
        QTest::addRow("ours removed from the handlers") << Layout{
            {u"config/mimeapps.list"_s,
                "[Removed Associations]\nx-scheme-handler/orviaone=orviaone-handler.desktop;\n"_ba},
            {u"data/applications/orviaone-handler.desktop"_s,
                entry}} << false;
        // Only a removal of the program's own id holds it back; here another app's is removed, and
        // no default is left.
        QTest::addRow("another app removed from the handlers") << Layout{
            {u"xdg/mimeapps.list"_s,
                "[Removed Associations]\nx-scheme-handler/orviaone=other.desktop;\n"_ba},
            {u"share/applications/other.desktop"_s, entry}} << true;
        // The first list with an installed default decides. kde-mimeapps.list comes before
        // mimeapps.list in the same folder, so the other app wins here, and the next row is the
        // reverse.
        QTest::addRow("another app in the desktop's own list, ours in the generic one") << Layout{
            {u"config/kde-mimeapps.list"_s, defaults("other.desktop")},
            {u"config/mimeapps.list"_s, defaults("orviaone-handler.desktop")},
            {u"data/applications/orviaone-handler.desktop"_s, entry},
            {u"share/applications/other.desktop"_s, entry}} << false;
        QTest::addRow("ours in the desktop's own list, another app in the generic one") << Layout{
            {u"config/kde-mimeapps.list"_s, defaults("orviaone-handler.desktop")},
            {u"config/mimeapps.list"_s, defaults("other.desktop")},
            {u"data/applications/orviaone-handler.desktop"_s, entry},
            {u"share/applications/other.desktop"_s, entry}} << true;
        QTest::addRow("another app in the system's list")
            << Layout{{u"xdg/mimeapps.list"_s, defaults("other.desktop")},
                   {u"share/applications/other.desktop"_s, entry}}
            << false;
        QTest::addRow("another app in the user's data folder's list") << Layout{
            {u"data/applications/mimeapps.list"_s, defaults("other.desktop")},
            {u"share/applications/other.desktop"_s, entry}} << false;
        QTest::addRow("another app in the system data folder's desktop list") << Layout{
            {u"share/applications/kde-mimeapps.list"_s, defaults("other.desktop")},
            {u"share/applications/other.desktop"_s, entry}} << false;
        // The desktop is KDE, so gnome-mimeapps.list is not among the lists looked up and its
        // default has no say.
        QTest::addRow("a desktop list of another desktop is not read") << Layout{
            {u"config/gnome-mimeapps.list"_s, defaults("other.desktop")},
            {u"share/applications/other.desktop"_s, entry}} << true;
    }

    void registersOnlyWhereNoOtherHandlerIsTheDefault()
    {
        QFETCH(Layout, layout);
        QFETCH(bool, registered);

        const Desktop desktop;
        for (auto it = layout.cbegin(); it != layout.cend(); ++it)
            QVERIFY(write(desktop.root.filePath(it.key()), it.value()));
        const UrlSchemeFiles files = desktop.files();
        // Taken after the layout is written and before registration, so any difference later is
        // the registration's doing.
        const Layout before = snapshot(desktop.root.path());

        runner::registerUrlScheme(desktop.program, files);

        if (!registered) {
            // Compares the set of files as well as their bytes, so a new file fails the test as
            // surely as a changed one.
            QCOMPARE(snapshot(desktop.root.path()), before);
            return;
        }
        QCOMPARE(runner::schemeDefault(files), u"orviaone-handler.desktop"_s);
        // The line feed in front ties the match to a whole Exec line. The program is expected
        // unquoted, which requires a temporary folder whose path has only plain characters.
        QVERIFY(contents(files.desktopEntryPath)
                    .contains("\nExec="_ba + desktop.program.toUtf8() + " %u\n"));
        // Registering again changes nothing.
        const Layout once = snapshot(desktop.root.path());
        runner::registerUrlScheme(desktop.program, files);
        QCOMPARE(snapshot(desktop.root.path()), once);
    }

    // The installed desktop file serves as the handler when it claims the scheme and starts
    // this program; the per-user entry of an earlier start goes.
    void handsTheSchemeToTheInstalledDesktopFile_data()
    {
        // Both conditions are needed. If either fails, the per-user entry stays the handler, as
        // the last two rows show.
        QTest::addColumn<bool>("claimsTheScheme");
        QTest::addColumn<bool>("startsThisProgram");
        QTest::addColumn<QString>("handler");

        QTest::addRow("this program's") << true << true << u"com.tessel.OrviaOne.desktop"_s;
        QTest::addRow("another copy's") << true << false << u"orviaone-handler.desktop"_s;
        QTest::addRow("without the scheme") << false << true << u"orviaone-handler.desktop"_s;
    }

    void handsTheSchemeToTheInstalledDesktopFile()
    {
        QFETCH(bool, claimsTheScheme);
        QFETCH(bool, startsThisProgram);
        QFETCH(QString, handler);

        const Desktop desktop;
        const UrlSchemeFiles files = desktop.files();
        // Both programs exist and can be executed, so the rows differ in which one the entry
        // names, not in whether it is there.
        QVERIFY(writeRecorder(desktop.program, desktop.root.filePath(u"record"_s)));
        const QString other = desktop.root.filePath(u"elsewhere/orvia_one"_s);
        QVERIFY(writeRecorder(other, desktop.root.filePath(u"record"_s)));
        // Plays the earlier start: it leaves a per-user entry and a default for the second
        // registration to take over.
        runner::registerUrlScheme(desktop.program, files);
        QCOMPARE(runner::schemeDefault(files), u"orviaone-handler.desktop"_s);

        QVERIFY(write(desktop.systemData + u"/applications/com.tessel.OrviaOne.desktop"_s,
            "[Desktop Entry]\nType=Application\nName=Orvia One\nExec="_ba
                + (startsThisProgram ? desktop.program : other).toUtf8() + " %U\nMimeType="_ba
                + (claimsTheScheme ? "x-scheme-handler/orviaone;"_ba : "text/plain;"_ba) + '\n'));
        runner::registerUrlScheme(desktop.program, files);

        QCOMPARE(runner::schemeDefault(files), handler);
        // The per-user entry must be gone exactly when the installed file has become the handler;
        // otherwise it must still be there, since the default names it.
        QCOMPARE(QFile::exists(files.desktopEntryPath), handler == u"orviaone-handler.desktop"_s);
    }

    // The real xdg-open, outside any desktop environment, starts the program that was
    // registered with the link. Its program is a script that records what it is given.
    void theGenericXdgOpenStartsTheHandler_data()
    {
        QTest::addColumn<QString>("programFolder");
        QTest::addColumn<bool>("inPath");
        QTest::addColumn<bool>("installed");

        QTest::addRow("a plain path") << u"bin"_s << false << false;
        // PATH is given the program's folder, so the entry can name the program as plain orvia_one
        // and needs no quotes for the blank in "my bin".
        QTest::addRow("a path with a blank, in PATH") << u"my bin"_s << true << false;
        QTest::addRow("the installed desktop file") << u"bin"_s << false << true;
    }

    void theGenericXdgOpenStartsTheHandler()
    {
        QFETCH(QString, programFolder);
        QFETCH(bool, inPath);
        QFETCH(bool, installed);

        const QString xdgOpen = QStandardPaths::findExecutable(u"xdg-open"_s);
        if (xdgOpen.isEmpty())
            ORVIA_REQUIRE_TOOL(u"xdg-open (xdg-utils) is not installed"_s);

        const Desktop desktop;
        const QString program = desktop.root.filePath(programFolder + u"/orvia_one"_s);
        const QString record = desktop.root.filePath(u"record"_s);
        QVERIFY(writeRecorder(program, record));
        if (installed) {
            QVERIFY(write(desktop.systemData + u"/applications/com.tessel.OrviaOne.desktop"_s,
                "[Desktop Entry]\nType=Application\nName=Orvia One\nExec="_ba + program.toUtf8()
                    + " %U\nMimeType=x-scheme-handler/orviaone;\n"_ba));
        }
        QVERIFY(QDir().mkpath(desktop.config));

        const QString path = u"/usr/bin:/bin"_s;
        // Starts out empty, so nothing of the tester's session gets in, above all no variable that
        // names a desktop. Every folder that the lookup uses is set below to one under the
        // temporary root.
        QProcessEnvironment environment;
        environment.insert(
            u"PATH"_s, inPath ? QFileInfo(program).absolutePath() + u':' + path : path);
        environment.insert(u"HOME"_s, desktop.root.path());
        environment.insert(u"XDG_CONFIG_HOME"_s, desktop.config);
        environment.insert(u"XDG_CONFIG_DIRS"_s, desktop.systemConfig);
        environment.insert(u"XDG_DATA_HOME"_s, desktop.data);
        environment.insert(u"XDG_DATA_DIRS"_s, desktop.systemData);
        // xdg-open asks for a desktop's handler only with a display; none is reached (no
        // desktop environment is there to be found), nor a session bus.
        environment.insert(u"DISPLAY"_s, u":none"_s);
        // Names a socket that does not exist, so a call over the session bus fails instead of
        // reaching the tester's desktop.
        environment.insert(
            u"DBUS_SESSION_BUS_ADDRESS"_s, u"unix:path="_s + desktop.root.filePath(u"no-bus"_s));

        // The program registers as it would in that session.
        const QString inheritedPath = qEnvironmentVariable("PATH");
        // Registration runs in this process and not in the environment built above, so PATH is
        // changed here for the one call. It is put back before the next check, because a failing
        // QCOMPARE returns at once and would leave the changed PATH to later tests.
        qputenv("PATH", environment.value(u"PATH"_s).toLocal8Bit());
        runner::registerUrlScheme(program, desktop.files());
        qputenv("PATH", inheritedPath.toLocal8Bit());
        QCOMPARE(runner::schemeDefault(desktop.files()),
            installed ? u"com.tessel.OrviaOne.desktop"_s : u"orviaone-handler.desktop"_s);

        QProcess open;
        open.setProcessEnvironment(environment);
        // Error output is merged in, so a failure message shows whatever xdg-open said.
        open.setProcessChannelMode(QProcess::MergedChannels);
        // The link has a question mark and an ampersand, which a shell would treat specially if
        // the link were passed on unquoted.
        open.start(xdgOpen, {u"orviaone://x?y=1&z"_s});
        QVERIFY(open.waitForFinished(scaledMs(20000)));
        const QByteArray said = open.readAll();
        QVERIFY2(
            open.exitStatus() == QProcess::NormalExit && open.exitCode() == 0, said.constData());
        // One line with the whole link shows that the program got it as a single argument, with
        // nothing before or after it.
        QCOMPARE(contents(record), "orviaone://x?y=1&z\n"_ba);
    }

    void describesTheSchemeHandler()
    {
        // The path has a blank and is therefore quoted, while %u stays outside the quotes, where
        // it is replaced by the link. NoDisplay keeps the entry out of menus.
        QCOMPARE(runner::urlSchemeDesktopEntry(u"/opt/Orvia One/orvia_one"_s),
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=Orvia One\n"
            "Exec=\"/opt/Orvia One/orvia_one\" %u\n"
            "MimeType=x-scheme-handler/orviaone;\n"
            "NoDisplay=true\n"
            "Terminal=false\n"_ba);
    }

    void setsTheDefaultHandlerKeepingTheRest_data()
    {
        QTest::addColumn<QByteArray>("existing");
        QTest::addColumn<QByteArray>("merged");

        const QByteArray ours = "x-scheme-handler/orviaone=orviaone-handler.desktop"_ba;
        QTest::addRow("no list yet") << QByteArray() << "[Default Applications]\n"_ba + ours + '\n';
        // A new section goes at the end, set off from the existing text by a blank line.
        QTest::addRow("other sections only")
            << "[Added Associations]\ntext/plain=gedit.desktop;\n"_ba
            << "[Added Associations]\ntext/plain=gedit.desktop;\n\n[Default Applications]\n"_ba
                + ours + '\n';
        // The new line goes directly below text/html, ahead of the blank line, so the gap between
        // the sections survives.
        QTest::addRow("added after the section's last entry")
            << "# mine\n[Default Applications]\ntext/html=firefox.desktop\n\n"
               "[Added Associations]\nx/y=z.desktop;\n"_ba
            << "# mine\n[Default Applications]\ntext/html=firefox.desktop\n"_ba + ours
                + "\n\n[Added Associations]\nx/y=z.desktop;\n"_ba;
        QTest::addRow("another handler replaced in place")
            << "[Default Applications]\nx-scheme-handler/orviaone=old.desktop\n"
               "text/html=firefox.desktop\n"_ba
            << "[Default Applications]\n"_ba + ours + "\ntext/html=firefox.desktop\n"_ba;
        // The first occurrence is replaced and the later one dropped. The blanks around the first
        // equals sign do not hide the key.
        QTest::addRow("a repeated key kept once")
            << "[Default Applications]\nx-scheme-handler/orviaone = a.desktop\n"
               "x-scheme-handler/orviaone=b.desktop\n"_ba
            << "[Default Applications]\n"_ba + ours + '\n';
        // The existing text has no line feed at its end. One has to be added first, or the new key
        // would run on from "firefox.desktop".
        QTest::addRow("the key in another section is not ours")
            << "[Added Associations]\nx-scheme-handler/orviaone=a.desktop;\n"
               "[Default Applications]\ntext/html=firefox.desktop"_ba
            << "[Added Associations]\nx-scheme-handler/orviaone=a.desktop;\n"
               "[Default Applications]\ntext/html=firefox.desktop\n"_ba
                + ours + '\n';
    }

    void setsTheDefaultHandlerKeepingTheRest()
    {
        QFETCH(QByteArray, existing);
        QFETCH(QByteArray, merged);
        QCOMPARE(
            runner::mimeAppsListWithSchemeHandler(existing, u"orviaone-handler.desktop"_s), merged);
    }

    void rewritesTheRegistrationAtEveryStart()
    {
        QTemporaryDir home;
        // Only the two files to write are given; the lists and application folders stay empty, so
        // no other handler can be found to hold registration back.
        const UrlSchemeFiles files{home.filePath(u"data/applications/orviaone-handler.desktop"_s),
            home.filePath(u"config/mimeapps.list"_s)};
        QVERIFY(QDir().mkpath(home.filePath(u"config"_s)));
        {
            // The inner scope closes the file, which flushes it, before registration reads the
            // list.
            QFile list(files.mimeAppsListPath);
            QVERIFY(list.open(QIODevice::WriteOnly));
            list.write("[Default Applications]\ntext/html=firefox.desktop\n");
        }

        runner::registerUrlScheme(u"/opt/first/orvia_one"_s, files);
        QVERIFY(contents(files.desktopEntryPath).contains("Exec=/opt/first/orvia_one %u\n"));

        // A moved program has to replace its old path, or links would go on starting the old
        // place. The blank in the new folder also turns the plain value into a quoted one.
        runner::registerUrlScheme(u"/opt/moved here/orvia_one"_s, files);
        const QByteArray entry = contents(files.desktopEntryPath);
        QVERIFY(entry.contains("Exec=\"/opt/moved here/orvia_one\" %u\n"));
        QVERIFY(!entry.contains("first"));
        // After two registrations the key is there once, and the user's text/html line is
        // untouched.
        QCOMPARE(contents(files.mimeAppsListPath),
            "[Default Applications]\ntext/html=firefox.desktop\n"
            "x-scheme-handler/orviaone=orviaone-handler.desktop\n"_ba);
    }

    void writesNothingWithoutAProgramPath()
    {
        QTemporaryDir home;
        // Both files would go straight into a folder that exists, so their absence below cannot
        // come from a missing parent folder.
        const UrlSchemeFiles files{
            home.filePath(u"a.desktop"_s), home.filePath(u"mimeapps.list"_s)};
        runner::registerUrlScheme(QString(), files);
        QVERIFY(!QFile::exists(files.desktopEntryPath));
        QVERIFY(!QFile::exists(files.mimeAppsListPath));
    }
};

} // namespace orvia::test

using orvia::test::UrlSchemeTest;
// The class is declared in a source file, so the moc output for it is included at the end of this
// same file; Qt Test finds the slots through it.
ORVIA_TEST(UrlSchemeTest)
#include "url_scheme_test.moc"
