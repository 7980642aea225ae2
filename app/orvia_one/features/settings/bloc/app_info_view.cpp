/*
 * Backs the app information pane and the licence list. The pane part forwards to optional
 * collaborators, and an action whose collaborator is absent does nothing. Developer mode runs
 * through a tap target with a password prompt, made only when both controller and clock are given,
 * and the controller's change signal is passed on so bindings follow the lock. The licence model
 * reads its file once, in the constructor, and doesn't change afterwards.
 */
#include "orvia_one/features/settings/bloc/app_info_view.h"

#include "core/detach.h"
#include "core/json.h"
#include "core/logging.h"
#include "orvia_one/app_state/developer/developer_mode_controller.h"
#include "orvia_one/app_state/developer/developer_mode_tap_target.h"
#include "ui_kit/toast_bloc.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

AppInfoView::AppInfoView(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{
    if (m_inputs.developerMode && m_inputs.clock) {
        // A child of this view, so it is deleted with it and the raw member pointer needs no
        // delete.
        m_tapTarget = new DeveloperModeTapTarget(
            {.controller = *m_inputs.developerMode,
                .clock = *m_inputs.clock,
                .toast =
                    [toasts = QPointer<ToastBloc>(m_inputs.toasts)](const QString &key) {
                        if (toasts)
                            toasts->showKey(key);
                    }},
            this);
        connect(
            m_inputs.developerMode, &DeveloperModeController::changed, this, &AppInfoView::changed);
    }
}

AppInfoView::~AppInfoView() = default;

QString AppInfoView::deviceVersion() const
{
    return m_inputs.deviceVersion.isEmpty() ? u"-"_s : m_inputs.deviceVersion;
}

bool AppInfoView::isDeveloperUnlocked() const
{
    return m_inputs.developerMode && m_inputs.developerMode->isUnlocked();
}

void AppInfoView::confirmPassword(const QString &text)
{
    if (!m_tapTarget)
        return;
    // The prompt answers with a toast key; an empty one means there is nothing to say.
    const QString toast = m_tapTarget->prompt()->blocToConfirm(text);
    if (!toast.isEmpty() && m_inputs.toasts)
        m_inputs.toasts->showKey(toast);
}

void AppInfoView::cancelPassword()
{
    if (m_tapTarget)
        m_tapTarget->prompt()->blocToCancel();
}

void AppInfoView::blocToOpenNetworkLog()
{
    if (m_inputs.openNetworkLogFiles)
        m_inputs.openNetworkLogFiles();
}

void AppInfoView::blocToOpenLicences()
{
    if (m_inputs.openLicences)
        m_inputs.openLicences();
}

void AppInfoView::blocToLockDeveloperMode()
{
    detach(lockDeveloperMode(), u"settings.developerModeOff"_s);
}

// The view may be closed while the lock is under way. Locking isn't undone by that; only the toast
// is skipped.
QCoro::Task<> AppInfoView::lockDeveloperMode()
{
    if (!m_inputs.developerMode)
        co_return;
    QPointer self(this);
    co_await m_inputs.developerMode->lock();
    if (self && m_inputs.toasts)
        m_inputs.toasts->showKey(u"developer_mode_deactivated"_s);
}

OpenSourceLicenceModel::OpenSourceLicenceModel(const QString &path, QObject *parent)
    : QAbstractListModel(parent)
{
    QFile file(path);
    // A file that can't be opened is logged and leaves the model with no rows.
    if (!file.open(QIODevice::ReadOnly)) {
        Logging::w(u"[settings] no licence file at "_s + path);
        return;
    }
    // Parsing is set not to throw: malformed text gives a discarded value, which isn't an array,
    // so the check below ends with an empty list.
    const Json list = Json::parse(file.readAll().toStdString(), nullptr, false);
    if (!list.is_array())
        return;
    // A missing or non-string member becomes an empty string, so the entry still gets its row.
    const auto text = [](const Json &entry, const char *key) {
        const auto found = entry.find(key);
        return found != entry.end() && found->is_string()
            ? QString::fromStdString(found->get<std::string>())
            : QString();
    };
    for (const Json &entry : list) {
        // Elements that aren't objects are skipped: [{"name": "A"}, 5] gives one row, named A,
        // with empty licence and text.
        if (entry.is_object())
            m_entries.append({text(entry, "name"), text(entry, "licence"), text(entry, "text")});
    }
}

int OpenSourceLicenceModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children, so a valid parent has none to count.
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant OpenSourceLicenceModel::data(const QModelIndex &index, int role) const
{
    // Also turns away indexes of another model and rows out of range, which the at() below relies
    // on.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Entry &entry = m_entries.at(index.row());
    switch (role) {
    case NameRole:
        return entry.name;
    case LicenceRole:
        return entry.licence;
    case TextRole:
        return entry.text;
    default:
        return {};
    }
}

QHash<int, QByteArray> OpenSourceLicenceModel::roleNames() const
{
    static const QHash<int, QByteArray> names
        = {{NameRole, "name"}, {LicenceRole, "licence"}, {TextRole, "text"}};
    return names;
}

QStringList OpenSourceLicenceModel::names() const
{
    QStringList all;
    for (const Entry &entry : m_entries)
        all.append(entry.name);
    return all;
}

} // namespace orvia

#include "moc_app_info_view.cpp"
