#pragma once

#include "core/bloc.h"
#include "orvia_one/features/service_feed/bloc/service_feed_sources.h"

#include <optional>

namespace orvia::test::feed_support {

// A sign-in (of a service or of the maker's cloud) that the test switches: who is signed in,
// or nobody.
class SwitchedSignIn final : public BlocBase, public ServiceFeedSignIn
{
public:
    void signIn(const QString &who)
    {
        m_who = who;
        Q_EMIT stateChanged();
    }
    void signOut()
    {
        m_who.reset();
        Q_EMIT stateChanged();
    }
    [[nodiscard]] bool isSignedIn() const { return m_who.has_value(); }

    ServiceFeedSignIn *feedSignIn() { return this; }

    [[nodiscard]] BlocBase *holder() const override { return const_cast<SwitchedSignIn *>(this); }
    [[nodiscard]] bool signedIn() const override { return m_who.has_value(); }
    [[nodiscard]] bool signedOut() const override { return !m_who; }
    [[nodiscard]] std::optional<QString> identity() const override { return m_who; }

private:
    std::optional<QString> m_who;
};

} // namespace orvia::test::feed_support
