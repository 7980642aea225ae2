#pragma once

#include "core/completer.h"
#include "core/result_value.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <functional>

namespace orvia {

class BusyController;
class DialogService;
class ToastBloc;

// What the radio pages' controllers share: a sender's answer read as "went through" with a
// failure toast, a play under the busy overlay, and a delete that asks first. The toasts,
// dialogs and busy overlay may each be null: no toast, no delete and a play without the
// overlay then. It is a second base of the page's QObject controller, `owner`, and adds nothing
// to what QML sees; a step after a wait goes on only while `owner` is there.
class RadioViewControllerBase
{
public:
    struct Feedback
    {
        ToastBloc *toasts = nullptr;
        DialogService *dialogs = nullptr;
        BusyController *busy = nullptr;
    };

protected:
    RadioViewControllerBase(QObject *owner, Feedback feedback);
    ~RadioViewControllerBase() = default;

    // Does nothing for an empty key.
    void showToast(const QString &key) const;

    // A request for a row that is not there: answers false at once.
    [[nodiscard]] static QCoro::Task<bool> nothingSent();

    // Whether `reply` answered true; a refusal or a throw shows `failureKey` (none when empty),
    // unless the page has gone by then.
    QCoro::Task<bool> wentThrough(QCoro::Task<ResultValue<bool>> reply, QString failureKey);

    // `direct` without a busy overlay; else `throughCompleter` under it, the overlay held until
    // the completer it is handed is answered. A refusal shows `failureKey`.
    using PlayReply = Completer<ResultValue<bool>>;
    QCoro::Task<bool> playUnderBusy(std::function<QCoro::Task<ResultValue<bool>>()> direct,
        std::function<void(PlayReply)> throughCompleter, QString failureKey);

    // The edit view's delete: nothing without dialogs or a selection; else asks, and on a yes
    // runs `deleting`, whose refusal shows `failureKey`. `deleting` runs only while the page
    // is there.
    QCoro::Task<bool> deleteAfterConfirm(bool hasSelection,
        std::function<QCoro::Task<ResultValue<bool>>()> deleting, QString failureKey);

private:
    Q_DISABLE_COPY_MOVE(RadioViewControllerBase)

    QPointer<QObject> m_owner;
    Feedback m_feedback;
};

} // namespace orvia
