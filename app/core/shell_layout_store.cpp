#include "core/shell_layout_store.h"

#include "core/orvia_preferences.h"

namespace orvia {

ShellLayoutStore::ShellLayoutStore(OrviaPreferences &preferences) : m_preferences(&preferences)
{ }

bool ShellLayoutStore::minimizeApp() const
{
    return m_preferences->getBool(PreferenceKeys::SettingsMinimizeBottomBars);
}

QCoro::Task<bool> ShellLayoutStore::setMinimizeApp(bool minimize) const
{
    return m_preferences->setBool(PreferenceKeys::SettingsMinimizeBottomBars, minimize);
}

bool ShellLayoutStore::minimizeHome() const
{
    return m_preferences->getBool(PreferenceKeys::SettingsMinimizeHome);
}

QCoro::Task<bool> ShellLayoutStore::setMinimizeHome(bool minimize) const
{
    return m_preferences->setBool(PreferenceKeys::SettingsMinimizeHome, minimize);
}

bool ShellLayoutStore::minimizeLibrary() const
{
    return m_preferences->getBool(PreferenceKeys::SettingsMinimizeLibrary);
}

QCoro::Task<bool> ShellLayoutStore::setMinimizeLibrary(bool minimize) const
{
    return m_preferences->setBool(PreferenceKeys::SettingsMinimizeLibrary, minimize);
}

QStringList ShellLayoutStore::bottomTabServices() const
{
    const QString joined
        = m_preferences->getString(PreferenceKeys::SettingsBottomTabServices).value_or(QString());
    QStringList services;
    for (const QString &part : joined.split(u',')) {
        const QString name = part.trimmed();
        if (!name.isEmpty())
            services.append(name);
    }
    return services;
}

QCoro::Task<bool> ShellLayoutStore::setBottomTabServices(QStringList services) const
{
    return m_preferences->setString(PreferenceKeys::SettingsBottomTabServices, services.join(u','));
}

} // namespace orvia
