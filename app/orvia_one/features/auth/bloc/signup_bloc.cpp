/*
 * Runs the sign-up form as events: the nickname check, its reset, the privacy choice and the
 * submit. The page's calls wrap a request that carries a completer; the handler asks the account
 * holder, emits the new state and completes the request, and the page's call then turns the answer
 * into a toast. The handlers share one state, and a submit passes only after a nickname check has
 * set it to available and the privacy choice to agreed. Coroutines that resume after a wait first
 * test whether the holder is still there.
 */
#include "orvia_one/features/auth/bloc/signup_bloc.h"

#include "core/detach.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "ui_kit/toast_bloc.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr int MinPasswordLength = 5;

// The codes are compared whole, so "200.1" is not mistaken for "200". Unlisted codes, including
// failedCall's "error", become error.
NicknameStatus nicknameStatusOf(const QString &code)
{
    if (code == u"200"_s)
        return NicknameStatus::available;
    if (code == u"200.1"_s)
        return NicknameStatus::taken;
    if (code == u"400.1"_s)
        return NicknameStatus::invalid;
    return NicknameStatus::error;
}

CloudCodeMessage failedCall()
{
    return CloudCodeMessage{.code = u"error"_s, .message = {}, .password = {}};
}

QCoro::Task<QString> noToast()
{
    co_return QString();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Unset patch fields keep their present value, while a set false does overwrite. The values are
// positional and the last two are both bool, so swapping them would still compile.
SignupState SignupState::copyWith(const Patch &patch) const
{
    return {patch.nicknameStatus.value_or(nicknameStatus),
        patch.privacyAgreed.value_or(privacyAgreed), patch.submitting.value_or(submitting)};
}

SignupBloc::SignupBloc(Inputs inputs, QObject *parent)
    : Bloc(SignupState{}, parent)
    , m_inputs(std::move(inputs))
    , m_auth(m_inputs.parts.auth)
    , m_suppression(m_inputs.parts.suppression, u"signup"_s)
{
    on(&SignupBloc::onCheck);
    on(&SignupBloc::onReset);
    on(&SignupBloc::onPrivacy);
    on(&SignupBloc::onSubmit);
}

// Closed here, while the members that the handlers use still exist.
SignupBloc::~SignupBloc()
{
    close();
}

// The event gets a copy of the completer, and the caller waits on its future. onCheck may return
// without completing it once the emitter is done; none is the fallback for that.
QCoro::Task<NicknameStatus> SignupBloc::checkNickname(QString nickname)
{
    Completer<NicknameStatus> reply;
    add(SignupNicknameCheckRequested{.nickname = std::move(nickname), .completer = reply});
    return answerOr(reply.future(), NicknameStatus::none);
}

QCoro::Task<SignupReply> SignupBloc::submitForm(QString email, QString nickname, QString password,
    QString passwordConfirm, std::optional<QString> deviceId)
{
    Completer<SignupReply> reply;
    add(SignupSubmitRequested{.email = std::move(email),
        .nickname = std::move(nickname),
        .password = std::move(password),
        .passwordConfirm = std::move(passwordConfirm),
        .deviceId = std::move(deviceId),
        .completer = reply});
    return answerOr(reply.future(), SignupReply{.message = {}, .status = SignupStatus::failed});
}

void SignupBloc::resetNickname()
{
    add(SignupNicknameReset{});
}

void SignupBloc::togglePrivacy(bool agreed)
{
    add(SignupPrivacyToggled{.agreed = agreed});
}

QCoro::QmlTask SignupBloc::blocToCheckNickname(const QString &nickname)
{
    return checkNicknameFromScreen(nickname);
}

QCoro::Task<QString> SignupBloc::checkNicknameFromScreen(QString nickname)
{
    const QString trimmed = nickname.trimmed();
    if (trimmed.isEmpty())
        co_return QString();
    QPointer self(this);
    QCoro::Task<NicknameStatus> checking = checkNickname(trimmed);
    const NicknameStatus status = co_await std::move(checking);
    if (!self)
        co_return QString();
    const QString key = toastOf(status);
    toast(key);
    co_return key;
}

// A second tap during a running sign-up answers "" and adds no event. The flag goes up in
// onSubmit, after the form checks have passed.
QCoro::QmlTask SignupBloc::blocToSubmit(const QString &email, const QString &nickname,
    const QString &password, const QString &passwordConfirm)
{
    if (state().submitting)
        return noToast();
    return submitFromScreen(email, nickname, password, passwordConfirm);
}

QCoro::Task<QString> SignupBloc::submitFromScreen(
    QString email, QString nickname, QString password, QString passwordConfirm)
{
    const QString token = m_inputs.parts.deviceToken ? m_inputs.parts.deviceToken() : QString();
    QPointer self(this);
    QCoro::Task<SignupReply> submitting = submitForm(email.trimmed(), nickname.trimmed(),
        std::move(password), std::move(passwordConfirm), accountDeviceIdOf(token));
    const SignupReply reply = co_await std::move(submitting);
    if (!self)
        co_return QString();
    const QString text = toastOf(reply);
    // The toast comes before close(), which may end the page; after that only the local text is
    // used.
    toast(text);
    if (reply.status == SignupStatus::success && m_inputs.close)
        m_inputs.close();
    co_return text;
}

void SignupBloc::blocToResetNickname()
{
    resetNickname();
}

void SignupBloc::blocToOpenPrivacy()
{
    detach(openPrivacy(), u"signup.privacy"_s);
}

QCoro::Task<> SignupBloc::openPrivacy()
{
    if (!m_inputs.privacyDialog)
        co_return;
    QPointer self(this);
    QCoro::Task<std::optional<bool>> asking = m_inputs.privacyDialog(state().privacyAgreed);
    const std::optional<bool> agreed = co_await std::move(asking);
    // This tests whether there was an answer, not its value: a confirmed false is recorded, a
    // cancel is not.
    if (self && agreed)
        togglePrivacy(*agreed);
}

// Only failed falls out of the switch. Its message is trimmed, and a missing or blank one becomes
// "signup_failed"; " Email in use " would show as "Email in use".
QString SignupBloc::toastOf(const SignupReply &reply)
{
    switch (reply.status) {
    case SignupStatus::emailInvalid:
        return u"set_mail_fail"_s;
    case SignupStatus::needNickname:
        return u"signup_need_nickname_check"_s;
    case SignupStatus::passwordShort:
        return u"set_password_fail"_s;
    case SignupStatus::passwordMismatch:
        return u"signup_password_mismatch"_s;
    case SignupStatus::needPrivacy:
        return u"privacy_collection_fail"_s;
    case SignupStatus::success:
        return u"signup_success"_s;
    case SignupStatus::failed:
        break;
    }
    const QString message = reply.message.value_or(QString()).trimmed();
    return message.isEmpty() ? u"signup_failed"_s : message;
}

QString SignupBloc::toastOf(NicknameStatus status)
{
    switch (status) {
    case NicknameStatus::none:
        return {};
    case NicknameStatus::available:
        return u"signup_nickname_available"_s;
    case NicknameStatus::invalid:
        return u"signup_nickname_invalid"_s;
    case NicknameStatus::taken:
    case NicknameStatus::checking:
    case NicknameStatus::error:
        break;
    }
    return u"signup_nickname_taken"_s;
}

QCoro::Task<> SignupBloc::onCheck(SignupNicknameCheckRequested event, Emitter emitter)
{
    const QString nickname = event.nickname.trimmed();
    // The completer has to be answered even when nothing is asked, since checkNickname's caller is
    // waiting on it.
    if (nickname.isEmpty() || !m_auth) {
        event.completer.complete(NicknameStatus::none);
        co_return;
    }
    emitter(state().copyWith({.nicknameStatus = NicknameStatus::checking}));
    QCoro::Task<CloudCodeMessage> asking
        = answerOr(m_auth->blocToCheckNickname(nickname), failedCall());
    const CloudCodeMessage answer = co_await std::move(asking);
    if (emitter.isDone())
        co_return;
    const NicknameStatus status = nicknameStatusOf(answer.code);
    // Emitted before the completer, so the resumed caller already finds the final status in the
    // state.
    emitter(state().copyWith({.nicknameStatus = status}));
    event.completer.complete(status);
}

// After this, onSubmit refuses with needNickname until a check answers available again.
void SignupBloc::onReset(SignupNicknameReset, Emitter emitter)
{
    emitter(state().copyWith({.nicknameStatus = NicknameStatus::none}));
}

void SignupBloc::onPrivacy(SignupPrivacyToggled event, Emitter emitter)
{
    emitter(state().copyWith({.privacyAgreed = event.agreed}));
}

QCoro::Task<> SignupBloc::onSubmit(SignupSubmitRequested event, Emitter emitter)
{
    // The event lives in the coroutine's frame, so the reference stays valid. The checks below run
    // in order and the first failure answers: the e-mail "ab" with a three-letter password reports
    // only emailInvalid.
    const auto refuse = [&event](SignupStatus status) {
        event.completer.complete(SignupReply{.message = std::nullopt, .status = status});
    };
    const QString email = event.email.trimmed();
    const QString nickname = event.nickname.trimmed();
    if (!email.contains(u'@'))
        co_return refuse(SignupStatus::emailInvalid);
    // The state holds no checked name, only the status, so the page has to reset it whenever the
    // nickname field is edited.
    if (nickname.isEmpty() || state().nicknameStatus != NicknameStatus::available)
        co_return refuse(SignupStatus::needNickname);
    if (event.password.size() < MinPasswordLength)
        co_return refuse(SignupStatus::passwordShort);
    // An exact comparison; neither entry is trimmed, so a trailing space counts as a mismatch.
    if (event.password != event.passwordConfirm)
        co_return refuse(SignupStatus::passwordMismatch);
    if (!state().privacyAgreed)
        co_return refuse(SignupStatus::needPrivacy);
    if (!m_auth)
        co_return refuse(SignupStatus::failed);
    emitter(state().copyWith({.submitting = true}));
    Completer<CloudCodeMessage> reply;
    // std::exchange empties the event's password as it is handed on, and the confirmation is
    // cleared right after, so the event holds neither during the wait. A missing device id is sent
    // as an empty string.
    m_auth->add(AuthSignUpEvent{.email = email,
        .nickname = nickname,
        .password = std::exchange(event.password, QString()),
        .deviceId = event.deviceId.value_or(QString()),
        .completer = reply});
    event.passwordConfirm.clear();
    QCoro::Task<CloudCodeMessage> signingUp = answerOr(reply.future(), failedCall());
    const CloudCodeMessage answer = co_await std::move(signingUp);
    if (emitter.isDone())
        co_return;
    // Lowered before the completer on success and failure alike, so the page is no longer
    // submitting when its caller resumes.
    emitter(state().copyWith({.submitting = false}));
    // Only the exact "200" counts as success; other codes pass the cloud's message on to the
    // toast.
    if (answer.code == u"200"_s)
        event.completer.complete(
            SignupReply{.message = std::nullopt, .status = SignupStatus::success});
    else
        event.completer.complete(
            SignupReply{.message = answer.message, .status = SignupStatus::failed});
}

void SignupBloc::toast(const QString &key) const
{
    if (key.isEmpty() || !m_inputs.parts.toasts)
        return;
    // A cloud's refusal is its own text, not a key; showKey shows an unknown key as it stands.
    m_inputs.parts.toasts->showKey(key);
}

} // namespace orvia

#include "moc_signup_bloc.cpp"
