#pragma once

#include "models/bugs_user.h"

#include <QCoroTask>

#include <optional>

namespace orvia {

class OrviaPreferences;

// The app's copy of the Bugs login under the eleven "bugs." keys of the preference store. The
// two tokens are secret-keeping keys, so they live in the SecretStore and never in the settings
// file (a value found there in the clear is moved into the SecretStore when the store opens).
// Stateless.
//
// Every operation needs an initialised store; otherwise it throws the store's
// PreferencesNotInitialisedError. Writes change the store at once (a load right after sees
// them); their tasks complete when the values are persisted and need not be awaited.
class BugsUserStore
{
public:
    explicit BugsUserStore(OrviaPreferences &preferences);

    // Nothing while "bugs.accessToken" is absent or empty; other missing texts read as "", a
    // missing lifetime as 0 and a missing flag as false.
    [[nodiscard]] std::optional<BugsUser> load() const;
    // Writes the eleven fields one after another in their order; true once all are persisted.
    QCoro::Task<bool> save(const BugsUser &user) const;
    // Removes the eleven keys in the same order; true once all removals are persisted.
    QCoro::Task<bool> clear() const;

private:
    OrviaPreferences *m_preferences;
};

} // namespace orvia
