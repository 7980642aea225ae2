/*
 * Works through a queue of QML files and then fonts, one entry per idle turn of the event loop.
 * start() arms an idle connection through runWhenIdle(), and step() takes one entry. It continues
 * through goOn() at once, or leaves that to fileLoaded() when the component is still loading.
 * goOn() arms the next idle turn or ends in finish(). The two cursors, m_nextFile and m_nextFont,
 * decide what comes next.
 */
#include "ui_kit/idle_warm_up.h"

#include "core/logging.h"

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QThread>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Letters, digits and Hangul: resolving them brings in the fallback family's engine as well,
// which a Korean title draws with.
const QString SampleText = u"Ag 09 가나"_s;

void logFailure(const QQmlComponent &component)
{
    if (component.isError())
        Logging::w(LogArea::App,
            component.url().toString() + u" did not load: "_s + component.errorString());
}

} // namespace ORVIA_UNIT
} // namespace

IdleWarmUp::IdleWarmUp(QQmlEngine &engine, Work work, QObject *parent)
    : QObject(parent), m_engine(&engine), m_work(std::move(work))
{ }

IdleWarmUp::~IdleWarmUp()
{
    disconnect(m_idle);
}

void IdleWarmUp::start()
{
    if (m_started)
        return;
    m_started = true;
    runWhenIdle();
}

QList<QUrl> IdleWarmUp::loadedFiles() const
{
    QList<QUrl> files;
    for (const auto &component : m_components) {
        // Failed components stay in m_components too, as does the one still loading, so readiness
        // is checked here.
        if (component->isReady())
            files.append(component->url());
    }
    return files;
}

void IdleWarmUp::runWhenIdle()
{
    // The step is queued from the loop's going idle, not run inside it: the loop then takes
    // whatever came meanwhile first, and the step runs as an event of its own.
    auto *dispatcher = QAbstractEventDispatcher::instance(thread());
    // Without an event dispatcher there is no idle signal to wait for, so the run ends here and
    // finished() is still emitted.
    if (!dispatcher) {
        finish();
        return;
    }
    // Single shot, because aboutToBlock comes each time the loop goes to sleep: a lasting
    // connection would queue more steps while a file is still loading.
    m_idle = connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &IdleWarmUp::step,
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
}

void IdleWarmUp::step()
{
    // The QPointer is null once the engine is destroyed; the entries left are dropped.
    if (!m_engine) {
        finish();
        return;
    }
    QElapsedTimer held;
    held.start();
    bool waitsForLoader = false;
    if (m_nextFile < m_work.files.size()) {
        const QUrl file = m_work.files.at(m_nextFile++);
        auto component
            = std::make_unique<QQmlComponent>(m_engine, file, QQmlComponent::Asynchronous);
        // A component may be ready or failed straight after construction, with no statusChanged to
        // follow, so only a loading one is waited for.
        if (component->isLoading()) {
            m_loading = component.get();
            connect(m_loading, &QQmlComponent::statusChanged, this, &IdleWarmUp::fileLoaded);
            waitsForLoader = true;
        } else {
            ORVIA_UNIT::logFailure(*component);
        }
        // Moving the unique_ptr leaves the component at its address, so m_loading stays valid.
        m_components.push_back(std::move(component));
    } else if (m_nextFont < m_work.fonts.size()) {
        const QFontMetricsF metrics(m_work.fonts.at(m_nextFont++));
        (void)metrics.boundingRect(ORVIA_UNIT::SampleText);
    }
    m_longestStep = std::max(m_longestStep, std::chrono::nanoseconds(held.nsecsElapsed()));
    ++m_steps;
    if (!waitsForLoader)
        goOn();
}

void IdleWarmUp::fileLoaded()
{
    QQmlComponent *component = m_loading;
    if (!component || component->isLoading())
        return;
    m_loading = nullptr;
    disconnect(component, &QQmlComponent::statusChanged, this, &IdleWarmUp::fileLoaded);
    ORVIA_UNIT::logFailure(*component);
    goOn();
}

void IdleWarmUp::goOn()
{
    if (m_nextFile < m_work.files.size() || m_nextFont < m_work.fonts.size())
        runWhenIdle();
    else
        finish();
}

void IdleWarmUp::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    Q_EMIT finished();
}

} // namespace orvia

#include "moc_idle_warm_up.cpp"
