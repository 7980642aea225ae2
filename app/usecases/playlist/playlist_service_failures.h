#pragma once

#include "core/json.h"

#include <QString>

#include <exception>
#include <optional>
#include <string>

// How the member's playlist work reads a failed request to a streaming service: the mirrors of
// the cloud playlists and the playlist sync both tell a playlist that is gone from one they
// may not touch and from a request that merely failed.
namespace orvia::playlist_failures {

// A service's refusal that came as an answer rather than as a failing status: Bugs' "ret_code"
// 2, a Tidal playlist that the detail read did not find. Classified like an HTTP failure.
class ServiceRefusal : public std::exception
{
public:
    ServiceRefusal(QString service, Json body, std::optional<int> status = std::nullopt);

    [[nodiscard]] const QString &service() const { return m_service; }
    [[nodiscard]] const Json &body() const { return m_body; }
    [[nodiscard]] std::optional<int> status() const { return m_status; }
    [[nodiscard]] const char *what() const noexcept override { return m_what.c_str(); }

private:
    QString m_service;
    Json m_body;
    std::optional<int> m_status;
    std::string m_what;
};

// What a failed request about a service playlist says of it.
enum class RemoteFault { NotOwner, NotFound, Failed };
// For an upper-cased service tag ("TIDAL", "QOBUZ", "BUGS"). Tidal: its "userMessage" names a
// playlist the member does not own, or one that is not found, or the status is 404. Qobuz: its
// "message" says the same, or the status is 404. Bugs: its "ret_code" is 2. Anything but an
// HTTP failure or a ServiceRefusal is Failed, as is every other answer.
[[nodiscard]] RemoteFault remoteFault(std::exception_ptr failure, const QString &service);
// The failure's text.
[[nodiscard]] QString describe(std::exception_ptr failure);

} // namespace orvia::playlist_failures
