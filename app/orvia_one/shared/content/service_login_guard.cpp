/*
 * Answers whether an item's service is signed in, mapping source tags to a service label and the
 * label to that service's callbacks. The item-level calls first find a guarded tag in the raw
 * record or the provider id, then hand it to ensureServiceLoggedIn(). That call waits for the
 * account sync, checks the mirrored login, has it read again within a limit, and checks once more
 * before showing the toast. The guard or the asking screen may disappear during a wait, so both
 * are checked before members are used again.
 */
#include "orvia_one/shared/content/service_login_guard.h"

#include "core/clock.h"
#include "core/lenient_json.h"
#include "orvia_one/app_state/connection/await_within.h"
#include "orvia_one/app_state/connection/device_account_sync_status.h"
#include "ui_kit/theme.h"
#include "ui_kit/toast_bloc.h"

#include <exception>
#include <initializer_list>
#include <string_view>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Takes a pointer because presentMember() results are passed straight in; null and non-object
// records give none. With "source" as "MUSIC" and "type" as " tidal ", the first has no label and
// is passed over, and the second returns "TIDAL".
std::optional<QString> firstGuardedMember(
    const Json *record, std::initializer_list<std::string_view> keys)
{
    if (!record || !record->is_object())
        return std::nullopt;
    for (std::string_view key : keys) {
        const QString tag = valueText(presentMember(*record, key)).trimmed().toUpper();
        if (isGuardedServiceSource(tag))
            return tag;
    }
    return std::nullopt;
}

// Whether the screen that asked went away: a null context never goes.
bool hasGone(bool hadContext, const QPointer<QObject> &context)
{
    // A QPointer is null both when no screen was given and when the screen was destroyed; the flag
    // taken before the wait tells the two apart.
    return hadContext && context.isNull();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The label also identifies the service for loginOf(), so tags sharing a label share a login:
// "bugs_mv" becomes "BUGS_MV", gets "BUGS" and is checked against the bugs login.
std::optional<QString> serviceLabelKeyForSource(const QString &source)
{
    const QString tag = source.toUpper();
    if (tag == "TIDAL"_L1 || tag == "TIDAL_VIDEO"_L1)
        return u"TIDAL"_s;
    if (tag == "BUGS"_L1 || tag == "BUGS_VIDEO"_L1 || tag == "BUGS_MV"_L1)
        return u"BUGS"_s;
    if (tag == "QOBUZ"_L1 || tag == "APPLE_MUSIC"_L1 || tag == "KUGOU"_L1)
        return tag;
    if (tag == "ZIRUZIRUZ"_L1 || tag == "YOUTUBE"_L1)
        return u"service_orvia_tube"_s;
    return std::nullopt;
}

bool isGuardedServiceSource(const QString &source)
{
    // Guarding follows from having a label, so a tag added to the label lookup is guarded at once.
    return serviceLabelKeyForSource(source).has_value();
}

std::optional<QString> resolveItemServiceSource(const ContentItem &item)
{
    if (auto tag
        = firstGuardedMember(&item.raw, {"source", "type", "mediaType", "EntityType", "playType"}))
        return tag;
    if (auto tag = firstGuardedMember(
            presentMember(item.raw, "data"), {"source", "type", "mediaType", "EntityType"}))
        return tag;
    // Here "type" is tried ahead of "source", so it wins when both hold guarded tags.
    return firstGuardedMember(presentMember(item.raw, "album"), {"type", "source", "mediaType"});
}

std::optional<QString> resolveGatedServiceSource(
    const ContentItem &item, const QString &providerSource)
{
    if (std::optional<QString> own = resolveItemServiceSource(item))
        return own;
    // Trimmed here because the guard test only upper-cases: " qobuz " would otherwise count as
    // unguarded.
    const QString tag = providerSource.trimmed().toUpper();
    if (isGuardedServiceSource(tag))
        return tag;
    return std::nullopt;
}

// m_accountSync reads m_inputs, not the moved-from argument, and so relies on m_inputs being
// declared before it. Use the QPointer afterwards: it turns null when the status object is
// destroyed, the raw pointer in m_inputs does not.
ServiceLoginGuard::ServiceLoginGuard(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs)), m_accountSync(m_inputs.accountSync)
{
    // reloadWithin() dereferences the clock without a check of its own.
    Q_ASSERT(m_inputs.clock);
}

ServiceLoginGuard::~ServiceLoginGuard() = default;

const ServiceLoginGuard::ServiceLogin *ServiceLoginGuard::loginOf(const QString &tag) const
{
    const std::optional<QString> label = serviceLabelKeyForSource(tag);
    if (!label)
        return nullptr;
    if (*label == "TIDAL"_L1)
        return &m_inputs.tidal;
    if (*label == "QOBUZ"_L1)
        return &m_inputs.qobuz;
    if (*label == "BUGS"_L1)
        return &m_inputs.bugs;
    if (*label == "APPLE_MUSIC"_L1)
        return &m_inputs.appleMusic;
    if (*label == "KUGOU"_L1)
        return &m_inputs.kugou;
    // Only "service_orvia_tube" is left by now. A new label needs its own branch above, or it
    // would be answered with this login.
    return &m_inputs.orviaTube;
}

bool ServiceLoginGuard::isServiceAuthenticated(const QString &source) const
{
    const ServiceLogin *login = loginOf(source);
    if (!login)
        return true;
    // Calling an empty std::function throws, so a missing callback is tested first and counts as
    // signed out.
    return login->isSignedIn && login->isSignedIn();
}

bool ServiceLoginGuard::isServiceLoggedIn(const QString &source) const
{
    const ServiceLogin *login = loginOf(source);
    if (!login)
        return true;
    if (isServiceAuthenticated(source))
        return true;
    // The video service's account counts only when it is signed in.
    if (login == &m_inputs.orviaTube)
        return false;
    return login->hasLinkedAccount && login->hasLinkedAccount();
}

std::optional<QString> ServiceLoginGuard::controlApiBase() const
{
    const DeviceConnection connection
        = m_inputs.connection ? m_inputs.connection() : DeviceConnection();
    std::optional<QString> base = connection.controlApiBase();
    // An empty base is turned into none, so callers have one case to test.
    if (!base || base->isEmpty())
        return std::nullopt;
    return base;
}

bool ServiceLoginGuard::isAccountSyncRunning() const
{
    if (!m_accountSync)
        return false;
    const DeviceAccountSyncPhase phase = m_accountSync->phase();
    return m_accountSync->pendingRuns() > 0 || phase == DeviceAccountSyncPhase::orviaSyncing
        || phase == DeviceAccountSyncPhase::streamingSyncing;
}

QCoro::Task<> ServiceLoginGuard::waitForAccountSync()
{
    QPointer<DeviceAccountSyncStatus> status = m_accountSync;
    if (!status || status->isServiceSessionsReady())
        co_return;
    // Nothing of the guard is read after this wait, as it may be destroyed by then.
    co_await status->waitUntilServiceSessionsReady();
}

QCoro::Task<> ServiceLoginGuard::reloadWithin(
    const ServiceLogin *login, QString base, std::chrono::milliseconds limit)
{
    if (!login || !login->loadFromDevice)
        co_return;
    Clock *clock = m_inputs.clock;
    // `login` points into m_inputs, so it is used before the wait and not after it.
    QCoro::Task<> read = login->loadFromDevice(std::move(base));
    try {
        // A time-out ends the wait; the read goes on in its holder.
        co_await awaitWithin(std::move(read), limit, *clock);
    } catch (const std::exception &) {
        // A failed read ends the wait as quietly as a finished one.
    }
}

QCoro::Task<> ServiceLoginGuard::refreshServiceAuthFromDevice(QString source)
{
    const std::optional<QString> base = controlApiBase();
    const ServiceLogin *login = loginOf(source);
    if (!base || !login)
        co_return;
    co_await reloadWithin(login, *base, ReloadLimit);
}

QCoro::Task<bool> ServiceLoginGuard::ensureServiceLoggedIn(
    QPointer<QObject> context, QString source)
{
    if (!isGuardedServiceSource(source))
        co_return true;
    // Taken before the first wait; later a null context could also mean a destroyed screen.
    const bool hadContext = !context.isNull();
    // Upper-cased for the limit comparison below: "apple_music" must get the 4 s limit too.
    const QString tag = source.toUpper();
    QPointer<ServiceLoginGuard> self(this);
    co_await waitForAccountSync();
    // Must come before the next use of a member, since the guard itself may have been destroyed
    // during the wait.
    if (!self || hasGone(hadContext, context))
        co_return false;
    if (isServiceAuthenticated(tag))
        co_return true;
    // Still syncing after the wait: the user may try again once it is done.
    if (isAccountSyncRunning())
        co_return false;
    // Apple Music's read is given less time.
    const std::chrono::milliseconds limit
        = tag == "APPLE_MUSIC"_L1 ? AppleMusicReloadLimit : ReloadLimit;
    if (const std::optional<QString> base = controlApiBase()) {
        co_await reloadWithin(loginOf(tag), *base, limit);
        if (!self || hasGone(hadContext, context))
            co_return false;
    }
    // The reload reports no result, so the mirrored login is read again. If the streamer answers
    // after 5 s, a TIDAL call is still waiting and can pass, while an APPLE_MUSIC call gave up at
    // 4 s and answers false; its read goes on, and a later call can find the login.
    if (isServiceAuthenticated(tag))
        co_return true;
    showAccountStatusToast(tag);
    co_return false;
}

QCoro::Task<bool> ServiceLoginGuard::guardServiceItemAction(
    QPointer<QObject> context, ContentItem item)
{
    const std::optional<QString> source = resolveItemServiceSource(item);
    if (!source)
        co_return true;
    const bool signedIn = co_await ensureServiceLoggedIn(std::move(context), *source);
    co_return signedIn;
}

QCoro::Task<bool> ServiceLoginGuard::guardServiceItemOrProvider(
    QPointer<QObject> context, ContentItem item, QString providerSource)
{
    // The provider counts only when the item names no guarded source: a TIDAL item in the "qobuz"
    // list is checked against TIDAL.
    const std::optional<QString> source = resolveGatedServiceSource(item, providerSource);
    if (!source)
        co_return true;
    const bool signedIn = co_await ensureServiceLoggedIn(std::move(context), *source);
    co_return signedIn;
}

void ServiceLoginGuard::showAccountStatusToast(const QString &source) const
{
    const std::optional<QString> label = serviceLabelKeyForSource(source);
    if (!label || !m_inputs.toasts)
        return;
    const QString service = qtTrId(label->toUtf8().constData());
    QString text = qtTrId("service_account_status_error");
    // qtTrId() returns the id itself when no translation is found, and arg() warns about a text
    // without a place marker, so the name is filled in only where there is one.
    if (text.contains("%1"_L1))
        text = text.arg(service);
    m_inputs.toasts->show(
        text, ToastPosition::Bottom, ToastDurationMs, Theme::brand(), Theme::white());
}

} // namespace orvia

#include "moc_service_login_guard.cpp"
