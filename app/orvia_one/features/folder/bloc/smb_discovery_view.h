#pragma once

#include "models/discovered_device.h"
#include "models/folder_entry.h"
#include "ui_kit/qml_call.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QSet>
#include <QString>

namespace orvia {

class BusyController;
class DialogService;
class SmbDiscoveryBloc;
class SmbHostModel;
class SmbShares;
class ToastBloc;
class UrlRouter;

// What the SMB host list does: its own SmbDiscoveryBloc (a search starts at once and ends with
// the view), the rows with their saved-login mark, and the taps. A row tap logs in with the
// saved login, or asks for one (saved before it is checked); a checked login opens the
// browser route with the login entry. The icon of a saved host offers to change or delete the
// login. A refused login shows "login_fail" and changes nothing else.
//
// Every action checks after each wait that the view is still there.
class SmbDiscoveryView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by FolderScreens")

    Q_PROPERTY(orvia::SmbHostModel *hosts READ hosts CONSTANT)
    Q_PROPERTY(bool scanning READ isScanning NOTIFY stateChanged)

public:
    struct Inputs
    {
        // Must outlive the view.
        SmbShares &smb;
        // All may be null (rigs without them).
        DialogService *dialogs = nullptr;
        ToastBloc *toasts = nullptr;
        UrlRouter *router = nullptr;
        BusyController *busy = nullptr;
        // The SMB browser's route.
        QString shareLocation = {};
    };

    explicit SmbDiscoveryView(Inputs inputs, QObject *parent = nullptr);
    ~SmbDiscoveryView() override;

    [[nodiscard]] SmbHostModel *hosts() const { return m_hosts; }
    [[nodiscard]] SmbDiscoveryBloc *bloc() const { return m_bloc; }
    [[nodiscard]] bool isScanning() const;
    [[nodiscard]] const QSet<QString> &saved() const { return m_saved; }

    // A host's name as listed: without any "orviaHifi-".
    [[nodiscard]] static QString displayName(const QString &name);

    Q_INVOKABLE QCoro::QmlTask rowTap(int row);
    Q_INVOKABLE QCoro::QmlTask iconTap(int row);
    // Starts a new search (the list empties); answers once it runs.
    Q_INVOKABLE orvia::QmlCall pullToRefresh();

    // The same as coroutines, for the tests.
    QCoro::Task<> runRowTap(int row);
    QCoro::Task<> runIconTap(int row);

Q_SIGNALS:
    void stateChanged();

private:
    Q_DISABLE_COPY_MOVE(SmbDiscoveryView)

    static QCoro::Task<QString> answered(QCoro::Task<> task);
    [[nodiscard]] std::optional<SmbDiscoveredDevice> hostAt(int row) const;
    QCoro::Task<> readSaved(QList<SmbDiscoveredDevice> hosts);
    QCoro::Task<> prompt(SmbDiscoveredDevice host, QString user, QString password);
    QCoro::Task<> enter(SmbDiscoveredDevice host, NetworkFolderEntry login);
    void setSaved(const QString &address, bool saved);
    void syncRows();
    void toast(const QString &key);

    Inputs m_in;
    SmbDiscoveryBloc *m_bloc = nullptr;
    SmbHostModel *m_hosts = nullptr;
    QSet<QString> m_saved;
    QList<SmbDiscoveredDevice> m_lastHosts;
    quint64 m_savedRead = 0;
};

} // namespace orvia
