#include "repositories/auth_repository.h"

#include "core/logging.h"
#include "repositories/repository_mixin.h"

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// What the screens read when a call failed without a code of the cloud's.
CloudCodeMessage failedCall()
{
    return CloudCodeMessage{.code = u"error"_s, .message = QString(), .password = std::nullopt};
}

} // namespace ORVIA_UNIT
} // namespace

QCoro::Task<ResultValue<LoginResponse>> AuthRepository::login(
    QString base, QString email, QString password) const
{
    auto outcome = co_await repository_detail::awaitCall(
        service().login(std::move(base), std::move(email), std::move(password)));
    if (outcome.error)
        co_return ResultValue<LoginResponse>::fromError(std::move(*outcome.error));
    // A refused sign-in tells its reason in the login answer's own "message"; its text form
    // would show the user a record dump instead.
    if (const LoginResponse *refusal = outcome.value->errorRecord();
        refusal && !outcome.value->isSuccess()) {
        co_return ResultValue<LoginResponse>::fromError(
            RepositoryMixin::failedLoginError(refusal->message, refusal->code));
    }
    co_return RepositoryMixin::fromResponse<LoginResponse>(std::move(*outcome.value));
}

QCoro::Task<ResultValue<OrviaUserInfoResponse>> AuthRepository::getOrviaUserInfo(
    QString deviceBase) const
{
    return RepositoryMixin::convertedReply(service().getOrviaUserInfo(std::move(deviceBase)));
}

QCoro::Task<> AuthRepository::setOrviaUserInfo(
    QString deviceBase, QString accessKey, QString email, QString userName) const
{
    try {
        co_await service().setOrviaUserInfo(
            std::move(deviceBase), std::move(accessKey), std::move(email), std::move(userName));
    } catch (const std::exception &error) {
        Logging::d(u"[noti] set_orvia_user_info failed: "_s + Logging::describe(error));
    }
}

QCoro::Task<CloudCodeMessage> AuthRepository::signUp(
    QString base, QString email, QString name, QString password, QString orviaId) const
{
    // The service reads a refusal with a body itself; what it lets through has no code.
    try {
        co_return co_await service().signUp(std::move(base), std::move(email), std::move(name),
            std::move(password), std::move(orviaId));
    } catch (const std::logic_error &) {
        throw;
    } catch (const std::exception &) { }
    co_return ORVIA_UNIT::failedCall();
}

QCoro::Task<CloudCodeMessage> AuthRepository::checkNickname(
    QString base, QString nickname, QString token) const
{
    try {
        co_return co_await service().checkNickname(
            std::move(base), std::move(nickname), std::move(token));
    } catch (const std::exception &error) {
        Logging::d(u"[nickname] check failed: "_s + Logging::describe(error));
    }
    co_return ORVIA_UNIT::failedCall();
}

QCoro::Task<QStringList> AuthRepository::findId(QString base, QString idSuffix) const
{
    const QString shown = idSuffix;
    try {
        const QStringList emails = co_await service().findId(std::move(base), std::move(idSuffix));
        Logging::d(u"[find] id \""_s + shown + u"\" -> "_s + QString::number(emails.size())
            + u" email(s)"_s);
        co_return emails;
    } catch (const std::exception &error) {
        Logging::d(u"[find] id failed: "_s + Logging::describe(error));
    }
    co_return QStringList();
}

QCoro::Task<CloudCodeMessage> AuthRepository::findPw(
    QString base, QString email, QString orviaId) const
{
    const QString shown = email;
    try {
        CloudCodeMessage renewal
            = co_await service().findPw(std::move(base), std::move(email), std::move(orviaId));
        // The new password is the caller's to show once; the line names only the outcome.
        Logging::d(u"[find] pw \""_s + shown + u"\" -> code="_s + renewal.code);
        co_return renewal;
    } catch (const std::exception &error) {
        Logging::d(u"[find] pw failed: "_s + Logging::describe(error));
    }
    co_return ORVIA_UNIT::failedCall();
}

QCoro::Task<QString> AuthRepository::fetchProfileImage(
    QString base, qint64 memberId, QString token) const
{
    try {
        co_return co_await service().fetchProfileImage(
            std::move(base), QString::number(memberId), std::move(token));
    } catch (const std::logic_error &) {
        throw;
    } catch (const std::exception &) { }
    co_return QString();
}

} // namespace orvia
