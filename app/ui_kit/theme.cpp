/*
 * Supplies the bodies of the Theme colour getters that are not inline in the header. Four read the
 * app_colors constants and the others hold a literal here, so editing such a literal recompiles
 * this one unit. Every call builds a new QColor with no shared state, so call order is free.
 * Except for errorText(), they go through QColor::fromRgba, which reads 0xAARRGGBB and keeps the
 * alpha; the QColor(QRgb) constructor would drop it and make the translucent layers opaque.
 */
#include "ui_kit/theme.h"

#include "resource/app_theme.h"

namespace orvia {

Theme::Theme(QObject *parent) : QObject(parent)
{ }

Theme::~Theme() = default;

QColor Theme::brand()
{
    return QColor::fromRgba(app_colors::Brand);
}

QColor Theme::background()
{
    return QColor::fromRgba(app_colors::Black);
}

QColor Theme::white()
{
    return QColor::fromRgba(app_colors::White);
}

QColor Theme::textSecondary()
{
    return QColor::fromRgba(0xFFBBBBBB);
}

QColor Theme::divider()
{
    return QColor::fromRgba(app_colors::Divider);
}

QColor Theme::inkHighlight()
{
    // Alpha 0x14 is 20 of 255, about 8 % white; the splash at 0x29, 41 of 255, is about twice as
    // strong.
    return QColor::fromRgba(0x14FFFFFF);
}

QColor Theme::inkSplash()
{
    return QColor::fromRgba(0x29FFFFFF);
}

QColor Theme::dialogSurface()
{
    return QColor::fromRgba(0xFF1C1C1E);
}

QColor Theme::dialogBarrier()
{
    // The toolkit's standard dimmed barrier of modal routes.
    return QColor::fromRgba(0x8A000000);
}

QColor Theme::getTrackBarTrack()
{
    return QColor::fromRgba(0xFF141414);
}

QColor Theme::getTrackBarStart()
{
    return QColor::fromRgba(0xFFBD9973);
}

QColor Theme::getTrackBarEnd()
{
    return QColor::fromRgba(0xFF996633);
}

QColor Theme::busyBarrier()
{
    return QColor::fromRgba(0x33000000);
}

QColor Theme::noticeScrim()
{
    return QColor::fromRgba(0x99000000);
}

QColor Theme::errorText()
{
    return QColor(0xFF, 0x5A, 0x5A);
}

QColor Theme::imageFallbackIcon()
{
    return QColor::fromRgba(0xFFB3B3B3);
}

QColor Theme::pageDotIdle()
{
    return QColor::fromRgba(0xFF3A3A3C);
}

QColor Theme::deviceFieldBackground()
{
    return QColor::fromRgba(0xFF2A2A2C);
}

QColor Theme::deviceDisabled()
{
    return QColor::fromRgba(0xFF555555);
}

QColor Theme::deviceBarrier()
{
    // Alpha 0xCC is 204 of 255, so 80 % black, against 60 % for noticeScrim() and 20 % for
    // busyBarrier().
    return QColor::fromRgba(0xCC000000);
}

QColor Theme::deviceNeutral()
{
    return QColor::fromRgba(0xFF8E8E93);
}

QColor Theme::deviceOnline()
{
    return QColor::fromRgba(0xFF00FF47);
}

QColor Theme::deviceOffline()
{
    return QColor::fromRgba(0xFFFF3B30);
}

QColor Theme::deviceDegraded()
{
    return QColor::fromRgba(0xFFFF9500);
}

QColor Theme::placeholderBackground()
{
    return QColor::fromRgba(0xFF101010);
}

QColor Theme::placeholderSecondaryText()
{
    return QColor::fromRgba(0xFF9A9A9A);
}

QColor Theme::remotePanel()
{
    return QColor::fromRgba(0xFF151517);
}

QColor Theme::remoteTile()
{
    return QColor::fromRgba(0xFF2C2C2E);
}

QColor Theme::remoteLightText()
{
    // The same value as textSecondary(), but a separate literal: changing one leaves the other as
    // it is.
    return QColor::fromRgba(0xFFBBBBBB);
}

QColor Theme::remoteIdle()
{
    return QColor::fromRgba(0xFF8E8E93);
}

} // namespace orvia

#include "moc_theme.cpp"
