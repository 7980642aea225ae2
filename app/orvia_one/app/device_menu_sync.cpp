#include "orvia_one/app/device_menu_sync.h"

#include "core/bloc.h"
#include "core/detach.h"
#include "core/logging.h"
#include "orvia_one/app_state/connection/connection_bloc.h"
#include "orvia_one/app_state/health/device_health_bloc.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "orvia_one/shared/shell/services_bloc.h"
#include "usecases/device_menu_use_cases.h"

#include <QPointer>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

bool awake(const DeviceHealthState &state)
{
    return state.checked
        && (state.status == DeviceHealthStatus::Online
            || state.status == DeviceHealthStatus::Sleep);
}

} // namespace ORVIA_UNIT
} // namespace

DeviceMenuSync::DeviceMenuSync(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{ }

DeviceMenuSync::~DeviceMenuSync() = default;

QCoro::Task<> DeviceMenuSync::syncServicesFromDevice(
    DeviceConnection connection, bool force, Menu items)
{
    if (!force && m_inputs.isDeviceSwitchQuiet && m_inputs.isDeviceSwitchQuiet()) {
        Logging::d(u"[menu] syncServices skip (quiet)"_s);
        co_return;
    }
    const QString address = connection.ip.value_or(QString()).trimmed();
    if (!connection.isConnected() || address.isEmpty()) {
        if (items.isEmpty())
            co_return;
    } else if (!force && items.isEmpty() && address == m_lastSyncedAddress) {
        co_return;
    }
    Logging::d(u"[menu] syncServicesFromDevice start ip="_s + address + u" force="_s
        + (force ? u"true"_s : u"false"_s) + u" payload="_s + QString::number(items.size()));

    QPointer<DeviceMenuSync> self(this);
    if (items.isEmpty()) {
        std::optional<Menu> read;
        std::exception_ptr failure;
        try {
            QCoro::Task<std::optional<Menu>> reading = m_inputs.menu.fetchMenu(force);
            read = co_await std::move(reading);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self)
            co_return;
        if (failure)
            logCaught(u"menu.syncServicesFromDevice"_s, failure);
        if (read)
            items = std::move(*read);
    }
    if (items.isEmpty()) {
        Logging::d(u"[menu] syncServicesFromDevice miss ip="_s + address);
        co_return;
    }
    if (!address.isEmpty())
        m_lastSyncedAddress = address;
    detach(m_inputs.services.blocToSyncFromDevice(items), u"menu.services"_s);
    Logging::d(u"[menu] syncServicesFromDevice done count="_s + QString::number(items.size()));
}

void DeviceMenuSync::followConnection(ConnectionBloc *connection)
{
    connect(connection, &BlocBase::stateChanged, this, [this, connection] {
        if (const std::optional<DeviceConnection> loaded = loadedConnection(connection->state()))
            detach(syncServicesFromDevice(*loaded), u"menu.connection"_s);
    });
}

void DeviceMenuSync::followSignIn(AuthBloc *auth)
{
    m_wasSignedIn = auth->isAuthenticated();
    connect(auth, &BlocBase::stateChanged, this, [this, auth] {
        const bool signedIn = auth->isAuthenticated();
        const bool turnedIn = signedIn && !m_wasSignedIn;
        m_wasSignedIn = signedIn;
        if (turnedIn)
            detach(syncServicesFromDevice(m_inputs.connection(), true), u"menu.signIn"_s);
    });
}

void DeviceMenuSync::syncAtStartUp(DeviceHealthBloc *health)
{
    const auto syncWhenAwake = [this, health] {
        if (!ORVIA_UNIT::awake(health->state()))
            return;
        endStartUpWait();
        if (!health->isCrossSubnetNow())
            detach(syncServicesFromDevice(m_inputs.connection(), true), u"menu.startUp"_s);
    };
    m_startUpWait = connect(health, &BlocBase::stateChanged, this, syncWhenAwake);
    m_startUpLimit
        = m_inputs.clock.singleShot(StartUpHealthLimit, this, [this] { endStartUpWait(); });
    syncWhenAwake();
}

void DeviceMenuSync::endStartUpWait()
{
    disconnect(m_startUpWait);
    m_startUpLimit.cancel();
}

} // namespace orvia

#include "moc_device_menu_sync.cpp"
