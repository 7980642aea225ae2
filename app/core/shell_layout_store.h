#pragma once

#include <QCoroTask>
#include <QStringList>

namespace orvia {

class OrviaPreferences;

// How the shell is laid out: the minimised bars and the services pinned as bottom tabs, under
// "settings.*". Stateless: every call goes to the preference store, which answers reads from
// memory; a setter's task completes with whether its value was persisted.
class ShellLayoutStore
{
public:
    explicit ShellLayoutStore(OrviaPreferences &preferences);

    // The minimise-app setting; the first init() of each run turns it off again.
    [[nodiscard]] bool minimizeApp() const;
    QCoro::Task<bool> setMinimizeApp(bool minimize) const;
    [[nodiscard]] bool minimizeHome() const;
    QCoro::Task<bool> setMinimizeHome(bool minimize) const;
    [[nodiscard]] bool minimizeLibrary() const;
    QCoro::Task<bool> setMinimizeLibrary(bool minimize) const;
    // Device-menu keys pinned as bottom tabs, in order; stored joined with ",", blanks left out.
    [[nodiscard]] QStringList bottomTabServices() const;
    QCoro::Task<bool> setBottomTabServices(QStringList services) const;

private:
    OrviaPreferences *m_preferences;
};

} // namespace orvia
