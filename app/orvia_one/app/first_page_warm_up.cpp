/*
 * Starts the content list's warm-up from the first page watch's callback, after the caller's own
 * callback has run.
 */
#include "orvia_one/app/first_page_warm_up.h"

#include "orvia_one/features/content_list/bloc/content_list_screens.h"

namespace orvia {

FirstPageWarmUp::FirstPageWarmUp(QQuickWindow &window, QQuickItem &root, QQmlEngine &engine,
    Clock &clock, std::function<void()> drawn, QObject *parent)
    : QObject(parent)
    , m_warmUp(engine, work())
    , m_watch(window, root, clock, [this, drawn = std::move(drawn)] {
        // m_warmUp is declared ahead of m_watch, so it exists before this can run.
        drawn();
        m_warmUp.start();
    })
{ }

FirstPageWarmUp::~FirstPageWarmUp() = default;

IdleWarmUp::Work FirstPageWarmUp::work()
{
    return ContentListScreens::warmUpWork();
}

} // namespace orvia

#include "moc_first_page_warm_up.cpp"
