#include "orvia_one/features/folder/bloc/smb_discovery_view.h"

#include "core/busy_controller.h"
#include "core/detach.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "orvia_one/features/folder/bloc/smb_discovery_bloc.h"
#include "orvia_one/features/folder/bloc/smb_host_model.h"
#include "orvia_one/features/folder/bloc/smb_login_dialog.h"
#include "orvia_one/router/url_router.h"
#include "sources/folder/smb_shares.h"
#include "ui_kit/toast_bloc.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

SmbDiscoveryView::SmbDiscoveryView(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_in(std::move(inputs))
    , m_bloc(new SmbDiscoveryBloc(m_in.smb, this))
    , m_hosts(new SmbHostModel(this))
{
    connect(m_bloc, &BlocBase::stateChanged, this, [this] {
        const QList<SmbDiscoveredDevice> &hosts = m_bloc->state().hosts;
        if (hosts != m_lastHosts) {
            m_lastHosts = hosts;
            syncRows();
            detach(readSaved(hosts), u"smbDiscovery.saved"_s);
        }
        Q_EMIT stateChanged();
    });
    m_bloc->add(SmbDiscoveryStarted{});
}

SmbDiscoveryView::~SmbDiscoveryView()
{
    m_bloc->close();
}

bool SmbDiscoveryView::isScanning() const
{
    return m_bloc->state().scanning;
}

QString SmbDiscoveryView::displayName(const QString &name)
{
    QString shown = name;
    shown.remove(u"orviaHifi-"_s);
    return shown;
}

void SmbDiscoveryView::syncRows()
{
    QList<SmbHostRow> rows;
    for (const SmbDiscoveredDevice &host : m_bloc->state().hosts) {
        rows.append({.host = host,
            .displayName = displayName(host.name),
            .saved = m_saved.contains(host.ip)});
    }
    m_hosts->show(rows);
}

std::optional<SmbDiscoveredDevice> SmbDiscoveryView::hostAt(int row) const
{
    if (row < 0 || row >= m_hosts->count())
        return std::nullopt;
    return m_hosts->rowAt(row).host;
}

// The hosts are asked one after the other; a newer host list makes an older reading moot.
QCoro::Task<> SmbDiscoveryView::readSaved(QList<SmbDiscoveredDevice> hosts)
{
    const quint64 reading = ++m_savedRead;
    QPointer self(this);
    QSet<QString> saved;
    for (const SmbDiscoveredDevice &host : hosts) {
        auto asking = m_in.smb.hasSavedLogin(host);
        const bool has = co_await std::move(asking);
        if (!self || reading != m_savedRead)
            co_return;
        if (has)
            saved.insert(host.ip);
    }
    m_saved = std::move(saved);
    syncRows();
}

void SmbDiscoveryView::setSaved(const QString &address, bool saved)
{
    if (saved)
        m_saved.insert(address);
    else
        m_saved.remove(address);
    syncRows();
}

void SmbDiscoveryView::toast(const QString &key)
{
    if (m_in.toasts)
        m_in.toasts->showKey(key);
}

QCoro::Task<QString> SmbDiscoveryView::answered(QCoro::Task<> task)
{
    co_await std::move(task);
    co_return QString();
}

QCoro::QmlTask SmbDiscoveryView::rowTap(int row)
{
    return answered(runRowTap(row));
}

QCoro::QmlTask SmbDiscoveryView::iconTap(int row)
{
    return answered(runIconTap(row));
}

QmlCall SmbDiscoveryView::pullToRefresh()
{
    return [](QCoro::Task<ResultValue<bool>> started) -> QCoro::Task<QString> {
        co_await std::move(started);
        co_return QString();
    }(m_bloc->blocToFetch());
}

QCoro::Task<> SmbDiscoveryView::runRowTap(int row)
{
    const std::optional<SmbDiscoveredDevice> host = hostAt(row);
    if (!host)
        co_return;
    QPointer self(this);
    auto reading = m_in.smb.savedLogin(*host);
    const std::optional<NetworkFolderEntry> login = co_await std::move(reading);
    if (!self)
        co_return;
    if (!login)
        co_await prompt(*host, QString(), QString());
    else
        co_await enter(*host, *login);
}

QCoro::Task<> SmbDiscoveryView::runIconTap(int row)
{
    const std::optional<SmbDiscoveredDevice> host = hostAt(row);
    if (!host)
        co_return;
    QPointer self(this);
    auto reading = m_in.smb.savedLogin(*host);
    const std::optional<NetworkFolderEntry> login = co_await std::move(reading);
    if (!self)
        co_return;
    if (!login) {
        co_await prompt(*host, QString(), QString());
        co_return;
    }
    if (!m_in.dialogs)
        co_return;
    auto asking = showLoginEditDialog(*m_in.dialogs, displayName(host->name));
    const std::optional<LoginEditAction> action = co_await std::move(asking);
    if (!self || !action)
        co_return;
    if (*action == LoginEditAction::remove) {
        auto deleting = m_in.smb.deleteLogin(*host);
        co_await std::move(deleting);
        if (self)
            setSaved(host->ip, false);
        co_return;
    }
    const Json record = login->raw.json();
    co_await prompt(*host, memberText(record, "id"), memberText(record, "pw"));
}

QCoro::Task<> SmbDiscoveryView::prompt(SmbDiscoveredDevice host, QString user, QString password)
{
    if (!m_in.dialogs)
        co_return;
    QPointer self(this);
    auto asking = showSmbLoginDialog(*m_in.dialogs, displayName(host.name), user, password);
    const std::optional<SmbLoginAnswer> answer = co_await std::move(asking);
    if (!self || !answer)
        co_return;
    // Kept before it is checked: a refused login stays saved, to be changed from the icon.
    auto saving = m_in.smb.saveLogin(host, answer->password, answer->username);
    const NetworkFolderEntry login = co_await std::move(saving);
    if (!self)
        co_return;
    setSaved(host.ip, true);
    co_await enter(host, login);
}

QCoro::Task<> SmbDiscoveryView::enter(SmbDiscoveredDevice host, NetworkFolderEntry login)
{
    QPointer self(this);
    const Json record = login.raw.json();
    const QString user = memberText(record, "id");
    const QString password = memberText(record, "pw");
    bool ok = false;
    try {
        if (m_in.busy) {
            SmbShares *smb = &m_in.smb;
            auto check
                = [smb, host, user, password] { return smb->verifyLogin(host, password, user); };
            auto checking = m_in.busy->run(std::move(check));
            co_await std::move(checking);
        } else {
            auto checking = m_in.smb.verifyLogin(host, password, user);
            co_await std::move(checking);
        }
        ok = true;
    } catch (const std::exception &error) {
        // The reason stays in the log; the name and the user are no business of it.
        Logging::d(u"[smb-discovery] login refused: "_s + Logging::describe(error));
    }
    if (!self)
        co_return;
    if (!ok) {
        toast(u"login_fail"_s);
        co_return;
    }
    if (m_in.router && !m_in.shareLocation.isEmpty())
        detach(m_in.router->push(m_in.shareLocation, QVariant::fromValue(login)),
            u"smbDiscovery.open"_s);
}

} // namespace orvia

#include "moc_smb_discovery_view.cpp"
