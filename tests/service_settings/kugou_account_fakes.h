#pragma once

// Small stand-ins for what the Kugou account screens ask of the app: the member's account and
// the pages the screens open; their page-click reports are the shared NotedPageReports.

#include "noted_page_reports.h"
#include "orvia_one/features/kugou/bloc/kugou_account_port.h"

#include <QStringList>

#include <functional>
#include <stdexcept>

namespace orvia::test {

// The member as the test sets it (none: signed out), with the sign-outs noted by the control
// API base they were given; the profile and quality calls fail, as no test here makes them.
class FakeKugouAccount final : public KugouAccount
{
public:
    [[nodiscard]] std::optional<KugouUser> signedInUser() const override { return user; }
    QCoro::Task<> updateAvatar(QString) override { return refused(); }
    QCoro::Task<> updateNickname(QString) override { return refused(); }
    QCoro::Task<> refreshProfile(QString) override { return refused(); }
    QCoro::Task<Json> qualitySetting(QString) override { return refusedJson(); }
    QCoro::Task<Json> setQualitySetting(QString, Json) override { return refusedJson(); }
    QCoro::Task<> logout(QString controlApiBase) override
    {
        logouts.append(controlApiBase);
        return done();
    }

    std::optional<KugouUser> user;
    QStringList logouts;

private:
    static QCoro::Task<> done() { co_return; }
    static QCoro::Task<> refused()
    {
        throw std::logic_error("not asked of the fake account");
        co_return;
    }
    static QCoro::Task<Json> refusedJson()
    {
        throw std::logic_error("not asked of the fake account");
        co_return Json();
    }
};

// The editor and quality pages noted as they are asked for ("/kugou/edit_profile Lin",
// "/kugou/quality"), and the purchase page run by `purchase` (empty: nothing is opened).
class FakeKugouAccountPages final : public KugouAccountPages
{
public:
    void openEditProfile(KugouUser user) override
    {
        opened.append(QStringLiteral("/kugou/edit_profile ") + user.nickname);
    }
    void openQuality() override { opened.append(QStringLiteral("/kugou/quality")); }
    QCoro::Task<> openVipPayment() override { return purchase ? purchase() : nothing(); }

    std::function<QCoro::Task<>()> purchase;
    QStringList opened;

private:
    static QCoro::Task<> nothing() { co_return; }
};

} // namespace orvia::test
