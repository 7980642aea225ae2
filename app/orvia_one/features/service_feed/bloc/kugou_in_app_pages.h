#pragma once

#include "models/content_item.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <optional>

namespace orvia {

// The member's Kugou membership as the in-app pages ask for it: the purchase page's address,
// and the profile read again with the connected streamer's control API base.
class KugouMembership
{
public:
    virtual ~KugouMembership() = default;

    // The purchase page's address Kugou names (the sign-in holder's paymentPageUrl); none:
    // Kugou names none. May throw.
    virtual QCoro::Task<std::optional<QString>> paymentPageUrl() = 0;
    // Reads the member's profile and memberships again (the sign-in holder's profile reload).
    virtual QCoro::Task<> refreshProfile(QString controlApiBase) = 0;
    // The connected streamer's control API base; none when not connected.
    [[nodiscard]] virtual std::optional<QString> controlApiBase() const = 0;

protected:
    KugouMembership() = default;
};

// Where the in-app pages show, and what they say.
class KugouPageHost
{
public:
    virtual ~KugouPageHost() = default;

    // Opens the page full-window over the shell and finishes once the member closed it.
    virtual QCoro::Task<> openPage(QString url) = 0;
    // Shows a translated toast.
    virtual void toast(QString key) = 0;

protected:
    KugouPageHost() = default;
};

// Kugou's own web pages inside the app: the membership purchase page and the pages behind the
// Kugou home feed's banners. A page closed after a purchase has the profile read again, so a
// membership bought there shows at once. Only https pages open.
class KugouInAppPages
{
public:
    // Both must outlive the pages. Null membership: no purchase page and no profile reload;
    // null host: no page opens and nothing is said.
    struct Inputs
    {
        KugouMembership *membership = nullptr;
        KugouPageHost *host = nullptr;
    };

    explicit KugouInAppPages(Inputs inputs);

    // The purchase page, or the toast "kugou_vip_unavailable" when Kugou names none or the
    // question fails. `context` gone meanwhile: nothing opens.
    QCoro::Task<> openVipPayment(QPointer<QObject> context);
    // `url` in the in-app browser (nothing for an empty or non-https address); with `refresh`,
    // the profile is read again once the page is closed and `context` is still there.
    QCoro::Task<> openInAppUrl(QPointer<QObject> context, bool refresh, QString url);
    // A tapped banner of jump type 1 or 2: its page, else (type 2) the purchase page.
    QCoro::Task<> openBannerJump(QPointer<QObject> context, ContentItem item, qint64 jumpType);

private:
    Inputs m_inputs;
};

} // namespace orvia
