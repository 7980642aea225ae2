/*
 * Finds a card's colour from its cover picture by counting pixels into coarse colour boxes and
 * choosing among the swatches that result. load() tries the cached colours first, then joins an
 * extraction already running for the same key, and only then starts a new one. An Extraction stays
 * on the GUI thread, sends the pixel work to a worker and answers through a future before deleting
 * itself. Loader and extraction share the caches by shared pointer, so an extraction can finish
 * and store its colour after the card that began it is gone.
 */
#include "ui_kit/cover_palette.h"

#include "ui_kit/orvia_image_loader.h"
#include "ui_kit/orvia_image_memory_cache.h"
#include "ui_kit/orvia_image_pipeline.h"
#include "ui_kit/orvia_image_url.h"

#include <QFutureWatcher>
#include <QHash>
#include <QPointer>
#include <QPromise>
#include <QQmlEngine>
#include <QtConcurrent>

#include <array>
#include <memory>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// At most 120 × 120 = 14,400 pixels are counted, whatever the size of the picture.
constexpr int SampleSide = 120;
// The border between saturated and muted: exactly 0.35 counts as saturated, and muted takes only
// what lies below, so no colour is both.
constexpr qreal VibrantSaturation = 0.35;

// Sums of the pixels that fell into one box, so a swatch is their average and not a rounded corner
// of the box.
struct Bucket
{
    qint64 red = 0;
    qint64 green = 0;
    qint64 blue = 0;
    int count = 0;

    // Divides by `count`, so it must not be called on an empty box; pick() passes over those
    // first.
    QColor mean() const { return QColor(int(red / count), int(green / count), int(blue / count)); }
};

// The best-populated colour for which `accepts` holds.
std::optional<QColor> pick(
    const QList<Bucket> &buckets, const std::function<bool(const QColor &)> &accepts)
{
    std::optional<QColor> best;
    int bestCount = 0;
    for (const Bucket &bucket : buckets) {
        // With bestCount starting at 0 this drops empty boxes before mean() would divide by zero.
        // On equal counts the box with the lower index stays.
        if (bucket.count <= bestCount)
            continue;
        const QColor colour = bucket.mean();
        if (accepts(colour)) {
            best = colour;
            bestCount = bucket.count;
        }
    }
    return best;
}

// One extraction: the picture, its palette on a worker thread, the colour of `kind`. It ends
// once, with a colour or nothing, whichever of the picture and the time-out comes first.
class Extraction : public QObject
{
public:
    Extraction(std::shared_ptr<CoverPaletteCaches> caches, CoverPaletteKind kind, QString key)
        : m_caches(std::move(caches)), m_kind(kind), m_key(std::move(key))
    {
        // Started here so that future() already hands out a running future before start() is
        // called.
        m_promise.start();
    }

    QFuture<std::optional<QColor>> future() { return m_promise.future(); }

    void start(const CoverPaletteLoader::Sources &sources, const QString &url)
    {
        // Armed before the picture is asked for, because the image source may call back at once
        // and finish() then cancels this timer.
        m_timeout = sources.clock->singleShot(
            CoverPaletteLoader::LoadTimeout, this, [this] { finish(std::nullopt); });
        // A picture that arrives after the time-out finds the extraction gone.
        QPointer<Extraction> self(this);
        sources.image(url, m_key, CoverPaletteLoader::DecodeWidth, this, [self](QImage image) {
            // The pointer alone is not enough: after finish() the object lives on until the event
            // loop deletes it, and m_finished covers that gap.
            if (!self || self->m_finished)
                return;
            self->examine(std::move(image));
        });
    }

private:
    void examine(QImage image)
    {
        if (image.isNull()) {
            finish(std::nullopt);
            return;
        }
        // Watched from here, on the GUI thread: the result is taken in this thread's event
        // loop, after the worker has let go of it.
        auto *watcher = new QFutureWatcher<CoverSwatches>(this);
        // Connected before setFuture(), so a quick worker cannot finish unnoticed.
        connect(watcher, &QFutureWatcher<CoverSwatches>::finished, this,
            [this, watcher] { finish(chooseCoverColor(m_kind, watcher->result())); });
        watcher->setFuture(QtConcurrent::run(extractCoverSwatches, std::move(image)));
    }

    // The single way out for time-out, failed load and computed colour. The caches are updated
    // before the promise finishes, so a card that loads afterwards finds the colour or starts
    // afresh, and does not join an extraction that is over.
    void finish(std::optional<QColor> colour)
    {
        if (m_finished)
            return;
        m_finished = true;
        m_timeout.cancel();
        CoverPaletteCaches::Kind &kindCaches = m_caches->of(m_kind);
        if (colour)
            kindCaches.colours.insert(m_key, *colour);
        kindCaches.inFlight.remove(m_key);
        m_promise.addResult(colour);
        m_promise.finish();
        // Not a direct delete: finish() runs inside the object's own timer, watcher or image
        // callback, which still has to return.
        deleteLater();
    }

    // Keeps the caches alive for finish() even when the loader has been destroyed meanwhile.
    std::shared_ptr<CoverPaletteCaches> m_caches;
    CoverPaletteKind m_kind;
    QString m_key;
    QPromise<std::optional<QColor>> m_promise;
    TimerHandle m_timeout;
    bool m_finished = false;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// A null image has no rows to walk, so every swatch stays absent.
CoverSwatches extractCoverSwatches(const QImage &image)
{
    // Stretching to a square keeps the share each colour takes, which is all that is counted. The
    // conversion gives plain, not premultiplied, 32-bit pixels, which the QRgb cast below relies
    // on.
    const QImage sample
        = image.scaled(SampleSide, SampleSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
              .convertToFormat(QImage::Format_ARGB32);
    // 4 bits per channel: 4096 boxes, enough to tell a cover's main colours apart.
    QList<Bucket> buckets(4096);
    for (int y = 0; y < sample.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(sample.constScanLine(y));
        for (int x = 0; x < sample.width(); ++x) {
            const QRgb pixel = line[x];
            // Pixels less than about half opaque are left out, so the hidden colour of transparent
            // edges does not win.
            if (qAlpha(pixel) < 128)
                continue;
            // The top four bits of each channel form the index: (200, 100, 50) gives 12, 6, 3,
            // thus 12 · 256 + 6 · 16 + 3 = 3171. The largest is 4095, the last box.
            Bucket &bucket
                = buckets[(qRed(pixel) >> 4) << 8 | (qGreen(pixel) >> 4) << 4 | qBlue(pixel) >> 4];
            bucket.red += qRed(pixel);
            bucket.green += qGreen(pixel);
            bucket.blue += qBlue(pixel);
            ++bucket.count;
        }
    }
    const auto saturated = [](const QColor &c) { return c.hslSaturationF() >= VibrantSaturation; };
    // Lightness splits the saturated colours without gap or overlap: 0.3 and 0.7 themselves are
    // vibrant. For example (200, 40, 40) has saturation 0.67 and lightness 0.47, so it is vibrant;
    // pure white is neither saturated nor within the muted range and can only be dominant.
    return {
        .dominant = pick(buckets, [](const QColor &) { return true; }),
        .vibrant = pick(buckets,
            [&](const QColor &c) {
                return saturated(c) && c.lightnessF() >= 0.3 && c.lightnessF() <= 0.7;
            }),
        .lightVibrant
        = pick(buckets, [&](const QColor &c) { return saturated(c) && c.lightnessF() > 0.7; }),
        .darkVibrant
        = pick(buckets, [&](const QColor &c) { return saturated(c) && c.lightnessF() < 0.3; }),
        .muted = pick(buckets,
            [](const QColor &c) {
                return c.hslSaturationF() < VibrantSaturation && c.lightnessF() >= 0.2
                    && c.lightnessF() <= 0.8;
            }),
    };
}

// For a mostly white cover with a red patch, a playlist gets the white and a genre the red.
// Swatches from extractCoverSwatches() hold a dominant colour as soon as one pixel was counted, so
// nothing comes back only when none was.
std::optional<QColor> chooseCoverColor(CoverPaletteKind kind, const CoverSwatches &swatches)
{
    const auto first = [](std::initializer_list<std::optional<QColor>> order) {
        for (const auto &colour : order) {
            if (colour)
                return colour;
        }
        return std::optional<QColor>();
    };
    if (kind == CoverPaletteKind::Playlist)
        return first({swatches.dominant, swatches.vibrant, swatches.muted});
    return first({swatches.vibrant, swatches.lightVibrant, swatches.darkVibrant, swatches.dominant,
        swatches.muted});
}

CoverPaletteLoader::CoverPaletteLoader(QObject *parent) : QObject(parent)
{ }

CoverPaletteLoader::CoverPaletteLoader(Sources sources, QObject *parent)
    : QObject(parent), m_sources(std::move(sources))
{ }

CoverPaletteLoader::~CoverPaletteLoader() = default;

CoverPaletteLoader::Sources CoverPaletteLoader::pipelineSources(
    OrviaImagePipeline &pipeline, Clock &clock)
{
    // The sources may outlive the pipeline. Once it is gone, loads answer with a null image and
    // the key is the URL itself. The clock is a bare pointer and has to outlive the sources.
    QPointer<OrviaImagePipeline> guarded(&pipeline);
    return {
        .clock = &clock,
        .image =
            [guarded](const QString &url, const QString &cacheKey, int decodeWidth,
                QObject *context, std::function<void(QImage)> done) {
                if (!guarded) {
                    done({});
                    return;
                }
                const OrviaImageRequest request{
                    .url = url, .cacheKey = cacheKey, .decodeWidth = decodeWidth};
                guarded->loader().load(
                    request, context, [guarded, done](const OrviaImageResult &result) {
                        // The result only names a memory cache entry, so the pipeline is checked
                        // again: it may have gone during the load.
                        done(guarded && !result.entry.isEmpty()
                                ? guarded->memory().find(result.entry)
                                : QImage());
                    });
            },
        .cacheKey =
            [guarded](const QString &url) {
                return guarded ? orviaNetworkImageCacheKey(url, guarded->busts()) : url;
            },
        .caches = pipeline.coverPalettes(),
    };
}

void CoverPaletteLoader::setUrl(const QString &url)
{
    if (url == m_url)
        return;
    // Read before m_url is overwritten; a null URL means there is no earlier picture whose colour
    // must go.
    const bool first = m_url.isNull();
    m_url = url;
    Q_EMIT urlChanged();
    // A card showing another picture shows its default colour until the new one arrives.
    if (!first)
        setColor(std::nullopt);
    // While QML is still setting properties the load waits for componentComplete(), so a kind
    // assigned after the URL still counts.
    if (m_complete)
        load();
}

void CoverPaletteLoader::setKind(Kind kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    Q_EMIT kindChanged();
}

void CoverPaletteLoader::classBegin()
{
    // The flag starts out true, so a loader made from C++, without these parser calls, loads as
    // soon as setUrl() is called.
    m_complete = false;
}

void CoverPaletteLoader::componentComplete()
{
    m_complete = true;
    // Sources given to the constructor are kept. If no pipeline is found the image source stays
    // empty and load() settles on no colour.
    if (!m_sources.image) {
        if (OrviaImagePipeline *pipeline = OrviaImagePipeline::of(qmlEngine(this)))
            m_sources = pipelineSources(*pipeline, pipeline->clock());
    }
    load();
}

CoverPaletteKind CoverPaletteLoader::paletteKind() const
{
    return m_kind == Kind::Playlist ? CoverPaletteKind::Playlist : CoverPaletteKind::Genre;
}

void CoverPaletteLoader::load()
{
    const std::optional<QString> resolved = orviaNetworkImageResolvedUrl(m_url);
    if (!resolved || !m_sources.image) {
        // A late result of an earlier picture no longer matches the key and is dropped.
        m_paletteKey.reset();
        setColor(std::nullopt);
        return;
    }
    const QString key = m_sources.cacheKey(*resolved);
    m_paletteKey = key;
    if (!m_sources.caches)
        m_sources.caches = std::make_shared<CoverPaletteCaches>();
    CoverPaletteCaches::Kind &kindCaches = m_sources.caches->of(paletteKind());
    if (const auto cached = kindCaches.colours.constFind(key);
        cached != kindCaches.colours.cend()) {
        setColor(*cached);
        return;
    }
    QFuture<std::optional<QColor>> running = kindCaches.inFlight.value(key);
    if (!kindCaches.inFlight.contains(key)) {
        auto *extraction = new Extraction(m_sources.caches, paletteKind(), key);
        running = extraction->future();
        kindCaches.inFlight.insert(key, running);
        // Started only after the insert: start() may finish at once, and finish() then removes the
        // entry. Inserted afterwards, the finished future would stay and later cards would join
        // it.
        extraction->start(m_sources, *resolved);
    }
    // Owned by the card, so a destroyed card gets no callback while the extraction goes on for
    // others. A future that has already finished still triggers the signal.
    auto *watcher = new QFutureWatcher<std::optional<QColor>>(this);
    connect(watcher, &QFutureWatcher<std::optional<QColor>>::finished, this, [this, watcher, key] {
        const std::optional<QColor> colour = watcher->result();
        watcher->deleteLater();
        // Only for the picture the card still shows.
        if (colour && m_paletteKey == key)
            setColor(colour);
    });
    watcher->setFuture(running);
}

void CoverPaletteLoader::setColor(std::optional<QColor> color)
{
    if (color == m_color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
}

} // namespace orvia

#include "moc_cover_palette.cpp"
