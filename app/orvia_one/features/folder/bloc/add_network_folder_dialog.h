#pragma once

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <optional>

namespace orvia {

class DialogService;

// What the add-network-folder dialog answers: the share's user, password and URL.
struct NetworkShareLogin
{
    QString id = {};
    QString password = {};
    QString url = {};

    friend bool operator==(const NetworkShareLogin &, const NetworkShareLogin &) = default;
};

// The three fields of the add-network-folder dialog, as its QML content edits them.
class NetworkFolderForm : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by showAddNetworkFolderDialog")
    Q_PROPERTY(QString url MEMBER url NOTIFY changed)
    Q_PROPERTY(QString id MEMBER id NOTIFY changed)
    Q_PROPERTY(QString password MEMBER password NOTIFY changed)

public:
    using QObject::QObject;

    QString url;
    QString id;
    QString password;

Q_SIGNALS:
    void changed();
};

// Whether a share URL may be registered: "http", "https", "smb", "ftp" or "sftp" (any case),
// "://" and at least one character after it.
[[nodiscard]] bool isNetworkShareUrl(const QString &url);

// The dialog's answer from its fields once it has closed: URL and user trimmed, the password
// as typed; none unless it was confirmed with an acceptable URL (a bad URL is dropped as a
// cancel is).
[[nodiscard]] std::optional<NetworkShareLogin> networkShareAnswer(
    std::optional<bool> confirmed, const QString &url, const QString &id, const QString &password);

// Asks for a share's URL, user and password ("network_add"), the fields filled with the
// initial values. QML text fields own their text, so nothing of theirs needs disposing later;
// only the form the content binds to is deleted a turn after the dialog closed.
[[nodiscard]] QCoro::Task<std::optional<NetworkShareLogin>> showAddNetworkFolderDialog(
    DialogService &dialogs, NetworkShareLogin initial = {});

} // namespace orvia
