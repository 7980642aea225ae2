#pragma once

#include "repositories/amp_repository.h"

#include <QString>

#include <optional>

namespace orvia {

class OrviaPreferences;

// The amplifier linked to a streamer as the app remembers it: the record in memory and in the
// preferences, with the streamer it was saved for and whether the amplifier was last found
// unreachable. A record is trusted only for the streamer it was saved for (the streamer's own
// access-point address matches any). Writes to the preferences finish on their own; a failure
// is logged. Holds the preferences by reference: they must outlive it.
class AmpLinkMemory
{
public:
    explicit AmpLinkMemory(OrviaPreferences &preferences);

    // The link remembered for `streamer` (its trimmed address); for no streamer, whatever is in
    // memory. None when the stored one was saved for another streamer or does not read.
    [[nodiscard]] std::optional<AmpConnectData> linkFor(const QString &streamer);
    // Remembers `record` for `streamer`; a record that is none or of no amplifier of ours, or
    // no streamer, forgets the link instead.
    void remember(const std::optional<AmpConnectData> &record, const QString &streamer);
    // Forgets the link, its streamer and its unreachable mark.
    void forget();

    void markConnectError(bool flag);
    [[nodiscard]] bool connectError() const;

private:
    OrviaPreferences &m_preferences;
    std::optional<AmpConnectData> m_linked;
};

} // namespace orvia
