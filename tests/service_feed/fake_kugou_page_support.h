#pragma once

// The app around Kugou's in-app pages in the tests: the purchase page's address as the test
// answers it, the pages opened, the profile reloads and the toasts recorded.

#include "orvia_one/features/service_feed/bloc/kugou_in_app_pages.h"

#include <QStringList>

#include <functional>

namespace orvia::test {

// The purchase page's address from `paymentUrl` (none when unset), no streamer connected, and
// each page opened, profile reload and toast recorded; every page closes at once.
class FakeKugouPageSupport final : public KugouMembership, public KugouPageHost
{
public:
    QCoro::Task<std::optional<QString>> paymentPageUrl() override
    {
        return paymentUrl ? paymentUrl() : noAddress();
    }
    QCoro::Task<> refreshProfile(QString) override
    {
        ++reloads;
        return done();
    }
    [[nodiscard]] std::optional<QString> controlApiBase() const override { return std::nullopt; }

    QCoro::Task<> openPage(QString url) override
    {
        opened.append(url);
        return done();
    }
    void toast(QString key) override { toasts.append(key); }

    std::function<QCoro::Task<std::optional<QString>>()> paymentUrl;
    QStringList opened;
    QStringList toasts;
    int reloads = 0;

private:
    static QCoro::Task<std::optional<QString>> noAddress() { co_return std::nullopt; }
    static QCoro::Task<> done() { co_return; }
};

} // namespace orvia::test
