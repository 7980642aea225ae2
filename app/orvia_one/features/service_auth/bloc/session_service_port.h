#pragma once

#include "orvia_one/features/service_auth/bloc/service_auth_bloc.h"

#include <QString>

#include <functional>

namespace orvia {

// The port of a service whose interceptor keeps its login on a StreamerSessionSide: the stored
// user, the streamer's login read, the logout, and, where the service has an OAuth page, the
// page and the code sign-in. Dropping the local login takes a ticket of the session side
// first, so a read still running does not store the login again. `service` must outlive the
// port.
template<typename User, typename Interceptor>
[[nodiscard]] ServiceAuthPort<User> sessionServicePort(
    Interceptor &service, std::function<QCoro::Task<>()> clearFeed)
{
    Interceptor *s = &service;
    ServiceAuthPort<User> port;
    port.storedUser = [s] { return s->currentUser(); };
    port.clearLocalLogin = [s] {
        (void)s->sessionSide().begin();
        s->sessionSide().codec().clearLocal();
    };
    port.loadFromDevice = [s](QString base) { return s->loadFromDevice(std::move(base)); };
    port.logout = [s](QString base) { return s->logout(std::move(base)); };
    port.clearFeed = std::move(clearFeed);
    if constexpr (requires { s->authorizeUrl(); }) {
        port.loginWithCode = [s](QString code, QString base) {
            return s->loginWithCode(std::move(code), std::move(base));
        };
        port.authorizeUrl = [s] { return s->authorizeUrl(); };
    }
    return port;
}

} // namespace orvia
