/*
 * Collects the certificate files for start-up, the asset folder's first and the user's after it,
 * and leaves the loading to the shared loader.
 */
#include "orvia_one/app_state/util/app_security_context.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QString streamerRootCaPath(const QString &assetsPath)
{
    // Asset names begin with the asset folder's own name.
    QString name = QString::fromLatin1(StreamerRootCaAsset);
    // assetsPath already ends in the asset folder, so the name's own prefix has to go, or the path
    // would contain "assets/assets/certs".
    const QString folderPrefix = u"assets/"_s;
    if (name.startsWith(folderPrefix))
        name = name.mid(folderPrefix.size());
    return QDir::cleanPath(QDir(assetsPath).filePath(name));
}

QCoro::Task<DeviceSecurityContext> loadAppDeviceSecurityContext(
    QString assetsPath, QString configFolder)
{
    QStringList paths{streamerRootCaPath(assetsPath)};
    if (!configFolder.isEmpty())
        paths.append(userStreamerRootCaPath(configFolder));
    QCoro::Task<DeviceSecurityContext> loading = loadDeviceSecurityContext(std::move(paths));
    co_return co_await std::move(loading);
}

} // namespace orvia
