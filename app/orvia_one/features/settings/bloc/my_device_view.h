#pragma once

#include "core/device_connection.h"
#include "ui_kit/keyed_list_model.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace orvia {

class Clock;
class DialogService;
class MyDeviceBloc;
class ToastBloc;
struct MyDeviceState;

// Another streamer registered to the member, as its card shows it.
struct RegisteredDeviceRow
{
    // The first card of the row is the connected streamer's; its other fields are empty.
    bool connected = false;
    QString orviaId{};
    QString productName{}; // the shown model name
    QString imageType{}; // the model whose picture the card draws
    QString shortId{}; // after "Device ID : "

    friend bool operator==(const RegisteredDeviceRow &, const RegisteredDeviceRow &) = default;
};

// A remote-control app registered to the member, as its row shows it.
struct RegisteredRcRow
{
    qint64 id = 0;
    QString deviceName;
    QString icon; // empty: no icon
    QString usedText; // the relative time of its last use, else of its registration
    QString registeredDay; // the registration's date, before its "T"

    friend bool operator==(const RegisteredRcRow &, const RegisteredRcRow &) = default;
};

class RegisteredDeviceModel : public ORVIA_KEYED_LIST_MODEL(RegisteredDeviceRow)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by MyDeviceView")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        ConnectedRole = Qt::UserRole + 1,
        OrviaIdRole,
        ProductNameRole,
        ImageTypeRole,
        ShortIdRole,
    };
    Q_ENUM(Role)

    explicit RegisteredDeviceModel(QObject *parent = nullptr);
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    void show(const QList<RegisteredDeviceRow> &rows) { setRows(rows); }

Q_SIGNALS:
    void countChanged();

protected:
    [[nodiscard]] QString keyOf(const RegisteredDeviceRow &row) const override
    {
        return row.connected ? QString() : u'#' + row.orviaId;
    }
    [[nodiscard]] QList<int> changedRoles(
        const RegisteredDeviceRow &before, const RegisteredDeviceRow &after) const override;
    void onCountChanged() override { Q_EMIT countChanged(); }
};

class RegisteredRcModel : public ORVIA_KEYED_LIST_MODEL(RegisteredRcRow)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by MyDeviceView")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        DeviceNameRole,
        IconRole,
        UsedTextRole,
        RegisteredDayRole
    };
    Q_ENUM(Role)

    explicit RegisteredRcModel(QObject *parent = nullptr);
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    void show(const QList<RegisteredRcRow> &rows) { setRows(rows); }

Q_SIGNALS:
    void countChanged();

protected:
    [[nodiscard]] QString keyOf(const RegisteredRcRow &row) const override
    {
        return QString::number(row.id);
    }
    [[nodiscard]] QList<int> changedRoles(
        const RegisteredRcRow &before, const RegisteredRcRow &after) const override;
    void onCountChanged() override { Q_EMIT countChanged(); }
};

// The text field of the name dialog.
class NameDraft : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the name dialog")
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

public:
    using QObject::QObject;
    [[nodiscard]] QString text() const { return m_text; }
    void setText(const QString &text);

Q_SIGNALS:
    void textChanged();

private:
    QString m_text;
};

// The My device pane's controller over its own MyDeviceBloc (a child; it loads at once): the
// connected streamer's card, the member's other streamers and remote-control apps, and the
// renames and unregistrations with their dialogs. Lives with the pane.
class MyDeviceView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by SettingsScreens for its pane")

    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool registered READ registered NOTIFY changed)
    Q_PROPERTY(QString deviceType READ deviceType CONSTANT)
    Q_PROPERTY(QString deviceVersion READ deviceVersion CONSTANT)
    Q_PROPERTY(QString deviceAddress READ deviceAddress CONSTANT)
    Q_PROPERTY(QString deviceShortId READ deviceShortId CONSTANT)
    Q_PROPERTY(QString orviaName READ orviaName NOTIFY changed)
    Q_PROPERTY(QString spotifyName READ spotifyName NOTIFY changed)
    // The card row: the connected streamer, then the member's other streamers.
    Q_PROPERTY(orvia::RegisteredDeviceModel *cards READ cards CONSTANT)
    Q_PROPERTY(orvia::RegisteredRcModel *remotes READ remotes CONSTANT)

public:
    struct Inputs
    {
        MyDeviceBloc *bloc; // taken over
        // The connected streamer when the pane opened; the pane is rebuilt for another one.
        DeviceConnection connection = {};
        Clock *clock = nullptr;
        // Either may be null: no dialog (nothing changes), no toast.
        DialogService *dialogs = nullptr;
        ToastBloc *toasts = nullptr;
    };

    explicit MyDeviceView(Inputs inputs, QObject *parent = nullptr);
    ~MyDeviceView() override;

    [[nodiscard]] MyDeviceBloc &bloc() const { return *m_bloc; }
    [[nodiscard]] bool loading() const;
    [[nodiscard]] bool registered() const { return m_registered; }
    [[nodiscard]] QString deviceType() const;
    [[nodiscard]] QString deviceVersion() const;
    [[nodiscard]] QString deviceAddress() const;
    [[nodiscard]] QString deviceShortId() const;
    [[nodiscard]] QString orviaName() const;
    [[nodiscard]] QString spotifyName() const;
    [[nodiscard]] RegisteredDeviceModel *cards() const { return m_cards; }
    [[nodiscard]] RegisteredRcModel *remotes() const { return m_remotes; }

    // Each adds its event with a new reply and gives the reply's answer.
    QCoro::Task<bool> blocToChangeDeviceName(QString name);
    QCoro::Task<bool> blocToChangeSpotifyName(QString name);
    QCoro::Task<bool> blocToUnregisterDevice(QString orviaId);
    QCoro::Task<bool> blocToUnregisterRc(qint64 id);

    // The cards' buttons: the name dialog and its confirmation, or the unregister question.
    Q_INVOKABLE void changeDeviceName();
    Q_INVOKABLE void changeSpotifyName();
    // The connected streamer when `orviaId` is empty.
    Q_INVOKABLE void confirmUnregisterDevice(const QString &orviaId);
    Q_INVOKABLE void confirmUnregisterRc(qint64 id);

    QCoro::Task<> changeDeviceNameFlow();
    QCoro::Task<> changeSpotifyNameFlow();
    QCoro::Task<> unregisterDeviceFlow(QString orviaId);
    QCoro::Task<> unregisterRcFlow(qint64 id);

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(MyDeviceView)

    void showState(const MyDeviceState &state);
    // The trimmed name typed and confirmed; nothing when cancelled.
    QCoro::Task<std::optional<QString>> promptName(QString title);
    // The name asked for, checked for blank and confirmed; nothing when not to be sent.
    QCoro::Task<std::optional<QString>> askName(QString title, QString message);
    QCoro::Task<bool> confirmed(QString title, QString message);

    Inputs m_inputs;
    MyDeviceBloc *m_bloc;
    RegisteredDeviceModel *m_cards;
    RegisteredRcModel *m_remotes;
    QString m_currentOrviaId;
    bool m_registered = false;
};

} // namespace orvia
