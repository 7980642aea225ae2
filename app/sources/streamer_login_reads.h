#pragma once

#include "core/detach.h"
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

// A session side's copy of the login, kept in a user store (`load`, and `save` and `clear`
// answering tasks). Its writes are not awaited; a failed one is logged under the side's tag
// ("bugs.saveStore", "bugs.clearStore").
template<class User, class Store>
class StoredCopy
{
public:
    StoredCopy(Store store, QString saveTag, QString clearTag)
        : m_store(std::move(store)), m_saveTag(std::move(saveTag)), m_clearTag(std::move(clearTag))
    { }

    [[nodiscard]] std::optional<User> load() const { return m_store.load(); }
    void save(const User &user) const { detach(m_store.save(user), m_saveTag); }
    void clear() const { detach(m_store.clear(), m_clearTag); }

    // The session side's codec, its hooks over this copy: the app holds a login while the
    // stored user is signed in, and removing the copy clears the store.
    [[nodiscard]] StreamerSessionSide::Codec codec(QString logName, QString readCommand,
        QString writeCommand, std::function<bool(const Json &session)> holdsLogin) const
    {
        return StreamerSessionSide::Codec{
            .logName = std::move(logName),
            .readCommand = std::move(readCommand),
            .writeCommand = std::move(writeCommand),
            .holdsLogin = std::move(holdsLogin),
            .hasLocalLogin =
                [copy = *this] {
                    const std::optional<User> stored = copy.load();
                    return stored && stored->isAuthenticated();
                },
            .clearLocal = [copy = *this] { copy.clear(); },
        };
    }

    // This copy as readDevice reads it: `fromSession` makes the streamer's record a user.
    [[nodiscard]] StoredLogin<User> readAs(
        std::function<User(const Json &session, std::optional<User> stored)> fromSession) const
    {
        return StoredLogin<User>{.load = [copy = *this] { return copy.load(); },
            .clear = [copy = *this] { copy.clear(); },
            .save = [copy = *this](const User &user) { copy.save(user); },
            .fromSession = std::move(fromSession)};
    }

private:
    Store m_store;
    QString m_saveTag;
    QString m_clearTag;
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

// The check before play (StreamerSessionSide::ensure) over `read`: a login came of it when
// `read` answers a signed-in user. `side` and what `read` calls must outlive the check.
template<class User>
QCoro::Task<> ensureSignedIn(StreamerSessionSide &side, QString base,
    std::function<QCoro::Task<std::optional<User>>(QString base)> read)
{
    return side.ensure(std::move(base),
        [read = std::move(read)](QString at) { return signsIn(read(std::move(at))); });
}

// What `reading` answers; none when it fails, the failure logged as `failureMessage`. The
// token refresh of a refused request asks so, as it must never throw.
template<class User>
QCoro::Task<std::optional<User>> noneOnFailure(
    QCoro::Task<std::optional<User>> reading, QString failureMessage)
{
    try {
        co_return co_await std::move(reading);
    } catch (const std::exception &error) {
        Logging::w(failureMessage, Logging::describe(error));
    }
    co_return std::nullopt;
}

// readDevice, loadFromDevice and the check before play over one session side and one stored
// copy, for a session side whose whole read of the streamer is readDevice. `side` and what
// `login` calls must outlive this object and every read it starts.
template<class User>
class DeviceLoginReads
{
public:
    DeviceLoginReads(StreamerSessionSide &side, StoredLogin<User> login, QString loadFailure)
        : m_side(side), m_login(std::move(login)), m_loadFailure(std::move(loadFailure))
    { }

    [[nodiscard]] QCoro::Task<std::optional<User>> read(QString base) const
    {
        return readDevice(m_side, std::move(base), m_login);
    }
    // read, the failures logged as the load failure.
    [[nodiscard]] QCoro::Task<std::optional<User>> load(QString base) const
    {
        return loadFromDevice<User>(read(std::move(base)), m_login.load, m_loadFailure);
    }
    [[nodiscard]] QCoro::Task<> ensure(QString base) const
    {
        return ensureSignedIn<User>(
            m_side, std::move(base), [this](QString at) { return read(std::move(at)); });
    }

private:
    StreamerSessionSide &m_side;
    StoredLogin<User> m_login;
    QString m_loadFailure;
};

} // namespace orvia::streamer_login_reads
