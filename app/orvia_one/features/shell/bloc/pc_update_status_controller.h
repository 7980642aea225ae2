#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace orvia {

class AppUpdateStatusController;

// What the foot of the side navigation shows about the app's own update: nothing without a
// display version; the install button while a newer version is offered; else the version,
// marked when it is the newest the cloud names. Follows the update status and raises
// changed() with it.
class PcUpdateStatusController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the shell")

    Q_PROPERTY(Mode mode READ mode NOTIFY changed)
    // "v" + the display version.
    Q_PROPERTY(QString versionLabel READ versionLabel NOTIFY changed)
    // "v" + the prepared update's version, or the display version when none is prepared.
    Q_PROPERTY(QString installVersionLabel READ installVersionLabel NOTIFY changed)
    // Whether the display version is at least the one the cloud names (false while unknown).
    Q_PROPERTY(bool latest READ isLatest NOTIFY changed)

public:
    enum class Mode { Hidden, InstallButton, Version };
    Q_ENUM(Mode)

    // `status` may be null (no update checks: the version alone); it must outlive this or be
    // a QObject that goes first.
    PcUpdateStatusController(
        AppUpdateStatusController *status, QString displayVersion, QObject *parent = nullptr);
    ~PcUpdateStatusController() override;

    [[nodiscard]] Mode mode() const;
    [[nodiscard]] QString versionLabel() const;
    [[nodiscard]] QString installVersionLabel() const;
    [[nodiscard]] bool isLatest() const;

    // The install button: opens the install dialog, or closes it when it is open.
    Q_INVOKABLE void blocToTapInstall();

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(PcUpdateStatusController)

    QPointer<AppUpdateStatusController> m_status;
    QString m_displayVersion;
    QMetaObject::Connection m_connection;
};

} // namespace orvia
