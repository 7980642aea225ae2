#pragma once

#include "ui_kit/orvia_image_cache_health.h"
#include "ui_kit/orvia_image_cache_profile.h"
#include "ui_kit/orvia_image_key_tables.h"
#include "ui_kit/orvia_image_loader.h"
#include "ui_kit/orvia_image_memory_cache.h"
#include "ui_kit/orvia_image_url.h"

#include <QObject>
#include <QString>

#include <memory>

class QQmlEngine;

namespace orvia {

class Clock;
class CoverPaletteCaches;
class OrviaImageDiskCache;

// The one image pipeline of the app: profile, album-art revisions, memory cache, key tables,
// disk cache, loader and health, made by the composition root and handed to QML through the
// engine (install()). Everything runs on the UI thread except what the loader hands to
// workers and the image provider, which reads the memory cache.
class OrviaImagePipeline : public QObject
{
    Q_OBJECT

public:
    // The image provider's name: pictures are shown from "image://orvia/…".
    static constexpr auto ProviderName = "orvia";

    // `appSupportFolder` holds the disk cache folders and the health flags.
    OrviaImagePipeline(Clock &clock, QString appSupportFolder, QObject *parent = nullptr);
    ~OrviaImagePipeline() override;

    [[nodiscard]] Clock &clock() { return m_clock; }
    [[nodiscard]] const OrviaImageCacheProfile &profile() const { return m_profile; }
    // Applies the profile's memory and download limits at once.
    void setProfile(OrviaImageCacheProfile profile);

    [[nodiscard]] OrviaAlbumArtBusts &busts() { return m_busts; }
    [[nodiscard]] OrviaImageMemoryCache &memory() { return m_memory; }
    [[nodiscard]] OrviaImageKeyTables &tables() { return m_tables; }
    [[nodiscard]] OrviaImageLoader &loader() { return m_loader; }
    [[nodiscard]] OrviaImageCacheHealth &health() { return m_health; }
    // The cover colours of the cards that show this pipeline's pictures.
    [[nodiscard]] const std::shared_ptr<CoverPaletteCaches> &coverPalettes() const
    {
        return m_coverPalettes;
    }

    // The disk cache manager, made from the profile in force on first use.
    std::shared_ptr<OrviaImageDiskCache> diskCacheManager();
    // Detaches the current manager (the next diskCacheManager() makes a new one); the old one.
    std::shared_ptr<OrviaImageDiskCache> releaseDiskCacheManager();
    // The disk cache pictures load through: none when the profile keeps pictures in memory.
    [[nodiscard]] std::shared_ptr<OrviaImageDiskCache> loadingDiskCache();

    // Empties the decoded pictures; with `live` the controls showing one load it again.
    void evictMemory(bool live = true);
    // The streamer replaced the album art of `url`: its path gets a new revision, so every
    // control showing it asks again, and the disk copy under the old key goes. Other URLs
    // change nothing.
    void evictAlbumArt(const QString &url);

    // Holds back downloads of pictures never shown while a list is dragged through quickly.
    [[nodiscard]] bool scrollDefer() const { return m_scrollDefer; }
    void setScrollDefer(bool defer);
    // After a programmatic jump: every control re-tests whether to defer.
    void kickScrollDefer();

    // Adds the image provider to `engine` and makes this pipeline the one its image
    // controls use.
    void install(QQmlEngine &engine);
    // The pipeline installed in `engine`, or nullptr.
    [[nodiscard]] static OrviaImagePipeline *of(const QQmlEngine *engine);

Q_SIGNALS:
    void liveImagesDropped();
    void scrollDeferChanged();

private:
    Q_DISABLE_COPY_MOVE(OrviaImagePipeline)

    Clock &m_clock;
    QString m_appSupportFolder;
    OrviaImageCacheProfile m_profile;
    OrviaAlbumArtBusts m_busts;
    OrviaImageMemoryCache m_memory;
    OrviaImageKeyTables m_tables;
    OrviaImageLoader m_loader;
    OrviaImageCacheHealth m_health;
    std::shared_ptr<CoverPaletteCaches> m_coverPalettes;
    std::shared_ptr<OrviaImageDiskCache> m_diskCache;
    bool m_scrollDefer = false;
};

} // namespace orvia
