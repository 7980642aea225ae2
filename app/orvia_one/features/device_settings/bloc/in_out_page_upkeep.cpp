/*
 * Ties two triggers to the page's callbacks: the refresh object receives `reload`, while an event
 * filter on the application object calls `relabel`. Both start in the constructor and end with
 * this object, as Qt drops a destroyed object from the filters it was installed on.
 */
#include "orvia_one/features/device_settings/bloc/in_out_page_upkeep.h"

#include "orvia_one/features/device_settings/bloc/device_output_change_refresh.h"

#include <QCoreApplication>
#include <QEvent>

namespace orvia {

InOutPageUpkeep::InOutPageUpkeep(EventController *events, QObject *page,
    std::function<void()> reload, std::function<void()> relabel)
    : m_relabel(std::move(relabel))
{
    // The bus is passed on by reference, so a null pointer must be caught here; m_refresh then
    // stays empty.
    if (events)
        m_refresh = std::make_unique<DeviceOutputChangeRefresh>(*events, page, std::move(reload));
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

// Defined here because the header only forward-declares DeviceOutputChangeRefresh, and unique_ptr
// needs the full type to delete it.
InOutPageUpkeep::~InOutPageUpkeep() = default;

bool InOutPageUpkeep::eventFilter(QObject *watched, QEvent *event)
{
    // A filter on the application sees the events of every object in its thread, and windows can
    // get LanguageChange too. The test on `watched` keeps it to one relabel per change.
    if (event->type() == QEvent::LanguageChange && watched == QCoreApplication::instance())
        m_relabel();
    return QObject::eventFilter(watched, event);
}

} // namespace orvia

#include "moc_in_out_page_upkeep.cpp"
