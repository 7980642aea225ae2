/*
 * Reads the streamer's home menu with retries, lets callers share one running read, and saves an
 * edited menu. fetchMenu finds the streamer, then joins the read in m_pending or starts one
 * through attempts, which does the requests and the pauses. m_generation links the two: invalidate
 * raises it, and a running read compares it with its own number before each request. After a wait,
 * the lifetime guard is checked before members are touched again.
 */
#include "usecases/device_menu_use_cases.h"

#include "core/clock.h"
#include "core/logging.h"
#include "services/dio_services.h"

#include <QStringList>

#include <exception>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr int MenuAttempts = 4;
constexpr auto MenuPauseStep = 600ms;

// The client's offline gate refused the request: the streamer is known to be away.
bool isOfflineRefusal(const QString &message)
{
    // The refusal is recognised by its message text alone, case-sensitively, so these phrases must
    // stay in step with the gate's wording.
    return message.contains(u"device offline"_s) || message.contains(u"skip LAN"_s);
}

QString menuIds(const DeviceMenuUseCases::Menu &menu)
{
    QStringList ids;
    for (const DeviceMenuItem &item : menu)
        ids.append(item.menu());
    return ids.join(u',');
}

} // namespace ORVIA_UNIT
} // namespace

DeviceMenuUseCases::DeviceMenuUseCases(Inputs inputs)
    : m_repository(inputs.services.orviaDeviceMenu)
    , m_clock(inputs.clock)
    // The menu is read and saved without the busy overlay.
    , m_calls(std::move(inputs.connection))
{ }

void DeviceMenuUseCases::invalidate()
{
    ++m_generation;
    // Callers already waiting on the old reply still get its outcome, since the fetchMenu that
    // started the read holds its own copy of the completer.
    m_pending.reset();
    Logging::d(
        LogArea::DeviceMenu, u"[menu] invalidate generation="_s + QString::number(m_generation));
}

QCoro::Task<std::optional<DeviceMenuUseCases::Menu>> DeviceMenuUseCases::fetchMenu(
    bool force, std::chrono::milliseconds initialDelay)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    if (force)
        invalidate();
    const std::optional<DeviceTarget> device = m_calls.target();
    if (!device) {
        Logging::d(LogArea::DeviceMenu,
            u"[menu] skip: controlApiBase=null ip="_s
                + m_calls.connection().ip.value_or(QString()));
        co_return std::nullopt;
    }
    // A joined caller gets the same menu, nothing or exception as the one who started the read;
    // its own initialDelay is not used.
    if (m_pending && m_pending->base == device->base) {
        Logging::d(LogArea::DeviceMenu, u"[menu] join in-flight base="_s + device->base);
        // Taken before the wait, as m_pending may be reset or replaced by the time the read ends.
        QCoro::Task<std::optional<Menu>> joined = m_pending->reply.future();
        co_return co_await std::move(joined);
    }
    if (m_pending)
        invalidate();

    const Completer<std::optional<Menu>> reply;
    m_pending = Pending{.base = device->base, .reply = reply};
    std::optional<Menu> menu;
    // Kept until after the catch, so that the pending entry is cleared and the joined callers are
    // answered before the exception goes on to this caller.
    std::exception_ptr failure;
    try {
        QCoro::Task<std::optional<Menu>> reading
            = attempts(device->base, m_generation, initialDelay);
        menu = co_await std::move(reading);
    } catch (...) {
        failure = std::current_exception();
    }
    alive.check();
    // After an invalidate, a newer read may have its own entry here; clearing that one would let
    // the next call start another read beside it.
    if (m_pending && m_pending->reply == reply)
        m_pending.reset();
    if (failure) {
        reply.completeError(failure);
        std::rethrow_exception(failure);
    }
    reply.complete(menu);
    co_return menu;
}

QCoro::Task<std::optional<DeviceMenuUseCases::Menu>> DeviceMenuUseCases::attempts(
    QString base, int generation, std::chrono::milliseconds initialDelay)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    if (initialDelay > 0ms)
        co_await m_clock.delay(initialDelay);
    alive.check();
    std::optional<QString> lastError;
    for (int attempt = 1; attempt <= ORVIA_UNIT::MenuAttempts; ++attempt) {
        // Started at generation 5, a read ends here with nothing once an invalidate has made
        // m_generation 6.
        if (generation != m_generation) {
            Logging::d(LogArea::DeviceMenu, u"[menu] abort stale generation base="_s + base);
            co_return std::nullopt;
        }
        const std::optional<DeviceTarget> current = m_calls.target();
        const QString currentBase = current ? current->base : u"null"_s;
        if (!current || current->base != base) {
            Logging::d(LogArea::DeviceMenu,
                u"[menu] abort base changed "_s + base + u" → "_s + currentBase);
            co_return std::nullopt;
        }
        Logging::d(LogArea::DeviceMenu,
            u"[menu] GET "_s + base + u"/menu_edit_get attempt="_s + QString::number(attempt));
        QCoro::Task<ResultValue<Menu>> request = m_repository.fetchMenu(base);
        const ResultValue<Menu> answer = co_await std::move(request);
        alive.check();
        // An empty or missing menu leaves lastError alone, so the closing log line may show an
        // earlier error or null.
        if (!answer.error) {
            Logging::d(LogArea::DeviceMenu,
                u"[menu] ok attempt="_s + QString::number(attempt) + u" count="_s
                    + QString::number(answer.data ? answer.data->size() : 0) + u" menus="_s
                    + (answer.data ? ORVIA_UNIT::menuIds(*answer.data) : u"-"_s));
            if (answer.data && !answer.data->isEmpty())
                co_return *answer.data;
        } else {
            lastError = answer.error->message;
            Logging::d(LogArea::DeviceMenu,
                u"[menu] fail attempt="_s + QString::number(attempt) + u" err="_s + *lastError);
            if (ORVIA_UNIT::isOfflineRefusal(*lastError))
                break;
        }
        // The fourth attempt has no pause after it, so giving up is not held back.
        if (attempt < ORVIA_UNIT::MenuAttempts)
            co_await m_clock.delay(attempt * ORVIA_UNIT::MenuPauseStep);
        alive.check();
    }
    Logging::d(LogArea::DeviceMenu,
        u"[menu] give up base="_s + base + u" last="_s + lastError.value_or(u"null"_s));
    co_return std::nullopt;
}

QCoro::Task<bool> DeviceMenuUseCases::setMenu(Menu menu)
{
    const DeviceMenuRepository *repository = &m_repository;
    return m_calls.write([repository, menu = std::move(menu)](const DeviceTarget &device) {
        return repository->setMenu(device.base, menu, device.token);
    });
}

} // namespace orvia
