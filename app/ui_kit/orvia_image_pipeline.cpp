/*
 * Wires the image parts together and keeps their settings in step. A profile sets the memory
 * limits, the download limit and whether the loader gets a disk cache; the disk cache manager is
 * made on demand and can be detached and made anew. Album-art changes work through revisions that
 * alter cache keys, while signals tell controls to load again or to re-test deferral. install()
 * registers the two image providers with a QML engine and of() finds the pipeline again from that
 * engine.
 */
#include "ui_kit/orvia_image_pipeline.h"

#include "ui_kit/cover_palette.h"
#include "ui_kit/orvia_image_disk_cache.h"
#include "ui_kit/orvia_image_provider.h"
#include "ui_kit/orvia_image_source_provider.h"

#include <QQmlEngine>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr auto EngineProperty = "orviaImagePipeline";

} // namespace ORVIA_UNIT
} // namespace

// Members initialise in declaration order, so the folder is copied into m_appSupportFolder before
// m_health takes the moved string. The loader has no disk cache until setProfile() or
// diskCacheManager() gives it one.
OrviaImagePipeline::OrviaImagePipeline(Clock &clock, QString appSupportFolder, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
    , m_appSupportFolder(appSupportFolder)
    ,
    // Qt's own image cache holds what is on screen; this one starts at the default limits.
    m_memory(OrviaImageCacheProfile::defaultProfile().memoryCacheCount,
        OrviaImageCacheProfile::defaultProfile().memoryCacheBytes)
    , m_loader(clock, m_memory)
    , m_health(*this, std::move(appSupportFolder), clock)
    , m_coverPalettes(std::make_shared<CoverPaletteCaches>())
{ }

OrviaImagePipeline::~OrviaImagePipeline() = default;

void OrviaImagePipeline::setProfile(OrviaImageCacheProfile profile)
{
    // Stored first, because loadingDiskCache() below reads m_profile. A manager that already
    // exists is kept; a new disk key or object limit applies to the next one made after
    // releaseDiskCacheManager().
    m_profile = std::move(profile);
    m_memory.setLimits(m_profile.memoryCacheCount, m_profile.memoryCacheBytes);
    m_loader.setConcurrentFetches(m_profile.concurrentFetches);
    m_loader.setDiskCache(loadingDiskCache());
}

std::shared_ptr<OrviaImageDiskCache> OrviaImagePipeline::diskCacheManager()
{
    if (!m_diskCache) {
        m_diskCache = std::make_shared<OrviaImageDiskCache>(
            OrviaImageDiskCache::folderFor(m_appSupportFolder, m_profile.diskCacheKey),
            m_profile.maxDiskObjects, m_clock);
        // With the disk cache disabled a caller still gets a manager, for instance to remove
        // files, but the loader goes on without it.
        if (m_profile.diskCacheEnabled)
            m_loader.setDiskCache(m_diskCache);
    }
    return m_diskCache;
}

std::shared_ptr<OrviaImageDiskCache> OrviaImagePipeline::releaseDiskCacheManager()
{
    // The loader lets go first, so loads started from here on do not use the manager being handed
    // out.
    m_loader.setDiskCache(nullptr);
    return std::exchange(m_diskCache, nullptr);
}

std::shared_ptr<OrviaImageDiskCache> OrviaImagePipeline::loadingDiskCache()
{
    return m_profile.diskCacheEnabled ? diskCacheManager() : nullptr;
}

void OrviaImagePipeline::evictMemory(bool live)
{
    // Cleared before the signal, so a control that reloads in response cannot find the old
    // picture.
    m_memory.clear();
    if (live)
        Q_EMIT liveImagesDropped();
}

void OrviaImagePipeline::evictAlbumArt(const QString &url)
{
    const std::optional<QString> path = orviaAlbumArtPath(url);
    if (!path)
        return;
    // The key under the current bust: the entry the bump is about to orphan.
    const QString key = orviaNetworkImageCacheKey(
        orviaNetworkImageResolvedUrl(url).value_or(url.trimmed()), m_busts);
    // Listeners of the bump ask under the new key, so removing the old one afterwards cannot hit
    // their picture. Decoded copies under the old key stay in memory until the limits push them
    // out.
    m_busts.bump(*path);
    diskCacheManager()->remove(key);
}

void OrviaImagePipeline::setScrollDefer(bool defer)
{
    if (m_scrollDefer == defer)
        return;
    m_scrollDefer = defer;
    Q_EMIT scrollDeferChanged();
}

void OrviaImagePipeline::kickScrollDefer()
{
    if (m_scrollDefer)
        return;
    // Two real changes are needed, since setScrollDefer() emits nothing for an equal value; the
    // state ends as it began.
    setScrollDefer(true);
    setScrollDefer(false);
}

void OrviaImagePipeline::install(QQmlEngine &engine)
{
    // The engine owns both providers. This one holds a plain reference to m_memory, so the
    // pipeline must outlive the engine's image requests.
    engine.addImageProvider(QString::fromLatin1(ProviderName), new OrviaImageProvider(m_memory));
    engine.addImageProvider(QString::fromLatin1(OrviaImageSourceProvider::ProviderName),
        new OrviaImageSourceProvider(*this));
    engine.setProperty(ORVIA_UNIT::EngineProperty, QVariant::fromValue<QObject *>(this));
}

OrviaImagePipeline *OrviaImagePipeline::of(const QQmlEngine *engine)
{
    if (!engine)
        return nullptr;
    return qobject_cast<OrviaImagePipeline *>(
        engine->property(ORVIA_UNIT::EngineProperty).value<QObject *>());
}

} // namespace orvia

#include "moc_orvia_image_pipeline.cpp"
