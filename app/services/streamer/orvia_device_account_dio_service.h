#pragma once

#include "services/http/http_response.h"
#include "services/streamer/streamer_dio_service.h"

#include <chrono>
#include <exception>
#include <optional>

namespace orvia {

// The streamer answered a session read with the code "SLEEP": it is asleep, which says nothing
// about whether the service is still signed in.
class DeviceSessionSleepException : public std::exception
{
public:
    [[nodiscard]] const char *what() const noexcept override
    {
        return "DeviceSessionSleepException";
    }
};

// The streamer's own calls whose last path segment the caller chooses: the streaming-service
// logins the streamer holds ("tidalPlay_get_session_info", "kugou_set_session_info", …) and a
// few generic commands ("app_package_info_get", "rerovove_install_set", …). `base` is the
// streamer's address or control base in any form; it goes through playControlBase. The command
// is placed as one path segment. Keeps no state.
class OrviaDeviceAccountDioService : public StreamerDioService
{
public:
    using StreamerDioService::StreamerDioService;

    static constexpr int SessionReadTries = 3;
    // The pause after try n is n times this.
    static constexpr std::chrono::milliseconds SessionRetryPause{350};

    // The session the streamer holds for one service, as JSON text (see sessionText); nothing
    // when it holds none. A transport failure that may pass (a time-out, a broken or reset
    // connection) is tried again, up to three tries in all, after 350 ms and then 700 ms; any
    // other failure, and the third try's, is thrown as it came. A failing status is never
    // tried again. Throws DeviceSessionSleepException when the streamer is asleep.
    QCoro::Task<std::optional<QString>> fetchServiceSession(QString base, QString command);

    // Hands the streamer `session` as the body, empty texts included (an empty access token is
    // how a login is taken back). The answer is not read.
    QCoro::Task<> setServiceSession(QString base, QString command, Json session);

    // Posts `body` (none when absent). The answer, decoded from text when it is JSON text, when
    // it is an object; nothing for any other answer.
    QCoro::Task<std::optional<Json>> postJson(
        QString base, QString command, std::optional<Json> body = std::nullopt);

    // Posts `body` ({} when absent) and gives the answer, decoded from text when it is JSON
    // text, in whatever shape it has (null for an empty answer).
    QCoro::Task<Json> postAny(
        QString base, QString command, std::optional<Json> body = std::nullopt);

    // The session in a session-read answer: a non-empty text answer as it stands; the "data"
    // text, or the "data" object as JSON text; else the whole answer as JSON text when it
    // names a token ("authorization_token", "userToken", "access_token", "user_auth_token",
    // "QOBUZ_LoginUserItem", "BUGS_AccessToken", "token"); else nothing. Throws
    // DeviceSessionSleepException for an answer whose "code" is "SLEEP".
    [[nodiscard]] static std::optional<QString> sessionText(const Json &answer);

    // Whether a failed session read is worth another try: a connection or send or receive
    // time-out, a connection error, or a failure of no other kind whose underlying error (its
    // message when there is none) tells of a closed, reset, broken or aborted connection.
    [[nodiscard]] static bool isTransient(const HttpFailure &failure);

private:
    [[nodiscard]] static QString commandUrl(const QString &base, const QString &command);
};

} // namespace orvia
