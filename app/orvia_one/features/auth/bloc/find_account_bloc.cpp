/*
 * Runs the find-id and find-password forms, from the page's call to the toast or dialog that shows
 * the outcome. The calls from the page turn into events that carry a completer; the handlers check
 * the input, ask the auth bloc and complete it. The waiting call then picks the message and
 * returns its text or key to the page. The submitting flag in the state is up while the auth bloc
 * is being asked. Both the page and this object may go away during a wait, so the coroutines check
 * for that before going on.
 */
#include "orvia_one/features/auth/bloc/find_account_bloc.h"

#include "orvia_one/shared/auth/auth_bloc.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Counted after trimming: " abcd " has four characters left and is refused.
constexpr int MinInputLength = 5;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// A field the patch leaves unset keeps its present value.
FindAccountState FindAccountState::copyWith(const Patch &patch) const
{
    return {patch.tab.value_or(tab), patch.submitting.value_or(submitting)};
}

// The auth pointer and the suppression key are read from m_inputs, so it must be initialised
// before them.
FindAccountBloc::FindAccountBloc(Inputs inputs, QObject *parent)
    : Bloc(FindAccountState{}, parent)
    , m_inputs(std::move(inputs))
    , m_auth(m_inputs.parts.auth)
    , m_suppression(m_inputs.parts.suppression, u"find_account"_s)
{
    on(&FindAccountBloc::onTab);
    on(&FindAccountBloc::onFindId);
    on(&FindAccountBloc::onFindPw);
}

FindAccountBloc::~FindAccountBloc()
{
    close();
}

// The event takes a copy of the completer and the caller waits on its future. If the handler ends
// without answering, the wait fails and the caller gets the error status instead of an exception.
QCoro::Task<FindIdReply> FindAccountBloc::findId(QString deviceId)
{
    Completer<FindIdReply> reply;
    add(FindIdRequested{.deviceId = std::move(deviceId), .completer = reply});
    return answerOr(reply.future(), FindIdReply{.emails = {}, .status = FindIdStatus::error});
}

QCoro::Task<FindPwReply> FindAccountBloc::findPw(QString email, QString deviceId)
{
    Completer<FindPwReply> reply;
    add(FindPwRequested{
        .email = std::move(email), .deviceId = std::move(deviceId), .completer = reply});
    return answerOr(reply.future(),
        FindPwReply{.message = {}, .password = {}, .status = FindPwStatus::failure});
}

// An index that is neither tab is ignored, so the cast below cannot make a value outside the two.
void FindAccountBloc::blocToChangeTab(int index)
{
    if (index == int(FindTab::id) || index == int(FindTab::pw))
        add(FindTabChanged{.tab = FindTab(index)});
}

QCoro::QmlTask FindAccountBloc::blocToFindId(const QString &deviceId)
{
    return findIdFromScreen(deviceId);
}

// Returns an empty string on success, or when this object went away during the search, and
// otherwise the key of the toast it showed.
QCoro::Task<QString> FindAccountBloc::findIdFromScreen(QString deviceId)
{
    QPointer self(this);
    QCoro::Task<FindIdReply> finding = findId(deviceId.trimmed());
    const FindIdReply reply = co_await std::move(finding);
    if (!self)
        co_return QString();
    // Input that is too short and a search without result end in the same message.
    if (reply.status != FindIdStatus::found) {
        toast(u"find_orviaid_error_message"_s);
        co_return u"find_orviaid_error_message"_s;
    }
    if (DialogService *dialogs = m_inputs.parts.dialogs) {
        QCoro::Task<std::optional<bool>> shown
            = dialogs->showOrviaDialog({.title = qtTrId("find_id"),
                .content = m_inputs.emailListContent,
                .contentProperties = {{u"emails"_s, reply.emails}},
                .confirmText = qtTrId("confirm")});
        co_await std::move(shown);
    }
    // The page closes after the dialog whichever way that was dismissed, or at once when there is
    // no dialog service. This object may have gone while the dialog was open, so it is checked
    // again.
    if (self && m_inputs.close)
        m_inputs.close();
    co_return QString();
}

QCoro::QmlTask FindAccountBloc::blocToFindPw(const QString &email)
{
    return findPwFromScreen(email);
}

QCoro::Task<QString> FindAccountBloc::findPwFromScreen(QString email)
{
    // Token "abcdef1234" yields the device id "abcdef". Without a token, or with one of four
    // characters or fewer, the request goes out with an empty id.
    const QString token = m_inputs.parts.deviceToken ? m_inputs.parts.deviceToken() : QString();
    QPointer self(this);
    QCoro::Task<FindPwReply> finding
        = findPw(email.trimmed(), accountDeviceIdOf(token).value_or(QString()));
    FindPwReply reply = co_await std::move(finding);
    if (!self)
        co_return QString();
    switch (reply.status) {
    case FindPwStatus::invalidInput:
        toast(u"find_set_mail_fail"_s);
        co_return u"find_set_mail_fail"_s;
    case FindPwStatus::failure: {
        // A blank message from the cloud falls back to the general error key.
        const QString message = reply.message.value_or(QString()).trimmed();
        const QString text = message.isEmpty() ? u"find_orviaid_error_message"_s : message;
        toast(text);
        co_return text;
    }
    case FindPwStatus::success:
        break;
    }
    // The password leaves its holder only into the dialog's message, which goes with the
    // dialog.
    const bool came = reply.password && reply.password->isPending();
    QString shown = came ? reply.password->revealOnce() : qtTrId("find_temp_password_sent");
    reply.password.reset();
    if (DialogService *dialogs = m_inputs.parts.dialogs) {
        QCoro::Task<std::optional<bool>> dialog
            = dialogs->showOrviaDialog({.title = qtTrId("find_temporary_password"),
                .message = std::exchange(shown, QString()),
                .confirmText = qtTrId("confirm")});
        co_await std::move(dialog);
    }
    co_return came ? u"find_temporary_password"_s : u"find_temp_password_sent"_s;
}

void FindAccountBloc::onTab(FindTabChanged event, Emitter emitter)
{
    emitter(state().copyWith({.tab = event.tab}));
}

QCoro::Task<> FindAccountBloc::onFindId(FindIdRequested event, Emitter emitter)
{
    const QString id = event.deviceId.trimmed();
    // A missing auth bloc is answered like input that is too short, before the submitting flag is
    // raised.
    if (id.size() < MinInputLength || !m_auth) {
        event.completer.complete(FindIdReply{.emails = {}, .status = FindIdStatus::invalidInput});
        co_return;
    }
    emitter(state().copyWith({.submitting = true}));
    Completer<QStringList> reply;
    m_auth->add(AuthFindIdEvent{.deviceId = id, .completer = reply});
    // A failed call turns into an empty list, which is answered below with the same error as a
    // search that found nothing.
    QCoro::Task<QStringList> finding = answerOr(reply.future(), QStringList());
    const QStringList emails = co_await std::move(finding);
    // Once the emitter is done no state may be emitted. The event stays unanswered too, and
    // findId() turns that into its fallback reply.
    if (emitter.isDone())
        co_return;
    // The flag drops before the reply is completed, so whoever waits for it finds the form idle
    // again.
    emitter(state().copyWith({.submitting = false}));
    event.completer.complete(emails.isEmpty()
            ? FindIdReply{.emails = {}, .status = FindIdStatus::error}
            : FindIdReply{.emails = emails, .status = FindIdStatus::found});
}

QCoro::Task<> FindAccountBloc::onFindPw(FindPwRequested event, Emitter emitter)
{
    const QString email = event.email.trimmed();
    if (email.size() < MinInputLength || !m_auth) {
        event.completer.complete(
            FindPwReply{.message = {}, .password = {}, .status = FindPwStatus::invalidInput});
        co_return;
    }
    emitter(state().copyWith({.submitting = true}));
    Completer<CloudCodeMessage> reply;
    // The device id is passed on unchecked and may be empty; only the email has a least length.
    m_auth->add(AuthFindPwEvent{.email = email, .deviceId = event.deviceId, .completer = reply});
    // A failed call becomes code "error" with no message, which takes the failure branch below and
    // ends as the general error text on the page.
    QCoro::Task<CloudCodeMessage> renewing = answerOr(
        reply.future(), CloudCodeMessage{.code = u"error"_s, .message = {}, .password = {}});
    CloudCodeMessage answer = co_await std::move(renewing);
    // Taken out ahead of the early return, so this step also runs when the bloc has closed
    // meanwhile.
    auto password = std::make_shared<RecoveredPassword>(RecoveredPassword::takeFrom(answer));
    if (emitter.isDone())
        co_return;
    emitter(state().copyWith({.submitting = false}));
    // Only the exact text "200" counts as success. The password travels in that reply alone; a
    // failure carries the cloud's message instead.
    if (answer.code == u"200"_s)
        event.completer.complete(FindPwReply{
            .message = {}, .password = std::move(password), .status = FindPwStatus::success});
    else
        event.completer.complete(FindPwReply{
            .message = answer.message, .password = {}, .status = FindPwStatus::failure});
}

void FindAccountBloc::toast(const QString &key) const
{
    // Without a toast bloc the message is dropped, but the caller still returns it to the page.
    if (!key.isEmpty() && m_inputs.parts.toasts)
        m_inputs.parts.toasts->showKey(key);
}

} // namespace orvia

#include "moc_find_account_bloc.cpp"
