/*
 * Drives KugouQualityController through reading, choosing and saving the streamer's sound quality,
 * with no QML involved. A test builds a QualityRig with canned answers for the read and the write,
 * calls open(), then select() and save() where it needs them, and looks at what was posted,
 * toasted, closed and bought. The rig's callbacks record into plain members, so an empty list
 * means the controller did not act. The table of answers checks readKugouQuality() by itself,
 * apart from the rig.
 */
#include "kugou_pages_rig.h"
#include "test_registry.h"

#include "orvia_one/features/kugou/bloc/kugou_quality_controller.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using namespace kugou_pages_rig;

const QString ReadPath = u"/get_kugou_quality_setting"_s;
const QString WritePath = u"/set_kugou_quality_setting"_s;

// The quality screen's controller over the account rig and the fake streamer, which answers
// the read with `read` and every write with `write`. The purchase page's openings are counted;
// each one makes the member an ultra member.
struct QualityRig
{
    // By default the streamer holds quality 2 and accepts a write. Both texts are turned into Json
    // here, so the pointers have to live only until the constructor returns.
    explicit QualityRig(QList<KugouVipInfo> vip, const char *read = "{'quality':2}",
        const char *write = "{'status':{'outs':'OK'}}")
        : a(std::move(vip))
    {
        // The read is a POST as well, so the path alone tells a read from a write in requestsTo().
        a.r.streamer.route(
            streamer_port::Control, "POST", ReadPath, TestHttpServer::json(200, js(read)));
        a.r.streamer.route(
            streamer_port::Control, "POST", WritePath, TestHttpServer::json(200, js(write)));
        pages.purchase = [this] { return buyUltra(); };
        KugouAccountPort port = a.port;
        port.reports = &reports;
        port.pages = &pages;
        controller = std::make_unique<KugouQualityController>(
            KugouQualityController::Inputs{.account = port,
                .controlApiBase = [this] { return base; },
                .clock = &Clock::instance(),
                .toastKey = [this](QString key) { a.toasts.append(key); },
                .toastText = [this](QString text) { a.toasts.append(text); },
                .close = [this] { a.closes.append(true); }});
        // Set last, yet the controller sees it, because controlApiBase reads the member when
        // called. For the same reason a test can take the streamer away after construction by
        // resetting base.
        base = a.r.base();
    }

    // Stands in for a purchase: replaces the member's whole list with a single ultra entry, then
    // has the account bloc restore the user.
    QCoro::Task<> buyUltra()
    {
        ++purchases;
        QCoro::Task<bool> saving = KugouUserStore(*a.r.preferences)
                                       .save(a.user.copyWith({.vipInfo
                                           = QList<KugouVipInfo>{membership(u"auru_ultra"_s)}}));
        co_await std::move(saving);
        // Added after the save has finished, so the restore finds the ultra entry in the store and
        // not the old membership.
        a.bloc.add(KugouAuthRestoreEvent{});
    }

    // Opens the screen and waits for its read.
    bool open()
    {
        // waitFor() runs an event loop until the task ends. A true result means only that loading
        // is over: a refused read returns true too, with no quality set.
        QCoro::waitFor(controller->open());
        return !controller->isLoading();
    }
    bool save()
    {
        // True here also covers a refused write and a save with nothing selected, so tests look at
        // writes() and the toasts for the outcome.
        QCoro::waitFor(controller->save());
        return !controller->isSaving();
    }

    // One mark for each row in order; a row's index is its quality number.
    [[nodiscard]] QList<bool> locks() const
    {
        QList<bool> marks;
        for (const KugouQualityRow &row : controller->rows()->rows())
            marks.append(row.locked);
        return marks;
    }
    [[nodiscard]] QList<Json> writes() const
    {
        QList<Json> bodies;
        for (const auto &request : a.r.streamer.requestsTo(WritePath))
            bodies.append(request.json().value_or(Json()));
        return bodies;
    }

    AccountRig a;
    std::optional<QString> base;
    NotedPageReports reports;
    FakeKugouAccountPages pages;
    int purchases = 0;
    // Declared last and so destroyed first, while the reports, pages and account rig it points to
    // still exist.
    std::unique_ptr<KugouQualityController> controller;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The Kugou quality screen: how the streamer's answers read, which options the membership
// leaves locked, and what "done" writes and where it leads.
class KugouQualityTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("quality");
        QTest::newRow("integer") << u"{'quality':1}"_s << 1;
        QTest::newRow("data map, kugouQuality as text") << u"{'data':{'kugouQuality':'3'}}"_s << 3;
        QTest::newRow("quality before kugouQuality") << u"{'quality':4,'kugouQuality':2}"_s << 4;
        QTest::newRow("no status counts as accepted") << u"{'quality':0}"_s << 0;
        QTest::newRow("status OK") << u"{'status':{'outs':'OK'},'data':{'quality':2}}"_s << 2;
        QTest::newRow("status not a map") << u"{'status':'whatever','quality':2}"_s << 2;
        // The refusal wins over a readable number: 2 is there, yet nothing is read.
        QTest::newRow("status refused") << u"{'status':{'outs':'FAIL'},'quality':2}"_s << -1;
        // Text is accepted only when it holds a number, so '3' above gives 3 and 'high' gives
        // none.
        QTest::newRow("unreadable") << u"{'quality':'high'}"_s << -1;
        QTest::newRow("absent") << u"{'data':{}}"_s << -1;
    }
    void readAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(int, quality);
        const std::optional<int> read = readKugouQuality(js(answer.toUtf8().constData()));
        QCOMPARE(read.value_or(-1), quality);
    }

    void locksByMembership_data()
    {
        QTest::addColumn<QString>("tier");
        QTest::addColumn<QList<bool>>("locked");
        QTest::newRow("ultra") << u"auru_ultra"_s << QList<bool>{false, false, false, false, false};
        QTest::newRow("pro") << u"auru_pro"_s << QList<bool>{true, true, false, false, false};
        QTest::newRow("none") << QString() << QList<bool>{true, true, true, true, true};
    }
    void locksByMembership()
    {
        QFETCH(QString, tier);
        QFETCH(QList<bool>, locked);
        QualityRig q(
            tier.isEmpty() ? QList<KugouVipInfo>{} : QList<KugouVipInfo>{membership(tier)});
        // Checks the rig first: without a running server and a stored user the marks below would
        // prove nothing.
        QVERIFY(q.a.r.started && q.a.saved);
        QVERIFY(q.open());
        QCOMPARE(q.locks(), locked);
        QCOMPARE(q.controller->rows()->count(), 5);
        QCOMPARE(q.controller->rows()->rows()[1].label, u"192kHz超母带"_s);
        QCOMPARE(q.reports.pages, QStringList{u"SoundQuality"_s});
    }

    void theStreamersSettingIsSelected()
    {
        QualityRig q({membership(u"auru_pro"_s)}, "{'data':{'kugouQuality':'3'}}");
        QVERIFY(q.open());
        QCOMPARE(q.controller->quality(), std::optional(3));
        QVERIFY(q.controller->rows()->rows()[3].selected);
        QCOMPARE(q.a.r.streamer.requestsTo(ReadPath).size(), 1);
    }

    // Nothing selected (an unread or refused setting, or no streamer): "done" writes nothing,
    // never quality 0.
    void doneWithNothingSelectedDoesNothing_data()
    {
        QTest::addColumn<QString>("read");
        QTest::addColumn<bool>("streamer");
        QTest::newRow("refused read") << u"{'status':{'outs':'NO'},'quality':1}"_s << true;
        QTest::newRow("no quality") << u"{}"_s << true;
        QTest::newRow("no streamer") << u"{'quality':1}"_s << false;
    }
    void doneWithNothingSelectedDoesNothing()
    {
        QFETCH(QString, read);
        QFETCH(bool, streamer);
        const QByteArray text = read.toUtf8();
        QualityRig q({membership(u"auru_ultra"_s)}, text.constData());
        if (!streamer)
            q.base.reset();
        QVERIFY(q.open());
        QCOMPARE(q.controller->quality(), std::nullopt);
        QVERIFY(q.save());
        QVERIFY(q.writes().isEmpty());
        QVERIFY(q.a.closes.isEmpty());
        // With no base address no request goes out at all, while a refused or empty answer still
        // costs one read.
        QCOMPARE(q.a.r.streamer.requestsTo(ReadPath).size(), streamer ? 1 : 0);
    }

    void aCoveredQualityIsSavedAndTheScreenCloses()
    {
        QualityRig q({membership(u"auru_pro"_s)});
        QVERIFY(q.open());
        // The streamer already holds 2, so this also shows that an unchanged quality is still
        // written.
        q.controller->select(2);
        QVERIFY(q.save());
        QCOMPARE(q.writes(), QList<Json>{js("{'quality':2}")});
        QCOMPARE(q.a.closes, QList<QVariant>{true});
        QCOMPARE(q.purchases, 0);
        QCOMPARE(q.a.toasts, QStringList{u"kugou_quality_saved"_s});
    }

    // A quality the membership does not cover leads on to the purchase page and back here,
    // with the membership read again.
    void aLockedQualityLeadsToThePurchasePage()
    {
        QualityRig q({membership(u"auru_pro"_s)});
        QVERIFY(q.open());
        q.controller->select(0);
        QVERIFY(q.save());
        // The choice is written although row 0 is locked for pro.
        QCOMPARE(q.writes(), QList<Json>{js("{'quality':0}")});
        QCOMPARE(q.purchases, 1);
        QVERIFY(q.a.closes.isEmpty());
        // Only buyUltra() changes the tier, and save() has waited for it.
        QCOMPARE(q.controller->tier(), std::optional(u"auru_ultra"_s));
        QCOMPARE(q.locks(), (QList<bool>{false, false, false, false, false}));
    }

    void withoutMembershipNoSavedToast()
    {
        QualityRig q({});
        QVERIFY(q.open());
        q.controller->select(4);
        QVERIFY(q.save());
        QVERIFY(q.a.toasts.isEmpty());
        QCOMPARE(q.purchases, 1);
    }

    void aRefusedWriteKeepsTheScreen()
    {
        QualityRig q({membership(u"auru_ultra"_s)}, "{'quality':1}", "{'status':{'outs':'ERR'}}");
        QVERIFY(q.open());
        q.controller->select(3);
        QVERIFY(q.save());
        QCOMPARE(q.a.toasts, QStringList{u"load_failed"_s});
        QVERIFY(q.a.closes.isEmpty());
        // The choice stays at 3 and does not fall back to the 1 that was read.
        QCOMPARE(q.controller->quality(), std::optional(3));
    }
};

ORVIA_TEST(KugouQualityTest)

} // namespace orvia::test

#include "kugou_quality_test.moc"
