#include "orvia_one/features/service_auth/bloc/kugou_auth_bloc.h"

#include "core/clock.h"
#include "core/detach.h"
#include "core/error_value.h"
#include "orvia_one/features/service_auth/bloc/session_service_login.h"
#include "sources/kugou/kugou_login.h"

#include <QPointer>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

ServiceAuthProfile KugouAuthBloc::serviceProfile()
{
    return {.expiryCode = u"KUGOU"_s,
        .logName = u"kugou"_s,
        .softExpiry = ServiceAuthProfile::SoftExpiry::logoutAtBase,
        .keepsSignedInOnEmptyRead = true,
        .reshowsNotedUserOnFailure = true};
}

KugouAuthBloc::KugouAuthBloc(KugouLogin &kugou, std::function<QCoro::Task<>()> clearFeed,
    EventController &events, Clock &clock, QObject *parent)
    : ServiceAuthBloc(serviceProfile(),
        std::make_unique<SessionServiceLogin<KugouUser, KugouLogin>>(kugou, std::move(clearFeed)),
        events, parent)
    , m_kugou(kugou)
    , m_clock(clock)
{
    on(&KugouAuthBloc::onRequestCode);
    on(&KugouAuthBloc::onLoginWithSms);
    on(&KugouAuthBloc::onCheckIp);
    on(&KugouAuthBloc::onRefreshProfile);
}

KugouAuthBloc::~KugouAuthBloc() = default;

std::chrono::milliseconds KugouAuthBloc::codeCooldownLeft() const
{
    if (!m_codeAcceptedAt)
        return std::chrono::milliseconds(0);
    const auto passed = m_clock.monotonicNow() - *m_codeAcceptedAt;
    return std::max(std::chrono::milliseconds(0), CodeCooldown - passed);
}

QCoro::Task<ResultValue<>> KugouAuthBloc::blocToRequestCode(QString mobile, QString phoneCode)
{
    ServiceAuthReply reply;
    add(KugouAuthRequestCodeEvent{
        .mobile = std::move(mobile), .phoneCode = std::move(phoneCode), .completer = reply});
    return reply.future();
}

QCoro::Task<ResultValue<>> KugouAuthBloc::blocToLoginWithSms(
    QString code, QString controlApiBase, QString mobile, QString phoneCode)
{
    ServiceAuthReply reply;
    add(KugouAuthLoginWithSmsEvent{.mobile = std::move(mobile),
        .code = std::move(code),
        .phoneCode = std::move(phoneCode),
        .controlApiBase = std::move(controlApiBase),
        .completer = reply});
    return reply.future();
}

QCoro::Task<ResultValue<>> KugouAuthBloc::blocToCheckIp()
{
    ServiceAuthReply reply;
    add(KugouAuthCheckIpEvent{.completer = reply});
    return reply.future();
}

QCoro::Task<bool> KugouAuthBloc::isRegionAccessible()
{
    return m_kugou.checkIpAccessible();
}

QCoro::Task<Json> KugouAuthBloc::fetchAllowArea()
{
    return m_kugou.fetchAllowArea();
}

QCoro::Task<> KugouAuthBloc::updateNickname(QString nickname)
{
    return m_kugou.updateNickname(std::move(nickname));
}

QCoro::Task<> KugouAuthBloc::updateAvatar(QString picture)
{
    return m_kugou.updateAvatar(std::move(picture));
}

QCoro::Task<std::optional<QString>> KugouAuthBloc::paymentPageUrl()
{
    return m_kugou.paymentPageUrl();
}

QCoro::Task<Json> KugouAuthBloc::setQualitySetting(QString controlApiBase, Json setting)
{
    return m_kugou.setQualitySetting(std::move(controlApiBase), std::move(setting));
}

QCoro::Task<Json> KugouAuthBloc::getQualitySetting(QString controlApiBase)
{
    return m_kugou.getQualitySetting(std::move(controlApiBase));
}

void KugouAuthBloc::reportPageClick(const QString &pageName)
{
    detach(m_kugou.reportBi(u"page_click"_s, Json{{"page_name", pageName.toStdString()}}),
        u"kugou.reportPageClick"_s);
}

void KugouAuthBloc::reportPlayInfoOpened()
{
    reportPageClick(u"MusicPlaying"_s);
}

void KugouAuthBloc::reportLogin()
{
    detach(m_kugou.reportBi(u"login"_s, Json{{"login_type", "1"}}), u"kugou.reportLogin"_s);
}

QCoro::Task<> KugouAuthBloc::onRequestCode(KugouAuthRequestCodeEvent event, Emitter)
{
    if (codeCooldownLeft().count() > 0) {
        safeComplete(event.completer, ResultValue<>{});
        co_return;
    }
    QPointer self(this);
    bool sent = false;
    std::exception_ptr failure;
    try {
        sent = co_await m_kugou.requestMobileCode(event.mobile, event.phoneCode);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        warn(u"requestCode"_s, failure);
    if (sent && self)
        m_codeAcceptedAt = m_clock.monotonicNow();
    safeComplete(event.completer, sent ? ResultValue<>::fromSuccess(true) : ResultValue<>{});
}

QCoro::Task<> KugouAuthBloc::onLoginWithSms(KugouAuthLoginWithSmsEvent event, Emitter emitter)
{
    QPointer self(this);
    bumpGeneration();
    emitter(Loading{});
    std::optional<KugouUser> user;
    std::exception_ptr failure;
    try {
        user = co_await m_kugou.loginWithSms(
            event.code, event.controlApiBase, event.mobile, event.phoneCode);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure || !signedIn(user)) {
        warn(u"loginWithSms"_s, failure);
        emitter(Unauthenticated{});
        ErrorValue error;
        if (failure)
            error = ErrorValue::fromException(failure);
        safeComplete(event.completer, ResultValue<>::fromError(error));
        co_return;
    }
    if (self) {
        bumpGeneration();
        co_await clearFeed();
        emitter(Authenticated{*user});
        if (self)
            reportLogin();
    }
    safeComplete(event.completer, ResultValue<>::fromSuccess(true));
}

QCoro::Task<> KugouAuthBloc::onCheckIp(KugouAuthCheckIpEvent event, Emitter emitter)
{
    const bool accessible = co_await m_kugou.checkIpAccessible();
    // The holder went while Kugou answered: the caller still hears the answer.
    if (emitter.isDone()) {
        safeComplete(
            event.completer, accessible ? ResultValue<>::fromSuccess(true) : ResultValue<>{});
        co_return;
    }
    // A build without Kugou's settings is refused for that reason, not for the region.
    const ResultValue<> refused = m_kugou.isConfigured()
        ? ResultValue<>{}
        : ResultValue<>::fromError(ErrorValue{.message = NotConfiguredKey});
    safeComplete(event.completer, accessible ? ResultValue<>::fromSuccess(true) : refused);
}

QCoro::Task<> KugouAuthBloc::onRefreshProfile(KugouAuthRefreshProfileEvent event, Emitter emitter)
{
    std::optional<KugouUser> user;
    std::exception_ptr failure;
    try {
        user = co_await m_kugou.refreshProfile();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        warn(u"refreshProfile"_s, failure);
    if (signedIn(user))
        emitter(Authenticated{*user});
    safeComplete(event.completer, ResultValue<>::fromSuccess(true));
}

} // namespace orvia

#include "moc_kugou_auth_bloc.cpp"
