/*
 * Shows a back control when the current address and the home address give different keys, and runs
 * the one registered step back on request. performBack needs both the visible flag, set by sync,
 * and a handler, set by attach; detach clears the two together.
 */
#include "orvia_one/shared/web_view/rerovove_web_back.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

RerovoveWebBack::RerovoveWebBack(QObject *parent) : QObject(parent)
{ }

RerovoveWebBack::~RerovoveWebBack() = default;

QString RerovoveWebBack::pageKey(const QString &url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.scheme().isEmpty() || parsed.host().isEmpty())
        return url;
    QString key = parsed.scheme().toLower() + u"://"_s + parsed.host().toLower();
    if (parsed.port() != -1)
        key += u':' + QString::number(parsed.port());
    QString path = parsed.path(QUrl::FullyEncoded);
    // The path "/" has size 1 and stays; "/a/" becomes "/a", so both spellings give one key.
    if (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    key += path;
    if (parsed.hasQuery())
        key += u'?' + parsed.query(QUrl::FullyEncoded);
    if (!parsed.fragment().isEmpty())
        key += u'#' + parsed.fragment(QUrl::FullyEncoded);
    return key;
}

void RerovoveWebBack::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    Q_EMIT visibleChanged();
}

void RerovoveWebBack::sync(const QString &currentUrl, const QString &homeUrl)
{
    setVisible(pageKey(currentUrl) != pageKey(homeUrl));
}

bool RerovoveWebBack::performBack()
{
    if (!m_visible || !m_handler)
        return false;
    // The handler may detach itself; it runs from a copy.
    const Handler handler = m_handler;
    (*handler)();
    return true;
}

void RerovoveWebBack::attach(Handler handler)
{
    m_handler = std::move(handler);
}

void RerovoveWebBack::detach(const Handler &handler)
{
    // A host that detaches late, after another has attached, fails this test and leaves the newer
    // handler and the flag alone.
    if (!handler || m_handler != handler)
        return;
    m_handler.reset();
    setVisible(false);
}

} // namespace orvia

#include "moc_rerovove_web_back.cpp"
