#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace orvia {

// The colours of the cards, track rows, skeletons and banners, as the singleton CardTheme.
class CardTheme : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QColor gold READ gold CONSTANT)
    Q_PROPERTY(QColor subtitle READ subtitle CONSTANT)
    Q_PROPERTY(QColor trackSubtitle READ trackSubtitle CONSTANT)
    Q_PROPERTY(QColor pillBorder READ pillBorder CONSTANT)
    Q_PROPERTY(QColor pillText READ pillText CONSTANT)
    Q_PROPERTY(QColor overlayScrim READ overlayScrim CONSTANT)
    Q_PROPERTY(QColor playlistFallback READ playlistFallback CONSTANT)
    Q_PROPERTY(QColor genreFallback READ genreFallback CONSTANT)
    Q_PROPERTY(QColor shortcutFill READ shortcutFill CONSTANT)
    Q_PROPERTY(QColor skeleton READ skeleton CONSTANT)
    Q_PROPERTY(QColor dotIdle READ dotIdle CONSTANT)
    Q_PROPERTY(QColor discShadow READ discShadow CONSTANT)
    // The dark fill of a content cover whose picture does not load, the white glow a tag tile's
    // gradient starts with, and a chip's border.
    Q_PROPERTY(QColor coverFill READ shortcutFill CONSTANT)
    Q_PROPERTY(QColor tagGlow READ tagGlow CONSTANT)
    Q_PROPERTY(QColor chipBorder READ chipBorder CONSTANT)
    // The half-black veil under the play button over a card's cover while the pointer is over it.
    Q_PROPERTY(QColor hoverVeil READ hoverVeil CONSTANT)
    // The recent toggle's pill group and its chosen pill; the Kugou banner's idle page mark,
    // the shade under a curated card's texts, and the two sleeves behind a category's picture.
    Q_PROPERTY(QColor pillGroup READ shortcutFill CONSTANT)
    Q_PROPERTY(QColor pillChosen READ pillChosen CONSTANT)
    Q_PROPERTY(QColor kugouMarkIdle READ playlistFallback CONSTANT)
    Q_PROPERTY(QColor cardShade READ cardShade CONSTANT)
    Q_PROPERTY(QColor sleeveLight READ sleeveLight CONSTANT)
    Q_PROPERTY(QColor sleeveGrey READ sleeveGrey CONSTANT)

public:
    using QObject::QObject;

    static QColor gold() { return QColor(0xFFB18658); }
    static QColor subtitle() { return QColor(0xFFBBBBBB); }
    static QColor trackSubtitle() { return QColor(0xFF999999); }
    static QColor pillBorder() { return QColor(0xFF333333); }
    static QColor pillText() { return QColor(0xFFB3B3B3); }
    static QColor overlayScrim() { return QColor::fromRgba(0xCC000000); }
    static QColor playlistFallback() { return QColor(0xFF222222); }
    static QColor genreFallback() { return QColor(0xFF727378); }
    static QColor shortcutFill() { return QColor(0xFF1C1C1E); }
    static QColor skeleton() { return QColor(0xFF2A2A2C); }
    static QColor dotIdle() { return QColor(0xFF3C3C3E); }
    static QColor discShadow() { return QColor::fromRgba(0x66000000); }
    static QColor tagGlow() { return QColor::fromRgba(0x80FFFFFF); }
    static QColor chipBorder() { return QColor(0xFF555555); }
    static QColor hoverVeil() { return QColor::fromRgba(0x80000000); }
    static QColor pillChosen() { return QColor(0xFF000000); }
    static QColor cardShade() { return QColor::fromRgba(0xBF000000); }
    static QColor sleeveLight() { return QColor::fromRgba(0x33FFFFFF); }
    static QColor sleeveGrey() { return QColor::fromRgba(0x66808080); }
};

} // namespace orvia
