/*
 * Builds the controller and surface for one pushed web page and tracks whether that page tops the
 * navigator's stack. The surface is given the controller, and blocToBack() sends back presses to
 * that same object. followStack() runs once at construction and again on each pagesChanged, and
 * signals only real changes.
 */
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_screen.h"

#include "core/detach.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_surface.h"
#include "orvia_one/router/page_stack_navigator.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

ZiruzIruzWebScreen::ZiruzIruzWebScreen(const ZiruzIruzWebServices &services, Config config,
    PageStackNavigator *navigator, QObject *parent)
    : QObject(parent), m_config(std::move(config)), m_navigator(navigator)
{
    m_controller = new ZiruzIruzWebViewController(this);
    m_surface = new ZiruzIruzWebSurface(services,
        {.startUrl = m_config.url, .tabIndex = -1, .keepAlive = false, .pageKey = m_config.pageKey},
        m_controller, this);
    QQmlEngine::setObjectOwnership(m_controller, QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(m_surface, QQmlEngine::CppOwnership);
    if (m_navigator) {
        connect(
            m_navigator, &PageStackNavigator::pagesChanged, this, &ZiruzIruzWebScreen::followStack);
        followStack();
    }
}

ZiruzIruzWebScreen::~ZiruzIruzWebScreen()
{
    // The surface goes first: it lets go of the controller.
    delete m_surface;
    m_surface = nullptr;
}

QString ZiruzIruzWebScreen::title() const
{
    return m_config.title.isEmpty() ? qtTrId("service_orvia_tube") : m_config.title;
}

void ZiruzIruzWebScreen::followStack()
{
    const RoutePage *top = m_navigator ? m_navigator->top() : nullptr;
    // With no navigator or an empty stack the page counts as current. With pageKey 4, a top page
    // of key 7 gives false, and popping it gives true again.
    const bool current = !top || top->key == m_config.pageKey;
    if (current == m_routeCurrent)
        return;
    m_routeCurrent = current;
    Q_EMIT routeCurrentChanged();
}

void ZiruzIruzWebScreen::blocToBack()
{
    m_controller->blocToGoBack();
}

} // namespace orvia

#include "moc_ziruz_iruz_web_screen.cpp"
