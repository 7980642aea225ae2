#pragma once

#include "models/kugou_user.h"

#include <QCoroTask>

#include <optional>

namespace orvia {

class OrviaPreferences;

// The app's copy of the Kugou login under the six "kugou." keys of the preference store. The
// token is a secret-keeping key, so it lives in the SecretStore and never in the settings file
// (a value found there in the clear is moved into the SecretStore when the store opens).
// Stateless.
//
// Writes change the store at once (a load right after sees them); their tasks complete when
// the values are persisted and need not be awaited.
class KugouUserStore
{
public:
    explicit KugouUserStore(OrviaPreferences &preferences);

    // Nothing while "kugou.token" is absent or empty; other missing texts read as "", a missing
    // expiry as 0, an entitlement list that is missing, not JSON or not a list as empty.
    [[nodiscard]] std::optional<KugouUser> load() const;
    // Writes the six fields in their order, the entitlements as the JSON text of their list.
    QCoro::Task<bool> save(const KugouUser &user) const;
    // Removes the six keys.
    QCoro::Task<bool> clear() const;

private:
    OrviaPreferences *m_preferences;
};

} // namespace orvia
