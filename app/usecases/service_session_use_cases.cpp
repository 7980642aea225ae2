/*
 * Reads each service's session text from the streamer and either stores it or removes the stored
 * one. syncAll walks Commands and syncService takes one tag; both end in copySession, which looks
 * up the command, fetches the text, lets hasUsableSession judge it and then saves or removes. The
 * work runs in free coroutines that hold the store by value and the account service by pointer, so
 * they use nothing of the ServiceSessionUseCases object once started.
 */
#include "usecases/service_session_use_cases.h"

#include "core/json.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/dtos/orvia_dto.h"
#include "services/streamer/orvia_device_account_dio_service.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// A missing member (null pointer) and a member whose text form is empty count the same: not
// filled.
bool filled(const Json *value)
{
    return value && !lenientTextForm(*value).isEmpty();
}

// The top level wins. The nested item is decoded only when the token there is missing or empty, so
// {"userToken": "", "APPLE_MUSIC_LoginUserItem": {"userToken": "x"}} is still usable.
bool filledAtTopOrIn(const Json &session, std::string_view token, std::string_view item)
{
    if (filled(presentMember(session, token)))
        return true;
    const std::optional<Json> nested = OrviaDto::nestedRecord(presentMember(session, item));
    return nested && filled(presentMember(*nested, token));
}

// The empty answer for an unknown tag is what makes copySession return before it contacts the
// streamer or the store.
QString commandOf(const QString &service)
{
    for (const ServiceSessionUseCases::SessionCommand &entry : ServiceSessionUseCases::Commands) {
        if (entry.service == service)
            return entry.command;
    }
    return {};
}

// A free coroutine over copies: the interceptor may be a short-lived handle.
QCoro::Task<> copySession(OrviaDeviceAccountDioService *account, ServiceSessionStore store,
    QString service, QString controlBase)
{
    const QString command = commandOf(service);
    if (command.isEmpty())
        co_return;
    std::optional<QString> text;
    try {
        QCoro::Task<std::optional<QString>> reading
            = account->fetchServiceSession(controlBase, command);
        text = co_await std::move(reading);
    } catch (const std::exception &error) {
        // A streamer in standby or out of reach says nothing about the login: keep it.
        Logging::w(
            u"[serviceSession] "_s + service + u" session read failed"_s, Logging::describe(error));
        co_return;
    }
    // No text and an empty text are treated alike from here on: both take the remove branch. Only
    // a thrown read, which has returned above, keeps the stored session.
    const QString session = text.value_or(QString());
    try {
        if (!session.isEmpty() && ServiceSessionUseCases::hasUsableSession(service, session)) {
            QCoro::Task<> saving = store.save(service, session);
            co_await std::move(saving);
        } else {
            QCoro::Task<> removing = store.remove(service);
            co_await std::move(removing);
        }
    } catch (const std::exception &error) {
        // The failure ends here, so in copyAll a store error for one service does not keep the
        // next ones from being copied.
        Logging::w(
            u"[serviceSession] "_s + service + u" session not stored"_s, Logging::describe(error));
    }
}

QCoro::Task<> copyAll(
    OrviaDeviceAccountDioService *account, ServiceSessionStore store, QString controlBase)
{
    // Each copy is awaited before the next starts, so the streamer gets one session request at a
    // time from this loop. The entries are in a static list, so the reference stays valid across
    // the suspension.
    for (const ServiceSessionUseCases::SessionCommand &entry : ServiceSessionUseCases::Commands) {
        QCoro::Task<> copying = copySession(account, store, entry.service, controlBase);
        co_await std::move(copying);
    }
}

} // namespace ORVIA_UNIT
} // namespace

const QList<ServiceSessionUseCases::SessionCommand> ServiceSessionUseCases::Commands{
    {u"QOBUZ"_s, u"qobuz_get_session_info"_s},
    {u"BUGS"_s, u"bugs_get_session_info"_s},
    {u"APPLE_MUSIC"_s, u"apple_music_get_session_info"_s},
    {u"AMAZON_MUSIC"_s, u"amazon_music_get_session_info"_s},
    {u"KUGOU"_s, u"kugou_get_session_info"_s},
};

ServiceSessionUseCases::ServiceSessionUseCases(
    OrviaDeviceAccountDioService &account, ServiceSessionStore store)
    : m_account(&account), m_store(std::move(store))
{ }

QCoro::Task<> ServiceSessionUseCases::syncAll(QString controlBase)
{
    return ORVIA_UNIT::copyAll(m_account, m_store, std::move(controlBase));
}

QCoro::Task<> ServiceSessionUseCases::syncService(QString service, QString controlBase)
{
    return ORVIA_UNIT::copySession(m_account, m_store, std::move(service), std::move(controlBase));
}

bool ServiceSessionUseCases::hasUsableSession(const QString &service, const QString &text)
{
    using namespace ORVIA_UNIT;
    // Text that does not parse, or parses to an array or a plain value, is unusable for every
    // service, and copySession then removes the stored session.
    const std::optional<Json> parsed = parseJson(text);
    if (!parsed || !parsed->is_object())
        return false;
    const Json &session = *parsed;
    if (service == u"QOBUZ"_s)
        return filledAtTopOrIn(session, "user_auth_token", "QOBUZ_LoginUserItem");
    if (service == u"BUGS"_s)
        return filled(presentMember(session, "BUGS_AccessToken"));
    if (service == u"APPLE_MUSIC"_s)
        return filledAtTopOrIn(session, "userToken", "APPLE_MUSIC_LoginUserItem");
    if (service == u"AMAZON_MUSIC"_s) {
        // Presence decides which spelling is read, not content: an "access_token" that is there
        // but empty gives false even when "accessToken" is filled.
        if (hasMember(session, "access_token"))
            return filled(presentMember(session, "access_token"));
        return filled(presentMember(session, "accessToken"));
    }
    if (service == u"KUGOU"_s) {
        // Once the item is a map it alone decides: a map without "token" gives false although a
        // top-level "token" may exist. An item that is JSON text is not decoded here, unlike in
        // filledAtTopOrIn; the top level is read instead.
        const Json *item = presentMember(session, "KUGOU_LoginUserItem");
        if (item && item->is_object())
            return filled(presentMember(*item, "token"));
        return filled(presentMember(session, "token"));
    }
    return false;
}

} // namespace orvia
