// The named settings left on OrviaPreferences: each reads or writes its key through the generic
// operations, with the default and value rules of that setting.

#include "core/orvia_preferences.h"

#include <algorithm>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

int readInRange(const OrviaPreferences &preferences, const IntPreferenceKey &key, int low, int high)
{
    const qint64 stored = preferences.getInt(key, low);
    return stored < low || stored > high ? low : int(stored);
}

} // namespace ORVIA_UNIT
} // namespace

QString OrviaPreferences::getAppLanguage() const
{
    return getString(PreferenceKeys::SettingsAppLanguage).value_or(QString());
}

QCoro::Task<bool> OrviaPreferences::setAppLanguage(QString language)
{
    return setString(PreferenceKeys::SettingsAppLanguage, std::move(language));
}

int OrviaPreferences::getLyricsEnlargement() const
{
    return ORVIA_UNIT::readInRange(*this, PreferenceKeys::LyricsEnlargement, 1, 3);
}

QCoro::Task<bool> OrviaPreferences::setLyricsEnlargement(int step)
{
    return setInt(PreferenceKeys::LyricsEnlargement, std::clamp(step, 1, 3));
}

} // namespace orvia
