/*
 * Checks the Naver image search use case from settings to result against a fake service on
 * loopback. Each search test builds an ImageRig, which starts the base rig's fakes and points the
 * settings at the fake's origin; page() then runs one search to its end, and the fake's recorded
 * requests show what was sent. Paging, refusals and failures are checked that way, while the
 * reading of a reply, the more-pages rule and the environment settings are checked by direct calls
 * without a rig. Environment variables are shared by the whole process, so the tests that set them
 * also unset them.
 */
#include "periphery_rig.h"
#include "test_registry.h"
#include "usecases/naver_image_search_use_cases.h"

#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

// QTest::addColumn and QFETCH carry the settings through QVariant, which needs this declaration.
// It has to stand at global scope and before the first use of the type as a column.
Q_DECLARE_METATYPE(orvia::NaverImageSearchSettings)

namespace orvia::test {

using namespace account_periphery;

namespace image_search_test_detail {

NaverImageSearchSettings registration()
{
    return {.clientId = QString::fromLatin1(FakeImageSearch::ClientId),
        .clientSecret = QString::fromLatin1(FakeImageSearch::ClientSecret)};
}

// The image search over the fake service, trusting only the rig's test CA.
struct ImageRig : PeripheryRig
{
    // The settings are taken by value because base is replaced before they are moved on. The base
    // constructor has already started the fakes, so images.origin() can be asked here. Even
    // incomplete settings get the fake's origin, so a request sent by mistake would be recorded
    // there and counted.
    explicit ImageRig(NaverImageSearchSettings settings = registration())
    {
        settings.base = images.origin();
        search = std::make_unique<NaverImageSearchUseCases>(NaverImageSearchUseCases::Inputs{
            .clock = clock,
            .settings = std::move(settings),
            .trust = DeviceSecurityContext({ca.certificate()}, {}),
        });
    }

    // The dereference removes only the layer that run() adds; the optional that remains is the
    // search's own answer, where nullopt means no answer and an empty page is still an answer.
    std::optional<NaverImageSearchResult> page(const QString &query, int number)
    {
        return *run(search->search(query, number)).value;
    }

    // As a member of the derived struct it is destroyed before the base's destructor closes the
    // client and settles the clock, so it does not outlive the clock it was given.
    std::unique_ptr<NaverImageSearchUseCases> search;
};

// Builds a result by hand, so that hasMore() can be tried with combinations of start, hits and
// total that no service has to produce.
NaverImageSearchResult pageOf(int start, int hits, int total)
{
    NaverImageSearchResult page{.total = total, .start = start};
    for (int n = 0; n < hits; ++n)
        page.items.append({.link = u"https://img.invalid/%1.jpg"_s.arg(n), .thumbnail = {}});
    return page;
}

} // namespace image_search_test_detail

using namespace image_search_test_detail;

class ImageSearchTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // 30 hits a page; the page's first position is asked for, and none beyond 1000.
    void pagesThirtyAtATime_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("hits");
        QTest::addColumn<bool>("more");
        QTest::addRow("first page") << 1 << 5000 << 1 << 30 << true;
        QTest::addRow("second page") << 2 << 5000 << 31 << 30 << true;
        // The start is (34 - 1) * 30 + 1 = 991. A full page would end at 991 + 30 - 1 = 1020, past
        // the limit of 1000, so no page follows although the total is 5000.
        QTest::addRow("page 34 reaches position 1000") << 34 << 5000 << 991 << 30 << false;
        // Page 1 takes 30 of the 45, which leaves 15 from position 31 on.
        QTest::addRow("the last of a small total") << 2 << 45 << 31 << 15 << false;
        QTest::addRow("a total that ends with the page") << 2 << 60 << 31 << 30 << false;
    }

    void pagesThirtyAtATime()
    {
        QFETCH(int, page);
        QFETCH(int, total);
        QFETCH(int, start);
        QFETCH(int, hits);
        QFETCH(bool, more);
        ImageRig rig;
        QVERIFY(rig.started);
        rig.images.setTotal(total);
        // The blanks around the query must be gone from the request, while the one between the
        // words stays.
        const std::optional<NaverImageSearchResult> result = rig.page(u"  blue sky "_s, page);
        QVERIFY(result);
        QCOMPARE(result->start, start);
        QCOMPARE(result->total, total);
        QCOMPARE(result->items.size(), hits);
        // The fake numbers its links by position, so the first link proves which position was
        // really served, not just which one was reported.
        QCOMPARE(result->items.first().link, u"https://img.invalid/%1.jpg"_s.arg(start));
        QCOMPARE(result->items.first().thumbnail, u"https://thumb.invalid/%1.jpg"_s.arg(start));
        QCOMPARE(result->hasMore(), more);
        QCOMPARE(rig.images.requests().size(), 1);
        const TestHttpRequest &sent = rig.images.requests().first();
        QCOMPARE(sent.path, u"/v1/search/image"_s);
        // Decoded in full because the space inside the query travels in encoded form.
        QCOMPARE(sent.query.queryItemValue(u"query"_s, QUrl::FullyDecoded), u"blue sky"_s);
        QCOMPARE(sent.query.queryItemValue(u"display"_s), u"30"_s);
        QCOMPARE(sent.query.queryItemValue(u"start"_s), QString::number(start));
        QCOMPARE(sent.header("X-Naver-Client-Id"), QByteArray(FakeImageSearch::ClientId));
        QCOMPARE(sent.header("X-Naver-Client-Secret"), QByteArray(FakeImageSearch::ClientSecret));
    }

    // Nothing is asked for a blank query, a page before the first, or a page past 1000.
    void asksNothingWhereNothingCanCome()
    {
        ImageRig rig;
        QVERIFY(rig.started);
        QCOMPARE(rig.page(u" \t"_s, 1), std::nullopt);
        QCOMPARE(rig.page(u"sky"_s, 0), std::nullopt);
        // Page 35 would start at 34 * 30 + 1 = 1021. The answer is an empty page, not nullopt, so
        // a caller can tell the end of the list from a refused question.
        const std::optional<NaverImageSearchResult> beyond = rig.page(u"sky"_s, 35);
        QCOMPARE(beyond, std::optional(NaverImageSearchResult{}));
        QVERIFY(!beyond->hasMore());
        QVERIFY(rig.images.requests().isEmpty());
    }

    // Without a whole registration the search is off: it answers nothing and asks nobody.
    void offWithoutARegistration_data()
    {
        QTest::addColumn<NaverImageSearchSettings>("settings");
        const NaverImageSearchSettings whole = registration();
        QTest::addRow("nothing configured") << NaverImageSearchSettings{};
        QTest::addRow("no secret") << NaverImageSearchSettings{.clientId = whole.clientId};
        QTest::addRow("no client id")
            << NaverImageSearchSettings{.clientSecret = whole.clientSecret};
        // A line break inside a header value would end that header and begin another, so such a
        // value switches the search off just as a missing one does.
        QTest::addRow("a value that could break a header") << NaverImageSearchSettings{
            .clientId = whole.clientId + u"\r\nX-Other: 1"_s, .clientSecret = whole.clientSecret};
    }

    void offWithoutARegistration()
    {
        QFETCH(NaverImageSearchSettings, settings);
        ImageRig rig(settings);
        QVERIFY(rig.started);
        QVERIFY(!rig.search->isEnabled());
        QCOMPARE(rig.page(u"sky"_s, 1), std::nullopt);
        // For an enabled search a page this far out is an empty result. Here it is nullopt, so
        // being switched off takes precedence over the page range.
        QCOMPARE(rig.page(u"sky"_s, 40), std::nullopt);
        QVERIFY(rig.images.requests().isEmpty());
    }

    void readsTheRegistrationFromTheEnvironment()
    {
        qputenv(NaverImageSearchSettings::ClientIdVariable, " AbC123 ");
        qputenv(NaverImageSearchSettings::ClientSecretVariable, "xyz789");
        const NaverImageSearchSettings read = NaverImageSearchSettings::fromEnvironment();
        // Unset before the comparisons, because a failing QCOMPARE leaves the method at once and
        // the values would stay set for later tests.
        qunsetenv(NaverImageSearchSettings::ClientIdVariable);
        qunsetenv(NaverImageSearchSettings::ClientSecretVariable);
        QCOMPARE(read.clientId, u"AbC123"_s);
        QCOMPARE(read.clientSecret, u"xyz789"_s);
        QCOMPARE(read.base, u"https://openapi.naver.com"_s);
        QVERIFY(read.isComplete());
        // With the variables gone a fresh read is incomplete, so the values are taken at each call
        // and not kept from the first one.
        QVERIFY(!NaverImageSearchSettings::fromEnvironment().isComplete());
    }

    void takesOnlyALoopbackOriginFromTheEnvironment_data()
    {
        QTest::addColumn<QByteArray>("origin");
        QTest::addColumn<QString>("base");
        const QString service = u"https://openapi.naver.com"_s;
        QTest::addRow("a loopback https origin")
            << "https://127.0.0.5:8444"_ba << u"https://127.0.0.5:8444"_s;
        QTest::addRow("unset") << QByteArray() << service;
        // This row and the two after it each break one condition: the scheme, the loopback host,
        // or an origin without a path. Each falls back to the service's own base.
        QTest::addRow("plain http") << "http://127.0.0.5:8444"_ba << service;
        QTest::addRow("another host") << "https://images.example.com"_ba << service;
        QTest::addRow("with a path") << "https://127.0.0.5:8444/v1"_ba << service;
    }
    // As the cloud's: the registration can only ever be sent to this machine instead of the
    // service, never elsewhere.
    void takesOnlyALoopbackOriginFromTheEnvironment()
    {
        QFETCH(QByteArray, origin);
        // An empty origin stands for a variable that is not set at all.
        if (origin.isEmpty())
            qunsetenv(NaverImageSearchSettings::OriginVariable);
        else
            qputenv(NaverImageSearchSettings::OriginVariable, origin);
        const NaverImageSearchSettings read = NaverImageSearchSettings::fromEnvironment();
        qunsetenv(NaverImageSearchSettings::OriginVariable);
        QTEST(read.base, "base");
    }

    // A failed search answers nothing, and its log names neither header value.
    void failuresAnswerNothingAndLogNoRegistration_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addRow("refused registration") << 401 << sq("{'errorCode':'024'}");
        QTest::addRow("server error") << 500 << "oops"_ba;
        QTest::addRow("a list, not a map") << 200 << "[]"_ba;
        // From here on the status is 200 and one value has the wrong type, and that discards the
        // whole page. Compare readsAPage, where a link that is null or missing costs only its own
        // hit.
        QTest::addRow("items not a list") << 200 << sq("{'items':{'link':'a'}}");
        QTest::addRow("a link that is a number") << 200 << sq("{'items':[{'link':5}]}");
        QTest::addRow("a total in text") << 200 << sq("{'items':[],'total':'40'}");
    }

    void failuresAnswerNothingAndLogNoRegistration()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        ImageRig rig;
        QVERIFY(rig.started);
        rig.images.answer("GET", u"/v1/search/image"_s, status, body);
        QCOMPARE(rig.page(u"sky"_s, 1), std::nullopt);
        // One request shows that the service was asked and that the failure was not followed by a
        // second try.
        QCOMPARE(rig.images.requests().size(), 1);
        const QString lines = rig.log.lines().join(u'\n');
        QVERIFY(!lines.contains(QLatin1StringView(FakeImageSearch::ClientId)));
        QVERIFY(!lines.contains(QLatin1StringView(FakeImageSearch::ClientSecret)));
        QVERIFY(!lines.contains(u"X-Naver"_s, Qt::CaseInsensitive));
    }

    // A page's hits: maps only, links never empty; missing fields take their defaults.
    void readsAPage_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("links");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("start");
        // The start given in the body, 31, wins over the 61 that readsAPage passes in.
        QTest::addRow("hits with and without thumbnails")
            << sq("{'total':7,'start':31,'items':[{'link':'a','thumbnail':'ta'},{'link':'b'}]}")
            << QStringList{u"a"_s, u"b"_s} << 7 << 31;
        // Four of the five entries go: an empty link, a missing one, a null one and an entry that
        // is no map. The total stays at the 3 the service named; it is not recounted from the hits
        // kept.
        QTest::addRow("empty or missing links are dropped")
            << sq("{'total':3,'items':[{'link':'','thumbnail':'t'},{'thumbnail':'t'},"
                  "{'link':null},'x',{'link':'c'}]}")
            << QStringList{u"c"_s} << 3 << 61;
        QTest::addRow("no items, no total") << "{}"_ba << QStringList{} << 0 << 61;
    }

    void readsAPage()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, links);
        QFETCH(int, total);
        QFETCH(int, start);
        // The 61 is the first position of page 3, (3 - 1) * 30 + 1, and serves as the start when
        // the body names none.
        const std::optional<NaverImageSearchResult> page
            = NaverImageSearchUseCases::readPage(parseJson(body).value_or(Json()), 61);
        QVERIFY(page);
        QStringList read;
        for (const NaverImageSearchItem &item : page->items)
            read.append(item.link);
        QCOMPARE(read, links);
        QCOMPARE(page->total, total);
        QCOMPARE(page->start, start);
    }

    void moreAfterAPage_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("hits");
        QTest::addColumn<int>("total");
        QTest::addColumn<bool>("more");
        // The last position held is start + hits - 1, here 30, and 30 is below 31.
        QTest::addRow("below the total") << 1 << 30 << 31 << true;
        QTest::addRow("at the total") << 1 << 30 << 30 << false;
        // 991 + 10 - 1 = 1000 is the last position that can be asked for; the next row ends at
        // 999, so one more page can follow.
        QTest::addRow("last position 1000") << 991 << 10 << 5000 << false;
        QTest::addRow("last position 999") << 990 << 10 << 5000 << true;
        // A page without hits ends the list whatever the total says; otherwise a caller could go
        // on asking for pages that bring nothing.
        QTest::addRow("no hits") << 1 << 0 << 5000 << false;
        QTest::addRow("no total") << 1 << 30 << 0 << false;
    }

    void moreAfterAPage()
    {
        QFETCH(int, start);
        QFETCH(int, hits);
        QFETCH(int, total);
        QFETCH(bool, more);
        QCOMPARE(pageOf(start, hits, total).hasMore(), more);
    }
};

// The class has Q_OBJECT in a .cpp file, so the include of the .moc file at the end has to stay,
// after the class.
ORVIA_TEST(ImageSearchTest)

} // namespace orvia::test

#include "image_search_test.moc"
