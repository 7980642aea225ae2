/*
 * Checks the login form locally, sends it through the account holder and keeps the one error line
 * the page shows. A submit passes through the local checks, then the login coroutine, which
 * reports only whether it worked; the failure text arrives separately, when the account holder's
 * state changes. Both kinds of error and the submitting flag are announced by the same changed
 * signal. The page and the account holder may each disappear during a login, so both are watched
 * through QPointer.
 */
#include "orvia_one/features/auth/bloc/login_controller.h"

#include "core/busy_controller.h"
#include "core/detach.h"
#include "orvia_one/shared/auth/auth_bloc.h"

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr int MinPasswordLength = 5;

// Whether the login went through; a holder gone while it ran counts as failed.
QCoro::Task<bool> loggedIn(QPointer<AuthBloc> auth, QString email, QString password)
{
    if (!auth)
        co_return false;
    try {
        QCoro::Task<ResultValue<OrviaUser>> login
            = auth->blocToLogin(std::move(email), std::move(password));
        const ResultValue<OrviaUser> result = co_await std::move(login);
        co_return !result.error.has_value() && result.data.has_value();
    } catch (const std::exception &) {
        co_return false;
    }
}

// The login under the app's busy indicator, which blocks nothing but shows the wait.
QCoro::Task<bool> loginThrough(
    BusyController *busy, QPointer<AuthBloc> auth, QString email, QString password)
{
    if (!busy)
        return loggedIn(std::move(auth), std::move(email), std::move(password));
    return busy->run(
        [auth = std::move(auth), email = std::move(email), password = std::move(password)] {
            // The captures are copied into the coroutine's own parameters, so the login doesn't
            // depend on how long this lambda lives.
            return loggedIn(auth, email, password);
        },
        BusyRunOptions{.block = true});
}

} // namespace ORVIA_UNIT
} // namespace

// m_auth and m_suppression read m_inputs, not the moved-from argument, so m_inputs must stay
// declared before them.
LoginController::LoginController(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_inputs(std::move(inputs))
    , m_auth(m_inputs.parts.auth)
    , m_suppression(m_inputs.parts.suppression, u"login"_s)
{
    if (m_auth) {
        connect(m_auth, &BlocBase::stateChanged, this, &LoginController::followAuth);
        m_auth->add(AuthClearLoginErrorEvent{});
    }
}

LoginController::~LoginController() = default;

// The local error wins. A server text may remain stored beneath it, but can't resurface, because
// submit clears both together.
QString LoginController::errorText() const
{
    if (!m_localError.isEmpty())
        return qtTrId(m_localError.toUtf8().constData());
    return m_serverError;
}

void LoginController::blocToSubmit(const QString &email, const QString &password)
{
    detach(submit(email, password), u"login.submit"_s);
}

// The strings are taken by value because the coroutine outlives the caller's references.
QCoro::Task<> LoginController::submit(QString email, QString password)
{
    if (m_submitting || !m_auth)
        co_return;
    const QString trimmed = email.trimmed();
    if (trimmed.isEmpty() || !trimmed.contains(u'@')) {
        failLocally(u"set_mail_fail"_s);
        co_return;
    }
    // The size counts UTF-16 units, untrimmed: "abcd" is refused, "abcde" and five spaces pass.
    if (password.size() < ORVIA_UNIT::MinPasswordLength) {
        failLocally(u"set_password_fail"_s);
        co_return;
    }
    // Raised before the wait, so a second submit meanwhile returns at the top.
    m_submitting = true;
    m_localError.clear();
    m_serverError.clear();
    Q_EMIT changed();
    QPointer self(this);
    QCoro::Task<bool> login
        = ORVIA_UNIT::loginThrough(m_inputs.parts.busy, m_auth, trimmed, std::move(password));
    const bool done = co_await std::move(login);
    if (!self)
        co_return;
    // Lowered before leave(), which comes last so that nothing here touches the page's holder
    // afterwards.
    m_submitting = false;
    Q_EMIT changed();
    // A failure's text comes with the account holder's failure state (followAuth).
    if (done && m_inputs.leave)
        m_inputs.leave();
}

void LoginController::blocToOpenFind() const
{
    if (m_inputs.openFind)
        m_inputs.openFind();
}

void LoginController::blocToOpenSignUp() const
{
    if (m_inputs.openSignUp)
        m_inputs.openSignUp();
}

// States other than a login failure leave the shown text alone.
void LoginController::followAuth()
{
    if (!m_auth)
        return;
    const auto *failure = std::get_if<AuthLoginFailureState>(&m_auth->state());
    if (!failure)
        return;
    const QString message = failure->error.message.trimmed();
    // The app's own reasons are keys; the cloud's come in its words.
    if (message.isEmpty() || message == u"login_failed"_s)
        m_serverError = qtTrId("login_failed");
    else if (message == u"login_failed_no_connection"_s)
        m_serverError = qtTrId("login_failed_no_connection");
    else
        m_serverError = message;
    Q_EMIT changed();
}

void LoginController::failLocally(const QString &key)
{
    m_localError = key;
    Q_EMIT changed();
    if (m_auth)
        m_auth->add(AuthClearLoginErrorEvent{});
}

} // namespace orvia

#include "moc_login_controller.cpp"
