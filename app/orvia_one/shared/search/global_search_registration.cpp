/*
 * Keeps one page's pair of search handlers and passes the header's text to them. Registering
 * overwrites the earlier pair, and unregistering takes effect only for the page that holds the
 * place.
 */
#include "orvia_one/shared/search/global_search_registration.h"

namespace orvia {

GlobalSearchRegistration::GlobalSearchRegistration(QObject *parent) : QObject(parent)
{ }

GlobalSearchRegistration::~GlobalSearchRegistration() = default;

void GlobalSearchRegistration::registerPage(const QObject *page, Handler submit, Handler update)
{
    m_open = true;
    m_page = page;
    m_submit = std::move(submit);
    m_update = std::move(update);
}

void GlobalSearchRegistration::unregisterPage(const QObject *page)
{
    // The page pointer is only compared, never dereferenced, so a page can unregister from its own
    // destructor.
    if (page != m_page)
        return;
    m_page = nullptr;
    m_submit = {};
    m_update = {};
    m_open = false;
}

bool GlobalSearchRegistration::submitFromHeader(const QString &text)
{
    // An empty submit handler also gives false, even while a page is registered.
    if (!m_submit)
        return false;
    // A copy: the handler may replace the registration.
    const Handler submit = m_submit;
    submit(text);
    return true;
}

void GlobalSearchRegistration::updateFromHeader(const QString &text)
{
    if (m_update) {
        // Copied for the same reason as in submitFromHeader().
        const Handler update = m_update;
        update(text);
    }
}

} // namespace orvia

#include "moc_global_search_registration.cpp"
