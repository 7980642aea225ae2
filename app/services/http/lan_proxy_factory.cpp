/*
 * Sends local hosts direct and leaves the rest to the stored lookup, judging by the text of the
 * host alone.
 */
#include "services/http/lan_proxy_factory.h"

#include <QHostAddress>

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

LanProxyFactory::LanProxyFactory(SystemLookup systemLookup)
    : m_systemLookup(std::move(systemLookup))
{ }

QList<QNetworkProxy> LanProxyFactory::queryProxy(const QNetworkProxyQuery &query)
{
    if (isDirectHost(query.peerHostName()))
        return {QNetworkProxy(QNetworkProxy::NoProxy)};
    return m_systemLookup(query);
}

bool LanProxyFactory::isDirectHost(const QString &host)
{
    // Normalised first, so that "Streamer.LOCAL." is tested as "streamer.local".
    QString name = host.toLower();
    if (name.startsWith(u'[') && name.endsWith(u']'))
        name = name.mid(1, name.size() - 2);
    if (name.endsWith(u'.'))
        name.chop(1);
    // Only literal addresses parse here; a name, or an empty host, gives a null address and falls
    // through.
    if (!QHostAddress(name).isNull())
        return true;
    return name == u"localhost"_s || name.endsWith(u".localhost"_s) || name.endsWith(u".local"_s);
}

} // namespace orvia
