#pragma once

#include <QCoroTask>
#include <QString>

namespace orvia {

class OrviaPreferences;

enum class MusicCoverSize { Large, Small };

// "MusicCoverSize.large" or "MusicCoverSize.small".
[[nodiscard]] QString toString(MusicCoverSize size);

// The content grids' cover size and the columns of small covers, under "settings.*".
// Stateless: every call goes to the preference store, which answers reads from memory.
class CoverGridStore
{
public:
    explicit CoverGridStore(OrviaPreferences &preferences);

    // Index 0 is Large, 1 or 2 Small; anything else (or nothing) falls back to the earlier
    // "settings.isMusicCoverLarge" flag, default true.
    [[nodiscard]] MusicCoverSize coverSize() const;
    [[nodiscard]] bool isCoverLarge() const;
    // Writes the index, then the earlier flag.
    QCoro::Task<bool> setCoverSize(MusicCoverSize size) const;
    // Default 6.
    [[nodiscard]] int smallColumns() const;
    QCoro::Task<bool> setSmallColumns(int columns) const;

private:
    OrviaPreferences *m_preferences;
};

} // namespace orvia
