/*
 * Feeds JSON bodies of login, member, token and session answers to the response readers and
 * compares the debug text of what comes back. Each table row names its record by a short word,
 * which a lookup turns into a type for the shared reading helper. That helper folds value, absence
 * and failure into one string, so a single text column can describe any outcome. A separate test
 * asks the registries directly which readers they hold.
 */
#include "services/records/login_response.h"
#include "services/records/orvia_user_info_response.h"
#include "services/records/serializer_registries.h"
#include "services/records/tidal_session_response.h"
#include "services/records/tidal_token_response.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace account_records_test_detail {

// Turns the outcome into one comparable text: the record's debug text, "absent" for an empty
// optional, or "unreadable" when the reader throws DeserializationError.
template<class T>
QString readThroughConverter(const QByteArray &body)
{
    // A static in a template exists once per T, so each record type builds its registry at its
    // first row and reuses it for later ones.
    static const Serializers registry = converterReadingSerializers(responseMergedSerializers());
    try {
        // The parse result is dereferenced without a check, so a body in the table must be valid
        // JSON even where the record is meant to be unreadable.
        const std::optional<T> record = registry.read<T>(*parseJson(body));
        return record ? toDebugText(*record) : u"absent"_s;
    } catch (const DeserializationError &) {
        return u"unreadable"_s;
    }
}

QString readNamed(const QString &type, const QByteArray &body)
{
    if (type == u"login")
        return readThroughConverter<LoginResponse>(body);
    if (type == u"member")
        return readThroughConverter<OrviaUserInfoResponse>(body);
    if (type == u"token")
        return readThroughConverter<TidalTokenResponse>(body);
    if (type == u"session")
        return readThroughConverter<TidalSessionResponse>(body);
    // A misspelt word in the table ends the run here instead of passing as some reading result.
    qFatal("unknown record in table");
}

} // namespace account_records_test_detail

using account_records_test_detail::readNamed;

// Qt Test runs the private slots, and a slot ending in _data fills the table for the slot of the
// same name.
class AccountTokenRecordsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsTheAnswers_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("read");

        // The body starts with message, yet the expected text ends with it: the order comes from
        // the record and not from the JSON. The escaped slashes come out as plain ones.
        QTest::addRow("a signed-in login, fields in declaration order")
            << u"login"_s
            << R"({"message":"OK","code":"200","profileImage":"https:\/\/cdn.example/p/7.jpg",
                  "userName":"Mina","email":"mina@example.com","accessToken":"eyJhbGciOi.eyJpZCI6N30.sig"})"_ba
            << u"LoginResponse {accessToken=eyJhbGciOi.eyJpZCI6N30.sig, email=mina@example.com, "
               "userName=Mina, profileImage=https://cdn.example/p/7.jpg, code=200, message=OK}"_s;
        // The number 200 prints like the quoted one above, and fields that were not sent are left
        // out of the text.
        QTest::addRow("a login without e-mail and a numeric code")
            << u"login"_s << R"({"code":200,"accessToken":"t"})"_ba
            << u"LoginResponse {accessToken=t, code=200}"_s;
        // An empty text is kept and prints as "message=", while a null userName vanishes like a
        // missing one.
        QTest::addRow("a refused login with an empty message")
            << u"login"_s << R"({"code":"401","message":"","userName":null})"_ba
            << u"LoginResponse {code=401, message=}"_s;
        // One field of the wrong shape fails the whole record; the good code is not delivered
        // alone.
        QTest::addRow("a login whose token is an object")
            << u"login"_s << R"({"code":"200","accessToken":{"jwt":"t"}})"_ba << u"unreadable"_s;
        QTest::addRow("the streamer's member under its own key")
            << u"member"_s
            << R"({"accesskey":"eyJ.x.y","email":"mina@example.com","userName":"Mina"})"_ba
            << u"OrviaUserInfoResponse {accessKey=eyJ.x.y, email=mina@example.com, userName=Mina}"_s;
        QTest::addRow("a standby answer keeps its key")
            << u"member"_s << R"({"code":"SLEEP","accesskey":"eyJ.x.y"})"_ba
            << u"OrviaUserInfoResponse {accessKey=eyJ.x.y, code=SLEEP}"_s;
        // Keys match by exact case, so accessKey is just an unknown key here and leaves an empty
        // record, not an error.
        QTest::addRow("the key in another letter case is no member")
            << u"member"_s << R"({"accessKey":"eyJ.x.y"})"_ba << u"OrviaUserInfoResponse {}"_s;
        // The scope and the user's email have no place in the records and are dropped silently.
        QTest::addRow("a token answer with its user nested")
            << u"token"_s << R"({"access_token":"at-1","refresh_token":"rt-1","token_type":"Bearer",
                  "expires_in":86400,"user":{"userId":190245,"username":"mina","countryCode":"KR",
                  "email":"ignored"},"scope":"r_usr w_usr"})"_ba
            << u"TidalTokenResponse {accessToken=at-1, refreshToken=rt-1, tokenType=Bearer, "
               "expiresIn=86400, user=TidalTokenUserDTO {userId=190245, username=mina, "
               "countryCode=KR}}"_s;
        QTest::addRow("a refresh without refresh token or user")
            << u"token"_s << R"({"access_token":"at-2","expires_in":"3600","user":null})"_ba
            << u"TidalTokenResponse {accessToken=at-2, expiresIn=3600}"_s;
        QTest::addRow("a token answer whose user is text")
            << u"token"_s << R"({"access_token":"at","user":"mina"})"_ba << u"unreadable"_s;
        // Inside user, access_token and user_id are not taken: the nested record knows userId, so
        // the result is 2 and not 1.
        QTest::addRow("the token's user read with its own keys")
            << u"token"_s << R"({"user":{"access_token":"x","user_id":"1","userId":"2"}})"_ba
            << u"TidalTokenResponse {user=TidalTokenUserDTO {userId=2}}"_s;
        QTest::addRow("a session with a numeric user id")
            << u"session"_s
            << R"({"sessionId":"5f1c-aa","userId":190245,"countryCode":"KR","channelId":1})"_ba
            << u"TidalSessionResponse {sessionId=5f1c-aa, userId=190245, countryCode=KR}"_s;
        // A list in place of the object is an error, unlike an object without known keys.
        QTest::addRow("a session answer that is a list of entries")
            << u"session"_s << R"([{"sessionId":"a"}])"_ba << u"unreadable"_s;
    }

    void readsTheAnswers()
    {
        QFETCH(QString, record);
        QFETCH(QByteArray, body);
        QFETCH(QString, read);
        QCOMPARE(readNamed(record, body), read);
    }

    void registriesHoldTheReaders()
    {
        for (const QString &name : {u"LoginResponse"_s, u"OrviaUserInfoResponse"_s,
                 u"TidalSessionResponse"_s, u"TidalTokenResponse"_s, u"TidalTokenUserDTO"_s}) {
            // The name is the failure message, since the line alone would not tell which pass of
            // the loop failed.
            QVERIFY2(baseResponseSerializers().readerForWireName(name), qPrintable(name));
            QVERIFY2(responseMergedSerializers().readerForWireName(name), qPrintable(name));
        }
        // The model registry knows the nested user but not the answer around it, so whole token
        // answers need a response registry.
        QVERIFY(baseModelSerializers().readerFor<TidalTokenUserDTO>());
        QVERIFY(!baseModelSerializers().readerFor<TidalTokenResponse>());
    }
};

ORVIA_TEST(AccountTokenRecordsTest)

} // namespace orvia::test

#include "account_token_records_test.moc"
