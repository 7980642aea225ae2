/*
 * Opens a content sheet for a click in a page and pairs it with an outside-tap script in that
 * page. open() works out the anchor and starts run() detached; run() installs the script, awaits
 * the sheet, then removes the script. A lifetime guard keeps run() off the members once the opener
 * is gone.
 */
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_sheet_opener.h"

#include "core/detach.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_contract.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_host_slot.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_sheet_items.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/content/action_sheet/content_more_sheet.h"
#include "orvia_one/shared/content/content_provider.h"
#include "orvia_one/shared/shell/desktop_zoom.h"

#include <QPointer>
#include <QQuickItem>

#include <cmath>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

ZiruzIruzWebSheetOpener::ZiruzIruzWebSheetOpener(Parts parts, const ZiruzIruzWebHostSlot &slot)
    : m_parts(parts), m_slot(slot)
{ }

std::optional<QPointF> ZiruzIruzWebSheetOpener::anchorInView(
    std::optional<double> x, std::optional<double> y, double zoom, bool viewHasSize)
{
    if (!x || !y || !viewHasSize)
        return std::nullopt;
    QPointF point(*x, *y);
    // At zoom 1.5 a click at (300, 150) becomes (200, 100). A zoom of 0 or less leaves the point
    // as it is, which also avoids dividing by zero.
    if (zoom > 0 && std::abs(zoom - 1.0) > 0.001)
        point /= zoom;
    return point;
}

void ZiruzIruzWebSheetOpener::open(
    const ZiruzIruzWebShowMoreSheetEffect &effect, const QQuickItem *view)
{
    const bool hasSize = view && view->width() > 0 && view->height() > 0;
    std::optional<QPointF> anchor
        = anchorInView(effect.x, effect.y, m_parts.zoom ? m_parts.zoom->level() : 1.0, hasSize);
    // Mapped to the scene before run() starts, so the coroutine never needs `view` to stay alive.
    if (anchor && view)
        anchor = view->mapToScene(*anchor);
    detach(run(effect, anchor), u"ziruzIruz.webSheet"_s);
}

void ZiruzIruzWebSheetOpener::dismiss()
{
    if (!m_open)
        return;
    // Cleared before the sheet is told to close, so a repeated tap finds nothing to do.
    m_open = false;
    if (m_parts.moreSheet)
        m_parts.moreSheet->dismissOpenSheet();
}

QCoro::Task<> ZiruzIruzWebSheetOpener::run(
    ZiruzIruzWebShowMoreSheetEffect effect, std::optional<QPointF> anchor)
{
    // Taken before the first wait, while the opener is certain to exist.
    const Lifetime::Guard alive = m_lifetime.guard();
    ContentMoreSheet *sheet = m_parts.moreSheet;
    if (!sheet || !m_parts.tube || !m_parts.router)
        co_return;
    std::optional<ZiruzIruzWebSheetItems> items = ZiruzIruzWebSheetItems::read(effect);
    if (!items)
        co_return;
    QPointer<ZiruzIruzWebHost> host = m_slot.host();
    m_open = true;
    // The script is awaited before the sheet is asked for. runJs() swallows script errors, so a
    // failing script does not stop the sheet.
    if (host) {
        QCoro::Task<> installing = host->runJs(ziruzIruzOutsideTapScript());
        co_await std::move(installing);
        if (!alive)
            co_return;
    }
    const ContentProvider provider = ziruzIruzMyContentProvider(*m_parts.tube);
    MoreSheetRequest request{.anchor = anchor,
        .actionsProvider = provider,
        .screenProvider = provider,
        .index = items->index,
        .siblings = items->siblings,
        .parentPlaylist = items->parentPlaylist};
    try {
        QCoro::Task<> showing = sheet->showContentMoreSheet(
            m_parts.router->contextOf(m_parts.pageKey), items->item, std::move(request));
        co_await std::move(showing);
    } catch (...) {
        // A failed sheet falls through to the same cleanup as a closed one, so m_open does not
        // stay set.
        logCaught(u"ziruzIruz.webSheet"_s, std::current_exception());
    }
    if (!alive)
        co_return;
    m_open = false;
    // The slot is asked again because its host may have been released or replaced while the sheet
    // was up.
    if (ZiruzIruzWebHost *shown = m_slot.host()) {
        QCoro::Task<> removing = shown->runJs(ziruzIruzOutsideTapRemovalScript());
        co_await std::move(removing);
    }
}

} // namespace orvia
