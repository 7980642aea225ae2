/*
 * Runs event handlers so that they may outlive their bloc. launch() records a run and starts its
 * handler, superviseRun() waits for the task, and finishRun() takes the run off the bloc and tells
 * its slot, which may then start a waiting event. Runs reach the bloc through the shared Core,
 * whose pointer is nulled on destruction. Closing marks runs as stopped but does not end them.
 */
#include "core/bloc.h"

#include "core/demangle.h"
#include "core/detach.h"
#include "core/logging.h"

#include <algorithm>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace bloc_detail {

SlotBase::~SlotBase() = default;

QCoro::Task<> doneTask()
{
    co_return;
}

// "orvia::PlayerBloc" reads as "PlayerBloc" in log lines.
QString shortTypeName(const std::type_info &type)
{
    QString name = demangledTypeName(type);
    if (name.startsWith(u"orvia::"))
        name.remove(0, 7);
    return name;
}

} // namespace bloc_detail

BlocBase::BlocBase(QObject *parent) : QObject(parent), m_core(std::make_shared<bloc_detail::Core>())
{
    m_core->bloc = this;
}

BlocBase::~BlocBase()
{
    cutOffHandlers();
}

bool BlocBase::isClosed() const
{
    return m_core->closed;
}

void BlocBase::close()
{
    if (m_core->closed)
        return;
    // Set before the loops, so an add() or close() that they set off returns early.
    m_core->closed = true;
    for (const auto &run : std::as_const(m_runs))
        run->stopped = true;
    for (const auto &[type, slot] : m_slots)
        slot->close();
}

void BlocBase::cutOffHandlers()
{
    // Nulled before closing, so emitters are already cut off while the slots drop their events.
    // The call below is qualified to bypass any override, and the base destructor's repeat call
    // finds the bloc closed.
    m_core->bloc = nullptr;
    BlocBase::close();
}

bloc_detail::SlotBase *BlocBase::slotFor(const std::type_info &event) const
{
    const auto found = m_slots.find(std::type_index(event));
    return found == m_slots.end() ? nullptr : found->second.get();
}

void BlocBase::addSlot(const std::type_info &event, std::unique_ptr<bloc_detail::SlotBase> slot)
{
    const auto [place, added] = m_slots.try_emplace(std::type_index(event), std::move(slot));
    if (!added) {
        throw std::logic_error((u"[bloc] "_s + bloc_detail::shortTypeName(typeid(*this))
            + u" registers a second handler for "_s + bloc_detail::shortTypeName(event))
                                   .toStdString());
    }
}

void BlocBase::launch(bloc_detail::SlotBase *slot, const std::shared_ptr<bloc_detail::Run> &run,
    const std::function<QCoro::Task<>()> &invoke, const std::type_info &event)
{
    // Recorded before the handler starts, so a close() during its first part already stops this
    // run.
    m_runs.push_back(run);
    // The handler may destroy the bloc before it first suspends: only locals from here on.
    const auto core = m_core;
    const std::type_info &bloc = typeid(*this);
    QCoro::Task<> task;
    try {
        // A plain void handler throws straight out of this call, while a coroutine's exception
        // stays in its task for superviseRun().
        task = invoke();
    } catch (...) {
        reportHandlerFailure(bloc, event, std::current_exception());
        finishRun(core, slot, run);
        return;
    }
    superviseRun(std::move(task), core, slot, run, &bloc, &event);
}

// The shared pointers are taken by value, so the coroutine's frame keeps them alive after the bloc
// is gone.
QCoro::Task<> BlocBase::superviseRun(QCoro::Task<> task, std::shared_ptr<bloc_detail::Core> core,
    bloc_detail::SlotBase *slot, std::shared_ptr<bloc_detail::Run> run, const std::type_info *bloc,
    const std::type_info *event)
{
    const TaskFailure failure = co_await failureOf(std::move(task));
    if (failure.error)
        reportHandlerFailure(*bloc, *event, failure.error);
    finishRun(core, slot, run);
}

void BlocBase::finishRun(const std::shared_ptr<bloc_detail::Core> &core,
    bloc_detail::SlotBase *slot, const std::shared_ptr<bloc_detail::Run> &run)
{
    run->finished = true;
    BlocBase *bloc = core->bloc;
    // Slots die with their bloc, so `slot` must not be touched once the pointer is null.
    if (!bloc)
        return;
    std::erase(bloc->m_runs, run);
    // Comes last, since it may start the next waiting event, whose handler may destroy the bloc.
    slot->runFinished(run.get());
}

void BlocBase::reportHandlerFailure(
    const std::type_info &bloc, const std::type_info &event, std::exception_ptr error)
{
    const QString tag = u"[bloc] "_s + bloc_detail::shortTypeName(bloc) + u'.'
        + bloc_detail::shortTypeName(event);
    logCaught(tag, std::move(error));
}

void BlocBase::reportDropHookFailure(const std::type_info &event, std::exception_ptr error) const
{
    reportHandlerFailure(typeid(*this), event, std::move(error));
}

void BlocBase::reportUnhandled(const std::type_info &event) const
{
    Logging::e(u"[bloc] "_s + bloc_detail::shortTypeName(typeid(*this)) + u" has no handler for "_s
        + bloc_detail::shortTypeName(event) + u"; the event is ignored"_s);
}

void BlocBase::reportLateEmit(const std::type_info &bloc)
{
    Logging::w(u"[bloc] "_s + bloc_detail::shortTypeName(bloc)
        + u": emit after its handler returned; the state is left as it is"_s);
}

} // namespace orvia

#include "moc_bloc.cpp"
