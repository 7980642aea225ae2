#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace orvia::runner {

// The program registers itself, for the current user only, as the handler of "orviaone:" links:
// a desktop entry for the scheme's MIME type and the user's default for it in mimeapps.list.
// A link opened by the desktop then arrives as the program's first argument.
//
// It never takes the scheme from a handler the user chose: it registers only while no
// installed application is the scheme's default, or while the default is already one of its
// own entries, and not once a list has removed its entries from the scheme's handlers.
//
// When the program is installed (its desktop file, <DesktopAppId>.desktop, is in a folder of
// desktop files, claims the scheme and starts this same program), the default is that desktop
// file and the per-user entry is removed: one "Orvia One" among the handlers. Otherwise (a
// build tree, a copy elsewhere) it writes the per-user entry for itself.
struct UrlSchemeFiles
{
    QString desktopEntryPath; // <XDG_DATA_HOME>/applications/orviaone-handler.desktop
    QString mimeAppsListPath; // <XDG_CONFIG_HOME>/mimeapps.list, where the default is written
    // Every mimeapps.list that may name the scheme's default, in the order a desktop reads
    // them (mimeAppsListLookup); only mimeAppsListPath when empty.
    QStringList mimeAppsLists = {};
    // The folders of desktop files, first to last: <XDG_DATA_HOME>/applications, then
    // <XDG_DATA_DIRS>/applications; only the folder of desktopEntryPath when empty.
    QStringList applicationFolders = {};

    [[nodiscard]] static UrlSchemeFiles forCurrentUser();
};

inline constexpr char UrlScheme[] = "orviaone";
inline constexpr char UrlSchemeMimeType[] = "x-scheme-handler/orviaone";
inline constexpr char UrlSchemeDesktopFileId[] = "orviaone-handler.desktop";

// Registers the running program. Every failure is ignored: the program runs without it.
void registerUrlScheme();
// The same for `executablePath` and the given files; nothing when the path is empty.
void registerUrlScheme(const QString &executablePath, const UrlSchemeFiles &files);

// The mimeapps.list files in the order of the XDG lookup: in each configuration folder, then
// in each data folder's "applications", the desktop-specific lists ("<desktop>-mimeapps.list",
// the names of XDG_CURRENT_DESKTOP in lower case, in its order) before "mimeapps.list".
[[nodiscard]] QStringList mimeAppsListLookup(
    const QStringList &configFolders, const QStringList &dataFolders, const QStringList &desktops);

// The desktop file ids that `mimeAppsList` names as the scheme's default, in order.
[[nodiscard]] QStringList schemeDefaultsIn(const QByteArray &mimeAppsList);

// The scheme's default application: the first id, in the lookup order of `files`, whose
// desktop file is installed in one of its folders; empty when there is none.
[[nodiscard]] QString schemeDefault(const UrlSchemeFiles &files);

// `path` as one argument of a desktop entry's Exec key, written as the key's value: quoted,
// with the characters that quoting reserves escaped, "%" doubled and then the escapes of
// string values applied (so a backslash in the path becomes four).
[[nodiscard]] QString desktopExecArgument(const QString &path);

// The program of a desktop entry's Exec key, written as the key's value. A path with no
// character that the format reserves is written as it is: launchers that split Exec on blanks
// and take no quotes (xdg-open without a desktop environment) run it too. Another path is
// written by its file name when `reachableByName` (that name, looked up in PATH, is the same
// program), else quoted (desktopExecArgument), which only launchers that follow the format run.
[[nodiscard]] QString desktopExecProgram(const QString &path, bool reachableByName);

[[nodiscard]] QByteArray urlSchemeDesktopEntry(const QString &executablePath);

// The program that a desktop entry's Exec value starts, as written: its first argument with
// the value's escapes, the quoting and the doubled "%" undone; empty when there is none.
[[nodiscard]] QString desktopExecProgramOf(const QString &execValue);

// `existing` (a mimeapps.list, possibly empty) with the scheme's default application set to
// `desktopFileId` in [Default Applications]; every other line is kept as it was.
[[nodiscard]] QByteArray mimeAppsListWithSchemeHandler(
    const QByteArray &existing, const QString &desktopFileId);

} // namespace orvia::runner
