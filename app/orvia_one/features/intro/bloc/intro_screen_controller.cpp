/*
 * Steps the user through the intro and leaves it for the search page. next() only asks for a turn,
 * through the target and the turning flag; the view performs it and reports back with pageShown()
 * and turnFinished(). On the last page next() starts finish() instead.
 */
#include "orvia_one/features/intro/bloc/intro_screen_controller.h"

#include "core/detach.h"
#include "core/intro_store.h"
#include "orvia_one/app_state/overlay/overlay_suppressor.h"
#include "orvia_one/features/intro/bloc/intro_page_model.h"
#include "orvia_one/router/player_aware_go_router.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

IntroScreenController::IntroScreenController(IntroScreenInputs inputs, QObject *parent)
    : QObject(parent), m_in(inputs), m_pages(new IntroPageModel(this))
{
    if (m_in.suppression)
        m_suppressor = std::make_unique<OverlaySuppressor>(m_in.suppression, u"intro"_s);
}

IntroScreenController::~IntroScreenController() = default;

void IntroScreenController::pageShown(int index)
{
    // The current index is ignored too, so a repeated report emits no signal.
    if (index < 0 || index >= m_pages->count() || index == m_currentPage)
        return;
    m_currentPage = index;
    Q_EMIT currentPageChanged();
}

void IntroScreenController::turnFinished()
{
    setTurning(false);
}

void IntroScreenController::next()
{
    if (m_finishing)
        return;
    // With two pages, page 0 asks for a turn to 1, and page 1 finishes.
    if (m_currentPage < m_pages->count() - 1) {
        if (m_turnTarget != m_currentPage + 1) {
            m_turnTarget = m_currentPage + 1;
            Q_EMIT turnTargetChanged();
        }
        setTurning(true);
        return;
    }
    detach(finish(), u"intro.finish"_s);
}

QCoro::Task<> IntroScreenController::finish()
{
    // Set before the first wait, so a second tap on the button cannot start another finish.
    m_finishing = true;
    QPointer self(this);
    if (m_in.introStore) {
        QCoro::Task<> marking = m_in.introStore->markSeen();
        co_await std::move(marking);
    }
    if (!self)
        co_return;
    if (m_in.router)
        m_in.router->go(u"/search"_s);
}

void IntroScreenController::setTurning(bool turning)
{
    if (m_turning == turning)
        return;
    m_turning = turning;
    Q_EMIT turningChanged();
}

} // namespace orvia

#include "moc_intro_screen_controller.cpp"
