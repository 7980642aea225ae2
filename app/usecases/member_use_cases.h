#pragma once

#include "core/result_value.h"
#include "models/member.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

class Clock;
class MemberRepository;

// The signed-in member's access token: the token of the account state holder's signed-in
// member, or nothing while nobody is signed in. Read at each call.
using MemberAccessToken = std::function<std::optional<QString>()>;

// The token of `accessToken` when it names a signed-in member (present and not empty).
[[nodiscard]] std::optional<QString> signedInToken(const MemberAccessToken &accessToken);
// True when a write came back without an error and the cloud said yes.
[[nodiscard]] bool acceptedWrite(const ResultValue<bool> &result);

// The member's own profile and picture gallery on the maker's cloud, and the deletion of the
// account. Everything but fetchProfile() needs a signed-in member: without one nothing is sent
// and the answer is false or nothing. Failures are never thrown; they answer false or nothing.
class MemberUseCases
{
public:
    struct Inputs
    {
        // Must outlive the use case.
        const MemberRepository &members;
        Clock &clock;
        MemberAccessToken accessToken;
        // The cloud API base, read at each call.
        std::function<QString()> cloudBase;
    };

    explicit MemberUseCases(Inputs inputs);

    MemberUseCases(const MemberUseCases &) = delete;
    MemberUseCases &operator=(const MemberUseCases &) = delete;

    // Any member's profile; sends the token when there is one.
    [[nodiscard]] QCoro::Task<std::optional<Member>> fetchProfile(qint64 memberId);
    // An empty `newPassword` leaves the password as it is; a new one goes on the wire only as
    // its SHA-1 digest and is kept nowhere.
    [[nodiscard]] QCoro::Task<bool> updateProfile(QString comment, QString email, qint64 memberId,
        QString nickname, QString newPassword, QString shareType);
    // The stored picture's address, or nothing.
    [[nodiscard]] QCoro::Task<std::optional<QString>> uploadProfileImage(QByteArray bytes);
    [[nodiscard]] QCoro::Task<std::optional<QString>> uploadGalleryImage(QByteArray bytes);
    // `image` is the picture's name or address as the cloud gave it.
    [[nodiscard]] QCoro::Task<bool> deleteGalleryImage(QString image);
    [[nodiscard]] QCoro::Task<bool> deleteAccount();

    // The picture address of an upload's answer: the first of "data", "url" and "imageUrl",
    // else the "url" of a "file" map; nothing when none is there.
    [[nodiscard]] static std::optional<QString> uploadedImageUrl(const Json &reply);

private:
    QCoro::Task<std::optional<QString>> upload(QByteArray bytes, QString kind);
    [[nodiscard]] std::optional<QString> token() const;

    Inputs m_in;
};

} // namespace orvia
