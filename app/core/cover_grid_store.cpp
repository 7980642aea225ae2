/*
 * Keeps the cover size under two preference keys, an index and a boolean flag, and the small-cover
 * column count under a third. Reads prefer the index and consult the flag only when the index is
 * unusable, while setCoverSize() updates both so that they agree. The store holds a bare pointer,
 * so the preferences object must outlive it.
 */
#include "core/cover_grid_store.h"

#include "core/orvia_preferences.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QString toString(MusicCoverSize size)
{
    return size == MusicCoverSize::Large ? u"MusicCoverSize.large"_s : u"MusicCoverSize.small"_s;
}

CoverGridStore::CoverGridStore(OrviaPreferences &preferences) : m_preferences(&preferences)
{ }

MusicCoverSize CoverGridStore::coverSize() const
{
    // The default -1 matches no case, so a missing index is decided by the flag.
    switch (m_preferences->getInt(PreferenceKeys::SettingsMusicCoverSize, -1)) {
    case 0:
        return MusicCoverSize::Large;
    case 1:
    case 2:
        return MusicCoverSize::Small;
    default:
        return m_preferences->getBool(PreferenceKeys::SettingsIsMusicCoverLarge, true)
            ? MusicCoverSize::Large
            : MusicCoverSize::Small;
    }
}

bool CoverGridStore::isCoverLarge() const
{
    return coverSize() == MusicCoverSize::Large;
}

QCoro::Task<bool> CoverGridStore::setCoverSize(MusicCoverSize size) const
{
    // Both setters are called before anything is awaited. Small is written as index 1; 2 is only
    // ever read here.
    auto index = m_preferences->setInt(
        PreferenceKeys::SettingsMusicCoverSize, size == MusicCoverSize::Large ? 0 : 1);
    auto flag = m_preferences->setBool(
        PreferenceKeys::SettingsIsMusicCoverLarge, size == MusicCoverSize::Large);
    return bothPersisted(std::move(index), std::move(flag));
}

int CoverGridStore::smallColumns() const
{
    return int(m_preferences->getInt(PreferenceKeys::SettingsMusicCoverSmallColumns, 6));
}

QCoro::Task<bool> CoverGridStore::setSmallColumns(int columns) const
{
    return m_preferences->setInt(PreferenceKeys::SettingsMusicCoverSmallColumns, columns);
}

} // namespace orvia
