#pragma once

#include "core/json.h"
#include "usecases/local_track.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace orvia {

class BugsContentDioService;

// Turns Bugs track maps into streams this computer plays itself: one streaming-link request per
// track, asked with the computer's own device id so that Bugs sees it apart from the streamer.
// Holds no state but the service, which must outlive it.
class BugsStreamResolver
{
public:
    explicit BugsStreamResolver(BugsContentDioService &content);

    // The track of each map that resolves, in order; the requests run one after another.
    [[nodiscard]] QCoro::Task<QList<LocalTrack>> resolveAll(
        QList<Json> entries, QString deviceId, QString token);
    // Nothing without a "track_id" or a token (no request then), or when the link has no
    // "url". The bitrate asked for is the last of the map's "bitrates", else "flac". Never
    // throws: a failed request is logged ("bugs local stream resolve failed") and gives nothing.
    [[nodiscard]] QCoro::Task<std::optional<LocalTrack>> resolve(
        Json entry, QString deviceId, QString token);

    // The track a map and its stream address give.
    [[nodiscard]] static LocalTrack localTrack(const Json &entry, const QString &url);

private:
    BugsContentDioService *m_content;
};

} // namespace orvia
