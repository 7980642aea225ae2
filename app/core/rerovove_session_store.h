#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

namespace orvia {

class OrviaPreferences;

// The classical-video app's session, as its sign-in left it. Stateless: every call goes to
// the preference store, which answers reads from memory.
class RerovoveSessionStore
{
public:
    explicit RerovoveSessionStore(OrviaPreferences &preferences);

    [[nodiscard]] std::optional<QString> session() const;
    QCoro::Task<bool> setSession(QString session) const;
    QCoro::Task<bool> removeSession() const;

private:
    OrviaPreferences *m_preferences;
};

} // namespace orvia
