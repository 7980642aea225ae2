#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <optional>

namespace orvia {

// The revision counters ("busts") of the streamer's album-art paths, and the one revision
// number that image controls watch. A path's bust goes into its cache key ("#b<n>") and into
// its request URL ("_rb=<n>"), so after the streamer replaced a picture every control asks
// again with a query no cache on the way has seen. Busts only ever grow.
class OrviaAlbumArtBusts : public QObject
{
    Q_OBJECT

public:
    explicit OrviaAlbumArtBusts(QObject *parent = nullptr);
    ~OrviaAlbumArtBusts() override;

    // 0 for a path never bumped.
    [[nodiscard]] int bust(const QString &path) const { return m_busts.value(path, 0); }
    [[nodiscard]] int revision() const { return m_revision; }

    // One more bust for `path` and one more revision; revisionChanged() is raised.
    void bump(const QString &path);

Q_SIGNALS:
    void revisionChanged();

private:
    Q_DISABLE_COPY_MOVE(OrviaAlbumArtBusts)

    QHash<QString, int> m_busts;
    int m_revision = 0;
};

// The default thumbnail shown where a picture has no usable URL.
inline constexpr auto OrviaDefaultThumbnailAsset = "assets/images/png/defaltThumnail.png";

// The URL to request for a raw text of a source record, or nothing (then the caller shows its
// placeholder): empty, "null"/"undefined", not http(s) (a picture named by a device, a service
// or a link is fetched, never read from this computer), no host, a path with
// "//", or a web-player link of the Tidal site with fewer than three path segments. "#" is
// sent as "%23".
[[nodiscard]] std::optional<QString> orviaNetworkImageResolvedUrl(
    const std::optional<QString> &raw);

// True when `url` cannot name a fetchable picture: it does not parse, has no host, or its
// path holds "//".
[[nodiscard]] bool orviaNetworkImageHasBrokenPath(const QString &url);

// Private and link-local IPv4 hosts (10/8, 172.16/12, 192.168/16, 169.254/16) and localhost.
[[nodiscard]] bool isOrviaLanHost(const QString &host);

// The path of `url` when it is the streamer's album art ("/v1/albumarts/" in the path).
[[nodiscard]] std::optional<QString> orviaAlbumArtPath(const QString &url);

// The key under which a picture is cached. Cache-busting parameters ("_t", "_rb") are left
// out except for "libre_thumb" paths. The streamer's album art is keyed by port and path
// alone, so it keeps its key after the streamer moved to another address; other LAN hosts
// keep their host, so two servers with the same path and port never share a picture.
[[nodiscard]] QString orviaNetworkImageCacheKey(
    const QString &url, const OrviaAlbumArtBusts &busts);

// `url` with "_rb" set to its album-art path's bust; `url` untouched when the bust is 0 or
// it is no album art.
[[nodiscard]] QString orviaAlbumArtRequestUrl(const QString &url, const OrviaAlbumArtBusts &busts);

// The identity of an image control: the cache key of its resolved URL, else
// "placeholder:" and the placeholder asset (the default thumbnail when none is given).
[[nodiscard]] QString orviaNetworkImageWidgetKey(const std::optional<QString> &placeholderAsset,
    const std::optional<QString> &rawUrl, const OrviaAlbumArtBusts &busts);

} // namespace orvia
