#pragma once

#include "models/qobuz_user.h"

#include <QCoroTask>

#include <optional>

namespace orvia {

class OrviaPreferences;

// The app's copy of the Qobuz login under the eight "qobuz." keys of the preference store. The
// tokens and the credential are secret-keeping keys, so they live in the SecretStore and never
// in the settings file (a value found there in the clear is moved into the SecretStore when the
// store opens). Stateless.
//
// Every operation needs an initialised store; otherwise it throws the store's
// PreferencesNotInitialisedError. Writes change the store at once (a load right after sees
// them); their tasks complete when the values are persisted and need not be awaited.
class QobuzUserStore
{
public:
    explicit QobuzUserStore(OrviaPreferences &preferences);

    // Nothing while "qobuz.authToken" is absent or empty; other missing texts read as "", a
    // missing expiry as 0, a credential that is missing, empty, not JSON or not an object as
    // the empty object.
    [[nodiscard]] std::optional<QobuzUser> load() const;
    // Writes the eight fields in their order, the credential as JSON text; true once all are
    // persisted.
    QCoro::Task<bool> save(const QobuzUser &user) const;
    // Removes the eight keys in the same order; true once all removals are persisted.
    QCoro::Task<bool> clear() const;

private:
    OrviaPreferences *m_preferences;
};

} // namespace orvia
