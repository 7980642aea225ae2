#pragma once

// The sign-in holders' view of a service whose interceptor keeps its login on a
// StreamerSessionSide.

#include "orvia_one/features/service_auth/bloc/service_auth_bloc.h"

#include <QString>

#include <functional>

namespace orvia {

// The login of a service whose interceptor keeps it on a StreamerSessionSide: the stored user,
// the streamer's login read, the logout, and, where the service has an OAuth page, the page
// and the code sign-in. Dropping the local login takes a ticket of the session side first, so
// a read still running does not store the login again. `service` must outlive the object.
template<typename User, typename Service>
class SessionServiceLogin final : public ServiceLogin<User>
{
public:
    SessionServiceLogin(Service &service, std::function<QCoro::Task<>()> clearFeed)
        : m_service(&service), m_clearFeed(std::move(clearFeed))
    { }

    [[nodiscard]] std::optional<User> storedUser() const override
    {
        return m_service->currentUser();
    }
    void clearLocalLogin() override
    {
        (void)m_service->sessionSide().begin();
        m_service->sessionSide().codec().clearLocal();
    }
    QCoro::Task<std::optional<User>> loadFromDevice(QString base) override
    {
        return m_service->loadFromDevice(std::move(base));
    }
    [[nodiscard]] bool signsInWithCode() const override { return HasCodeSignIn; }
    QCoro::Task<User> loginWithCode(QString code, QString base) override
    {
        if constexpr (HasCodeSignIn)
            return m_service->loginWithCode(std::move(code), std::move(base));
        else
            return ServiceLogin<User>::loginWithCode(std::move(code), std::move(base));
    }
    QCoro::Task<> logout(QString base) override { return m_service->logout(std::move(base)); }
    QCoro::Task<> clearFeed() override
    {
        return m_clearFeed ? m_clearFeed() : ServiceLogin<User>::clearFeed();
    }
    [[nodiscard]] QString authorizeUrl() const override
    {
        if constexpr (HasCodeSignIn)
            return m_service->authorizeUrl();
        else
            return {};
    }

private:
    static constexpr bool HasCodeSignIn = requires(Service * s) { s->authorizeUrl(); };

    Service *m_service;
    std::function<QCoro::Task<>()> m_clearFeed;
};

} // namespace orvia
