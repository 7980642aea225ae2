/*
 * Works out the sizes that need arithmetic afresh on each read, so the window size is the one
 * value to keep current.
 */
#include "orvia_one/features/orvia_fm/bloc/orvia_fm_layout.h"

#include <algorithm>

namespace orvia {

OrviaFmLayout::OrviaFmLayout(QObject *parent) : QObject(parent)
{ }

void OrviaFmLayout::setWindowSize(QSizeF size)
{
    if (size == m_window)
        return;
    m_window = size;
    Q_EMIT windowSizeChanged();
}

double OrviaFmLayout::sideMargin() const
{
    return m_window.width() * (isPortrait() ? 0.03 : 0.1);
}

double OrviaFmLayout::bottomMargin() const
{
    // Compact wins over portrait: a 600 by 650 window gets 130, not 195.
    if (isCompact())
        return m_window.height() * 0.2;
    return isPortrait() ? m_window.height() * 0.3 : m_window.width() * 0.1;
}

double OrviaFmLayout::wheelColumnWidth() const
{
    return std::min(m_window.width() * 0.47, 300.0);
}

double OrviaFmLayout::favouriteImageSize() const
{
    return isCompact() ? 37 : m_window.width() * 0.035;
}

double OrviaFmLayout::tabletTuneBarHeight(double wheelHeight)
{
    // A wheel 100 high gives 22; below about 73 the floor holds, above about 109 the ceiling.
    return std::clamp(wheelHeight * 0.22, 16.0, 24.0);
}

} // namespace orvia

#include "moc_orvia_fm_layout.cpp"
