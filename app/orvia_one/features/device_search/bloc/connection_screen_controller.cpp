/*
 * Keeps the text of the streamer's address field and passes connect and disconnect requests to the
 * ConnectionBloc. Both requests wait for their reply and then check that the page still exists.
 * After a connect request the screen closes; after a disconnect it stays open with an empty field.
 */
#include "orvia_one/features/device_search/bloc/connection_screen_controller.h"

#include "core/detach.h"
#include "orvia_one/core/connection/connection_bloc.h"
#include "orvia_one/core/overlay/overlay_suppression_registry.h"
#include "orvia_one/features/device_search/bloc/device_error_screen_controller.h"
#include "orvia_one/router/player_aware_go_router.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr auto ConnectionKey = "connection";

} // namespace ORVIA_UNIT
} // namespace

ConnectionScreenController::ConnectionScreenController(
    ConnectionScreenInputs inputs, int pageKey, QObject *parent)
    : QObject(parent), m_in(std::move(inputs)), m_pageKey(pageKey)
{
    // Held weakly, so the destructor skips the removal if the registry has already gone.
    m_suppression = m_in.suppression;
    if (m_suppression)
        m_suppression->add(QString::fromLatin1(ORVIA_UNIT::ConnectionKey));
    if (m_in.connection) {
        // The field is filled once from the loaded connection. Later connection changes emit
        // changed() but do not overwrite what the user typed.
        if (const auto loaded = loadedConnection(m_in.connection->state()))
            m_address = loaded->ip.value_or(QString());
        connect(m_in.connection, &ConnectionBloc::stateChanged, this,
            &ConnectionScreenController::changed);
    }
}

ConnectionScreenController::~ConnectionScreenController()
{
    if (m_suppression)
        m_suppression->remove(QString::fromLatin1(ORVIA_UNIT::ConnectionKey));
}

bool ConnectionScreenController::isConnected() const
{
    if (!m_in.connection)
        return false;
    // A connection state that is not loaded counts as not connected.
    const auto loaded = loadedConnection(m_in.connection->state());
    return loaded && loaded->isConnected();
}

void ConnectionScreenController::addressEdited(const QString &text)
{
    // Kept as typed, blanks included, and without addressChanged(); save() does the trimming.
    m_address = text;
}

QCoro::Task<> ConnectionScreenController::save()
{
    QPointer self(this);
    const QString address = m_address.trimmed();
    // With a blank address nothing is sent and the screen stays open.
    if (address.isEmpty() || !m_in.connection)
        co_return;
    auto reply = m_in.connection->blocToConnect(ConnectionConnectFields{.ip = address});
    const ResultValue<DeviceConnection> result = co_await std::move(reply);
    // The outcome is not looked at: the screen closes after a failed connect as well.
    Q_UNUSED(result)
    if (!self)
        co_return;
    closeScreen();
}

void ConnectionScreenController::saveFromQml()
{
    detach(save(), u"connection.save"_s);
}

QCoro::Task<> ConnectionScreenController::disconnectStreamer()
{
    QPointer self(this);
    if (!m_in.connection)
        co_return;
    auto reply = m_in.connection->blocToDisconnect();
    const ResultValue<DeviceConnection> result = co_await std::move(reply);
    Q_UNUSED(result)
    if (!self)
        co_return;
    // Cleared whatever the reply was; the signal tells the field to follow.
    m_address.clear();
    Q_EMIT addressChanged();
}

void ConnectionScreenController::disconnectFromQml()
{
    detach(disconnectStreamer(), u"connection.disconnect"_s);
}

void ConnectionScreenController::back()
{
    closeScreen();
}

void ConnectionScreenController::closeScreen()
{
    if (!m_in.router)
        return;
    // The stack the page lies on; without a known page, the router's current one.
    if (m_pageKey >= 0) {
        // A known page pops only its own stack. If that stack is gone or cannot pop, nothing
        // happens, and the router's current stack is left alone.
        PageStackNavigator *navigator = m_in.router->navigatorOf(m_pageKey);
        if (navigator && navigator->canPop())
            navigator->pop();
        return;
    }
    if (m_in.router->canPop())
        m_in.router->pop();
}

} // namespace orvia

#include "moc_connection_screen_controller.cpp"
