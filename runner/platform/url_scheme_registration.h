#pragma once

#include <QByteArray>
#include <QString>

namespace orvia::runner {

// The program registers itself, for the current user only, as the handler of "orviaone:" links:
// a desktop entry for the scheme's MIME type and the user's default for it in mimeapps.list.
// A link opened by the desktop then arrives as the program's first argument.
struct UrlSchemeFiles
{
    QString desktopEntryPath; // <XDG_DATA_HOME>/applications/orviaone-handler.desktop
    QString mimeAppsListPath; // <XDG_CONFIG_HOME>/mimeapps.list

    [[nodiscard]] static UrlSchemeFiles forCurrentUser();
};

inline constexpr char UrlScheme[] = "orviaone";
inline constexpr char UrlSchemeMimeType[] = "x-scheme-handler/orviaone";
inline constexpr char UrlSchemeDesktopFileId[] = "orviaone-handler.desktop";

// Registers the running program. Every failure is ignored: the program runs without it.
void registerUrlScheme();
// The same for `executablePath` and the given files; nothing when the path is empty.
void registerUrlScheme(const QString &executablePath, const UrlSchemeFiles &files);

// `path` as one argument of a desktop entry's Exec key, written as the key's value: quoted,
// with the characters that quoting reserves escaped, "%" doubled and then the escapes of
// string values applied (so a backslash in the path becomes four).
[[nodiscard]] QString desktopExecArgument(const QString &path);

[[nodiscard]] QByteArray urlSchemeDesktopEntry(const QString &executablePath);

// `existing` (a mimeapps.list, possibly empty) with the scheme's default application set to
// `desktopFileId` in [Default Applications]; every other line is kept as it was.
[[nodiscard]] QByteArray mimeAppsListWithSchemeHandler(
    const QByteArray &existing, const QString &desktopFileId);

} // namespace orvia::runner
