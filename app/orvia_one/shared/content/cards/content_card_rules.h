#pragma once

#include "orvia_one/shared/content/cards/content_item_face.h"
#include "orvia_one/shared/content/cards/playlist_subtitle.h"

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace orvia {

// The choices of the content cards that depend on a card's own options, its width or the
// signed-in member, for QML as the singleton ContentCardRules. `memberId` is the signed-in
// member's id, empty when nobody is signed in.
class ContentCardRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The playlist line of a card (see playlistSubtitleLine).
    Q_INVOKABLE orvia::PlaylistSubtitleLine playlistLine(const orvia::ContentItemFace &face,
        bool showStats, bool byPrefix, const QString &memberId) const;
    // The second line of the enlarged title over a hovered card: the subtitle; for a playlist
    // none when it is the member's own, else its owner name (trimmed) when it has one.
    Q_INVOKABLE QString overlaySubtitle(
        const orvia::ContentItemFace &face, const QString &memberId) const;
    // A tap on the hover overlay outside its buttons opens the item: only without a play
    // action of the caller's own, and never for a track or video (only its buttons act).
    Q_INVOKABLE bool hoverBackgroundTap(const orvia::ContentItemFace &face, bool customPlay) const;

    // The sharp picture's inset and corners inside a blurred playlist cover `width` wide: Qobuz
    // (exactly) 15 left and right, none above and below, corners 10; the video services 5 % of
    // the width on every side, square corners.
    Q_INVOKABLE qreal blurInsetHorizontal(const orvia::ContentItemFace &face, qreal width) const;
    Q_INVOKABLE qreal blurInsetVertical(const orvia::ContentItemFace &face, qreal width) const;
    Q_INVOKABLE qreal blurInnerRadius(const orvia::ContentItemFace &face) const;

    // A track row's side padding: the screen's side inset when the row is given exactly 16,
    // else what it is given.
    Q_INVOKABLE qreal trackTilePadding(qreal padding, qreal sideInset) const;

    Q_INVOKABLE qreal tagTileWidth(qreal availableWidth, bool tablet) const;
    Q_INVOKABLE QColor tagTileStart(int index) const;
    Q_INVOKABLE QColor tagTileEnd(int index) const;
    Q_INVOKABLE int chipRows(int rows) const;
    Q_INVOKABLE qreal chipBandHeight(int rows) const;
    Q_INVOKABLE qreal genreButtonWidth(qreal availableWidth, bool tablet) const;

    Q_INVOKABLE qreal videoAlbumImageWidth(qreal cardWidth) const;
    // How far in from either side of its card a video album's cover begins.
    Q_INVOKABLE qreal videoAlbumInset(qreal cardWidth) const;
    Q_INVOKABLE qreal videoAlbumImageHeight(qreal cardWidth) const;
    Q_INVOKABLE qreal videoAlbumExtent(qreal cardWidth) const;
};

} // namespace orvia
