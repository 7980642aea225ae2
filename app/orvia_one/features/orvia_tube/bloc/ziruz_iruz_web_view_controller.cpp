/*
 * Passes a page screen's back request to the attached surface and waits for the answer. goBack()
 * resumes when completeBack() is called, whether by the surface, by detach(), by a newer goBack()
 * or by the destructor, so a caller is not left waiting.
 */
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_view_controller.h"

#include "core/detach.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_surface.h"

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

ZiruzIruzWebViewController::ZiruzIruzWebViewController(QObject *parent) : QObject(parent)
{ }

ZiruzIruzWebViewController::~ZiruzIruzWebViewController()
{
    completeBack(false);
}

void ZiruzIruzWebViewController::attach(ZiruzIruzWebSurface *surface)
{
    m_surface = surface;
}

void ZiruzIruzWebViewController::detach()
{
    m_surface = nullptr;
    completeBack(false);
}

QCoro::Task<bool> ZiruzIruzWebViewController::goBack()
{
    if (!m_surface)
        co_return false;
    completeBack(false);
    Completer<bool> reply;
    // Stored before the surface is asked, so that an answer given during requestBack() already
    // finds it.
    m_pending = reply;
    m_surface->requestBack(reply);
    QCoro::Task<bool> answer = reply.future();
    co_return co_await std::move(answer);
}

void ZiruzIruzWebViewController::completeBack(bool value)
{
    if (std::optional<Completer<bool>> pending = std::exchange(m_pending, std::nullopt))
        pending->safeComplete(value);
}

void ZiruzIruzWebViewController::blocToGoBack()
{
    ::orvia::detach(goBack(), u"ziruzIruz.webBack"_s);
}

} // namespace orvia

#include "moc_ziruz_iruz_web_view_controller.cpp"
