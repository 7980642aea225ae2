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

// The shape of a device's front, by the same keys: the app draws one picture per family.
// Amplifiers ("AMP", or "TB190"/"TB290" as type or model) are "amplifier"; TG7400, TH3404,
// TE3404 and TC7400 "reference"; TK7xx types "wide"; TK4xx to TK6xx "classic"; TK3xx
// "compact"; every other type, empty included, "generic".
[[nodiscard]] QString deviceArtworkFamily(const QString &type, const QString &model);

// The app's own drawing of the device's family: "assets/images/svg/device_<family>_on.svg"
// or "…_off.svg".
[[nodiscard]] QString deviceArtworkPath(bool on, const QString &type, const QString &model);

// What DeviceImage draws: the model's own picture (deviceImageAssetPath) when the resources
// hold it, else the family drawing, so no device shows an empty box.
[[nodiscard]] QString devicePicturePath(bool on, const QString &type, const QString &model);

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

    Q_INVOKABLE QString picturePath(bool on, const QString &type, const QString &model) const
    {
        return devicePicturePath(on, type, model);
    }
};

} // namespace orvia
