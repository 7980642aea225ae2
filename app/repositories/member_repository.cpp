/*
 * Hands profile, picture and account requests to the cloud service and wraps the task it returns.
 * Answers that carry a map go through plainValue, changes that only succeed or fail through
 * flagCommand. Nothing is cached, so a profile read before an update stays as it was.
 */
#include "repositories/member_repository.h"

#include "repositories/repository_mixin.h"

namespace orvia {

QCoro::Task<ResultValue<Json>> MemberRepository::fetchProfile(
    QString base, qint64 memberId, QString token) const
{
    return RepositoryMixin::plainValue(
        service().fetchProfile(std::move(base), memberId, std::move(token)));
}

QCoro::Task<ResultValue<bool>> MemberRepository::updateProfile(QString base, QString comment,
    QString email, qint64 memberId, QString name, std::optional<QString> passwordHash,
    QString shareType, QString token) const
{
    // Six of the eight arguments are plain QStrings, so swapping comment, email or name still
    // compiles; keep the order of the service's parameters. An absent passwordHash is passed on as
    // absent, not as empty text.
    return RepositoryMixin::flagCommand(
        service().updateProfile(std::move(base), std::move(comment), std::move(email), memberId,
            std::move(name), std::move(passwordHash), std::move(shareType), std::move(token)));
}

QCoro::Task<ResultValue<Json>> MemberRepository::uploadMemberImage(
    QString base, QByteArray bytes, QString fileName, QString kind, QString token) const
{
    return RepositoryMixin::plainValue(service().uploadMemberImage(
        std::move(base), std::move(bytes), std::move(fileName), std::move(kind), std::move(token)));
}

QCoro::Task<ResultValue<bool>> MemberRepository::deleteMemberImage(
    QString base, QString imageName, QString token) const
{
    return RepositoryMixin::flagCommand(
        service().deleteMemberImage(std::move(base), std::move(imageName), std::move(token)));
}

QCoro::Task<ResultValue<bool>> MemberRepository::deleteAccount(QString base, QString token) const
{
    return RepositoryMixin::flagCommand(service().deleteAccount(std::move(base), std::move(token)));
}

} // namespace orvia
