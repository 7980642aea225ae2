#pragma once

#include "core/clock.h"

#include <QColor>
#include <QFuture>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace orvia {

class CoverPaletteCaches;
class OrviaImagePipeline;

// The colours a palette offers, each absent when the picture has none of that kind.
struct CoverSwatches
{
    std::optional<QColor> dominant = {};
    std::optional<QColor> vibrant = {};
    std::optional<QColor> lightVibrant = {};
    std::optional<QColor> darkVibrant = {};
    std::optional<QColor> muted = {};
};

// The palette of `image`, sampled at 120 × 120. Pure; runs on worker threads.
[[nodiscard]] CoverSwatches extractCoverSwatches(const QImage &image);

// Which card a colour is for: each kind has its own preference order and its own caches.
enum class CoverPaletteKind { Playlist, Genre };
[[nodiscard]] std::optional<QColor> chooseCoverColor(
    CoverPaletteKind kind, const CoverSwatches &swatches);

// The colours found and the extractions running, per card kind, by picture key. The image
// pipeline keeps one for its cards; they outlive the cards.
class CoverPaletteCaches
{
public:
    struct Kind
    {
        QHash<QString, QColor> colours;
        QHash<QString, QFuture<std::optional<QColor>>> inFlight;
    };

    [[nodiscard]] Kind &of(CoverPaletteKind kind)
    {
        return m_kinds[kind == CoverPaletteKind::Playlist ? 0 : 1];
    }

private:
    std::array<Kind, 2> m_kinds;
};

// The cover colour of a playlist or genre card (QML: CoverPaletteLoader). Each distinct
// picture is decoded at 120 wide and its palette computed off the GUI thread once per set of
// caches while that succeeds; cards with the same picture share one extraction in flight; a failure
// (load error, 15 s without the picture, nothing to choose) is not cached, so a later card
// tries again. A card that moved on to another picture never takes the old one's colour.
class CoverPaletteLoader : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

public:
    enum class Kind { Playlist, Genre };
    Q_ENUM(Kind)

private:
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY kindChanged)
    Q_PROPERTY(bool hasColor READ hasColor NOTIFY colorChanged)
    Q_PROPERTY(QColor color READ color NOTIFY colorChanged)

public:
    static constexpr int DecodeWidth = 120;
    static constexpr std::chrono::milliseconds LoadTimeout{15'000};

    // Loads the picture of `url` (already resolved) decoded at `decodeWidth` and hands it to
    // `done`, a null image on failure.
    using ImageSource = std::function<void(const QString &url, const QString &cacheKey,
        int decodeWidth, QObject *context, std::function<void(QImage)> done)>;
    struct Sources
    {
        Clock *clock = nullptr;
        ImageSource image = {};
        // The cache key of a resolved URL.
        std::function<QString(const QString &url)> cacheKey = {};
        // The colours found and the extractions running, shared by the cards of one image
        // pipeline, so a card scrolled back into view takes its colour at once. Null: the
        // card's own.
        std::shared_ptr<CoverPaletteCaches> caches = {};
    };

    // For QML: the pipeline of the control's engine and the app-wide clock.
    explicit CoverPaletteLoader(QObject *parent = nullptr);
    CoverPaletteLoader(Sources sources, QObject *parent = nullptr);
    ~CoverPaletteLoader() override;

    QString url() const { return m_url; }
    void setUrl(const QString &url);
    Kind kind() const { return m_kind; }
    void setKind(Kind kind);
    bool hasColor() const { return m_color.has_value(); }
    QColor color() const { return m_color.value_or(QColor()); }

    void classBegin() override;
    void componentComplete() override;

    // Sources over `pipeline` (the pipeline's memory cache, downloads and palette caches) and
    // `clock`.
    [[nodiscard]] static Sources pipelineSources(OrviaImagePipeline &pipeline, Clock &clock);

Q_SIGNALS:
    void urlChanged();
    void kindChanged();
    void colorChanged();

private:
    Q_DISABLE_COPY_MOVE(CoverPaletteLoader)

    void load();
    void setColor(std::optional<QColor> color);
    [[nodiscard]] CoverPaletteKind paletteKind() const;

    Sources m_sources;
    QString m_url;
    Kind m_kind = Kind::Playlist;
    std::optional<QColor> m_color;
    std::optional<QString> m_paletteKey;
    bool m_complete = true;
};

} // namespace orvia
