#pragma once

#include <QCoroTask>

namespace orvia {

class OrviaPreferences;

// Whether the intro screens were shown ("intro.seen").
class IntroStore
{
public:
    explicit IntroStore(OrviaPreferences &preferences);

    [[nodiscard]] bool seen() const;
    QCoro::Task<> markSeen() const;

private:
    OrviaPreferences *m_preferences;
};

} // namespace orvia
