#include "orvia_one/app_state/developer/developer_mode_tap_target.h"

#include "core/clock.h"
#include "core/detach.h"
#include "orvia_one/app_state/developer/developer_mode_controller.h"

#include <QPointer>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

int DeveloperModeTapCounter::registerTap()
{
    const std::chrono::milliseconds now = m_clock.monotonicNow();
    if (m_lastTap && now - *m_lastTap > MaxGap)
        m_count = 0;
    m_lastTap = now;
    ++m_count;
    return TapsNeeded - m_count;
}

void DeveloperModeTapCounter::reset()
{
    m_count = 0;
    m_lastTap.reset();
}

DeveloperModePasswordPrompt::DeveloperModePasswordPrompt(
    DeveloperModeController &controller, QObject *parent)
    : QObject(parent), m_controller(controller)
{ }

DeveloperModePasswordPrompt::~DeveloperModePasswordPrompt() = default;

QCoro::Task<bool> DeveloperModePasswordPrompt::ask()
{
    if (m_answer)
        throw std::logic_error("the developer password dialog is already open");
    // The copy keeps the answer alive for this waiter; destroying the prompt drops its own
    // copy, and the waiter is then failed rather than left waiting.
    Completer<bool> answer;
    m_answer = answer;
    Q_EMIT openChanged();
    QCoro::Task<bool> future = answer.future();
    answer = {};
    return future;
}

QString DeveloperModePasswordPrompt::blocToConfirm(const QString &text)
{
    if (!m_answer)
        return {};
    if (!m_controller.verifyPassword(text))
        return u"incorrect_password"_s;
    close(true);
    return {};
}

void DeveloperModePasswordPrompt::blocToCancel()
{
    if (m_answer)
        close(false);
}

void DeveloperModePasswordPrompt::close(bool accepted)
{
    const Completer<bool> answer = *m_answer;
    m_answer.reset();
    Q_EMIT openChanged();
    answer.safeComplete(accepted);
}

DeveloperModeTapTarget::DeveloperModeTapTarget(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_inputs(std::move(inputs))
    , m_counter(m_inputs.clock)
    , m_prompt(new DeveloperModePasswordPrompt(m_inputs.controller, this))
{ }

DeveloperModeTapTarget::~DeveloperModeTapTarget() = default;

void DeveloperModeTapTarget::blocToTap()
{
    detach(tap(), u"developer.tap"_s);
}

QCoro::Task<> DeveloperModeTapTarget::tap()
{
    if (m_dialogOpen || m_inputs.controller.isUnlocked())
        co_return;
    if (m_counter.registerTap() > 0)
        co_return;
    m_counter.reset();
    m_dialogOpen = true;
    // The open mark is cleared on every path, a failure included, so the gesture works again.
    const OpenMark mark{this};
    co_await askAndUnlock();
}

DeveloperModeTapTarget::OpenMark::~OpenMark()
{
    if (target)
        target->m_dialogOpen = false;
}

QCoro::Task<> DeveloperModeTapTarget::askAndUnlock()
{
    QPointer self(this);
    DeveloperModeController &controller = m_inputs.controller;
    bool accepted = false;
    // Made outside the try block: GCC 12 mishandles a temporary task awaited inside one.
    QCoro::Task<bool> asked = m_prompt->ask();
    try {
        accepted = co_await std::move(asked);
    } catch (const AbandonedCompleterError &) {
        // The screen went while the dialog was up: as good as cancelled.
        co_return;
    }
    if (!self || !accepted)
        co_return;
    co_await controller.unlock();
    if (self && m_inputs.toast)
        m_inputs.toast(u"developer_mode_activated"_s);
}

} // namespace orvia

#include "moc_developer_mode_tap_target.cpp"
