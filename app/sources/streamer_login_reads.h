#pragma once

#include "core/json.h"
#include "core/logging.h"
#include "services/streamer/orvia_device_account_dio_service.h"
#include "usecases/session/streamer_session_side.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

// The streaming services' copy of the login the streamer holds, read back from the streamer the
// same way by every session side whose copy a newer read or sign-in may overtake.
namespace orvia::streamer_login_reads {

// A session side's own copy of the login: how it is read, cleared and saved, and how the
// streamer's record becomes a user (given the stored copy, for what the record lacks).
template<class User>
struct StoredLogin
{
    std::function<std::optional<User>()> load;
    std::function<void()> clear;
    std::function<void(const User &)> save;
    std::function<User(const Json &session, std::optional<User> stored)> fromSession;
};

// The streamer wins: a sleeping streamer, or a read overtaken by a newer one, keeps the stored
// copy; no login on the streamer clears it; a login there is stored and answered. The
// streamer's failures are thrown. `side` and what `login` calls must outlive the read.
template<class User>
QCoro::Task<std::optional<User>> readDevice(
    StreamerSessionSide &side, QString base, StoredLogin<User> login)
{
    const StreamerSessionSide::Read read = co_await side.read(std::move(base));
    if (read.outcome == StreamerSessionSide::Read::Outcome::asleep || !side.isCurrent(read.ticket))
        co_return login.load();
    if (read.outcome == StreamerSessionSide::Read::Outcome::noSession) {
        login.clear();
        co_return std::nullopt;
    }
    const User user = login.fromSession(read.session, login.load());
    login.save(user);
    co_return user;
}

// What `reading` answers; the stored copy when the streamer says it sleeps. Any other failure
// is logged as `failureMessage` and thrown.
template<class User>
QCoro::Task<std::optional<User>> loadFromDevice(QCoro::Task<std::optional<User>> reading,
    std::function<std::optional<User>()> stored, QString failureMessage)
{
    std::optional<User> user;
    try {
        user = co_await std::move(reading);
    } catch (const DeviceSessionSleepException &) {
        co_return stored();
    } catch (const std::exception &error) {
        Logging::w(failureMessage, Logging::describe(error));
        throw;
    }
    co_return user;
}

// Whether `reading` came back with a signed-in user.
template<class User>
QCoro::Task<bool> signsIn(QCoro::Task<std::optional<User>> reading)
{
    const std::optional<User> user = co_await std::move(reading);
    co_return user && user->isAuthenticated();
}

} // namespace orvia::streamer_login_reads
