#include "fake_kugou_page_support.h"
#include "feed_test_support.h"
#include "test_registry.h"

#include "core/json.h"
#include "orvia_one/features/service_feed/bloc/kugou_in_app_pages.h"

#include <QTest>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

enum class Answer { none, http, https, throws };

QCoro::Task<std::optional<QString>> paymentUrl(Answer answer)
{
    switch (answer) {
    case Answer::none:
        co_return std::nullopt;
    case Answer::http:
        co_return u"http://pay.kugou.example/vip"_s;
    case Answer::https:
        co_return u"https://pay.kugou.example/vip"_s;
    case Answer::throws:
        throw std::runtime_error("offline");
    }
    co_return std::nullopt;
}

struct Rig
{
    explicit Rig(Answer answer) : pages({.membership = &app, .host = &app})
    {
        app.paymentUrl = [answer] { return paymentUrl(answer); };
    }

    void run(QCoro::Task<> task)
    {
        QCoro::waitFor(std::move(task));
        feed_support::settle();
    }

    QObject context;
    FakeKugouPageSupport app;
    KugouInAppPages pages;
};

ContentItem banner(Json raw)
{
    ContentItem item;
    item.raw = std::move(raw);
    return item;
}

} // namespace ORVIA_UNIT
} // namespace

} // namespace orvia::test

Q_DECLARE_METATYPE(orvia::test::ORVIA_UNIT::Answer)

namespace orvia::test {

class KugouInAppPagesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Only an https purchase page opens; no page, an unsafe one or a failed question says the
    // membership is unavailable, and nothing escapes.
    void thePurchasePageOpensOnlyOverHttps_data()
    {
        using ORVIA_UNIT::Answer;
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("opens");
        QTest::addRow("https") << Answer::https << true;
        QTest::addRow("none") << Answer::none << false;
        QTest::addRow("http") << Answer::http << false;
        QTest::addRow("throws") << Answer::throws << false;
    }
    void thePurchasePageOpensOnlyOverHttps()
    {
        QFETCH(ORVIA_UNIT::Answer, answer);
        QFETCH(bool, opens);
        ORVIA_UNIT::Rig rig(answer);
        rig.run(rig.pages.openVipPayment(&rig.context));
        QCOMPARE(rig.app.opened.size(), opens ? 1 : 0);
        // Closing the purchase page reads the profile again.
        QCOMPARE(rig.app.reloads, opens ? 1 : 0);
        QCOMPARE(rig.app.toasts, opens ? QStringList{} : QStringList{u"kugou_vip_unavailable"_s});
    }

    void aBannerOpensItsPageOrThePurchasePage_data()
    {
        QTest::addColumn<Json>("raw");
        QTest::addColumn<int>("jumpType");
        QTest::addColumn<QString>("opened");
        QTest::addRow("page") << Json{{"jump_url", "https://k.example/a"}} << 1
                              << u"https://k.example/a"_s;
        QTest::addRow("type 1 without page") << Json::object() << 1 << QString();
        QTest::addRow("type 2 without page")
            << Json::object() << 2 << u"https://pay.kugou.example/vip"_s;
        QTest::addRow("type 2 page")
            << Json{{"jump_url", "https://k.example/b"}} << 2 << u"https://k.example/b"_s;
        QTest::addRow("not https") << Json{{"jump_url", "javascript:alert(1)"}} << 1 << QString();
    }
    void aBannerOpensItsPageOrThePurchasePage()
    {
        QFETCH(Json, raw);
        QFETCH(int, jumpType);
        QFETCH(QString, opened);
        ORVIA_UNIT::Rig rig(ORVIA_UNIT::Answer::https);
        rig.run(rig.pages.openBannerJump(&rig.context, ORVIA_UNIT::banner(raw), jumpType));
        QCOMPARE(rig.app.opened, opened.isEmpty() ? QStringList{} : QStringList{opened});
    }

    void nothingOpensOnceTheCallerIsGone()
    {
        ORVIA_UNIT::Rig rig(ORVIA_UNIT::Answer::https);
        rig.run(rig.pages.openVipPayment(QPointer<QObject>()));
        QVERIFY(rig.app.opened.isEmpty());
        QVERIFY(rig.app.toasts.isEmpty());
    }
};

ORVIA_TEST(KugouInAppPagesTest)

} // namespace orvia::test
#include "kugou_in_app_pages_test.moc"
