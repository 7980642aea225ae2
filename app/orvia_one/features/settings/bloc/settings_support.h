#pragma once

// What the settings tab's panes ask of the app around them: what they read of it, and what
// they hand to the desktop. The composition root implements both.

#include "core/device_connection.h"

#include <QString>
#include <QStringList>
#include <QUrl>

namespace orvia {

// What the panes read of the app: the connected streamer and the interface language.
class SettingsContext
{
public:
    virtual ~SettingsContext() = default;

    // The connected streamer, empty without one.
    [[nodiscard]] virtual DeviceConnection connection() const = 0;
    // The interface language's code ("ko", "en", …); empty when none is installed.
    [[nodiscard]] virtual QString languageCode() const = 0;

protected:
    SettingsContext() = default;
};

// What the panes hand to the desktop: files to show in its file manager, addresses to open
// outside the app, and whether the system has an application for a link.
class SettingsDesktop
{
public:
    virtual ~SettingsDesktop() = default;

    virtual void revealFiles(const QStringList &paths) = 0;
    // True when the address was opened.
    virtual bool openExternally(const QUrl &url) = 0;
    [[nodiscard]] virtual bool canOpenLink(const QUrl &url) const = 0;

protected:
    SettingsDesktop() = default;
};

} // namespace orvia
