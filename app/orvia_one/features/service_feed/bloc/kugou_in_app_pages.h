#pragma once

#include "models/content_item.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

// Kugou's own web pages inside the app: the membership purchase page and the pages behind the
// Kugou home feed's banners. A page closed after a purchase has the profile read again, so a
// membership bought there shows at once. Only https pages open.
class KugouInAppPages
{
public:
    struct Inputs
    {
        // The purchase page's address Kugou names (the sign-in holder's paymentPageUrl); empty:
        // none.
        std::function<QCoro::Task<std::optional<QString>>()> paymentPageUrl = {};
        // Reads the member's profile and memberships again (the sign-in holder's profile
        // reload) with the streamer's control API base; empty: no reload.
        std::function<QCoro::Task<>(QString controlApiBase)> refreshProfile = {};
        // Opens the page full-window over the shell and finishes once the member closed it.
        std::function<QCoro::Task<>(QString url)> openPage = {};
        // The connected streamer's control API base; none when not connected.
        std::function<std::optional<QString>()> controlApiBase = {};
        // Shows a translated toast.
        std::function<void(QString key)> toast = {};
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
