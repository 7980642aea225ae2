/*
 * Builds an ordered list of settings programs for the desktop and starts the first one that is
 * installed and launches.
 */
#include "orvia_one/app_state/util/network_settings.h"

#include <QProcess>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace orvia {

QList<SettingsCommand> networkSettingsCommands(const QString &currentDesktop)
{
    // Lower case makes the match independent of spelling: "ubuntu:GNOME" becomes "ubuntu" and
    // "gnome". Whole names are compared, so a longer name that merely contains "gnome" does not
    // match.
    const QStringList desktops = currentDesktop.toLower().split(u':', Qt::SkipEmptyParts);
    QList<SettingsCommand> commands;
    if (desktops.contains(u"kde"_s)) {
        // Plasma 6 and Plasma 5 name their settings module the same.
        commands << SettingsCommand{u"kcmshell6"_s, {u"kcm_networkmanagement"_s}}
                 << SettingsCommand{u"kcmshell5"_s, {u"kcm_networkmanagement"_s}}
                 << SettingsCommand{u"systemsettings"_s, {u"kcm_networkmanagement"_s}};
    } else if (desktops.contains(u"gnome"_s) || desktops.contains(u"unity"_s)) {
        commands << SettingsCommand{u"gnome-control-center"_s, {u"wifi"_s}};
    }
    // Added last for every desktop, so the list is never empty and an unknown desktop still has
    // one program to try.
    commands << SettingsCommand{u"nm-connection-editor"_s, {}};
    return commands;
}

bool openNetworkSettings(const QString &currentDesktop, const QStringList &searchPaths)
{
    for (const SettingsCommand &command : networkSettingsCommands(currentDesktop)) {
        const QString program = QStandardPaths::findExecutable(command.program, searchPaths);
        // Success means only that the process started; a program that then exits with an error
        // still ends the search.
        if (!program.isEmpty() && QProcess::startDetached(program, command.arguments))
            return true;
    }
    return false;
}

bool openDesktopNetworkSettings()
{
    return openNetworkSettings(qEnvironmentVariable("XDG_CURRENT_DESKTOP"));
}

} // namespace orvia
