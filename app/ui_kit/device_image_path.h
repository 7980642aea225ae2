#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace orvia {

// The product picture of a streamer or amplifier model, by the type (or model code) the
// device reports and, for amplifiers, its model: "assets/images/png/<name>_on.png" or
// "…_off.png". Several models share one picture; TK models are named by their first five
// characters.
[[nodiscard]] QString deviceImageAssetPath(bool on, const QString &type, const QString &model);

// For QML: DeviceImagePaths.assetPath(on, type, model).
class DeviceImagePaths : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QString assetPath(bool on, const QString &type, const QString &model) const
    {
        return deviceImageAssetPath(on, type, model);
    }
};

} // namespace orvia
