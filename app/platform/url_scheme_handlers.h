#pragma once

#include <QString>
#include <QStringList>

namespace orvia {

// Where the desktop records which application opens links of a scheme (the XDG MIME
// application lookup).
struct SchemeHandlerLookup
{
    // Every mimeapps.list, in the order a desktop reads them.
    QStringList mimeAppsLists = {};
    // The folders of desktop files, each with its mimeinfo.cache, first to last.
    QStringList applicationFolders = {};

    // The current user's configuration and data folders, the lists of the desktops named by
    // XDG_CURRENT_DESKTOP before the plain ones.
    [[nodiscard]] static SchemeHandlerLookup forCurrentUser();
};

// Whether an installed application opens links of `scheme` ("instagram"): a desktop file of
// one of the folders that a list names as the default or an added handler of
// "x-scheme-handler/<scheme>", or that a folder's MIME cache names for it, and that no list
// has removed from its handlers. Unreadable files count as absent.
[[nodiscard]] bool hasSchemeHandler(const QString &scheme, const SchemeHandlerLookup &lookup);

// The same for the current user on Linux. Elsewhere the system answers when the link is
// opened, so this is true.
[[nodiscard]] bool hasSchemeHandler(const QString &scheme);

} // namespace orvia
