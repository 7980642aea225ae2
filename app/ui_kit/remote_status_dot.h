#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace orvia {

// The colour of the health dot on the remote-control button, from the device health state's
// status name ("unknown", "online", "degraded", "offline", "sleep") and its Wi-Fi flag. A
// sleeping streamer wakes on the first command, so it shows the same green as online. Any
// other name counts as unknown.
[[nodiscard]] QColor remoteStatusDotColor(const QString &status, bool wifiOff);

// For QML, as the singleton RemoteStatusDot.
class RemoteStatusDotQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(RemoteStatusDot)
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QColor color(const QString &status, bool wifiOff) const
    {
        return remoteStatusDotColor(status, wifiOff);
    }
};

} // namespace orvia
