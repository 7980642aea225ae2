/*
 * Opens the community pane's links outside the app through the functions handed in at
 * construction. openEntry picks the address by row, tries the app link from instagramAppLink first
 * for one row, and lets a web address out only after checking its scheme.
 */
#include "orvia_one/features/settings/bloc/community_view.h"

#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

CommunityView::CommunityView(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{ }

QUrl CommunityView::instagramAppLink(const QString &account)
{
    QUrl link;
    link.setScheme(u"instagram"_s);
    link.setPath(u"user"_s);
    QUrlQuery query;
    query.addQueryItem(u"username"_s, account);
    link.setQuery(query);
    return link;
}

void CommunityView::openEntry(int index) const
{
    // Checked before pages.at(), which asserts on an index out of range.
    if (index < 0 || index >= m_inputs.pages.size() || !m_inputs.openExternally)
        return;
    const QString account = m_inputs.instagramAccount.trimmed();
    if (index == InstagramEntry && !account.isEmpty() && m_inputs.canOpen) {
        const QUrl app = instagramAppLink(account);
        // Without the app, or when it does not start, the account's web page opens instead.
        if (m_inputs.canOpen(app) && m_inputs.openExternally(app))
            return;
    }
    const QUrl page(m_inputs.pages.at(index));
    // An empty page string gives an invalid QUrl, so such a row does nothing.
    if (page.isValid() && (page.scheme() == u"https"_s || page.scheme() == u"http"_s))
        m_inputs.openExternally(page);
}

} // namespace orvia

#include "moc_community_view.cpp"
