/*
 * Answers the app's question for the machine's local IPv4 addresses over a method channel. A call
 * reaches handle(), which gets the addresses from the lister given at construction and lets
 * entriesOf() filter them into name and ip maps. systemAddresses() reads the real interfaces in
 * the form a lister returns.
 */
#include "runner/local_network_channel.h"

#include <QVariantMap>

using namespace Qt::Literals::StringLiterals;

namespace orvia::runner {

LocalNetworkChannel::LocalNetworkChannel(engine::Messenger &messenger, Lister lister)
    : m_channel(messenger, QString::fromLatin1(LocalNetworkChannelName))
    , m_lister(std::move(lister))
{
    // The handler captures this, so the destructor replaces it with an empty one before the
    // members go.
    m_channel.setMethodCallHandler(
        [this](const engine::MethodCall &call, const engine::MethodResponder &responder) {
            handle(call, responder);
        });
}

LocalNetworkChannel::~LocalNetworkChannel()
{
    m_channel.setMethodCallHandler({});
}

QList<LocalNetworkChannel::InterfaceAddress> LocalNetworkChannel::systemAddresses()
{
    QList<InterfaceAddress> addresses;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces) {
        const QList<QNetworkAddressEntry> entries = interface.addressEntries();
        // An interface with several addresses gives one entry per address, with its name and flags
        // repeated.
        for (const QNetworkAddressEntry &entry : entries)
            addresses.append({interface.name(), interface.flags(), entry.ip()});
    }
    return addresses;
}

QVariantList LocalNetworkChannel::entriesOf(const QList<InterfaceAddress> &addresses)
{
    QVariantList entries;
    for (const InterfaceAddress &one : addresses) {
        const bool up = one.flags.testFlag(QNetworkInterface::IsUp);
        const bool loopback
            = one.flags.testFlag(QNetworkInterface::IsLoopBack) || one.address.isLoopback();
        // An interface that is up and has one IPv4 and one IPv6 address gives one map; a loopback
        // address is dropped even where the interface lacks the loopback flag.
        if (!up || loopback || one.address.protocol() != QAbstractSocket::IPv4Protocol)
            continue;
        entries.append(QVariantMap{{u"name"_s, one.name}, {u"ip"_s, one.address.toString()}});
    }
    return entries;
}

void LocalNetworkChannel::handle(
    const engine::MethodCall &call, const engine::MethodResponder &responder) const
{
    if (call.method != u"listLocalIpv4"_s) {
        responder.notImplemented();
        return;
    }
    // Without a lister the answer is still a success, with an empty list.
    responder.success(entriesOf(m_lister ? m_lister() : QList<InterfaceAddress>()));
}

} // namespace orvia::runner
