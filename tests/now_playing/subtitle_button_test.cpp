/*
 * Tests the subtitle button against a fake streamer, from parsing an answer to the label shown.
 * Setting a playback or a subtitle revision on the controller may start a read of ReadPath, whose
 * answer fills the list, the current item and the shown state; picking a row goes through the
 * dialog service and ends in a request to SendPath. Answers arrive asynchronously, so the tests
 * wait for a state or a request count before comparing, and settle the rig before claiming that
 * nothing happened. A replaced route has to be in place before the call that triggers its request.
 */
#include "dio_services_rig.h"
#include "orvia_one/features/now_playing/bloc/rerovove_subtitle_button_controller.h"
#include "player_panels_rig.h"
#include "process_http.h"
#include "services/http/http_client.h"
#include "services/http/interceptor.h"
#include "services/http/orvia_http_dio.h"
#include "test_registry.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace subtitle_button_detail {

inline const QString ReadPath = u"/dovarude_vozezav_get_subtitle"_s;
inline const QString SendPath = u"/dovarude_vozezav_set_subtitle"_s;

// Counts the answers to subtitle reads that reach the app's HTTP client.
struct SubtitleAnswers : Interceptor
{
    int count = 0;

    // Hands the response on unchanged. The count rises before the next step runs, so a raised
    // count means that the client has the answer, not that the controller has handled it.
    QCoro::Task<ResponseStep> onResponse(HttpResponse response) override
    {
        if (response.requestOptions.uri().path() == ReadPath)
            ++count;
        co_return ResponseStep::next(std::move(response));
    }
};

// The button over a fake streamer of its own, which offers "English" (selected) and
// "Korean".
struct ButtonRig : StreamerPanelRig
{
    // An empty result stands for no current item; an item with an empty label would look the same
    // here.
    [[nodiscard]] QString currentLabel() const
    {
        return button.current() ? button.current()->label : QString();
    }
    // Taps the button and confirms row `row` of the picker.
    [[nodiscard]] bool pick(int row)
    {
        // Kept in the rig because tapping goes on after the picker is confirmed. Tests wait for
        // the task to be ready to know that the choice has been dealt with.
        task = button.tap();
        // Without a dialog the calls below would go through a null pointer, so a picker that fails
        // to open is reported as false.
        if (!waitUntil([&] { return dialogs.topDialog() != nullptr; }))
            return false;
        dialogs.topDialog()->select(row);
        dialogs.topDialog()->confirm();
        settle();
        return true;
    }

    // Two calls with the default trackId describe the same item; passing another id makes a new
    // one. The title stays the same, so the id alone tells the items apart.
    static PlaybackState playing(const QString &playType, const QString &trackId = u"t1"_s)
    {
        PlaybackState playback;
        playback.playType = playType;
        playback.trackId = trackId;
        playback.title = u"Symphony"_s;
        return playback;
    }

    // Members are built in the order of declaration: the dialogs and the base have to stand above
    // the button that is given them.
    DialogService dialogs;
    QString base = streamer.fake.controlBase();
    // The address is looked up through the lambda at the time of use, so a test can change base
    // after construction. The lambda holds this, which ties the button to the rig's place in
    // memory.
    RerovoveSubtitleButtonController button{{.services = appDioServices(),
        .dialogs = dialogs,
        .controlBase = [this] { return std::optional<QString>(base); }}};
    QCoro::Task<> task;
};

} // namespace subtitle_button_detail

using namespace subtitle_button_detail;

class SubtitleButtonTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsTheAnswerShapes_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("items"); // label/language/url
        QTest::addColumn<QString>("current");

        // The first entry has no language and takes its label, giving "English/English/u". The
        // second has only a language: its label and url stay empty, giving "/ko/".
        QTest::addRow("objects, language missing")
            << R"({"subtitle":[{"label":"English","url":"u"},{"language":"ko"}],"currentSubtitle":"ko"})"_ba
            << QStringList{u"English/English/u"_s, u"/ko/"_s} << u"ko"_s;
        // The list may also sit inside "data". A bare text serves as both label and language, the
        // number and the empty object are dropped, and a null current subtitle reads as empty.
        QTest::addRow("texts inside data")
            << R"({"data":{"subtitle":["Deutsch",7,{}],"currentSubtitle":null}})"_ba
            << QStringList{u"Deutsch/Deutsch/"_s} << QString();
        // A "subtitle" that is not an array gives an empty list instead of an error.
        QTest::addRow("no list") << R"({"subtitle":"English"})"_ba << QStringList{} << QString();
    }

    void readsTheAnswerShapes()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, items);
        QFETCH(QString, current);

        const RerovoveSubtitleResult result
            = RerovoveSubtitleResult::fromJson(Json::parse(answer.toStdString()));
        QStringList read;
        // Joining the three fields lets one comparison cover their values, the number of items and
        // their order.
        for (const RerovoveSubtitleItem &item : result.subtitles)
            read.append(item.label + u'/' + item.language + u'/' + item.url);
        QCOMPARE(read, items);
        QCOMPARE(result.currentSubtitle, current);
    }

    void findsTheCurrentItem_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("label");

        // The current value may name an item by language or by label; "ko" and "Korean" both find
        // the second entry.
        QTest::addRow("by language") << u"ko"_s << u"Korean"_s;
        QTest::addRow("by label") << u"Korean"_s << u"Korean"_s;
        QTest::addRow("empty: the first") << QString() << u"English"_s;
        QTest::addRow("unknown: the first") << u"fr"_s << u"English"_s;
    }

    void findsTheCurrentItem()
    {
        QFETCH(QString, current);
        QFETCH(QString, label);

        const QList<RerovoveSubtitleItem> list{
            {u"English"_s, u"en"_s, {}}, {u"Korean"_s, u"ko"_s, {}}};
        QCOMPARE(RerovoveSubtitleButtonController::findCurrent(list, current)->label, label);
        // An empty list has no first item to fall back on, so the result is empty whatever the
        // current value is.
        QCOMPARE(RerovoveSubtitleButtonController::findCurrent({}, current), std::nullopt);
    }

    void otherPlayTypesNeverRead()
    {
        ButtonRig rig;
        rig.button.setPlayback(ButtonRig::playing(u"REROVOVE"_s));
        // A new track id would start a read for the subtitle play type; here it must not.
        rig.button.setPlayback(ButtonRig::playing(u"REROVOVE"_s, u"t2"_s));
        // A request still on its way would be missed by a count taken straight away.
        rig.settle();
        QCOMPARE(rig.requests(ReadPath), 0);
        QVERIFY(!rig.button.isShown());
    }

    void readsOnShowOnItemChangeAndOnRevision()
    {
        ButtonRig rig;
        // Sets the starting revision, so that the same 0 further down is no change. The count of 1
        // checked later also shows that this call adds no read of its own.
        rig.button.setSubtitleRevision(0);
        // Lower case here, upper case in the poll below: the play type matches in either, and the
        // difference does not make a new item.
        rig.button.setPlayback(ButtonRig::playing(u"dovarude_vozezav"_s));
        QVERIFY(waitUntil([&] { return rig.button.isShown(); }));
        QCOMPARE(rig.currentLabel(), u"English"_s);

        // A poll of the same item changes nothing; a new item and a new revision read again.
        rig.button.setPlayback(ButtonRig::playing(u"DOVARUDE_VOZEZAV"_s));
        rig.button.setSubtitleRevision(0);
        rig.settle();
        QCOMPARE(rig.requests(ReadPath), 1);
        rig.button.setPlayback(ButtonRig::playing(u"DOVARUDE_VOZEZAV"_s, u"t2"_s));
        // The counts are running totals: one read for t1, a second for t2, a third for the
        // revision.
        QVERIFY(rig.waitForRequests(ReadPath, 2));
        rig.button.setSubtitleRevision(1);
        QVERIFY(rig.waitForRequests(ReadPath, 3));

        // Another source hides the button at once.
        rig.button.setPlayback(ButtonRig::playing(u"TIDAL"_s));
        // Checked without waiting, since the button has to be hidden and its list emptied before
        // setPlayback returns.
        QVERIFY(!rig.button.isShown());
        QVERIFY(rig.button.subtitles().isEmpty());
    }

    void onlyTheNewestReadCounts()
    {
        ButtonRig rig;
        const auto answers = std::make_shared<SubtitleAnswers>();
        const std::shared_ptr<HttpClient> client = processHttp().client();
        // The client is obtained from processHttp(), not owned by the rig, so its interceptors are
        // saved here. The guard puts them back even when a failed check returns early.
        const QList<std::shared_ptr<Interceptor>> interceptors = client->interceptors();
        client->addInterceptor(answers);
        const auto restore = qScopeGuard([&] { client->setInterceptors(interceptors); });
        // The first read is held; the second, sent once the first has arrived, is answered.
        std::shared_ptr<TestHttpExchange> held;
        rig.streamer.fake.route(streamer_port::Control, "POST", ReadPath,
            [&held](const std::shared_ptr<TestHttpExchange> &exchange) {
                // Storing the exchange without responding leaves the first read open; later
                // requests find held set and are answered at once.
                if (!held)
                    held = exchange;
                else
                    exchange->respondJson(200, Json{{"subtitle", {"Second"}}});
            });
        rig.button.setPlayback(ButtonRig::playing(u"DOVARUDE_VOZEZAV"_s, u"t1"_s));
        // Without this wait the request for t2 could reach the fake first and be the one held.
        QVERIFY(waitUntil([&] { return held != nullptr; }));
        rig.button.setPlayback(ButtonRig::playing(u"DOVARUDE_VOZEZAV"_s, u"t2"_s));
        QVERIFY(waitUntil([&] { return rig.currentLabel() == u"Second"_s; }));
        // The answer for t1 is still outstanding, so a count of 2 below marks its arrival.
        QCOMPARE(answers->count, 1);
        held->respondJson(200, Json{{"subtitle", {"First"}}});
        // The late answer crosses a real socket: it is in once the client has it.
        QVERIFY(waitUntil([&answers] { return answers->count == 2; }));
        // The interceptor counts before the response travels on. Without settling, the comparison
        // could pass before the controller had seen the late answer.
        rig.settle();
        QCOMPARE(rig.currentLabel(), u"Second"_s);
    }

    void aFailedReadHidesTheButton()
    {
        ButtonRig rig;
        rig.button.setPlayback(ButtonRig::playing(u"DOVARUDE_VOZEZAV"_s));
        QVERIFY(rig.waitForRequests(ReadPath, 1));
        // The button has to be visible first; otherwise the later check for hidden would already
        // hold at the start.
        QVERIFY(waitUntil([&] { return rig.button.isShown(); }));
        rig.streamer.fake.route(streamer_port::Control, "POST", ReadPath,
            [](const std::shared_ptr<TestHttpExchange> &exchange) { exchange->respond(503); });
        rig.button.setPlayback(ButtonRig::playing(u"DOVARUDE_VOZEZAV"_s, u"t2"_s));
        QVERIFY(waitUntil([&] { return !rig.button.isShown(); }));
        // The list read for t1 does not stand in for the failed read of t2.
        QCOMPARE(rig.button.current(), std::nullopt);
    }

    void aChoiceIsSentAndShown()
    {
        ButtonRig rig;
        rig.button.setPlayback(ButtonRig::playing(u"DOVARUDE_VOZEZAV"_s));
        QVERIFY(waitUntil([&] { return rig.button.isShown(); }));
        QVERIFY(rig.pick(1));
        QCOMPARE(rig.currentLabel(), u"Korean"_s);
        QVERIFY(rig.waitForRequests(SendPath, 1));
        // The whole item is sent, not its row number; row 1 is the Korean entry.
        const char *sent
            = R"({"subtitle":{"label":"Korean","language":"ko","url":"http://subs.invalid/ko.vtt"}})";
        QCOMPARE(rig.streamer.bodiesTo(SendPath), QStringList{ProcessStreamerRig::compact(sent)});
        QVERIFY(waitUntil([&] { return rig.task.isReady(); }));
        QCOMPARE(rig.currentLabel(), u"Korean"_s);
    }

    void aRefusedChoiceShowsThePreviousOneAgain()
    {
        ButtonRig rig;
        rig.button.setPlayback(ButtonRig::playing(u"DOVARUDE_VOZEZAV"_s));
        QVERIFY(waitUntil([&] { return rig.button.isShown(); }));
        rig.streamer.fake.route(streamer_port::Control, "POST", SendPath,
            [](const std::shared_ptr<TestHttpExchange> &exchange) { exchange->respond(500); });
        QVERIFY(rig.pick(1));
        QVERIFY(rig.waitForRequests(SendPath, 1));
        // The label may show the new choice until the refusal is back, so the test waits for the
        // tap to finish before it expects English again.
        QVERIFY(waitUntil([&] { return rig.task.isReady(); }));
        QCOMPARE(rig.currentLabel(), u"English"_s);
    }

    void withoutAnAddressNothingIsSent()
    {
        ButtonRig rig;
        rig.button.setPlayback(ButtonRig::playing(u"DOVARUDE_VOZEZAV"_s));
        QVERIFY(waitUntil([&] { return rig.button.isShown(); }));
        // Cleared after the read, so there is a list to pick from. The lambda then returns an
        // optional that holds an empty string, not an empty optional.
        rig.base.clear();
        QVERIFY(rig.pick(1));
        QVERIFY(waitUntil([&] { return rig.task.isReady(); }));
        QCOMPARE(rig.requests(SendPath), 0);
        QCOMPARE(rig.currentLabel(), u"English"_s);
    }
};

} // namespace orvia::test

using orvia::test::SubtitleButtonTest;
ORVIA_TEST(SubtitleButtonTest)
#include "subtitle_button_test.moc"
