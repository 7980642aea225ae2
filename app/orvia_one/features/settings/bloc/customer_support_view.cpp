/*
 * Drives the customer support pane: it builds web and mail links for the interface language and
 * shows the history of networks on which a streamer was connected. Link rows go through
 * supportPage, which picks the site, and open, which filters the scheme. The history flow resolves
 * this computer's address, turns the stored entries into sorted cards, loads them into the model
 * the view owns and then opens the dialog on that model. A filter on the application object turns
 * a language change into languageChanged, so QML reads the row title again.
 */
#include "orvia_one/features/settings/bloc/customer_support_view.h"

#include "core/detach.h"
#include "orvia_one/app_state/connection/device_label.h"
#include "orvia_one/router/url_router.h"
#include "resource/app_locale.h"
#include "ui_kit/dialog_service.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// A missing text and a blank one both come out empty, so callers test only isEmpty().
QString trimmed(const std::optional<QString> &text)
{
    return text.value_or(QString()).trimmed();
}

// Both ends must match: the entry's streamer address equals the connected one, and this computer's
// address begins with the entry's key. The address alone would not do, since two networks can hand
// out the same private address. The emptiness checks are needed because every string starts with
// the empty one. `currentAddress` is compared as given, so the caller trims it.
bool isActive(const DeviceLocationHistoryEntry &entry, const std::optional<QString> &currentAddress,
    const QString &localAddress)
{
    return currentAddress && trimmed(entry.connection.ip) == *currentAddress
        && !localAddress.isEmpty() && !entry.subnetKey.isEmpty()
        && localAddress.startsWith(entry.subnetKey);
}

ConnectionHistoryCard cardOf(
    const DeviceLocationHistoryEntry &entry, bool active, const QString &localAddress)
{
    const DeviceConnection &connection = entry.connection;
    const bool onThisNetwork = !localAddress.isEmpty()
        && (localAddress == entry.subnetKey || localAddress.startsWith(entry.subnetKey));
    QStringList details;
    // Empty parts are dropped before the join, so an entry with only an address shows no stray
    // separator.
    for (const QString &part : {trimmed(connection.type), trimmed(connection.ip)}) {
        if (!part.isEmpty())
            details.append(part);
    }
    return {.subnetKey = entry.subnetKey,
        .shownAddress = onThisNetwork ? localAddress : entry.subnetKey,
        .deviceName = deviceLabel(connection),
        .details = details.join(u" · "_s),
        .active = active};
}

} // namespace ORVIA_UNIT
} // namespace

QList<ConnectionHistoryCard> connectionHistoryCards(QList<DeviceLocationHistoryEntry> entries,
    const std::optional<QString> &currentAddress, const QString &localAddress)
{
    // The list was taken by value, so sorting leaves the caller's entries alone. Being stable, it
    // keeps entries with equal times in the order they came.
    std::stable_sort(entries.begin(), entries.end(),
        [](const DeviceLocationHistoryEntry &a, const DeviceLocationHistoryEntry &b) {
            return a.updatedAt < b.updatedAt;
        });
    // Splitting after the sort keeps each group in time order: entries updated at 1, 2 and 3, with
    // 2 active, come out as 1, 3, 2.
    QList<ConnectionHistoryCard> others;
    QList<ConnectionHistoryCard> current;
    for (const DeviceLocationHistoryEntry &entry : std::as_const(entries)) {
        const bool active = ORVIA_UNIT::isActive(entry, currentAddress, localAddress);
        (active ? current : others).append(ORVIA_UNIT::cardOf(entry, active, localAddress));
    }
    return others + current;
}

ConnectionHistoryModel::ConnectionHistoryModel(QObject *parent) : KeyedListModel(parent)
{ }

QVariant ConnectionHistoryModel::data(const QModelIndex &index, int role) const
{
    // Turns away an invalid index, and one with a parent since the list is flat, before rowAt is
    // reached.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ConnectionHistoryCard &card = rowAt(index.row());
    switch (role) {
    case ShownAddressRole:
        return card.shownAddress;
    case DeviceNameRole:
        return card.deviceName;
    case DetailsRole:
        return card.details;
    case ActiveRole:
        return card.active;
    default:
        return {};
    }
}

QHash<int, QByteArray> ConnectionHistoryModel::roleNames() const
{
    // These names are what QML delegates bind to; renaming one here means renaming it there too.
    static const QHash<int, QByteArray> names = {{ShownAddressRole, "shownAddress"},
        {DeviceNameRole, "deviceName"}, {DetailsRole, "details"}, {ActiveRole, "active"}};
    return names;
}

// Lists the roles whose values differ between two versions of a row. The subnet key is not
// compared: it is the row's identity in keyOf and has no role. A new role needs a line here as
// well as in data() and roleNames().
QList<int> ConnectionHistoryModel::changedRoles(
    const ConnectionHistoryCard &before, const ConnectionHistoryCard &after) const
{
    QList<int> roles;
    if (before.shownAddress != after.shownAddress)
        roles.append(ShownAddressRole);
    if (before.deviceName != after.deviceName)
        roles.append(DeviceNameRole);
    if (before.details != after.details)
        roles.append(DetailsRole);
    if (before.active != after.active)
        roles.append(ActiveRole);
    return roles;
}

CustomerSupportView::CustomerSupportView(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs)), m_historyCards(new ConnectionHistoryModel(this))
{
    // Qt sends LanguageChange to the application object when a translator is installed or removed.
    // Qt drops the filter by itself when this view is destroyed.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

CustomerSupportView::~CustomerSupportView() = default;

bool CustomerSupportView::eventFilter(QObject *watched, QEvent *event)
{
    // A filter on the application sees the events of its other objects too, so the receiver is
    // checked to signal once per change. The event is then passed on, not consumed.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::LanguageChange)
        Q_EMIT languageChanged();
    return QObject::eventFilter(watched, event);
}

bool CustomerSupportView::isKoreanInterface() const
{
    // Asked anew on each call, so the title and the links follow the current language without a
    // cached copy.
    const QString code = m_inputs.languageCode ? m_inputs.languageCode() : QString();
    return AppLocale(code).languageCode() == u"ko"_s;
}

QString CustomerSupportView::serviceRowTitle() const
{
    return isKoreanInterface() ? u"AS"_s : u"Warranty"_s;
}

QUrl CustomerSupportView::supportPage(const QString &path) const
{
    QString base = isKoreanInterface() ? m_inputs.sites.korean : m_inputs.sites.international;
    // The path is joined as plain text, so a site without a closing slash would run into it. An
    // empty site becomes "/" and yields an address without a scheme, which open() drops.
    if (!base.endsWith(u'/'))
        base += u'/';
    return QUrl(base + path);
}

void CustomerSupportView::open(const QUrl &url) const
{
    if (!m_inputs.openExternally || !url.isValid())
        return;
    // A link that cannot be opened is not reported.
    if (url.scheme() == u"https"_s || url.scheme() == u"http"_s)
        m_inputs.openExternally(url);
}

void CustomerSupportView::openProduct() const
{
    open(supportPage(u"product"_s));
}

void CustomerSupportView::openFaq() const
{
    open(supportPage(u"support/faq"_s));
}

void CustomerSupportView::openServiceSupport() const
{
    open(supportPage(isKoreanInterface() ? u"support/as"_s : u"support/warranty"_s));
}

void CustomerSupportView::sendEmailInquiry() const
{
    // Does not use open(), which lets only web schemes through; the scheme is fixed here instead.
    const QString address = m_inputs.sites.mailAddress.trimmed();
    if (!m_inputs.openExternally || address.isEmpty())
        return;
    QUrl mail;
    mail.setScheme(u"mailto"_s);
    mail.setPath(address);
    if (mail.isValid())
        m_inputs.openExternally(mail);
}

void CustomerSupportView::openNetworkTest() const
{
    if (m_inputs.router)
        detach(m_inputs.router->push(u"/setting/network_test"_s), u"settings.networkTest"_s);
}

void CustomerSupportView::showConnectionHistory()
{
    detach(showConnectionHistoryFlow(), u"settings.connectionHistory"_s);
}

// Everything read before the first wait is a snapshot: the cards are matched against the streamer
// connected when the dialog was asked for. The history itself is read after the wait.
QCoro::Task<> CustomerSupportView::showConnectionHistoryFlow()
{
    if (!m_inputs.dialogs || !m_inputs.clock)
        co_return;
    const DeviceConnection connection
        = m_inputs.connection ? m_inputs.connection() : DeviceConnection{};
    const QString ip = ORVIA_UNIT::trimmed(connection.ip);
    const std::optional<QString> current = ip.isEmpty() ? std::nullopt : std::optional(ip);
    // The pane can close while the address is being resolved, so members may be touched again only
    // after the check that follows the wait.
    QPointer self(this);
    QCoro::Task<QString> resolving = resolveLocalClientIp(m_inputs.localIp, this, m_inputs.clock);
    const QString resolved = co_await std::move(resolving);
    if (!self)
        co_return;
    // "0.0.0.0" stands for no usable address: it lies on no remembered network.
    const QString local = isUsablePhoneLanIpv4(resolved) ? resolved : QString();
    const QList<DeviceLocationHistoryEntry> entries
        = m_inputs.history ? m_inputs.history->entries() : QList<DeviceLocationHistoryEntry>{};
    // The model is filled before the dialog opens, so its content finds the cards on first
    // display.
    m_historyCards->show(connectionHistoryCards(entries, current, local));
    QCoro::Task<std::optional<bool>> shown
        = m_inputs.dialogs->showOrviaDialog({.title = qtTrId("connect_device_history"),
            .content = QUrl(QString::fromLatin1(HistoryDialogContent)),
            .contentProperties = {{u"cards"_s, QVariant::fromValue<QObject *>(m_historyCards)}},
            .confirmText = qtTrId("confirm")});
    // No member is used after this wait, so the view may be gone by then without another check.
    co_await std::move(shown);
}

} // namespace orvia

#include "moc_customer_support_view.cpp"
