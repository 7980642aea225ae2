#pragma once

#include "core/device_connection.h"
#include "core/lifetime.h"
#include "data/stores/orvia_user_store.h"
#include "models/orvia_user.h"
#include "services/cloud/orvia_auth_dio_service.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

namespace orvia {

class AuthRepository;
class Clock;
class MemberRepository;

// The text of `claim` in the payload of the JWT `token`; "" when the token has no payload, the
// payload does not decode to a JSON object, or the object lacks the claim. The claims are never
// checked against a signature: treat them as hints.
[[nodiscard]] QString jwtField(const QString &token, const QString &claim);

// What a read of the streamer's account found. `known` false: the answer says nothing the app
// may act on (the request failed, the streamer sleeps, the answer did not come from the
// connected streamer over verified TLS, the cloud did not confirm its member, or a fresh login
// on this PC outranks an empty account); `user` is then the stored account, if any.
struct DeviceAccountRead
{
    bool known = false;
    std::optional<OrviaUser> user = {};

    friend bool operator==(const DeviceAccountRead &, const DeviceAccountRead &) = default;
};

// The member's account on the maker's cloud: sign-in and sign-out, sign-up, recovery, the
// nickname check, and the account on this PC kept in step with the one the connected streamer
// holds. Created once by the composition root; a call still out when it goes ends with
// OwnerGone, touching nothing of it.
//
// The account itself is in OrviaUserStore. In memory there is only the local-login hold: for
// 5 s after a login on this PC, an empty account reported by the streamer does not sign the PC
// out (the streamer may not have taken the pushed login yet).
//
// A member token handed out by the streamer is believed only when it came from the connected
// streamer over https (the client verifies the chain) and the cloud then answers a profile read
// with that token for the member the token names. Account secrets are pushed to the streamer
// only while maySendAccountSecrets() allows it, and a member token only over https. Passwords
// go out only as their digest and only to an https cloud; they are never stored or logged;
// tokens are never logged.
class AuthUseCases
{
public:
    static constexpr std::chrono::milliseconds LocalLoginHold{5'000};

    struct Inputs
    {
        // All must outlive the use case.
        const AuthRepository &auth;
        const MemberRepository &members;
        OrviaUserStore store;
        Clock &clock;
        // The connected streamer, read at each call.
        std::function<DeviceConnection()> connection;
        // The cloud API base, read at each call.
        std::function<QString()> cloudBase;
        // False while the connected streamer may not be handed account secrets; empty: always
        // allowed.
        std::function<bool()> maySendAccountSecrets = {};
    };

    explicit AuthUseCases(Inputs inputs);

    AuthUseCases(const AuthUseCases &) = delete;
    AuthUseCases &operator=(const AuthUseCases &) = delete;

    // Signs in, stores the account, pushes it to the streamer and starts the hold. Throws an
    // AppError whose key is the cloud's trimmed message, "login_failed_no_connection" when the
    // request got no answer, or "login_failed"; nothing is stored then, nor sent when the cloud
    // is not reached over https.
    [[nodiscard]] QCoro::Task<OrviaUser> login(QString email, QString password);
    // The account the streamer at `controlBase` holds, stored (or the store cleared) when the
    // answer is known. Throws the repository's error when the request failed.
    [[nodiscard]] QCoro::Task<DeviceAccountRead> loadFromDevice(QString controlBase);
    // loadFromDevice() that never throws for a failed request: it reads as not known.
    [[nodiscard]] QCoro::Task<DeviceAccountRead> syncFromDevice(QString controlBase);
    // Ends the hold; tells the streamer to forget a stored member; clears the store.
    [[nodiscard]] QCoro::Task<> logout();
    // Not sent (code "error") when the cloud is not reached over https; nor is findPw().
    [[nodiscard]] QCoro::Task<CloudCodeMessage> signUp(
        QString email, QString nickname, QString password, QString orviaId);
    // The e-mails of the accounts of the streamer whose id the user typed; empty on failure.
    [[nodiscard]] QCoro::Task<QStringList> findId(QString deviceId);
    // Passed through unchanged; a new password in it is the caller's to show once.
    [[nodiscard]] QCoro::Task<CloudCodeMessage> findPw(QString email, QString orviaId);
    // Sends the stored account's token when there is one.
    [[nodiscard]] QCoro::Task<CloudCodeMessage> checkNickname(QString nickname);
    // The stored account with its picture as the cloud has it now (saved when it changed);
    // nothing without a stored account.
    [[nodiscard]] QCoro::Task<std::optional<OrviaUser>> refreshProfileImage();
    // Ends the hold and clears the store, for a change of streamer.
    [[nodiscard]] QCoro::Task<> clearLocalSession();
    // The stored account, read at each call.
    [[nodiscard]] std::optional<OrviaUser> currentUser() const;

    [[nodiscard]] bool isLocalLoginHeld() const;

private:
    struct Profile
    {
        bool confirmed = false;
        QString profileImage;
    };

    enum class ReadMode { Load, Sync };

    QCoro::Task<DeviceAccountRead> readDevice(QString controlBase, ReadMode mode);
    QCoro::Task<Profile> confirmedProfile(QString orviaId, QString token);
    // Hands the login to the connected streamer; false when there was none to take it.
    QCoro::Task<bool> notifyDevice(QString accessToken, QString email, QString userName);
    [[nodiscard]] bool isConnectedOverTls(const QString &controlBase) const;

    Inputs m_in;
    std::optional<std::chrono::milliseconds> m_holdUntil;
    // The last login here reached no streamer: a streamer read with nobody signed in is handed
    // it, until one answers with a member.
    bool m_loginNotHandedOver = false;
    // The hand-overs begun so far, and whether one is under way: an account read asked before
    // the last one began crossed it.
    quint64 m_handOvers = 0;
    bool m_handingOver = false;
    // Ends the calls still out when the use case goes (a sign-out or the app's end while the
    // cloud or the streamer has not answered yet): they throw OwnerGone.
    Lifetime m_lifetime;
};

} // namespace orvia
