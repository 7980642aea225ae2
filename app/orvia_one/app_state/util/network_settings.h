#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace orvia {

// One way of opening network settings: a program and its arguments.
struct SettingsCommand
{
    QString program;
    QStringList arguments;

    friend bool operator==(const SettingsCommand &, const SettingsCommand &) = default;
};

// The programs that open the network settings, best first, for the desktop named by
// `currentDesktop` (XDG_CURRENT_DESKTOP: names separated by ":", e.g. "ubuntu:GNOME"): the
// desktop's own settings on KDE Plasma and GNOME, then NetworkManager's connection editor,
// which every desktop can run.
[[nodiscard]] QList<SettingsCommand> networkSettingsCommands(const QString &currentDesktop);

// Starts the first of those commands whose program is found on `searchPaths` (empty: PATH).
// False when none is installed or none started.
bool openNetworkSettings(const QString &currentDesktop, const QStringList &searchPaths = {});

// The same for the running desktop.
bool openDesktopNetworkSettings();

} // namespace orvia
