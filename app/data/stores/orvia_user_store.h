#pragma once

#include "models/orvia_user.h"

#include <QCoroTask>

#include <optional>

namespace orvia {

class OrviaPreferences;

// The signed-in Orvia account, kept in the preference store under "auth.*" so that it is
// restored at the next start and every cloud call finds its access token. Stateless: every
// call goes to the preference store, whose secret-keeping keys hold the token.
//
// Every operation needs an initialised store; otherwise it throws the store's
// PreferencesNotInitialisedError.
class OrviaUserStore
{
public:
    explicit OrviaUserStore(OrviaPreferences &preferences);

    // Nobody is signed in while the access token is absent or empty; the other fields read as
    // "" when absent.
    [[nodiscard]] std::optional<OrviaUser> load() const;
    // Writes the five fields in order, each persisted before the next, then makes the token
    // the cloud access token ("services.accessToken"). Throws PreferencesWriteError when a
    // write did not persist; the fields written before it stay.
    [[nodiscard]] QCoro::Task<> save(OrviaUser user) const;
    // Removes the five fields in the same order, then the cloud access and refresh tokens.
    [[nodiscard]] QCoro::Task<> clear() const;

private:
    OrviaPreferences *m_preferences;
};

} // namespace orvia
