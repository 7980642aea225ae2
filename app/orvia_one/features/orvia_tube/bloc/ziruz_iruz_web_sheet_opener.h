#pragma once

#include "core/lifetime.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_bloc.h"

#include <QCoroTask>
#include <QPointF>

#include <optional>

class QQuickItem;

namespace orvia {

class ContentMoreSheet;
class ContentRepository;
class DesktopZoom;
class PlayerAwareGoRouter;
class ZiruzIruzWebHostSlot;

// The item sheet a page of the video web app opens for a click: anchored where the click fell
// (out of the window's content zoom), with the page's outside-tap listener installed while it
// shows, and closed when the page reports a tap outside it. Every pointer must outlive the
// opener; a null sheet, source or router opens nothing.
class ZiruzIruzWebSheetOpener
{
public:
    struct Parts
    {
        ContentMoreSheet *moreSheet = nullptr;
        // The video service's source, whose member content the sheet acts on.
        ContentRepository *tube = nullptr;
        PlayerAwareGoRouter *router = nullptr;
        DesktopZoom *zoom = nullptr;
        // The page of the router the view lies on; -1: none (a root tab).
        int pageKey = -1;
    };

    // `slot` holds the page's host, for its scripts.
    ZiruzIruzWebSheetOpener(Parts parts, const ZiruzIruzWebHostSlot &slot);

    [[nodiscard]] bool isOpen() const { return m_open; }

    // Opens the sheet the click asks for, anchored in `view` (the item the web view lies in;
    // null: no anchor).
    void open(const ZiruzIruzWebShowMoreSheetEffect &effect, const QQuickItem *view);
    // The page's tap outside the sheet: closes the sheet when one is open.
    void dismiss();

    // The anchor of an item sheet for a click at (x, y) in the page: divided by the content
    // zoom when it is above 0 and not 1 (within 0.001); none without both coordinates or
    // without a view size.
    [[nodiscard]] static std::optional<QPointF> anchorInView(
        std::optional<double> x, std::optional<double> y, double zoom, bool viewHasSize);

private:
    QCoro::Task<> run(ZiruzIruzWebShowMoreSheetEffect effect, std::optional<QPointF> anchor);

    Parts m_parts;
    const ZiruzIruzWebHostSlot &m_slot;
    bool m_open = false;
    Lifetime m_lifetime;
};

} // namespace orvia
