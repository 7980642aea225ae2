/*
 * Keeps a list model in step with the state of the Qobuz downloads read through a port. The
 * constructor starts the first load; a load that lands replaces the list and, while an item is
 * still running, sets a one-shot timer for the next one, so polling ends by itself. Retry and
 * clear send their action and then load again. Coroutines check after a wait that the controller
 * still lives.
 */
#include "orvia_one/features/service_settings/bloc/qobuz_download_controller.h"

#include "core/detach.h"
#include "core/logging.h"
#include "orvia_one/features/service_settings/bloc/qobuz_download_list_model.h"

#include <QPointer>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Gives a task without a result the value true once it ends, for the call handed to QML.
QCoro::Task<bool> doneOf(QCoro::Task<> work)
{
    co_await std::move(work);
    co_return true;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QobuzDownloadController::QobuzDownloadController(QobuzDownloadPort port,
    std::function<std::optional<QString>()> controlApiBase, Clock &clock, QObject *parent)
    : QObject(parent)
    , m_port(std::move(port))
    , m_controlApiBase(std::move(controlApiBase))
    , m_clock(&clock)
    , m_model(new QobuzDownloadListModel(this))
{
    // Started in the body because load uses the port, the address function and the model right
    // away.
    detach(load(false), u"qobuzDownload.load"_s);
}

QobuzDownloadController::~QobuzDownloadController() = default;

bool QobuzDownloadController::isEmpty() const
{
    return m_model->items().isEmpty();
}

bool QobuzDownloadController::hasFailed() const
{
    const auto &items = m_model->items();
    return std::any_of(items.begin(), items.end(),
        [](const QobuzDownloadItem &item) { return item.state == "ERROR"_L1; });
}

// An empty address counts as none, so callers have a single case to test.
std::optional<QString> QobuzDownloadController::base() const
{
    std::optional<QString> base = m_controlApiBase ? m_controlApiBase() : std::nullopt;
    if (base && base->isEmpty())
        return std::nullopt;
    return base;
}

void QobuzDownloadController::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    Q_EMIT changed();
}

QCoro::Task<> QobuzDownloadController::load(bool silent)
{
    QPointer self(this);
    const std::optional<QString> address = base();
    if (!address) {
        // Without an address the list is emptied instead of keeping old entries, and nothing is
        // read.
        m_model->setItems({});
        m_loading = false;
        Q_EMIT changed();
        co_return;
    }
    if (!silent)
        setLoading(true);
    // Loads overlap (a poll, a refresh, the load after an action): only the newest one's
    // answer lands, whatever order the answers come back in.
    const quint64 generation = ++m_loadGeneration;
    // Stays unset when the read or the parsing throws, which keeps the old list; an answer with no
    // downloads is set and empties it.
    std::optional<QList<QobuzDownloadItem>> items;
    try {
        auto read = m_port.state(*address);
        const Json answer = co_await std::move(read);
        items = qobuzDownloadItemsOf(answer);
    } catch (const std::exception &error) {
        Logging::caught(u"qobuzDownload.state"_s, error);
    }
    // The pointer is tested first, as the generation is a member. With loads 4 and 5 under way, 4
    // finds 5 here and leaves the list, the loading flag and the poll to it.
    if (!self || m_loadGeneration != generation)
        co_return;
    if (items)
        m_model->setItems(*items);
    m_loading = false;
    Q_EMIT changed();
    // Also reached after a failed read: if the kept list has a running item, the next poll tries
    // again.
    schedulePoll();
}

void QobuzDownloadController::schedulePoll()
{
    // Dropping the old timer first leaves at most one pending, even when a refresh lands between
    // two polls.
    m_poll.cancel();
    const auto &items = m_model->items();
    if (std::none_of(items.begin(), items.end(),
            [](const QobuzDownloadItem &item) { return item.isRunning(); }))
        return;
    m_poll = m_clock->singleShot(
        PollInterval, this, [this] { detach(load(true), u"qobuzDownload.poll"_s); });
}

QmlCall QobuzDownloadController::refresh()
{
    return doneOf(load(true));
}

void QobuzDownloadController::retryFailed()
{
    detach(runRetry(), u"qobuzDownload.retry"_s);
}

void QobuzDownloadController::clearDownloads()
{
    detach(runClear(), u"qobuzDownload.clear"_s);
}

QCoro::Task<> QobuzDownloadController::runRetry()
{
    return afterAction(m_port.retry);
}

QCoro::Task<> QobuzDownloadController::runClear()
{
    return afterAction(m_port.clear);
}

// The action is taken by value, so the coroutine owns it even if the controller goes while it is
// being sent.
QCoro::Task<> QobuzDownloadController::afterAction(std::function<QCoro::Task<>(QString)> action)
{
    QPointer self(this);
    const std::optional<QString> address = base();
    if (!address || !action)
        co_return;
    try {
        auto send = action(*address);
        co_await std::move(send);
    } catch (const std::exception &error) {
        // A failed action is logged and ends here, with no reload.
        Logging::caught(u"qobuzDownload.action"_s, error);
        co_return;
    }
    if (!self)
        co_return;
    auto reload = load(true);
    co_await std::move(reload);
}

} // namespace orvia

#include "moc_qobuz_download_controller.cpp"
