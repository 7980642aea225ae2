/*
 * Turns the bloc's state into the two list models and flags that QML reads, and runs the rename
 * and unregister dialogs. Each state change rebuilds both row lists in showState, which hands them
 * whole to the keyed models and then emits changed(). User actions go the other way: an invokable
 * detaches a coroutine flow, the flow asks through dialogs, and a confirmed answer becomes a bloc
 * event carrying a completer whose future the flow awaits. The view may be destroyed while a
 * dialog is open, so the flows hold a QPointer to it and test it after the wait before they touch
 * it again.
 */
#include "orvia_one/features/settings/bloc/my_device_view.h"

#include "core/detach.h"
#include "orvia_one/app_state/connection/device_switch_quiet_gate.h"
#include "orvia_one/app_state/util/time_text.h"
#include "orvia_one/features/settings/bloc/my_device_bloc.h"
#include "orvia_one/features/settings/bloc/my_device_match.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"

#include <QDateTime>
#include <QPointer>
#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QUrl NameDialogContent(u"qrc:/Orvia/Features/Settings/NameInputDialogContent.qml"_s);

// Milliseconds since the epoch of an ISO date-time; 0 when it does not parse.
qint64 epochOf(const QString &text)
{
    // Text without an offset is read as local time and text ending in Z as UTC:
    // "1970-01-01T00:00:01Z" gives 1000.
    const QDateTime time = QDateTime::fromString(text, Qt::ISODate);
    return time.isValid() ? time.toMSecsSinceEpoch() : 0;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

RegisteredDeviceModel::RegisteredDeviceModel(QObject *parent) : KeyedListModel(parent)
{ }

QVariant RegisteredDeviceModel::data(const QModelIndex &index, int role) const
{
    // rowAt takes a bare row number, so an index that is out of range, has a parent or belongs to
    // another model is turned away first.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const RegisteredDeviceRow &row = rowAt(index.row());
    switch (role) {
    case ConnectedRole:
        return row.connected;
    case OrviaIdRole:
        return row.orviaId;
    case ProductNameRole:
        return row.productName;
    case ImageTypeRole:
        return row.imageType;
    case ShortIdRole:
        return row.shortId;
    default:
        return {};
    }
}

QHash<int, QByteArray> RegisteredDeviceModel::roleNames() const
{
    // Built once and then shared. QML delegates bind to these names, so a name changed here has to
    // change there too.
    static const QHash<int, QByteArray> names
        = {{ConnectedRole, "connected"}, {OrviaIdRole, "orviaId"}, {ProductNameRole, "productName"},
            {ImageTypeRole, "imageType"}, {ShortIdRole, "shortId"}};
    return names;
}

// Leaves out `connected` and `orviaId` because keyOf is made from them: two ordinary rows with the
// same key agree in both, and showState builds the connected row without an id. A field added to
// the row needs a test here, or its change goes unreported.
QList<int> RegisteredDeviceModel::changedRoles(
    const RegisteredDeviceRow &before, const RegisteredDeviceRow &after) const
{
    QList<int> roles;
    if (before.productName != after.productName)
        roles.append(ProductNameRole);
    if (before.imageType != after.imageType)
        roles.append(ImageTypeRole);
    if (before.shortId != after.shortId)
        roles.append(ShortIdRole);
    return roles;
}

RegisteredRcModel::RegisteredRcModel(QObject *parent) : KeyedListModel(parent)
{ }

QVariant RegisteredRcModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const RegisteredRcRow &row = rowAt(index.row());
    switch (role) {
    case IdRole:
        return row.id;
    case DeviceNameRole:
        return row.deviceName;
    case IconRole:
        return row.icon;
    case UsedTextRole:
        return row.usedText;
    case RegisteredDayRole:
        return row.registeredDay;
    default:
        return {};
    }
}

QHash<int, QByteArray> RegisteredRcModel::roleNames() const
{
    static const QHash<int, QByteArray> names = {{IdRole, "rcId"}, {DeviceNameRole, "deviceName"},
        {IconRole, "icon"}, {UsedTextRole, "usedText"}, {RegisteredDayRole, "registeredDay"}};
    return names;
}

// The id is not compared, as it is the row's key; a different id means a different row.
QList<int> RegisteredRcModel::changedRoles(
    const RegisteredRcRow &before, const RegisteredRcRow &after) const
{
    QList<int> roles;
    if (before.deviceName != after.deviceName)
        roles.append(DeviceNameRole);
    if (before.icon != after.icon)
        roles.append(IconRole);
    if (before.usedText != after.usedText)
        roles.append(UsedTextRole);
    if (before.registeredDay != after.registeredDay)
        roles.append(RegisteredDayRole);
    return roles;
}

void NameDraft::setText(const QString &text)
{
    // Unchanged text emits nothing, so a field bound in both directions does not keep echoing its
    // own edit.
    if (text == m_text)
        return;
    m_text = text;
    Q_EMIT textChanged();
}

// `m_inputs` is declared before `m_bloc`, so the bloc pointer can be read from it after the move.
// That pointer is used at once and must not be null.
MyDeviceView::MyDeviceView(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_inputs(std::move(inputs))
    , m_bloc(m_inputs.bloc)
    , m_cards(new RegisteredDeviceModel(this))
    , m_remotes(new RegisteredRcModel(this))
{
    // As a child, the bloc is deleted with the view; setParent needs both to live in the same
    // thread.
    m_bloc->setParent(this);
    connect(m_bloc, &BlocBase::stateChanged, this, [this] { showState(m_bloc->state()); });
    // The signal reports later changes only. Without this call the models would stay empty, even
    // the connected card, until the next state.
    showState(m_bloc->state());
}

MyDeviceView::~MyDeviceView() = default;

// Sorts the member's devices into the connected streamer and the others. With devices A, B and B
// while A is connected, `m_registered` is true, `m_currentOrviaId` is A's id, and the cards are
// the connected one and a single B.
void MyDeviceView::showState(const MyDeviceState &state)
{
    // Both are worked out from this state alone, so a streamer that has left the list, for
    // instance after it was unregistered, no longer counts as registered.
    m_currentOrviaId.clear();
    m_registered = false;
    // The connected card goes in before any device is examined, so it is there even when the
    // member has no devices or this streamer is not among them.
    QList<RegisteredDeviceRow> others = {{.connected = true}};
    QSet<QString> shown;
    for (const MemberDeviceItem &device : state.memberDevices) {
        // A match gets no row of its own, because the card already in front stands for it; only
        // its id is kept, for unregistering.
        if (!m_registered && isCurrentMemberDevice(device, m_inputs.connection)) {
            m_registered = true;
            m_currentOrviaId = device.orviaId;
            continue;
        }
        // The cloud should not list a streamer twice; one card is enough when it does.
        if (shown.contains(device.orviaId))
            continue;
        shown.insert(device.orviaId);
        others.append({.orviaId = device.orviaId,
            .productName = memberDisplayProductName(device.productName),
            .imageType = memberProductImageType(device.productName),
            .shortId = memberShortIdOf(device.orviaId, device.orviaId)});
    }
    QList<RegisteredRcRow> remotes;
    for (const MemberRcItem &rc : state.rcDevices) {
        const QString used
            = rc.lastUsedDatetime.isEmpty() ? rc.registDatetime : rc.lastUsedDatetime;
        // "2025-01-02T07:30:00" gives the day "2025-01-02", and text without a "T" is kept whole.
        // `usedText` is a snapshot that stays as it is until the next state change, and it is
        // empty without a clock.
        remotes.append({.id = rc.id,
            .deviceName = rc.deviceName,
            .icon = memberRcTypeIcon(rc.deviceType),
            .usedText = m_inputs.clock ? relativeTime(epochOf(used), *m_inputs.clock) : QString(),
            .registeredDay = rc.registDatetime.section(u'T', 0, 0)});
    }
    m_cards->show(others);
    m_remotes->show(remotes);
    Q_EMIT changed();
}

bool MyDeviceView::loading() const
{
    return m_bloc->state().isLoading;
}

QString MyDeviceView::deviceType() const
{
    // The connection is set at construction and not replaced afterwards, which is what lets these
    // properties be CONSTANT. A value that is absent reads as an empty string.
    return m_inputs.connection.type.value_or(QString());
}

QString MyDeviceView::deviceVersion() const
{
    return m_inputs.connection.version.value_or(QString());
}

QString MyDeviceView::deviceAddress() const
{
    return m_inputs.connection.ip.value_or(QString());
}

QString MyDeviceView::deviceShortId() const
{
    // A token such as "ORVIA123456xyz" gives "123456"; one shorter than eleven characters, or
    // none, gives an empty string.
    return memberShortIdOf(m_inputs.connection.orviaToken.value_or(QString()), QString());
}

QString MyDeviceView::orviaName() const
{
    return m_bloc->state().orviaName;
}

QString MyDeviceView::spotifyName() const
{
    return m_bloc->state().spotifyName;
}

// A plain function, not a coroutine: the event has been added by the time the task is returned.
// The completer travels in the event while its future goes to the caller, so the task ends only
// once the completer is answered.
QCoro::Task<bool> MyDeviceView::blocToChangeDeviceName(QString name)
{
    const Completer<bool> reply;
    m_bloc->add(MyDeviceChangeDeviceNameEvent{.name = std::move(name), .completer = reply});
    return reply.future();
}

QCoro::Task<bool> MyDeviceView::blocToChangeSpotifyName(QString name)
{
    const Completer<bool> reply;
    m_bloc->add(MyDeviceChangeSpotifyNameEvent{.name = std::move(name), .completer = reply});
    return reply.future();
}

QCoro::Task<bool> MyDeviceView::blocToUnregisterDevice(QString orviaId)
{
    const Completer<bool> reply;
    m_bloc->add(MyDeviceUnregisterDeviceEvent{.orviaId = std::move(orviaId), .completer = reply});
    return reply.future();
}

QCoro::Task<bool> MyDeviceView::blocToUnregisterRc(qint64 id)
{
    const Completer<bool> reply;
    m_bloc->add(MyDeviceUnregisterRcEvent{.id = id, .completer = reply});
    return reply.future();
}

void MyDeviceView::changeDeviceName()
{
    // QML does not await the flow, so it is detached and runs on its own under this label.
    detach(changeDeviceNameFlow(), u"settings.myDeviceRename"_s);
}

void MyDeviceView::changeSpotifyName()
{
    detach(changeSpotifyNameFlow(), u"settings.mySpotifyRename"_s);
}

void MyDeviceView::confirmUnregisterDevice(const QString &orviaId)
{
    // The id is settled before the question is shown. A new state may change `m_currentOrviaId`
    // while the dialog is open, and the answer must still apply to the streamer that was asked
    // about.
    const QString id = orviaId.isEmpty() ? m_currentOrviaId : orviaId;
    detach(unregisterDeviceFlow(id), u"settings.myDeviceUnregister"_s);
}

void MyDeviceView::confirmUnregisterRc(qint64 id)
{
    detach(unregisterRcFlow(id), u"settings.myRcUnregister"_s);
}

QCoro::Task<std::optional<QString>> MyDeviceView::promptName(QString title)
{
    if (!m_inputs.dialogs)
        co_return std::nullopt;
    // The draft has no parent, so it survives a view that is destroyed while the dialog is open;
    // this coroutine releases it. The QPointer covers the case that something else deletes it
    // first.
    auto *draft = new NameDraft();
    const QPointer<NameDraft> kept(draft);
    QCoro::Task<std::optional<bool>> shown = m_inputs.dialogs->showOrviaDialog({.title = title,
        .content = NameDialogContent,
        .contentProperties = {{u"draft"_s, QVariant::fromValue<QObject *>(draft)}},
        .confirmText = qtTrId("confirm"),
        .cancelText = qtTrId("cancel")});
    // No member of the view is used after this wait, which is why there is no QPointer to `this`
    // here. Code added below that needs a member would need one.
    const std::optional<bool> answer = co_await std::move(shown);
    const QString text = kept ? kept->text().trimmed() : QString();
    // The field may still read it while the dialog fades out.
    if (kept)
        kept->deleteLater();
    // `answer` is an optional, so a refusal (false) and a dialog that closed without an answer
    // (nullopt) both differ from true. `confirmed` relies on the same comparison.
    if (answer != true)
        co_return std::nullopt;
    co_return text;
}

QCoro::Task<bool> MyDeviceView::confirmed(QString title, QString message)
{
    if (!m_inputs.dialogs)
        co_return false;
    QCoro::Task<std::optional<bool>> shown = m_inputs.dialogs->showOrviaDialog({.title = title,
        .message = message,
        .confirmText = qtTrId("confirm"),
        .cancelText = qtTrId("cancel")});
    co_return co_await std::move(shown) == true;
}

// Runs two dialogs in turn, first the text field and then the yes or no question under the same
// title. The view is checked after each, since either can outlast it.
QCoro::Task<std::optional<QString>> MyDeviceView::askName(QString title, QString message)
{
    QPointer self(this);
    QCoro::Task<std::optional<QString>> prompted = promptName(title);
    const std::optional<QString> name = co_await std::move(prompted);
    if (!self || !name)
        co_return std::nullopt;
    // Nullopt is a cancel and ends quietly. Blank text that was confirmed, such as "   " trimmed
    // to "", is told apart from it and answered with a toast.
    if (name->isEmpty()) {
        if (m_inputs.toasts)
            m_inputs.toasts->showKey(u"device_name_input_blank"_s);
        co_return std::nullopt;
    }
    QCoro::Task<bool> asking = confirmed(title, message);
    const bool yes = co_await std::move(asking);
    if (!self || !yes)
        co_return std::nullopt;
    co_return name;
}

QCoro::Task<> MyDeviceView::changeDeviceNameFlow()
{
    QPointer self(this);
    const QString title = qtTrId("orvia_device_name_change");
    QCoro::Task<std::optional<QString>> asking
        = askName(title, qtTrId("orvia_device_name_change_content"));
    const std::optional<QString> name = co_await std::move(asking);
    if (!self || !name)
        co_return;
    // The streamer reconnects under its new name; that reconnection must start no account sync.
    QCoro::Task<bool> renaming = DeviceSwitchQuietGate::run(
        [self, name = *name] { return self->blocToChangeDeviceName(name); });
    // The result is not used: the name on display is read from the bloc's state, not from this
    // answer.
    co_await std::move(renaming);
}

QCoro::Task<> MyDeviceView::changeSpotifyNameFlow()
{
    QPointer self(this);
    const QString title = u"Spotify "_s + qtTrId("device_name_change");
    QCoro::Task<std::optional<QString>> asking
        = askName(title, qtTrId("spotify_name_change_content"));
    const std::optional<QString> name = co_await std::move(asking);
    if (!self || !name)
        co_return;
    QCoro::Task<bool> renaming = blocToChangeSpotifyName(*name);
    co_await std::move(renaming);
}

// `orviaId` is taken by value because the coroutine is suspended while the dialog is open, and by
// then the caller's local string is gone.
QCoro::Task<> MyDeviceView::unregisterDeviceFlow(QString orviaId)
{
    QPointer self(this);
    QCoro::Task<bool> asking
        = confirmed(qtTrId("info_popup_title"), qtTrId("orvia_user_member_device_delete_content"));
    const bool yes = co_await std::move(asking);
    if (!self || !yes)
        co_return;
    QCoro::Task<bool> removing = blocToUnregisterDevice(orviaId);
    co_await std::move(removing);
}

// The id is carried through the wait rather than a row number, since a new state may rebuild the
// remotes list while the question is open.
QCoro::Task<> MyDeviceView::unregisterRcFlow(qint64 id)
{
    QPointer self(this);
    QCoro::Task<bool> asking
        = confirmed(qtTrId("info_popup_title"), qtTrId("orvia_user_member_device_delete_content"));
    const bool yes = co_await std::move(asking);
    if (!self || !yes)
        co_return;
    QCoro::Task<bool> removing = blocToUnregisterRc(id);
    co_await std::move(removing);
}

} // namespace orvia

#include "moc_my_device_view.cpp"
