#include "engine/channel_hub.h"

#include <QHash>
#include <QPointer>
#include <QThreadPool>

#include <atomic>
#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace orvia::engine {

// What the hub shares with the answers still out: an answer from a worker thread may arrive
// while or after the hub goes away, so it posts to the hub only under the lock and only while
// the hub runs.
struct ChannelHub::Shared
{
    std::mutex mutex;
    bool running = true;
    QObject *context = nullptr;

    // Runs `work` on the hub's thread, unless the hub has stopped (then it is dropped).
    template<typename Work>
    void post(Work work)
    {
        const std::lock_guard lock(mutex);
        if (!running)
            return;
        // The hub owns this record and is the context, so the record outlives the posted work.
        QMetaObject::invokeMethod(
            context,
            [this, work = std::move(work)]() mutable {
                if (isRunning())
                    work();
            },
            Qt::QueuedConnection);
    }

    [[nodiscard]] bool isRunning()
    {
        const std::lock_guard lock(mutex);
        return running;
    }

    // The reply handlers of answers being checked on a worker. They wait here, not on the
    // worker, so that they are run, or dropped at stop(), on the hub's thread: a handler's
    // last copy going on a worker would end the caller's wait from there.
    QHash<quint64, ReplyHandler> checking;
    quint64 lastChecking = 0;

    // The handler's ticket; 0 (nothing held) once the hub has stopped.
    [[nodiscard]] quint64 holdWhileChecking(ReplyHandler onReply)
    {
        const std::lock_guard lock(mutex);
        if (!running)
            return 0;
        checking.insert(++lastChecking, std::move(onReply));
        return lastChecking;
    }

    [[nodiscard]] ReplyHandler takeChecked(quint64 id)
    {
        const std::lock_guard lock(mutex);
        return checking.take(id);
    }
};

namespace {
namespace ORVIA_UNIT {

const QString InvalidValueCode = u"invalid_value"_s;

// The reply as it crosses, or the error that replaces one the codec cannot carry.
MethodReply carriedReply(MethodReply reply)
{
    if (reply.isSuccess()) {
        auto value = methodCodecValue(reply.value);
        if (!value)
            return MethodReply::error(
                InvalidValueCode, u"The answer holds a value the channel cannot carry"_s);
        reply.value = std::move(*value);
    } else if (reply.isError()) {
        auto details = methodCodecValue(reply.errorDetails);
        if (!details)
            return MethodReply::error(
                InvalidValueCode, u"The error details hold a value the channel cannot carry"_s);
        reply.errorDetails = std::move(*details);
    }
    return reply;
}

// Answers of more items than this are checked for the codec on a worker thread: a listing of a
// hundred thousand maps would hold the window for tens of milliseconds.
constexpr qsizetype OffThreadItems = 2'000;

[[nodiscard]] bool isLarge(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::QVariantList:
        return static_cast<const QVariantList *>(value.constData())->size() > OffThreadItems;
    case QMetaType::QVariantMap:
        return static_cast<const QVariantMap *>(value.constData())->size() > OffThreadItems;
    case QMetaType::QStringList:
        return static_cast<const QStringList *>(value.constData())->size() > OffThreadItems;
    default:
        return false;
    }
}

class HubReplySink final : public MethodReplySink
{
public:
    HubReplySink(std::shared_ptr<ChannelHub::Shared> shared, ReplyHandler onReply)
        : m_shared(std::move(shared)), m_onReply(std::move(onReply))
    { }

    void deliver(MethodReply reply) override
    {
        if (m_answered.exchange(true))
            return;
        if (!m_onReply)
            return;
        if (!isLarge(reply.value) && !isLarge(reply.errorDetails)) {
            m_shared->post(
                [onReply = m_onReply, reply = carriedReply(std::move(reply))] { onReply(reply); });
            return;
        }
        const quint64 id = m_shared->holdWhileChecking(m_onReply);
        if (id == 0)
            return;
        QThreadPool::globalInstance()->start(
            [shared = m_shared, id, reply = std::move(reply)]() mutable {
                shared->post([shared, id, reply = carriedReply(std::move(reply))]() mutable {
                    if (const ReplyHandler onReply = shared->takeChecked(id))
                        onReply(reply);
                    // When the caller kept nothing of it, the answer is freed here, on a worker,
                    // not item by item on the window's thread.
                    QThreadPool::globalInstance()->start([reply = std::move(reply)] {});
                });
            });
    }

private:
    std::shared_ptr<ChannelHub::Shared> m_shared;
    ReplyHandler m_onReply;
    std::atomic_bool m_answered = false;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class ChannelHub::End final : public Messenger
{
public:
    explicit End(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) { }

    void connectTo(End *other) { m_other = other; }

    void setMethodCallHandler(const QString &channel, MethodCallHandler handler) override
    {
        if (handler)
            m_handlers.insert(channel, std::move(handler));
        else
            m_handlers.remove(channel);
    }

    void invokeMethod(const QString &channel, MethodCall call, ReplyHandler onReply) override
    {
        auto sink = std::make_shared<HubReplySink>(m_shared, std::move(onReply));
        auto arguments = methodCodecValue(call.arguments);
        if (!arguments) {
            sink->deliver(MethodReply::error(
                InvalidValueCode, u"The arguments hold a value the channel cannot carry"_s));
            return;
        }
        call.arguments = std::move(*arguments);
        m_shared->post([other = m_other, channel, call = std::move(call), sink = std::move(sink)] {
            other->dispatch(channel, call, MethodResponder(sink));
        });
    }

    void clear() { m_handlers.clear(); }

private:
    void dispatch(const QString &channel, const MethodCall &call, const MethodResponder &responder)
    {
        const auto handler = m_handlers.value(channel);
        if (!handler) {
            responder.notImplemented();
            return;
        }
        // Handlers run from the event loop, which no exception may reach.
        try {
            handler(call, responder);
        } catch (const std::exception &error) {
            responder.error(u"handler_failed"_s, QString::fromUtf8(error.what()));
        } catch (...) {
            responder.error(u"handler_failed"_s);
        }
    }

    std::shared_ptr<Shared> m_shared;
    End *m_other = nullptr;
    QHash<QString, MethodCallHandler> m_handlers;
};

ChannelHub::ChannelHub(QObject *parent)
    : QObject(parent)
    , m_shared(std::make_shared<Shared>())
    , m_runnerEnd(std::make_unique<End>(m_shared))
    , m_appEnd(std::make_unique<End>(m_shared))
{
    m_shared->context = this;
    m_runnerEnd->connectTo(m_appEnd.get());
    m_appEnd->connectTo(m_runnerEnd.get());
}

ChannelHub::~ChannelHub()
{
    stop();
}

Messenger &ChannelHub::runnerEnd()
{
    return *m_runnerEnd;
}

Messenger &ChannelHub::appEnd()
{
    return *m_appEnd;
}

void ChannelHub::stop()
{
    // Dropped here, on the hub's thread, and outside the lock: a handler's end may run code.
    QHash<quint64, ReplyHandler> unchecked;
    {
        const std::lock_guard lock(m_shared->mutex);
        m_shared->running = false;
        unchecked.swap(m_shared->checking);
    }
    unchecked.clear();
    m_runnerEnd->clear();
    m_appEnd->clear();
}

} // namespace orvia::engine

#include "moc_channel_hub.cpp"
