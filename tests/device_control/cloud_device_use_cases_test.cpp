/*
 * Checks the app-update question and the member's device calls against a cloud that the test
 * serves itself. The rig puts both on the app's own client; a test sets a canned answer for a
 * method and path, runs the call to its end, then reads the result and the last request the cloud
 * received. The member-device calls give different result types, so each is wrapped as a Call that
 * folds its result into one Outcome, and a single table can drive them all. Answers have to be set
 * before the call runs.
 */
#include "cloud/cloud_test_support.h"
#include "dio_services_rig.h"
#include "repositories/member_device_repository.h"
#include "test_registry.h"
#include "usecases/app_update_use_cases.h"

#include <QTest>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace cloud_device_test_detail {

// The cloud rig with the two use cases under test on the app's own client.
struct CloudDeviceRig : cloud_test_support::CloudRig
{
    [[nodiscard]] TestHttpRequest lastRequest() const { return lastCloudRequest(); }

    // The CloudRig base is built before these members, so `services` exists by the time they take
    // it.
    AppUpdateUseCases appUpdate{services.orviaAppUpdate};
    MemberDeviceRepository memberDevices{services.orviaMemberDevice};
};

// The task's value; a task that threw fails the test through the exception it raises here.
template<class T>
T settled(QCoro::Task<T> task)
{
    return cloud_test_support::run(std::move(task)).value();
}

// What a member-device call gave, in a form a table can hold.
struct Outcome
{
    // The defaults describe a call that listed nothing and met no error; the helpers below fill in
    // only what the result holds.
    QStringList items = {};
    bool flag = false;
    // Optional, so that an error with an empty text still differs from no error.
    std::optional<QString> errorMessage = {};
    int errorStatus = 0;
};

// Data and error are read independently, so a result that carried both would show both. Callers
// name T themselves, as in outcomeOf<bool>, because it cannot be deduced from a lambda passed for
// a std::function.
template<class T>
Outcome outcomeOf(const ResultValue<T> &result, const std::function<QStringList(const T &)> &items)
{
    Outcome outcome;
    if (result.data)
        outcome.items = items(*result.data);
    if (result.error) {
        outcome.errorMessage = result.error->message;
        outcome.errorStatus = result.error->statusCode;
    }
    return outcome;
}

// Missing data reads as false, so the flag is true only when the result really carries true. The
// item function returns an empty list because a removal has nothing to list.
Outcome flagOutcome(const ResultValue<bool> &result)
{
    Outcome outcome = outcomeOf<bool>(result, [](const bool &) { return QStringList{}; });
    outcome.flag = result.data.value_or(false);
    return outcome;
}

// Joins name and id, as in "N10/A1", so one comparison covers both fields and the order of the
// list.
QStringList deviceNames(const MemberDeviceListData &list)
{
    QStringList names;
    for (const MemberDeviceItem &device : list.memberDevices)
        names.append(device.productName + u"/"_s + device.orviaId);
    return names;
}

// The numeric id comes first, as in "7/Desk PC", which also shows that it was read from the
// answer.
QStringList rcNames(const MemberRcListData &list)
{
    QStringList names;
    for (const MemberRcItem &rc : list.rcDevices)
        names.append(QString::number(rc.id) + u"/"_s + rc.deviceName);
    return names;
}

using Call = std::function<Outcome(CloudDeviceRig &, const QString &token)>;

// Each Call waits for its task before it returns, so the request has been made by the time a test
// asks for the last one.
const Call listDevices = [](CloudDeviceRig &rig, const QString &token) {
    return outcomeOf<MemberDeviceListData>(
        settled(rig.memberDevices.fetchMemberDevices(rig.base(), token)), deviceNames);
};
const Call listRcs = [](CloudDeviceRig &rig, const QString &token) {
    return outcomeOf<MemberRcListData>(
        settled(rig.memberDevices.fetchMemberRcDevices(rig.base(), token)), rcNames);
};
// The id A1 is fixed here and has to match the body that memberDeviceRequests expects.
const Call deleteDevice = [](CloudDeviceRig &rig, const QString &token) {
    return flagOutcome(settled(rig.memberDevices.deleteDevice(rig.base(), u"A1"_s, token)));
};
const Call deleteRc = [](CloudDeviceRig &rig, const QString &token) {
    // The 7 ends up in the path, so the routes and expected paths in the tests below use
    // /v1/member/rc/7.
    return flagOutcome(settled(rig.memberDevices.deleteRc(rig.base(), 7, token)));
};

} // namespace cloud_device_test_detail

} // namespace orvia::test

// Specializes a Qt template, which has to happen at global scope; that is why the namespace is
// closed above and opened again below. With it a table column can hold a Call.
Q_DECLARE_METATYPE(orvia::test::cloud_device_test_detail::Call)

namespace orvia::test {

using namespace cloud_device_test_detail;

// The app-update question to the cloud and the member's registered devices.
class CloudDeviceUseCasesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void targetVersionOfAnswer_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        // Stands for an empty optional in the table, so that a version with an empty text would
        // not pass for a missing one.
        const QString none = u"absent"_s;
        QTest::addRow("a version text")
            << 200 << cloud_test_support::sq("{'remoteControlVersions': [{'version': '2.4.0'}]}")
            << u"2.4.0"_s;
        // The JSON number 120 is accepted and turned into the text "120".
        QTest::addRow("a number as text")
            << 200 << cloud_test_support::sq("{'remoteControlVersions': [{'version': 120}]}")
            << u"120"_s;
        QTest::addRow("only the first entry counts")
            << 200
            << cloud_test_support::sq(
                   "{'remoteControlVersions': [{'version': '1.1'}, {'version': '9.9'}]}")
            << u"1.1"_s;
        QTest::addRow("no versions listed")
            << 200 << cloud_test_support::sq("{'remoteControlVersions': []}") << none;
        // A bare text in place of an object is not taken as the version, even though it looks like
        // one.
        QTest::addRow("first entry not an object")
            << 200 << cloud_test_support::sq("{'remoteControlVersions': ['2.4.0']}") << none;
        QTest::addRow("entry without a version")
            << 200 << cloud_test_support::sq("{'remoteControlVersions': [{'name': 'PC'}]}") << none;
        QTest::addRow("not an object") << 200 << cloud_test_support::sq("['2.4.0']") << none;
        // From here on the status itself is the failure, and it ends in the same "absent" as a
        // malformed body.
        QTest::addRow("server error")
            << 500 << cloud_test_support::sq("{'message': 'down'}") << none;
        QTest::addRow("refused") << 401 << cloud_test_support::sq("{'message': 'no'}") << none;
    }

    // Failures read as "no version known": the update check must never break on them.
    void targetVersionOfAnswer()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        CloudDeviceRig rig;
        QVERIFY(rig.started);
        rig.cloud.answer("GET", u"/v1/device/rc/version"_s, status, body);
        // Two layers come back: the outer one says whether the task finished without throwing, the
        // inner one whether a version was found.
        const auto version = cloud_test_support::run(rig.appUpdate.fetchTargetVersion(u"3.2"_s));
        QVERIFY(version); // nothing escapes as an exception
        QCOMPARE(version->value_or(u"absent"_s), expected);
        // Checked for the failing rows too, so "absent" cannot come from a request that was never
        // sent.
        const TestHttpRequest request = rig.lastRequest();
        QCOMPARE(request.path, u"/v1/device/rc/version"_s);
        QCOMPARE(request.query.queryItemValue(u"otaVersion"_s), u"3.2"_s);
        // The test passes only "3.2"; the name PC is added by the code under test.
        QCOMPARE(request.query.queryItemValue(u"remoteControlName"_s), u"PC"_s);
    }

    void unreachableCloudGivesNoVersion()
    {
        // The rig's own server takes no part here, so whether it started is not checked.
        CloudDeviceRig rig;
        // Nothing listens on port 1 of this loopback address: the connection is refused.
        auto &service = rig.services.orviaAppUpdate;
        // Changes one field of a copy and sets the whole back, so the other bases stay as the rig
        // made them.
        CloudBases bases = service.bases();
        bases.cloud = u"https://127.0.0.1:1/v1"_s;
        service.setBases(bases);
        std::exception_ptr error;
        const auto version
            = cloud_test_support::run(rig.appUpdate.fetchTargetVersion(u"3.2"_s), &error);
        // Comes before the dereference below: a task that threw would leave no value to read.
        QVERIFY(!error);
        QCOMPARE(*version, std::optional<QString>());
    }

    void memberDeviceAnswers_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<QString>("errorMessage"); // empty: no error
        QTest::addColumn<int>("errorStatus");
        const QByteArray get = "GET";
        const QByteArray del = "DELETE";
        const QString devices = u"/v1/member/device"_s;
        const QString rcs = u"/v1/member/rc"_s;
        const QString rc7 = u"/v1/member/rc/7"_s;

        QTest::addRow("devices listed")
            << listDevices << get << devices << 200
            << cloud_test_support::sq("{'memberDevices': [{'productName': 'N10', 'orviaId': 'A1'},"
                                      " {'productName': 'W20', 'orviaId': 'B2'}]}")
            << QStringList{u"N10/A1"_s, u"W20/B2"_s} << false << QString() << 0;
        // A successful status with an array where an object is expected gives an empty list and no
        // error.
        QTest::addRow("devices of another shape")
            << listDevices << get << devices << 200 << cloud_test_support::sq("['N10']")
            << QStringList{} << false << QString() << 0;
        QTest::addRow("devices failed") << listDevices << get << devices << 500
                                        << cloud_test_support::sq("{'message': 'cloud down'}")
                                        << QStringList{} << false << u"cloud down"_s << 500;
        QTest::addRow("remotes listed")
            << listRcs << get << rcs << 200
            << cloud_test_support::sq("{'rcDevices': [{'rcDeviceId': 7, 'deviceName': 'Desk PC', "
                                      "'deviceType': 'PC'}]}")
            << QStringList{u"7/Desk PC"_s} << false << QString() << 0;
        // This body has no 'message', so the error text comes from 'error'.
        QTest::addRow("remotes refused")
            << listRcs << get << rcs << 403 << cloud_test_support::sq("{'error': 'forbidden'}")
            << QStringList{} << false << u"forbidden"_s << 403;
        QTest::addRow("device removed")
            << deleteDevice << del << devices << 200 << cloud_test_support::sq("{}")
            << QStringList{} << true << QString() << 0;
        // A 204 has no body to parse and still counts as removed.
        QTest::addRow("device removed, no content")
            << deleteDevice << del << devices << 204 << QByteArray() << QStringList{} << true
            << QString() << 0;
        // The cloud's own text and status both reach the caller, and the flag stays false.
        QTest::addRow("device not removed")
            << deleteDevice << del << devices << 404
            << cloud_test_support::sq("{'message': 'no such device'}") << QStringList{} << false
            << u"no such device"_s << 404;
        QTest::addRow("remote removed")
            << deleteRc << del << rc7 << 200 << cloud_test_support::sq("{}") << QStringList{}
            << true << QString() << 0;
        QTest::addRow("remote not removed")
            << deleteRc << del << rc7 << 500 << cloud_test_support::sq("{'message': 'try later'}")
            << QStringList{} << false << u"try later"_s << 500;
    }

    void memberDeviceAnswers()
    {
        QFETCH(Call, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, items);
        QFETCH(bool, flag);
        QFETCH(QString, errorMessage);
        QFETCH(int, errorStatus);
        CloudDeviceRig rig;
        QVERIFY(rig.started);
        // The answer is tied to this method and path, so a call that went elsewhere would not get
        // it.
        rig.cloud.answer(method, path, status, body);
        const Outcome outcome = call(rig, u"tk-1"_s);
        QCOMPARE(outcome.items, items);
        QCOMPARE(outcome.flag, flag);
        QCOMPARE(outcome.errorMessage.value_or(QString()), errorMessage);
        // The line above cannot tell no error from an error with an empty text, since value_or
        // makes both empty; this one can.
        QCOMPARE(outcome.errorMessage.has_value(), !errorMessage.isEmpty());
        QCOMPARE(outcome.errorStatus, errorStatus);
        const TestHttpRequest request = rig.lastRequest();
        QCOMPARE(request.method, method);
        QCOMPARE(request.path, path);
    }

    // Covers what is sent, where the table above covers what comes back. An empty body column
    // means that the request must carry no body.
    void memberDeviceRequests_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QByteArray>("authorization"); // empty: no header at all
        QTest::addColumn<QByteArray>("body");
        QTest::addRow("devices, signed in")
            << listDevices << u"tk-1"_s << QByteArray("Bearer tk-1") << QByteArray();
        // An empty token has to leave the header out altogether, not send "Bearer " with nothing
        // after it.
        QTest::addRow("devices, no token")
            << listDevices << QString() << QByteArray() << QByteArray();
        QTest::addRow("remotes, signed in")
            << listRcs << u"tk-2"_s << QByteArray("Bearer tk-2") << QByteArray();
        QTest::addRow("device removal names the device")
            << deleteDevice << u"tk-1"_s << QByteArray("Bearer tk-1")
            << QByteArray(R"({"orviaId":"A1"})");
        QTest::addRow("remote removal, no token")
            << deleteRc << QString() << QByteArray() << QByteArray();
    }

    void memberDeviceRequests()
    {
        QFETCH(Call, call);
        QFETCH(QString, token);
        QFETCH(QByteArray, authorization);
        QFETCH(QByteArray, body);
        CloudDeviceRig rig;
        QVERIFY(rig.started);
        // All four routes are set, so whichever Call the row holds finds an answer. "{}" is enough
        // because the outcome is dropped and only the request is examined.
        rig.cloud.answer("GET", u"/v1/member/device"_s, 200, "{}");
        rig.cloud.answer("GET", u"/v1/member/rc"_s, 200, "{}");
        rig.cloud.answer("DELETE", u"/v1/member/device"_s, 200, "{}");
        rig.cloud.answer("DELETE", u"/v1/member/rc/7"_s, 200, "{}");
        call(rig, token);
        const TestHttpRequest request = rig.lastRequest();
        // Presence is compared apart from the value, because an absent header and an empty one
        // could read the same.
        QCOMPARE(request.hasHeader("Authorization"), !authorization.isEmpty());
        QCOMPARE(request.header("Authorization"), authorization);
        // A JSON body is compared after parsing, so spacing and key order do not matter.
        if (body.isEmpty())
            QVERIFY(request.body.isEmpty());
        else
            QCOMPARE(request.json(), parseJson(body));
    }
};

ORVIA_TEST(CloudDeviceUseCasesTest)

} // namespace orvia::test

#include "cloud_device_use_cases_test.moc"
