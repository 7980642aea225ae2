/*
 * Opens Kugou's web pages through the host and reloads the member's profile after those that may
 * have changed the membership. A banner tap leads either to its own page or to the purchase page,
 * and both paths end in openInAppUrl, which waits until the page is closed before it reloads. The
 * context is tested again after a wait, as the item behind it may have gone.
 */
#include "orvia_one/features/service_feed/bloc/kugou_in_app_pages.h"

#include "core/logging.h"
#include "data/dtos/kugou_dto.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

KugouInAppPages::KugouInAppPages(Inputs inputs) : m_inputs(std::move(inputs))
{ }

QCoro::Task<> KugouInAppPages::openVipPayment(QPointer<QObject> context)
{
    std::optional<QString> url;
    bool failed = false;
    try {
        if (m_inputs.membership) {
            QCoro::Task<std::optional<QString>> asking = m_inputs.membership->paymentPageUrl();
            url = co_await std::move(asking);
        }
    } catch (const std::exception &error) {
        // No network: say the page is not there rather than letting the failure escape.
        Logging::w(u"kugou.paymentPageUrl"_s, QString::fromUtf8(error.what()));
        // Only recorded here; the toast waits until the context has been tested, so a view that
        // has gone shows none.
        failed = true;
    }
    if (!context)
        co_return;
    // A failed question, a missing address and one that httpsLink turns down all end as no page,
    // and so share one toast.
    const std::optional<QString> page
        = failed || !url ? std::nullopt : KugouDto::httpsLink(url->trimmed());
    if (!page) {
        if (m_inputs.host)
            m_inputs.host->toast(u"kugou_vip_unavailable"_s);
        co_return;
    }
    QCoro::Task<> opening = openInAppUrl(context, true, *page);
    co_await std::move(opening);
}

QCoro::Task<> KugouInAppPages::openInAppUrl(QPointer<QObject> context, bool refresh, QString url)
{
    const std::optional<QString> page = KugouDto::httpsLink(url);
    // Both outlive the pages, which may go while the page shows.
    KugouPageHost *host = m_inputs.host;
    // Copied before the wait so that nothing after it reads a member of this object.
    KugouMembership *membership = m_inputs.membership;
    if (!page || !host)
        co_return;
    QCoro::Task<> shown = host->openPage(*page);
    co_await std::move(shown);
    if (!refresh || !context || !membership)
        co_return;
    // When no streamer is connected the base is an empty string, and the profile is still read
    // again.
    const QString base = membership->controlApiBase().value_or(QString());
    QCoro::Task<> reloading = membership->refreshProfile(base);
    co_await std::move(reloading);
}

QCoro::Task<> KugouInAppPages::openBannerJump(
    QPointer<QObject> context, ContentItem item, qint64 jumpType)
{
    const QString url = KugouDto::bannerJumpUrl(item);
    if (url.isEmpty()) {
        // With no address of its own, a type 2 banner goes to the purchase page, while type 1 does
        // nothing.
        if (jumpType == 2) {
            QCoro::Task<> paying = openVipPayment(context);
            co_await std::move(paying);
        }
        co_return;
    }
    // With an address, type 2 opens it and reloads the profile afterwards; type 1 opens it without
    // a reload.
    QCoro::Task<> opening = openInAppUrl(context, jumpType == 2, url);
    co_await std::move(opening);
}

} // namespace orvia
