/*
 * Works out which cells of the grid are in view and passes their range on to the list's view
 * controller. Scrolling and list changes both end in report(), which combines the last geometry
 * with the current visible items and stays silent while the range equals the one last told.
 */
#include "orvia_one/features/content_list/bloc/content_all_artist_viewport.h"

#include "orvia_one/features/content_list/bloc/content_all_view_controller.h"
#include "orvia_one/shared/content_list/content_all_bloc.h"

#include <algorithm>
#include <cmath>

namespace orvia {

// With 3 columns, 20 items, a step of 100, offset 150 and height 300, the view spans 150 to 450:
// rows 1 to 4, so items 3 to 14.
std::optional<std::pair<int, int>> contentAllVisibleRange(
    int columns, int count, qreal rowStep, qreal scrollOffset, qreal viewportHeight)
{
    if (columns < 1 || count < 1 || rowStep <= 0 || viewportHeight <= 0)
        return std::nullopt;
    // A negative offset (overscroll) counts as the top, but still shortens the visible part.
    const qreal top = std::max<qreal>(0, scrollOffset);
    const qreal bottom = std::max(top, scrollOffset + viewportHeight);
    const int firstRow = int(std::floor(top / rowStep));
    // A row that only touches the bottom edge is not in view.
    const int lastRow = std::max(firstRow, int(std::ceil(bottom / rowStep)) - 1);
    const int last = std::min(count - 1, (lastRow + 1) * columns - 1);
    // Scrolled past the end, the range shrinks to the last item instead of inverting.
    const int first = std::min(firstRow * columns, last);
    return std::pair{first, last};
}

ContentAllArtistViewport::ContentAllArtistViewport(
    ContentAllBloc &bloc, ContentAllViewController &view, bool active, QObject *parent)
    : QObject(parent), m_bloc(bloc), m_view(view), m_active(active)
{
    if (m_active)
        connect(&m_view, &ContentAllViewController::changed, this,
            &ContentAllArtistViewport::listChanged);
}

ContentAllArtistViewport::~ContentAllArtistViewport() = default;

void ContentAllArtistViewport::blocToReportViewport(
    int columns, qreal rowStep, qreal scrollOffset, qreal viewportHeight)
{
    if (!m_active)
        return;
    m_geometry = Geometry{columns, rowStep, scrollOffset, viewportHeight};
    report();
}

void ContentAllArtistViewport::listChanged()
{
    const ContentAllState &state = m_bloc.state();
    // An empty list keeps the signature, so the same list coming back does not count as new.
    if (state.items.isEmpty())
        return;
    const QString signature
        = QString::number(state.items.size()) + u'|' + state.items.first().id + u'|' + state.query;
    if (signature == m_signature)
        return;
    m_signature = signature;
    m_told.reset();
    report();
}

void ContentAllArtistViewport::report()
{
    // The list may change before the body has reported any geometry.
    if (!m_geometry)
        return;
    const ContentItemList &visible = m_view.visibleItems();
    const auto range = contentAllVisibleRange(m_geometry->columns, int(visible.size()),
        m_geometry->rowStep, m_geometry->scrollOffset, m_geometry->viewportHeight);
    if (!range || range == m_told)
        return;
    m_told = range;
    m_view.blocToUpdateArtistFillPreferred(range->first, range->second);
}

} // namespace orvia

#include "moc_content_all_artist_viewport.cpp"
