#pragma once

#include "ui_kit/orvia_image_cache_profile.h"

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantList>

namespace orvia {

// What the cards and track rows show, decided here so their QML only lays it out.

// Title lines of a media card: 2 when subtitles are off, else 1 for a round card or one with a
// subtitle, else 2.
[[nodiscard]] int mediaCardTitleLines(bool showSubtitle, bool circular, bool hasSubtitle);
// The enlarged title on hover: asked for, not a round card, and a title that is not blank.
[[nodiscard]] bool mediaCardTitleOverlayEnabled(
    bool titleOverlay, bool circular, const QString &title);

// A track row's plain subtitle shows unless a richer one is given, it is empty, or it reads
// "unknown" in any case.
[[nodiscard]] bool trackTileShowsSubtitle(const QString &subtitle, bool hasSubtitleWidget);
struct TrackTileMarks
{
    bool badge = false;
    bool hires = false;
    bool sample = false;
    bool subtitleWidget = false;
    QString subtitle = {};
    QString duration = {};
    QString quality = {};
};
[[nodiscard]] bool trackTileHasSecondLine(const TrackTileMarks &marks);
// Full opacity for a numbered row that cannot play (its number slot says so) and for a playable
// row not hovered; half otherwise (the hover feedback, or an unplayable covered row).
[[nodiscard]] qreal trackTileOpacity(bool hasTrackNumber, bool playable, bool hovered);
[[nodiscard]] QColor trackTileTitleColor(bool hasTrackNumber, bool playable, bool current);

// The background of a history banner by its picture's file name; grey for any other name.
[[nodiscard]] QColor historyBannerColor(const QString &pictureFile);

// The space above a feed's section: none for the titles in `noTopGapKeys` (the recent rows
// that sit right under the feed's top), else `spacing`.
[[nodiscard]] qreal feedSectionTopSpace(
    const QString &titleKey, const QStringList &noTopGapKeys, qreal spacing);

// The pictures a full-screen viewer opens with: the texts of `urls` that are not empty, as
// they are (no trimming, no resolving).
[[nodiscard]] QStringList fullScreenImageUrls(const QVariantList &urls);

// For QML, as the singleton CardRules.
class CardRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE int mediaCardTitleLines(bool showSubtitle, bool circular, bool hasSubtitle) const;
    Q_INVOKABLE bool mediaCardTitleOverlayEnabled(
        bool titleOverlay, bool circular, const QString &title) const;
    Q_INVOKABLE bool trackTileShowsSubtitle(const QString &subtitle, bool hasWidget) const;
    Q_INVOKABLE bool trackTileHasSecondLine(bool badge, bool hires, bool sample,
        bool subtitleWidget, const QString &subtitle, const QString &duration,
        const QString &quality) const;
    Q_INVOKABLE qreal trackTileOpacity(bool hasTrackNumber, bool playable, bool hovered) const;
    Q_INVOKABLE QColor trackTileTitleColor(bool hasTrackNumber, bool playable, bool current) const;
    Q_INVOKABLE QColor historyBannerColor(const QString &pictureFile) const;
    qreal feedSectionTopSpace(
        const QString &titleKey, const QStringList &noTopGapKeys, qreal spacing) const;
    QStringList fullScreenImageUrls(const QVariantList &urls) const;
    int clampIndex(int index, int count) const;
    // Decode widths through the profile of the engine's image pipeline: a full-screen
    // picture, and a banner (at most 1600).
    Q_INVOKABLE int fullDecodeWidth(qreal logicalWidth, qreal devicePixelRatio) const;
    Q_INVOKABLE int bannerDecodeWidth(qreal logicalWidth, qreal devicePixelRatio) const;

private:
    [[nodiscard]] OrviaImageCacheProfile profile() const;
};

// The two hover flags of a card whose cover and texts are separate hover regions (QML:
// CardHoverState). The hover overlay wins over the title overlay; while it shows, clicks
// belong to the overlay's own buttons and the card takes no tap.
class CardHoverState : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool hasHoverOverlay READ hasHoverOverlay WRITE setHasHoverOverlay NOTIFY changed)
    Q_PROPERTY(bool titleOverlayEnabled READ titleOverlayEnabled WRITE setTitleOverlayEnabled NOTIFY
            changed)
    Q_PROPERTY(bool coverHovered READ coverHovered NOTIFY changed)
    Q_PROPERTY(bool titleHovered READ titleHovered NOTIFY changed)
    Q_PROPERTY(bool showsHoverOverlay READ showsHoverOverlay NOTIFY changed)
    Q_PROPERTY(bool showsTitleOverlay READ showsTitleOverlay NOTIFY changed)
    Q_PROPERTY(bool takesTap READ takesTap NOTIFY changed)

public:
    using QObject::QObject;

    bool hasHoverOverlay() const { return m_hasHoverOverlay; }
    void setHasHoverOverlay(bool has);
    bool titleOverlayEnabled() const { return m_titleOverlayEnabled; }
    void setTitleOverlayEnabled(bool enabled);
    bool coverHovered() const { return m_coverHovered; }
    bool titleHovered() const { return m_titleHovered; }
    bool showsHoverOverlay() const { return m_coverHovered && m_hasHoverOverlay; }
    bool showsTitleOverlay() const
    {
        return m_titleOverlayEnabled && m_titleHovered && !m_coverHovered;
    }
    bool takesTap() const { return !m_coverHovered; }

    Q_INVOKABLE void coverEntered();
    Q_INVOKABLE void coverExited();
    Q_INVOKABLE void titleEntered();
    Q_INVOKABLE void titleExited();

Q_SIGNALS:
    void changed();

private:
    void set(bool cover, bool title);

    bool m_hasHoverOverlay = false;
    bool m_titleOverlayEnabled = false;
    bool m_coverHovered = false;
    bool m_titleHovered = false;
};

} // namespace orvia
