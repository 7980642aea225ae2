#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace orvia {

struct ContentItem;

// The ten services of the services hub, in the hub's default order.
enum class MusicService {
    ziruzIruz,
    tidal,
    bugs,
    qobuz,
    orviaFm,
    appleMusic,
    vuruzIrido,
    radio,
    rerovovePremium,
    kugou,
};

// The enum name ("ziruzIruz", "appleMusic", …), as the saved tab order keeps it.
[[nodiscard]] QString musicServiceName(MusicService service);
// The streamer's menu code ("ZIRUZIRUZ", "FM_TUNER", "ORVIA_RADIO", "DOVARUDE_VOZEZAV", …).
[[nodiscard]] QString musicServiceMenuCode(MusicService service);
// The root route of the service's screen ("/orvia_tube", "/tidal", …, "/kugou").
[[nodiscard]] QString musicServiceRoute(MusicService service);
// The service's shell branch (3 … 12).
[[nodiscard]] int musicServiceBranch(MusicService service);
// The text key of the service's name ("orvia_store_tidal", …, "service_kugou").
[[nodiscard]] QString musicServiceLabelKey(MusicService service);
// The service's 50 × 50 badge picture.
[[nodiscard]] QString musicServiceBadge(MusicService service);
// The ten services in the hub's default order.
[[nodiscard]] QList<MusicService> allMusicServices();

// The first service, in the order above, whose name or menu code equals `text` exactly (case
// matters); none otherwise.
[[nodiscard]] std::optional<MusicService> tryParseMusicService(const QString &text);

// The service an item's play type or source tag belongs to, upper-cased first: the video
// service for "ZIRUZIRUZ" and "YOUTUBE", Tidal for "TIDAL" and "TIDAL_VIDEO", Qobuz for "QOBUZ",
// Bugs for "BUGS", "BUGS_VIDEO" and "BUGS_MV", Apple Music for "APPLE_MUSIC"; none for any other
// (the other hub services have no items of their own to open).
[[nodiscard]] std::optional<MusicService> musicServiceForPlayType(const QString &playType);

// Whether an item's raw record tags it as the video service's: "source", "type", "mediaType" or
// "playType" (in that order, as text), trimmed and upper-cased, is "YOUTUBE", "ZIRUZIRUZ" or
// "ORVIA_TUBE".
[[nodiscard]] bool isZiruzIruzContentItem(const ContentItem &item);

} // namespace orvia
