/*
 * Tests the event list page and the event detail view against a fake cloud, from banner sizes to
 * coupon requests and partner offers. Event records are built as JSON and seeded into the cloud,
 * or turned directly into an item for a detail view without a page. A tapped banner passes its
 * event to the detail page as the route argument `event`, the same argument the page test fills in
 * by hand. Coupon results are read from the view's text and the toasts, and opened addresses from
 * a list in the rig.
 */
#include "orvia_one/features/settings/bloc/event_detail_view.h"
#include "orvia_one/features/settings/bloc/event_list_view.h"
#include "pane_rig.h"
#include "test_registry.h"

#include <QAbstractItemModelTester>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace device_panes;

namespace event_panes_test_detail {

// Pictures come from the fake cloud, which has none: each shows its placeholder.
Json eventRecord(const char *key, const char *alias, Json detail, const char *url = "",
    const QString &origin = u"https://127.0.0.1"_s)
{
    return Json{{"eventKey", key}, {"contentAlias", alias}, {"eventUrl", url},
        {"listFile", toStd(origin + u"/images/banner-"_s + QString::fromLatin1(key) + u".png"_s)},
        {"detailFile", std::move(detail)}};
}

// Two events: Qobuz's with a detail picture and its offer page, and one of the maker's own.
void seed(FakeCloud &cloud)
{
    // The picture addresses point at the fake cloud's own origin, so loading them stays within the
    // test.
    const QString origin = cloud.origin();
    // The order matters: tests take index 0 as the partner event with a picture and index 1 as the
    // plain one.
    cloud.events() = Json::array({eventRecord("QOBUZ", "Three months of Qobuz",
                                      Json::array({toStd(origin + u"/images/qobuz-detail.png"_s)}),
                                      "https://offer.example/qobuz", origin),
        eventRecord("WINTER", "Winter listening", Json::array(), "", origin)});
}

// A rig that holds a detail view without opening its page, for tests that need only the view's
// logic.
struct EventRig : PaneRig
{
    // Being a member of the derived rig, the view is destroyed before the base part, whose toasts
    // and event use case it was given.
    std::unique_ptr<EventDetailView> detail;

    // Replaces the view of an earlier call, so a reference returned before is no longer valid. The
    // view's callback captures this rig, which therefore has to stay in place as long as the view
    // lives.
    EventDetailView &detailOf(const Json &record)
    {
        detail = std::make_unique<EventDetailView>(EventDetailView::Inputs{.events = eventUseCase,
                                                       .toasts = &toasts,
                                                       .openExternally =
                                                           [this](const QUrl &url) {
                                                               // Records the address instead of starting a browser,
                                                               // and returns true to report that opening worked.
                                                               opened.append(url);
                                                               return true;
                                                           }},
            OrviaEventItem::fromJson(record));
        return *detail;
    }
    // Needs a view from detailOf first. It runs the request to its end and then settles, so text
    // and toast can be read straight after.
    void issue()
    {
        QCoro::waitFor(detail->issueCouponFlow());
        settle();
    }
};

} // namespace event_panes_test_detail

using namespace event_panes_test_detail;

class EventPanesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The width follows the space but stays between 200 and 328, and the height is width × 180 /
    // 367 with a floor of 140. At 250 the ratio gives about 122.6, so the floor applies; at 300 it
    // gives about 147.1 and stands.
    void bannerSizes_data()
    {
        QTest::addColumn<qreal>("available");
        QTest::addColumn<QSizeF>("size");
        QTest::addRow("narrow list") << qreal(250) << QSizeF(250, 140);
        QTest::addRow("wide list") << qreal(600) << QSizeF(328, 328.0 * 180 / 367);
        QTest::addRow("below the least width") << qreal(120) << QSizeF(200, 140);
        QTest::addRow("height above its floor") << qreal(300) << QSizeF(300, 300.0 * 180 / 367);
    }

    void bannerSizes()
    {
        QFETCH(qreal, available);
        QFETCH(QSizeF, size);
        QCOMPARE(eventBannerSize(available), size);
        // 328 × 180 / 367 is about 160.872, which times 100 rounds to 16087. The list test expects
        // the same number of a banner on the page.
        QCOMPARE(qRound(eventBannerSize(600).height() * 100), 16087);
    }

    // The cloud's events as banners, in its order; a tap opens the event's page with the event.
    // A list the cloud refuses says so with a retry (never "list_empty" nor a turning
    // indicator), and the retry shows the events.
    void listShowsTheCloudsEvents_data()
    {
        QTest::addColumn<bool>("available");
        QTest::addRow("two events") << true;
        QTest::addRow("the cloud fails") << false;
    }

    void listShowsTheCloudsEvents()
    {
        QFETCH(bool, available);
        PaneRig rig;
        QVERIFY(rig.started);
        seed(rig.cloud);
        // Has to come before the page opens, since opening it starts the first load.
        if (!available)
            rig.cloud.failEvents(true);
        QQuickItem *page = rig.open(u"EventListScreen"_s, {400, 760});
        QVERIFY(page);
        auto *view = page->property("view").value<EventListView *>();
        QVERIFY(view);
        // Checks the model's signals and indexes as it changes. It lives until the end of the test
        // and so covers the first load as well as the retry.
        QAbstractItemModelTester tester(view->banners());
        QVERIFY(rig.settleUntil([&] { return !view->loading(); }));
        QmlScreenFixture::settle();
        QCOMPARE(rig.shown(u"eventListLoading"_s), nullptr);
        QCOMPARE(rig.shown(u"eventListEmpty"_s), nullptr);
        QCOMPARE(rig.shown(u"loadFailedRetry"_s) != nullptr, !available);
        if (!available) {
            rig.grab(u"event_list_failed"_s);
            rig.cloud.failEvents(false);
            rig.click(rig.shown(u"loadFailedRetry"_s));
            // Not loading could already be true before the retry has begun, so the failure has to
            // be cleared as well.
            QVERIFY(rig.settleUntil([&] { return !view->loading() && !view->failed(); }));
            QmlScreenFixture::settle();
            QCOMPARE(rig.shown(u"loadFailedRetry"_s), nullptr);
        }
        QQuickItem *list = rig.shown(u"eventList"_s);
        QVERIFY(list);
        // The list lays its banners out at its next frame.
        QVERIFY(rig.settleUntil([&] {
            QmlScreenFixture::settle();
            return rig.all(u"eventBanner"_s).size() == 2;
        }));
        const QList<QQuickItem *> banners = rig.all(u"eventBanner"_s);
        QCOMPARE(banners.size(), 2);
        // A list 368 wide less its margins: 328 × 160.87.
        QCOMPARE(rig.shown(u"eventList"_s)->width(), 368.0);
        QCOMPARE(banners.first()->width(), 328.0);
        QCOMPARE(qRound(banners.first()->height() * 100), 16087);
        // Neither picture can be shown: each banner names its event instead of staying blank.
        QCOMPARE(rig.texts(u"eventBannerTitle"_s),
            (QStringList{u"Three months of Qobuz"_s, u"Winter listening"_s}));
        rig.grab(u"event_list"_s);

        // The second banner is tapped, so a page that was handed the first event regardless of the
        // tap would fail the key check below.
        rig.click(banners.at(1));
        QVERIFY(
            rig.settleUntil([&] { return rig.router.location() == u"/setting/event/detail"_s; }));
        const QVariant extra = rig.router.currentPage().screen.arguments.value(u"event"_s);
        QCOMPARE(extra.value<OrviaEventItem>().eventKey(), u"WINTER"_s);
    }

    // Each answer of the coupon request: the key shown, a toast, or nothing changed.
    void couponAnswers_data()
    {
        // A coupon of "-" is what the view shows while it has none, and an empty toast means that
        // no message may appear. The general cloud error leaves both untouched, while the two
        // refusals explain themselves.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("coupon");
        QTest::addColumn<QString>("toast");
        QTest::addRow("issued") << u"200"_s << u"COUPON-QOBUZ-1"_s << QString();
        QTest::addRow("already issued") << u"404.17"_s << u"-"_s << u"coupon_overlap"_s;
        QTest::addRow("used up") << u"404.18"_s << u"-"_s << u"coupon_exhaust"_s;
        QTest::addRow("cloud error") << u"500"_s << u"-"_s << QString();
    }

    void couponAnswers()
    {
        QFETCH(QString, code);
        QFETCH(QString, coupon);
        QFETCH(QString, toast);
        EventRig rig;
        QVERIFY(rig.started);
        seed(rig.cloud);
        rig.cloud.setCouponCode(u"QOBUZ"_s, code);
        EventDetailView &view = rig.detailOf(rig.cloud.events()[0]);
        QCOMPARE(view.couponText(), u"-"_s);
        rig.issue();
        QVERIFY(!view.issuing());
        QCOMPARE(view.couponText(), coupon);
        QCOMPARE(
            rig.toasts.state().message, toast.isEmpty() ? QString() : qtTrId(qPrintable(toast)));
    }

    // A tap while a request runs sends nothing; a second coupon replaces the first.
    void secondCouponReplacesTheFirst()
    {
        EventRig rig;
        QVERIFY(rig.started);
        seed(rig.cloud);
        rig.cloud.setCouponCode(u"QOBUZ"_s, u"200"_s);
        EventDetailView &view = rig.detailOf(rig.cloud.events()[0]);
        // A QCoro task starts running when it is called and returns at its first suspension, so
        // the view is already issuing on the next line although nothing has waited for it yet.
        QCoro::Task<> first = view.issueCouponFlow();
        QVERIFY(view.issuing());
        // This is the tap during the running request. The count of 1 below shows that it was
        // dropped and not queued for later.
        view.issueCoupon();
        QCoro::waitFor(std::move(first));
        rig.settle();
        QCOMPARE(rig.cloudCountTo("GET", u"/v1/event/registCoupon/QOBUZ"_s), 1);
        QCOMPARE(view.couponText(), u"COUPON-QOBUZ-1"_s);
        // Once the first request is done a new one is allowed, and its key takes the place of the
        // old text.
        rig.issue();
        QCOMPARE(view.couponText(), u"COUPON-QOBUZ-2"_s);
    }

    // Partner events have an offer button, which opens only a web address.
    void partnerOfferOpensOnlyWebPages_data()
    {
        // `offer` is whether the button exists and `opens` whether pressing it leads anywhere. A
        // partner event keeps its button even when its address is missing or is neither http nor
        // https. Keys are matched with their case, so "qobuz" is no partner.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("offer");
        QTest::addColumn<bool>("opens");
        QTest::addRow("Qobuz") << u"QOBUZ"_s << u"https://offer.example/q"_s << true << true;
        QTest::addRow("Roon, plain http")
            << u"ROON"_s << u"http://offer.example/r"_s << true << true;
        QTest::addRow("Audirvana, no address") << u"AUDIRVANA"_s << QString() << true << false;
        QTest::addRow("Qobuz, a script link")
            << u"QOBUZ"_s << u"javascript:alert(1)"_s << true << false;
        QTest::addRow("Qobuz, a file") << u"QOBUZ"_s << u"file:///etc/passwd"_s << true << false;
        QTest::addRow("the maker's own event")
            << u"WINTER"_s << u"https://offer.example/w"_s << false << false;
        QTest::addRow("lower-case partner key")
            << u"qobuz"_s << u"https://offer.example/q"_s << false << false;
    }

    void partnerOfferOpensOnlyWebPages()
    {
        QFETCH(QString, key);
        QFETCH(QString, url);
        QFETCH(bool, offer);
        QFETCH(bool, opens);
        EventRig rig;
        EventDetailView &view = rig.detailOf(
            eventRecord(qPrintable(key), "An offer", Json::array(), qPrintable(url)));
        QCOMPARE(view.hasPartnerOffer(), offer);
        // Called even where there is no button: the event WINTER has a valid https address, and
        // still the view itself must refuse to open it.
        view.openPartnerOffer();
        QCOMPARE(rig.opened.size(), opens ? 1 : 0);
        if (opens)
            QCOMPARE(rig.opened.first(), QUrl(url));
        QCOMPARE(view.wideGap(), key == u"AUDIRVANA"_s);
    }

    // The page: the picture (or none, starting with the description), the description, the
    // coupon after a request, and the partner's button only for a partner's event.
    void detailPageShowsTheEvent_data()
    {
        QTest::addColumn<int>("index");
        QTest::addRow("Qobuz with its picture") << 0;
        QTest::addRow("own event without a picture") << 1;
    }

    void detailPageShowsTheEvent()
    {
        QFETCH(int, index);
        PaneRig rig;
        QVERIFY(rig.started);
        seed(rig.cloud);
        // The two events get different answers, so one run sees a coupon appear and the other sees
        // the text stay at "-" with a toast.
        rig.cloud.setCouponCode(u"QOBUZ"_s, u"200"_s);
        rig.cloud.setCouponCode(u"WINTER"_s, u"404.18"_s);
        const OrviaEventItem item = OrviaEventItem::fromJson(rig.cloud.events()[index]);
        QQuickItem *page = rig.open(
            u"EventDetailScreen"_s, {600, 700}, {{u"event"_s, QVariant::fromValue(item)}});
        QVERIFY(page);
        auto *view = page->property("view").value<EventDetailView *>();
        QVERIFY(view);
        QCOMPARE(view->eventKey(), item.eventKey());
        QCOMPARE(rig.shown(u"eventDetailImage"_s) != nullptr, index == 0);
        QCOMPARE(rig.texts(u"eventDescription"_s), QStringList{item.contentAlias()});
        QCOMPARE(rig.shown(u"partnerOfferButton"_s) != nullptr, index == 0);
        QCOMPARE(rig.texts(u"couponText"_s), QStringList{u"-"_s});
        rig.click(rig.shown(u"couponButton"_s));
        const QString path = u"/v1/event/registCoupon/"_s + item.eventKey();
        // Both conditions are needed. Not issuing also holds before the request starts, and the
        // count can reach 1 before the answer has been handled.
        QVERIFY(rig.settleUntil(
            [&] { return !view->issuing() && rig.cloudCountTo("GET", path) == 1; }));
        QmlScreenFixture::settle();
        if (index == 0) {
            QCOMPARE(rig.texts(u"couponText"_s), QStringList{u"COUPON-QOBUZ-1"_s});
            rig.click(rig.shown(u"partnerOfferButton"_s));
            QCOMPARE(rig.opened, QList<QUrl>{QUrl(u"https://offer.example/qobuz"_s)});
            rig.grab(u"event_detail_coupon"_s);
        } else {
            QCOMPARE(rig.texts(u"couponText"_s), QStringList{u"-"_s});
            QCOMPARE(rig.toasts.state().message, qtTrId("coupon_exhaust"));
            rig.grab(u"event_detail_plain"_s);
        }
    }
};

} // namespace orvia::test

using orvia::test::EventPanesTest;
ORVIA_TEST(EventPanesTest)
#include "event_panes_test.moc"
