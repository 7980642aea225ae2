#pragma once

#include "models/content_item.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <optional>

namespace orvia {

// A track of the streamer's music library (kind track, raw "source" upper-cased "MUSIC"), and a
// video of its video library (kind video, "VIDEO").
[[nodiscard]] bool isMusicTrack(const ContentItem &item);
[[nodiscard]] bool isVideoTrack(const ContentItem &item);

// An item of the streamer libraries ("MUSIC", "VIDEO") that lives on another streamer of the
// network: its raw "macAddress" (else "mac_address") and `deviceId` (the connected streamer's),
// both trimmed and not empty, differ.
[[nodiscard]] bool contentItemIsNetworkRemote(const ContentItem &item, const QString &deviceId);

// The key under which the streamer's verdict on an item is kept: "fii:" and its raw "#fii"; else
// "pat:" and the first present of "#pat", "path", "playUrl"; else the kind's name, ":" and the
// item's id. Rows of the same file share one verdict.
[[nodiscard]] QString playabilityCacheKey(const ContentItem &item);

// The streamer's verdicts on device-library files, for the whole app: asked once per file and
// device, and shared by every row, grid tile and play-all filter. A verdict is kept under the
// device it was asked of as well as the file, so another streamer's answer never decides for
// the one connected now; a device switch and a change of the signed-in member drop them all.
// Made by the composition root; ContentRowMarks calls clear() on each switch and member change.
// Bounded: one entry per file a screen has shown, MaxVerdicts at most.
class MediaPlayabilityCache : public QObject
{
    Q_OBJECT

public:
    // The most verdicts kept: one more drops them all (and says so with cleared()).
    static constexpr int MaxVerdicts = 8192;

    explicit MediaPlayabilityCache(QObject *parent = nullptr);
    ~MediaPlayabilityCache() override;

    // The verdict on `item` for `deviceId`: the record's own "_isPlayable" mark when it has
    // one, else what was remembered; none when neither is known.
    [[nodiscard]] std::optional<bool> verdict(
        const ContentItem &item, const QString &deviceId) const;
    void remember(const ContentItem &item, const QString &deviceId, bool playable);
    void clear();
    [[nodiscard]] int size() const { return int(m_verdicts.size()); }

Q_SIGNALS:
    // The verdicts were dropped: rows that showed one ask again.
    void cleared();

private:
    Q_DISABLE_COPY_MOVE(MediaPlayabilityCache)

    QHash<QString, bool> m_verdicts;
};

} // namespace orvia
