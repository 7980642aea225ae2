/*
 * Runs the radio pages' requests as coroutines that end in a plain yes or no. Plays and confirmed
 * deletes both finish in wentThrough, which waits for the reply, reads it as a bool and shows the
 * failure toast. Since the page can go away during a wait, the code looks at the owner again
 * before it touches a member.
 */
#include "orvia_one/shared/radio/radio_view_controller_base.h"

#include "core/busy_completer_run.h"
#include "core/busy_controller.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"

#include <QPointer>

namespace orvia {

RadioViewControllerBase::RadioViewControllerBase(QObject *owner, Feedback feedback)
    : m_owner(owner), m_feedback(feedback)
{ }

void RadioViewControllerBase::showToast(const QString &key) const
{
    if (m_feedback.toasts && !key.isEmpty())
        m_feedback.toasts->showKey(key);
}

QCoro::Task<bool> RadioViewControllerBase::nothingSent()
{
    co_return false;
}

QCoro::Task<bool> RadioViewControllerBase::wentThrough(
    QCoro::Task<ResultValue<bool>> reply, QString failureKey)
{
    // Copied into the coroutine because m_owner goes away with this object; after the wait only
    // the local copy can tell whether the members may still be used.
    const QPointer<QObject> owner = m_owner;
    bool ok = false;
    try {
        const ResultValue<bool> answer = co_await std::move(reply);
        // An answer without data counts as a refusal.
        ok = answer.data.value_or(false);
    } catch (const std::exception &) {
        ok = false;
    }
    if (!ok && owner)
        showToast(failureKey);
    co_return ok;
}

QCoro::Task<bool> RadioViewControllerBase::playUnderBusy(
    std::function<QCoro::Task<ResultValue<bool>>()> direct,
    std::function<void(PlayReply)> throughCompleter, QString failureKey)
{
    // Either way the request ends up in wentThrough, so a failure is treated alike with and
    // without the overlay.
    if (!m_feedback.busy)
        return wentThrough(direct(), std::move(failureKey));
    return wentThrough(
        busyCompleterRun(*m_feedback.busy,
            [adding = std::move(throughCompleter)](PlayReply reply) { adding(reply); }),
        std::move(failureKey));
}

QCoro::Task<bool> RadioViewControllerBase::deleteAfterConfirm(
    bool hasSelection, std::function<QCoro::Task<ResultValue<bool>>()> deleting, QString failureKey)
{
    if (!m_feedback.dialogs || !hasSelection)
        co_return false;
    const QPointer<QObject> owner = m_owner;
    QCoro::Task<std::optional<bool>> asking
        = m_feedback.dialogs->showOrviaDialog({.title = qtTrId("help_title"),
            .message = qtTrId("delete_content"),
            .confirmText = qtTrId("confirm"),
            .cancelText = qtTrId("cancel")});
    const std::optional<bool> answer = co_await std::move(asking);
    // A dialog that closes without an answer gives an empty optional, which differs from true just
    // as a "no" does. The owner is tested before the request is made, so nothing is deleted for a
    // page that has gone.
    if (answer != true || !owner)
        co_return false;
    QCoro::Task<ResultValue<bool>> removing = deleting();
    QCoro::Task<bool> answered = wentThrough(std::move(removing), std::move(failureKey));
    co_return co_await std::move(answered);
}

} // namespace orvia
