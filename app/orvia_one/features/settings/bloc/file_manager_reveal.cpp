/*
 * Asks the desktop's file manager over D-Bus to select the given files, and falls back to opening
 * a folder. The call is asynchronous: a missing bus is handled at once, a refused call later in
 * the watcher's handler.
 */
#include "orvia_one/features/settings/bloc/file_manager_reveal.h"

#include "core/logging.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

void revealInFileManager(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    // absolutePath() drops the file name, so "/music/a/b.flac" gives "/music/a".
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(paths.first()).absolutePath());
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        QDesktopServices::openUrl(folder);
        return;
    }
    QStringList uris;
    for (const QString &path : paths)
        uris.append(QUrl::fromLocalFile(path).toString());
    QDBusMessage call = QDBusMessage::createMethodCall(u"org.freedesktop.FileManager1"_s,
        u"/org/freedesktop/FileManager1"_s, u"org.freedesktop.FileManager1"_s, u"ShowItems"_s);
    call << uris << QString();
    // The watcher has no parent and outlives this function, so its handler has to delete it. The
    // folder is captured by value for the same reason.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
        [folder](QDBusPendingCallWatcher *done) {
            const QDBusPendingReply<> reply = *done;
            if (reply.isError()) {
                Logging::d(u"[share] network log: no file manager service ("_s
                    + reply.error().name() + u"), opening the folder"_s);
                QDesktopServices::openUrl(folder);
            }
            done->deleteLater();
        });
}

} // namespace orvia
