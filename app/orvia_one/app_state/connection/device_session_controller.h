#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The device-session generation: a number that only grows, bumped after every change of
// streamer. Screens fold it into their identity so that they are built anew, with fresh state,
// for the new streamer. One app-wide instance, registered in the service locator at start-up.
class DeviceSessionController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the start-up")
    Q_PROPERTY(int generation READ generation NOTIFY generationChanged)

public:
    explicit DeviceSessionController(QObject *parent = nullptr);
    ~DeviceSessionController() override;

    // 0 at start.
    [[nodiscard]] int generation() const { return m_generation; }
    // Adds one and notifies.
    void bump();

Q_SIGNALS:
    void generationChanged();

private:
    Q_DISABLE_COPY_MOVE(DeviceSessionController)

    int m_generation = 0;
};

} // namespace orvia
