#include "orvia_one/features/settings/bloc/community_view.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

CommunityView::CommunityView(
    QStringList pages, std::function<bool(const QUrl &)> openExternally, QObject *parent)
    : QObject(parent), m_pages(std::move(pages)), m_openExternally(std::move(openExternally))
{ }

void CommunityView::openEntry(int index) const
{
    if (index < 0 || index >= m_pages.size() || !m_openExternally)
        return;
    const QUrl page(m_pages.at(index));
    if (page.isValid() && (page.scheme() == u"https"_s || page.scheme() == u"http"_s))
        m_openExternally(page);
}

} // namespace orvia

#include "moc_community_view.cpp"
