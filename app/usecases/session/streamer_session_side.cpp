/*
 * Keeps the app's copy of a service login in step with the one on the streamer. A generation
 * counter in the shared State orders overlapping work: begin raises it, and a result counts only
 * while its ticket still equals it. read fetches and classifies the record, allowsPush acts on
 * that and may call clearForDeviceLogout, and ensure wraps a service's own load before play.
 * Coroutines take their own reference to State before the first suspension, so the codec and
 * callbacks stay alive while they wait.
 */
#include "usecases/session/streamer_session_side.h"

#include "core/logging.h"
#include "services/streamer/orvia_device_account_dio_service.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

struct StreamerSessionSide::State
{
    OrviaDeviceAccountDioService *account = nullptr;
    Codec codec;
    LoggedOut loggedOut;
    // Starts at 0, the same as a default-made Ticket, so such a ticket is current until the first
    // begin.
    quint64 generation = 0;
};

namespace {
namespace ORVIA_UNIT {

// The record in a session text: an object, nothing for no text; a text that is not one is
// thrown as unreadable.
std::optional<Json> decodedRecord(const std::optional<QString> &text, const QString &logName)
{
    // Blank text means the streamer holds no login, which is a valid answer; text with content
    // that is no object is an error and throws.
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    // Used when the text is valid JSON but not an object, such as an array; a parse error replaces
    // it with its own description.
    QString why = u"not a record"_s;
    try {
        Json decoded = Json::parse(text->toStdString());
        if (decoded.is_object())
            return decoded;
    } catch (const std::exception &error) {
        why = Logging::describe(error);
    }
    Logging::w(logName + u" device session parse failed"_s, why);
    throw DeviceSessionUnreadable(logName.toStdString() + " device session text is not a record");
}

} // namespace ORVIA_UNIT
} // namespace

StreamerSessionSide::StreamerSessionSide(
    OrviaDeviceAccountDioService &account, Codec codec, LoggedOut loggedOut)
    : m_state(std::make_shared<State>())
{
    m_state->account = &account;
    m_state->codec = std::move(codec);
    m_state->loggedOut = std::move(loggedOut);
}

StreamerSessionSide::~StreamerSessionSide() = default;

StreamerSessionSide::Ticket StreamerSessionSide::begin()
{
    return Ticket(++m_state->generation);
}

StreamerSessionSide::Ticket StreamerSessionSide::current() const
{
    return Ticket(m_state->generation);
}

bool StreamerSessionSide::isCurrent(const Ticket &ticket) const
{
    return ticket.m_generation == m_state->generation;
}

const StreamerSessionSide::Codec &StreamerSessionSide::codec() const
{
    return m_state->codec;
}

QCoro::Task<StreamerSessionSide::Read> StreamerSessionSide::read(QString base)
{
    const std::shared_ptr<State> state = m_state;
    // Taken before the request goes out, so the order in which reads start decides which is
    // newest, not the order in which answers arrive.
    const Ticket ticket = begin();
    std::optional<QString> text;
    try {
        const QString command = state->codec.readCommand;
        // Only the sleep answer becomes an outcome. Other exceptions pass through to the caller,
        // which must not mistake them for a missing login.
        text = co_await state->account->fetchServiceSession(base, command);
    } catch (const DeviceSessionSleepException &) {
        co_return Read{.outcome = Read::Outcome::asleep, .session = {}, .ticket = ticket};
    }
    std::optional<Json> record = ORVIA_UNIT::decodedRecord(text, state->codec.logName);
    // holdsLogin is called only with an object, since decodedRecord lets nothing else through.
    if (!record || !state->codec.holdsLogin(*record))
        co_return Read{.outcome = Read::Outcome::noSession, .session = {}, .ticket = ticket};
    co_return Read{
        .outcome = Read::Outcome::session, .session = std::move(*record), .ticket = ticket};
}

QCoro::Task<> StreamerSessionSide::push(QString base, Json session)
{
    if (base.trimmed().isEmpty())
        co_return;
    const std::shared_ptr<State> state = m_state;
    try {
        const QString command = state->codec.writeCommand;
        co_await state->account->setServiceSession(base, command, std::move(session));
    } catch (const std::exception &error) {
        Logging::d(
            state->codec.logName + u" device session push failed: "_s + Logging::describe(error));
    }
}

void StreamerSessionSide::clearForDeviceLogout()
{
    // Must be read before clearLocal, after which the login is gone and the logout would not be
    // told. Taking a ticket before the clearing makes reads still in flight stale, so they cannot
    // put the old login back.
    const bool hadLogin = m_state->codec.hasLocalLogin();
    (void)begin();
    m_state->codec.clearLocal();
    if (hadLogin && m_state->loggedOut)
        m_state->loggedOut();
}

QCoro::Task<bool> StreamerSessionSide::allowsPush(QString base)
{
    // Every resumption after the await runs alive.check before this object is used again, in the
    // handler too. There the check throws on, so a vanished owner is not logged and answered as a
    // failed gate.
    const Lifetime::Guard alive = m_lifetime.guard();
    const std::shared_ptr<State> state = m_state;
    std::optional<Read> found;
    try {
        found = co_await read(base);
        alive.check();
    } catch (const std::exception &error) {
        alive.check();
        Logging::w(
            state->codec.logName + u" device session gate failed"_s, Logging::describe(error));
        co_return false;
    }
    switch (found->outcome) {
    case Read::Outcome::asleep:
        co_return false;
    case Read::Outcome::session:
        co_return isCurrent(found->ticket);
    case Read::Outcome::noSession:
        break;
    }
    // A newer read or a sign-in may have taken a ticket during the wait; clearing then would
    // remove a login this answer knows nothing of.
    if (isCurrent(found->ticket))
        clearForDeviceLogout();
    co_return false;
}

QCoro::Task<> StreamerSessionSide::ensure(QString base, Load load)
{
    const std::shared_ptr<State> state = m_state;
    // Read before load runs, because load may itself clear the copy.
    const bool hadLogin = state->codec.hasLocalLogin();
    try {
        if (co_await load(base))
            co_return;
    } catch (const DeviceSessionSleepException &) {
        co_return;
    } catch (const std::exception &error) {
        Logging::w(
            state->codec.logName + u" get session before play failed"_s, Logging::describe(error));
        co_return;
    }
    // Reached only when load finished and answered false; the sleep answer and failures have
    // returned above, so neither is told as a logout.
    if (hadLogin && state->loggedOut)
        state->loggedOut();
}

} // namespace orvia
