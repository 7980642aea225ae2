#pragma once

// What the classical-music web app's screen and install gate ask of the app around them, one
// interface per concern: the streamer and the toasts, the page's web view and download folder,
// and the install's waiting dialog. The composition root implements all three.

#include "core/device_connection.h"
#include "models/folder_entry.h"
#include "orvia_one/shared/web_view/in_app_web_view_host.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

class QObject;

namespace orvia {

// The streamer the web app works with, and the toasts that tell of its failures.
class RerovoveAppLink
{
public:
    virtual ~RerovoveAppLink() = default;

    // The connected streamer, read afresh by each request.
    [[nodiscard]] virtual DeviceConnection connection() const = 0;
    virtual void showToast(const QString &key) = 0;

protected:
    RerovoveAppLink() = default;
};

// The page's web view, and what its download-folder setting and download events show.
class RerovovePageSupport
{
public:
    virtual ~RerovovePageSupport() = default;

    // Makes the page's host as a child of `page`; null leaves the page without a view.
    virtual InAppWebViewHost *makeHost(QObject *page, InAppWebViewHost::Params params) = 0;
    // The streamer's USB storages followed by its network shares.
    virtual QCoro::Task<QList<NetworkFolderEntry>> storages() = 0;
    // Shows the download-folder picker; the chosen path, or none when cancelled.
    virtual QCoro::Task<std::optional<QString>> pickPath(QList<NetworkFolderEntry> entries) = 0;
    // The once-per-run download notice.
    virtual void showDownloadNotice() = 0;

protected:
    RerovovePageSupport() = default;
};

// The dialog shown while the streamer installs the web app's device app.
class RerovoveInstallWaiting
{
public:
    virtual ~RerovoveInstallWaiting() = default;

    // Makes sure the streamer's notifications are listened to; the default does nothing.
    virtual void ensureNotifications() { }
    // The waiting dialog ("help_title", "app_install"), which the user cannot dismiss.
    virtual void showWaiting() = 0;
    virtual void closeWaiting() = 0;

protected:
    RerovoveInstallWaiting() = default;
};

} // namespace orvia
