/*
 * Runs the member's profile, picture and account requests against the cloud and reduces each
 * outcome to a value, nothing or false. Writes fetch the token first and return before any request
 * when there is none; the profile read goes ahead without it. UnauthorisedException is caught
 * around each awaited request, and reported errors are checked afterwards. The two helpers for
 * tokens and write results are free functions, which lets other use cases apply the same rules.
 */
#include "usecases/member_use_cases.h"

#include "core/clock.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "repositories/member_repository.h"
#include "services/cloud/orvia_auth_dio_service.h"
#include "services/http/http_exceptions.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// Missing data counts as a no, so only an error-free reply holding true passes.
bool acceptedWrite(const ResultValue<bool> &result)
{
    return !result.error && result.data.value_or(false);
}

std::optional<QString> signedInToken(const MemberAccessToken &accessToken)
{
    // The accessor may be an empty std::function, and calling one would throw, so it is tested
    // first and treated as nobody signed in.
    std::optional<QString> token = accessToken ? accessToken() : std::nullopt;
    if (!token || token->isEmpty())
        return std::nullopt;
    return token;
}

MemberUseCases::MemberUseCases(Inputs inputs) : m_in(std::move(inputs))
{ }

std::optional<QString> MemberUseCases::token() const
{
    return signedInToken(m_in.accessToken);
}

QCoro::Task<std::optional<Member>> MemberUseCases::fetchProfile(qint64 memberId)
{
    std::optional<ResultValue<Json>> read;
    try {
        // An absent token is sent on as an empty string instead of ending the call, since a
        // profile can be read without signing in.
        read = co_await m_in.members.fetchProfile(
            m_in.cloudBase(), memberId, token().value_or(QString()));
    } catch (const UnauthorisedException &) {
        co_return std::nullopt;
    }
    if (read->error || !read->data)
        co_return std::nullopt;
    // The profile sits under "member" in the reply. A reply without it answers nothing instead of
    // a Member built from the wrong object.
    const Json *member = presentMember(*read->data, "member");
    if (!member)
        co_return std::nullopt;
    co_return Member::fromJson(*member);
}

QCoro::Task<bool> MemberUseCases::updateProfile(QString comment, QString email, qint64 memberId,
    QString nickname, QString newPassword, QString shareType)
{
    const std::optional<QString> bearer = token();
    if (!bearer)
        co_return false;
    // Read once, so the address checked for https below is the same one the request goes to.
    const QString base = m_in.cloudBase();
    std::optional<QString> digest;
    // The https rule applies only when a password is being changed. With an empty one the digest
    // stays unset and the other fields are sent whatever the base is. The check comes before
    // hashing, and a refusal drops the whole update, not just the password.
    if (!newPassword.isEmpty()) {
        if (!OrviaAuthDioService::isSecureBase(base)) {
            Logging::w(u"[member] profile update refused: a new password needs https"_s);
            co_return false;
        }
        digest = OrviaAuthDioService::passwordHash(newPassword);
    }
    std::optional<ResultValue<bool>> result;
    try {
        result = co_await m_in.members.updateProfile(base, std::move(comment), std::move(email),
            memberId, std::move(nickname), std::move(digest), std::move(shareType), *bearer);
    } catch (const UnauthorisedException &) {
        co_return false;
    }
    co_return acceptedWrite(*result);
}

QCoro::Task<std::optional<QString>> MemberUseCases::uploadProfileImage(QByteArray bytes)
{
    return upload(std::move(bytes), MemberRepository::MemberProfile);
}

QCoro::Task<std::optional<QString>> MemberUseCases::uploadGalleryImage(QByteArray bytes)
{
    return upload(std::move(bytes), MemberRepository::MemberImage);
}

// Shared by the profile and gallery uploads, which differ only in `kind`.
QCoro::Task<std::optional<QString>> MemberUseCases::upload(QByteArray bytes, QString kind)
{
    const std::optional<QString> bearer = token();
    if (!bearer)
        co_return std::nullopt;
    // Named after the current time in milliseconds, for example 1700000000000.jpg. The clock is
    // injected, so a fixed clock gives a predictable name.
    const QString fileName = QString::number(m_in.clock.nowMSecsSinceEpoch()) + u".jpg"_s;
    std::optional<ResultValue<Json>> result;
    try {
        result = co_await m_in.members.uploadMemberImage(
            m_in.cloudBase(), std::move(bytes), fileName, std::move(kind), *bearer);
    } catch (const UnauthorisedException &) {
        co_return std::nullopt;
    }
    if (result->error || !result->data)
        co_return std::nullopt;
    co_return uploadedImageUrl(*result->data);
}

std::optional<QString> MemberUseCases::uploadedImageUrl(const Json &reply)
{
    // Member lookups make sense only on an object; a bare string or list as the reply answers
    // nothing.
    if (!reply.is_object())
        return std::nullopt;
    if (const Json *value = firstPresentMember(reply, {"data", "url", "imageUrl"}))
        return lenientTextForm(*value);
    // Tried only after the top-level names, so a reply with both "url" and "file" gives the
    // top-level one. The object test keeps a "file" that is plain text from being searched for a
    // "url".
    if (const Json *file = presentMember(reply, "file"); file && file->is_object()) {
        if (const Json *url = presentMember(*file, "url"))
            return lenientTextForm(*url);
    }
    return std::nullopt;
}

QCoro::Task<bool> MemberUseCases::deleteGalleryImage(QString image)
{
    const std::optional<QString> bearer = token();
    if (!bearer)
        co_return false;
    std::optional<ResultValue<bool>> result;
    try {
        result
            = co_await m_in.members.deleteMemberImage(m_in.cloudBase(), std::move(image), *bearer);
    } catch (const UnauthorisedException &) {
        co_return false;
    }
    co_return acceptedWrite(*result);
}

// Only asks the cloud to delete the account. The local sign-in state is not touched here, so a
// caller has to act on a true answer itself.
QCoro::Task<bool> MemberUseCases::deleteAccount()
{
    const std::optional<QString> bearer = token();
    if (!bearer)
        co_return false;
    std::optional<ResultValue<bool>> result;
    try {
        result = co_await m_in.members.deleteAccount(m_in.cloudBase(), *bearer);
    } catch (const UnauthorisedException &) {
        co_return false;
    }
    co_return acceptedWrite(*result);
}

} // namespace orvia
