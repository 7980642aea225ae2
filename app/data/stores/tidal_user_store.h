#pragma once

#include "models/tidal_user.h"

#include <QCoroTask>

#include <optional>

namespace orvia {

class OrviaPreferences;

// The app's copy of the Tidal login under the seven "tidal." keys of the preference store. The
// tokens and the session id are secret-keeping keys, so they live in the SecretStore and never
// in the settings file (a value some other program left there in the clear is moved into the
// SecretStore when the store opens). Stateless.
//
// Every operation needs an initialised store; otherwise it throws the store's
// PreferencesNotInitialisedError. Writes change the store at once (a load right after sees
// them); their tasks complete when the values are persisted and need not be awaited.
class TidalUserStore
{
public:
    explicit TidalUserStore(OrviaPreferences &preferences);

    // Nothing while "tidal.authToken" is absent or empty; other missing texts read as "",
    // missing numbers as 0.
    [[nodiscard]] std::optional<TidalUser> load() const;
    // Writes the seven fields in their order; true once all are persisted.
    QCoro::Task<bool> save(const TidalUser &user) const;
    // Removes the seven keys in the same order; true once all removals are persisted.
    QCoro::Task<bool> clear() const;

private:
    OrviaPreferences *m_preferences;
};

} // namespace orvia
