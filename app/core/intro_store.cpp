/*
 * Reads and sets a single flag in the preference store, keeping no copy, so the preferences object
 * must outlive it.
 */
#include "core/intro_store.h"

#include "core/orvia_preferences.h"

namespace orvia {

IntroStore::IntroStore(OrviaPreferences &preferences) : m_preferences(&preferences)
{ }

bool IntroStore::seen() const
{
    return m_preferences->getBool(PreferenceKeys::IntroSeen);
}

QCoro::Task<> IntroStore::markSeen() const
{
    return ignoreWriteResult(m_preferences->setBool(PreferenceKeys::IntroSeen, true));
}

} // namespace orvia
