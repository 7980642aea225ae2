#include "ui_kit/orvia_network_image_controller.h"

#include "ui_kit/orvia_image_disk_cache.h"
#include "ui_kit/orvia_image_pipeline.h"
#include "ui_kit/orvia_image_provider.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

bool containsAny(const QString &text, std::initializer_list<QStringView> words)
{
    return std::any_of(
        words.begin(), words.end(), [&text](QStringView word) { return text.contains(word); });
}

// A cached file that does not decode: its disk copy is dropped, not retried.
bool isPoisoned(const QString &lower)
{
    return containsAny(lower, {u"invalid", u"codec", u"decode", u"could not load"});
}

bool isTransient(const QString &lower)
{
    return containsAny(lower, {u"timeout", u"socket", u"connection", u"network"});
}

bool isAlbumArt(const QString &url)
{
    return url.contains(u"/v1/albumarts/"_s);
}

} // namespace ORVIA_UNIT
} // namespace

OrviaNetworkImageController::OrviaNetworkImageController(QObject *parent) : QObject(parent)
{ }

OrviaNetworkImageController::~OrviaNetworkImageController() = default;

void OrviaNetworkImageController::setPipeline(OrviaImagePipeline *pipeline)
{
    if (m_pipeline == pipeline)
        return;
    if (m_pipeline)
        m_pipeline->disconnect(this);
    m_pipeline = pipeline;
    if (m_pipeline) {
        connect(&m_pipeline->busts(), &OrviaAlbumArtBusts::revisionChanged, this,
            &OrviaNetworkImageController::onRevision);
        connect(m_pipeline, &OrviaImagePipeline::liveImagesDropped, this,
            &OrviaNetworkImageController::onLiveImagesDropped);
        connect(m_pipeline, &OrviaImagePipeline::scrollDeferChanged, this, [this] {
            if (m_deferred && !shouldDefer())
                start();
        });
    }
    m_complete = true;
    refresh();
}

void OrviaNetworkImageController::componentComplete()
{
    setPipeline(OrviaImagePipeline::of(qmlEngine(this)));
}

template<typename T>
void OrviaNetworkImageController::setInput(T &field, T value)
{
    if (field == value)
        return;
    field = std::move(value);
    Q_EMIT inputsChanged();
    refresh();
}

void OrviaNetworkImageController::setUrl(const QString &url)
{
    setInput(m_url, url);
}
void OrviaNetworkImageController::setBoxWidth(qreal width)
{
    setInput(m_boxWidth, width);
}
void OrviaNetworkImageController::setBoxHeight(qreal height)
{
    setInput(m_boxHeight, height);
}
void OrviaNetworkImageController::setDevicePixelRatio(qreal ratio)
{
    setInput(m_devicePixelRatio, ratio);
}
void OrviaNetworkImageController::setDecodeWidth(int width)
{
    setInput(m_decodeWidth, width);
}
void OrviaNetworkImageController::setLoadingSkeleton(bool skeleton)
{
    setInput(m_loadingSkeleton, skeleton);
}
void OrviaNetworkImageController::setStable(bool stable)
{
    setInput(m_stable, stable);
}
void OrviaNetworkImageController::setFresh(bool fresh)
{
    setInput(m_fresh, fresh);
}
void OrviaNetworkImageController::setDiskCacheMaxWidth(int width)
{
    setInput(m_diskCacheMaxWidth, width);
}
void OrviaNetworkImageController::setDiskCacheMaxHeight(int height)
{
    setInput(m_diskCacheMaxHeight, height);
}

int OrviaNetworkImageController::widthToDecode() const
{
    const OrviaImageCacheProfile &profile = m_pipeline->profile();
    if (m_decodeWidth > 0)
        return m_decodeWidth;
    const qreal box = std::max(
        std::isfinite(m_boxWidth) ? m_boxWidth : 0, std::isfinite(m_boxHeight) ? m_boxHeight : 0);
    // A box that has no size yet decodes at the largest ordinary width.
    return box > 0 ? orviaDecodeWidth(profile, box, m_devicePixelRatio) : profile.maxDecodeWidth;
}

void OrviaNetworkImageController::refresh()
{
    if (!m_complete || !m_pipeline)
        return;
    OrviaAlbumArtBusts &busts = m_pipeline->busts();
    const std::optional<QString> resolved = orviaNetworkImageResolvedUrl(m_url);
    if (!m_initialResolved)
        m_initialResolved = resolved.has_value();
    if (resolved) {
        m_resolvedUrl = resolved;
        m_revisionRequestUrl = orviaAlbumArtRequestUrl(*resolved, busts);
    } else if (!m_stable) {
        m_resolvedUrl.reset();
        m_revisionRequestUrl.reset();
    }
    // A stable control keeps showing the last URL that resolved.
    const std::optional<QString> display = resolved ? resolved : m_resolvedUrl;
    if (!display) {
        ++m_generation;
        m_key.clear();
        m_loadUrl.clear();
        m_fdRetry.cancel();
        setLook(Look::Placeholder);
        return;
    }
    const QString request
        = ORVIA_UNIT::isAlbumArt(*display) ? orviaAlbumArtRequestUrl(*display, busts) : *display;
    const QString key = orviaNetworkImageCacheKey(*display, busts);
    const int width = widthToDecode();
    if (request == m_loadUrl && key == m_key && width == m_loadWidth)
        return;
    m_loadUrl = request;
    m_key = key;
    m_loadWidth = width;
    ++m_generation;
    m_attempt = 0;
    m_transientRetried = false;
    m_fdRetries = 0;
    m_fdRetry.cancel();
    OrviaImageKeyTables &tables = m_pipeline->tables();
    m_diskPath.reset();
    if (!m_fresh && tables.isKnownMiss(key)) {
        m_attempt = -1;
        setLook(Look::Placeholder);
        return;
    }
    if (m_fresh) {
        m_pipeline->memory().remove(OrviaImageMemoryCache::entryKey(key, width));
    } else {
        m_diskPath = tables.lookupDiskPath(key, m_pipeline->loadingDiskCache().get());
    }
    start();
}

bool OrviaNetworkImageController::alwaysSkeleton() const
{
    return m_loadingSkeleton && (!m_stable || !m_initialResolved.value_or(false));
}

bool OrviaNetworkImageController::shouldDefer() const
{
    if (m_fresh || m_diskPath || m_pipeline->tables().isLoaded(m_key))
        return false;
    return m_pipeline->scrollDefer();
}

void OrviaNetworkImageController::start(bool keepPicture)
{
    if (!m_pipeline)
        return;
    if (m_attempt == -1) {
        setLook(Look::Placeholder);
        return;
    }
    const bool loadedBefore = !m_fresh && m_pipeline->tables().isLoaded(m_key);
    const Look loading = m_fresh              ? Look::Blank
        : (alwaysSkeleton() || !loadedBefore) ? Look::Skeleton
                                              : Look::Placeholder;
    m_deferred = shouldDefer();
    // A stable control keeps its last picture until the next one is ready.
    if (m_look != Look::Ready || !(m_stable || keepPicture))
        setLook(loading);
    if (m_deferred)
        return;
    const OrviaImageRequest request{
        .url = m_loadUrl,
        .cacheKey = m_key,
        .decodeWidth = m_loadWidth,
        .diskMaxWidth = m_fresh || ORVIA_UNIT::isAlbumArt(m_loadUrl)
            ? std::nullopt
            : std::optional(m_diskCacheMaxWidth > 0 ? m_diskCacheMaxWidth : m_loadWidth),
        .diskMaxHeight = m_fresh || ORVIA_UNIT::isAlbumArt(m_loadUrl)
            ? std::nullopt
            : std::optional(m_diskCacheMaxHeight > 0 ? m_diskCacheMaxHeight : m_loadWidth),
        .filePath = m_diskPath,
        .fresh = m_fresh,
    };
    const int generation = m_generation;
    const bool fromFile = m_diskPath.has_value();
    m_pipeline->loader().load(
        request, this, [this, generation, fromFile](const OrviaImageResult &result) {
            if (generation == m_generation)
                onLoaded(result.entry, result.error, result.storedPath, fromFile);
        });
}

void OrviaNetworkImageController::onLoaded(const QString &entry, const QString &error,
    const std::optional<QString> &storedPath, bool fromFile)
{
    if (!m_pipeline)
        return;
    OrviaImageKeyTables &tables = m_pipeline->tables();
    if (!entry.isEmpty()) {
        m_fdRetries = 0;
        if (storedPath)
            tables.rememberDiskPath(m_key, *storedPath);
        tables.rememberLoaded(m_key);
        setLook(Look::Ready, OrviaImageProvider::sourceFor(entry, ++m_sourceSerial));
        return;
    }
    if (fromFile) {
        // A damaged or vanished file: drop it and fetch the picture again.
        tables.forgetDiskPath(m_key);
        if (const auto disk = m_pipeline->loadingDiskCache())
            disk->remove(m_key);
        m_diskPath.reset();
        start();
        return;
    }
    onLoadFailed(error);
}

void OrviaNetworkImageController::onLoadFailed(const QString &error)
{
    m_pipeline->health().reportFailure(error);
    setLook(Look::Placeholder);
    if (OrviaImageCacheHealth::isFdError(error)) {
        if (m_fdRetry.isActive() || m_attempt == -1)
            return;
        // Handles come back when other work closes files; waiting longer each time keeps a
        // grid of controls from hammering the process while it has none.
        const auto wait = std::min(FdRetryCap, FdRetryDelay * (1 << std::min(m_fdRetries, 5)));
        ++m_fdRetries;
        m_fdRetry = m_pipeline->clock().singleShot(wait, this, [this] {
            if (m_attempt == -1)
                return;
            m_attempt ^= 1;
            start();
        });
        return;
    }
    const QString lower = error.toLower();
    if (ORVIA_UNIT::isPoisoned(lower) && m_pipeline->profile().diskCacheEnabled) {
        m_pipeline->tables().forgetDiskPath(m_key);
        if (const auto disk = m_pipeline->loadingDiskCache())
            disk->remove(m_key);
    } else if (ORVIA_UNIT::isTransient(lower) && !m_transientRetried) {
        m_transientRetried = true;
        m_attempt ^= 1;
        start();
        return;
    }
    m_pipeline->tables().rememberMiss(m_key);
    showPlaceholder();
}

void OrviaNetworkImageController::showPlaceholder()
{
    m_attempt = -1;
    setLook(Look::Placeholder);
}

void OrviaNetworkImageController::setLook(Look look, QUrl source)
{
    if (look == m_look && source == m_source)
        return;
    m_look = look;
    m_source = std::move(source);
    Q_EMIT lookChanged();
}

void OrviaNetworkImageController::onRevision()
{
    const std::optional<QString> resolved = orviaNetworkImageResolvedUrl(m_url);
    if (!resolved || !ORVIA_UNIT::isAlbumArt(*resolved))
        return;
    if (orviaAlbumArtRequestUrl(*resolved, m_pipeline->busts()) != m_revisionRequestUrl)
        refresh();
}

void OrviaNetworkImageController::onLiveImagesDropped()
{
    // The picture stays on screen while it is decoded again.
    if (m_look == Look::Ready && m_attempt != -1)
        start(true);
}

} // namespace orvia

#include "moc_orvia_network_image_controller.cpp"
