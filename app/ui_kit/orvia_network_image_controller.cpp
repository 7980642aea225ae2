#include "ui_kit/orvia_network_image_controller.h"

#include "ui_kit/orvia_image_disk_cache.h"
#include "ui_kit/orvia_image_pipeline.h"
#include "ui_kit/orvia_image_provider.h"

#include <QMetaMethod>
#include <QQuickItem>
#include <QQuickWindow>

#include <cmath>
#include <optional>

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

// How fast a scroll view moves, measured on the app's clock from its positions. One lives in
// each view that holds network images (a child of the view), shared by every control inside,
// so a row made in the middle of a fling knows the speed at once.
class ScrollSpeed : public QObject
{
public:
    static constexpr auto Name = "orviaScrollSpeed";
    static constexpr std::chrono::milliseconds StillAfter{100};

    explicit ScrollSpeed(QQuickItem &view) : QObject(&view), m_view(view)
    {
        setObjectName(QString::fromLatin1(Name));
    }

    static ScrollSpeed &of(QQuickItem &view)
    {
        for (QObject *child : view.children()) {
            if (auto *speed = dynamic_cast<ScrollSpeed *>(child))
                return *speed;
        }
        return *new ScrollSpeed(view);
    }

    // Logical pixels a second, from the last move; 0 while the view rests.
    // Samples at one instant (every control hears the same move) give the same answer, and so
    // do samples between two frames of a fling: the view has not moved yet, but it is not
    // slowing down. A view held still for longer than a few frames counts as resting.
    qreal sample(std::chrono::milliseconds now)
    {
        const QPointF position(
            m_view.property("contentX").toReal(), m_view.property("contentY").toReal());
        if (!m_view.property("moving").toBool()) {
            m_speed = 0;
            m_time.reset();
        } else if (!m_time) {
            m_time = now;
            m_position = position;
        } else if (position == m_position) {
            if (now - *m_time > StillAfter)
                m_speed = 0;
        } else if (now > *m_time) {
            const QPointF moved = position - m_position;
            m_speed = std::max(std::abs(moved.x()), std::abs(moved.y())) * 1000.0
                / qreal((now - *m_time).count());
            m_time = now;
            m_position = position;
        }
        return m_speed;
    }

private:
    QQuickItem &m_view;
    QPointF m_position;
    std::optional<std::chrono::milliseconds> m_time;
    qreal m_speed = 0;
};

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
        connect(m_pipeline, &OrviaImagePipeline::scrollDeferChanged, this,
            &OrviaNetworkImageController::onScrollActivity);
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
void OrviaNetworkImageController::setDecodeHeight(int height)
{
    setInput(m_decodeHeight, std::max(0, height));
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

QQuickItem *OrviaNetworkImageController::item() const
{
    return m_item;
}

void OrviaNetworkImageController::setItem(QQuickItem *item)
{
    if (m_item == item)
        return;
    for (const QMetaObject::Connection &connection : std::as_const(m_itemConnections))
        disconnect(connection);
    m_itemConnections.clear();
    m_item = item;
    if (item) {
        // A delegate is made first and put into its list afterwards: the scroll view around the
        // control is known once the control is in a window.
        m_itemConnections.append(connect(item, &QQuickItem::windowChanged, this, [this] {
            stopDeferredRecheck();
            attachScrollListener();
            onScrollActivity();
        }));
        m_itemConnections.append(connect(item, &QQuickItem::parentChanged, this, [this] {
            attachScrollListener();
            onScrollActivity();
        }));
    }
    Q_EMIT inputsChanged();
    attachScrollListener();
    onScrollActivity();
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
    const int height = m_decodeHeight;
    if (request == m_loadUrl && key == m_key && width == m_loadWidth && height == m_loadHeight)
        return;
    m_loadUrl = request;
    m_key = key;
    m_loadWidth = width;
    m_loadHeight = height;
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
        m_pipeline->memory().remove(OrviaImageMemoryCache::entryKey(key, width, height));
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
    // A list's new row is made before it is put into the window: until then the scroll views
    // around it, and how fast they move, are not known.
    if (m_item && !m_item->window())
        return true;
    return m_pipeline->scrollDefer() || scrollViewTooFast();
}

bool OrviaNetworkImageController::scrollViewTooFast() const
{
    // About a screen a second: faster than that, a row is gone before its picture would come.
    // Any scroll view around the control counts: a pager of pictures inside a card stands
    // still while the list of cards flies past.
    const std::chrono::milliseconds now = m_pipeline->clock().monotonicNow();
    for (const QPointer<QQuickItem> &view : m_scrollViews) {
        QQuickWindow *window = view ? view->window() : nullptr;
        if (!window)
            continue;
        const qreal limit
            = std::max(window->width(), window->height()) * window->effectiveDevicePixelRatio();
        if (ORVIA_UNIT::ScrollSpeed::of(*view).sample(now) > limit)
            return true;
    }
    return false;
}

void OrviaNetworkImageController::attachScrollListener()
{
    QList<QPointer<QQuickItem>> views;
    for (QQuickItem *view = m_item ? m_item->parentItem() : nullptr; view;
         view = view->parentItem()) {
        if (view->inherits("QQuickFlickable"))
            views.append(view);
    }
    if (views == m_scrollViews)
        return;
    for (const QMetaObject::Connection &connection : std::as_const(m_scrollConnections))
        disconnect(connection);
    m_scrollConnections.clear();
    m_scrollViews = views;
    // The Flickable's type is private to Qt Quick: its notifiers are found by name.
    const QMetaObject &own = OrviaNetworkImageController::staticMetaObject;
    const QMetaMethod activity = own.method(own.indexOfSlot("onScrollActivity()"));
    for (const QPointer<QQuickItem> &view : std::as_const(m_scrollViews)) {
        const QMetaObject *type = view->metaObject();
        for (const char *signal : {"movingChanged()", "contentXChanged()", "contentYChanged()"}) {
            const int index = type->indexOfSignal(signal);
            if (index >= 0)
                m_scrollConnections.append(connect(view, type->method(index), this, activity));
        }
    }
}

void OrviaNetworkImageController::onScrollActivity()
{
    if (!m_pipeline)
        return;
    // Every control in the view keeps its speed up to date, whether or not it waits itself.
    for (const QPointer<QQuickItem> &view : std::as_const(m_scrollViews)) {
        if (view)
            (void)ORVIA_UNIT::ScrollSpeed::of(*view).sample(m_pipeline->clock().monotonicNow());
    }
    if (!m_complete || m_key.isEmpty() || m_attempt == -1)
        return;
    if (shouldDefer() == m_deferred)
        return;
    start();
}

void OrviaNetworkImageController::scheduleDeferredRecheck()
{
    m_recheckFrames = DeferredRecheckFrames;
    QQuickWindow *window = m_item ? m_item->window() : nullptr;
    if (!window || m_frameConnection)
        return;
    m_frameConnection = connect(
        window, &QQuickWindow::afterAnimating, this, &OrviaNetworkImageController::onFrame);
}

void OrviaNetworkImageController::stopDeferredRecheck()
{
    m_recheckFrames = 0;
    disconnect(m_frameConnection);
    m_frameConnection = {};
}

void OrviaNetworkImageController::onFrame()
{
    if (!m_deferred || m_recheckFrames <= 0 || !m_pipeline) {
        stopDeferredRecheck();
        return;
    }
    --m_recheckFrames;
    if (!shouldDefer()) {
        stopDeferredRecheck();
        start();
        return;
    }
    // After the last of its frames the control waits for the list to say it moved.
    if (m_recheckFrames == 0)
        stopDeferredRecheck();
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
    attachScrollListener();
    m_deferred = shouldDefer();
    // A stable control keeps its last picture until the next one is ready.
    if (m_look != Look::Ready || !(m_stable || keepPicture))
        setLook(loading);
    if (m_deferred) {
        scheduleDeferredRecheck();
        return;
    }
    stopDeferredRecheck();
    const OrviaImageRequest request{
        .url = m_loadUrl,
        .cacheKey = m_key,
        .decodeWidth = m_loadWidth,
        .decodeHeight = m_loadHeight,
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
