#pragma once

#include <QString>

#include <chrono>
#include <optional>

namespace orvia {

class Clock;
class OrviaImagePipeline;

// Puts the desktop profile in force at start-up and keeps the image caches healthy: every
// uncaught error and every failed picture load goes through reportFailure(), which empties
// the decoded pictures when the process ran out of file handles and resets the disk cache
// when its store is corrupt. A corruption is remembered in a flag file, so a reset the
// process did not finish is done again at the next start or return to the foreground.
class OrviaImageCacheHealth
{
public:
    static constexpr auto CorruptFlag = ".orviaImageCacheCorrupt";
    static constexpr auto LegacySessionFlag = ".orviaImageCacheSession";
    // Running out of file handles shows up in every load at once: the decoded pictures are
    // emptied for the first of them, not again for each one within this gap.
    static constexpr std::chrono::milliseconds FdEvictionGap{10'000};

    // The flag files lie in `appSupportFolder`.
    OrviaImageCacheHealth(OrviaImagePipeline &pipeline, QString appSupportFolder, Clock &clock);

    // Once at start-up, before any picture shows: the desktop profile and its limits, and the
    // disk cache of the previous profile released.
    void configure();
    // At start-up and on every return to the foreground; never fails.
    void ensureHealth();
    void recover();
    // Classifies `errorText` (any error's text) and acts on it; see the class comment.
    void reportFailure(const QString &errorText);

    [[nodiscard]] static bool isFdError(const QString &errorText);
    [[nodiscard]] static bool isCorruptError(const QString &errorText);

    [[nodiscard]] QString flagPath(const QString &name) const;
    [[nodiscard]] bool isRecovering() const { return m_recovering; }

private:
    void markCorrupt();

    OrviaImagePipeline &m_pipeline;
    QString m_folder;
    Clock &m_clock;
    bool m_recovering = false;
    std::optional<std::chrono::milliseconds> m_lastFdEviction;
};

} // namespace orvia
