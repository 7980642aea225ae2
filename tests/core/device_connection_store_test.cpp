/*
 * Checks how a DeviceConnection is written to the preferences and read back, on a temporary store
 * for each slot. A save replaces the whole record: fields that are blank or absent are removed,
 * not kept from before. The recent address has a key of its own, which outlives both such a save
 * and a clear. save() and clear() are coroutines, so QCoro::waitFor() runs them to their end
 * before anything is read.
 */
#include "core/device_connection_store.h"
#include "core/orvia_preferences.h"
#include "temp_preferences.h"
#include "test_registry.h"

#include <QCoroTask>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

class DeviceConnectionStoreTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void savedRecordSurvivesARestart()
    {
        TempPreferences prefs;
        // The blanks around address, token and name are deliberate: they show which fields are
        // trimmed on the way in.
        const DeviceConnection saved{.ip = u" 192.168.0.10 "_s,
            .orviaToken = u" token with blanks "_s,
            .name = u"  Living room  "_s,
            .type = u"W20"_s,
            .version = u"3.1"_s,
            .deviceId = u"abc"_s,
            .useHttps = false,
            .apiVersion = 9};
        QCoro::waitFor(DeviceConnectionStore(*prefs).save(saved));
        prefs.restart();

        // Read through a new store object after the restart, so the values can only come from what
        // was written.
        const DeviceConnection loaded = DeviceConnectionStore(*prefs).load();
        QCOMPARE(loaded.ip, std::optional(u"192.168.0.10"_s));
        // The token keeps its outer blanks, as a changed token would no longer match; address and
        // name come back trimmed.
        QCOMPARE(loaded.orviaToken, saved.orviaToken);
        QCOMPARE(loaded.name, std::optional(u"Living room"_s));
        QCOMPARE(loaded.useHttps, std::optional(false));
        QCOMPARE(loaded.apiVersion, std::optional(9));
        QCOMPARE(
            prefs->getString(PreferenceKeys::DeviceRecentIp), std::optional(u"192.168.0.10"_s));
        // The token must not appear in the file as plain text, although load() gives it back
        // unchanged.
        QVERIFY(!prefs.preferenceFileBytes().contains("token with blanks"));
    }

    void blankOrAbsentFieldsAreRemoved()
    {
        TempPreferences prefs;
        DeviceConnectionStore store(*prefs);
        QCoro::waitFor(store.save({.ip = u"10.0.0.5"_s,
            .orviaToken = u"t"_s,
            .name = u"Den"_s,
            .useHttps = true,
            .apiVersion = 8}));
        // Token and name are present but blank; address, https flag and API version are absent.
        // Both kinds must remove the stored value.
        QCoro::waitFor(store.save({.orviaToken = QString(), .name = u"   "_s}));

        const DeviceConnection loaded = store.load();
        // Equal to a default record, so removed fields come back absent and not as empty strings,
        // 0 or false.
        QCOMPARE(loaded, DeviceConnection{});
        QVERIFY(!prefs->containsKey(PreferenceKeys::DeviceName));
        QVERIFY(!prefs->containsKey(PreferenceKeys::DeviceApiVersion));
        // The last address ever saved stays when a record without one is saved.
        QCOMPARE(prefs->getString(PreferenceKeys::DeviceRecentIp), std::optional(u"10.0.0.5"_s));
    }

    void clearKeepsTheRecentAddress()
    {
        TempPreferences prefs;
        DeviceConnectionStore store(*prefs);
        QCoro::waitFor(store.save({.ip = u"10.0.0.5"_s, .deviceId = u"d"_s, .apiVersion = 12}));
        QCoro::waitFor(store.clear());
        QVERIFY(!store.load().isConnected());
        QCOMPARE(store.load().apiVersion, std::optional<int>());
        QCOMPARE(prefs->getString(PreferenceKeys::DeviceRecentIp), std::optional(u"10.0.0.5"_s));
    }

    void loadKeepsUnwrittenFlagsAbsent()
    {
        TempPreferences prefs;
        // Written straight to the key and not through save(), so the flags have never been stored.
        prefs->setString(PreferenceKeys::DeviceIp, u"10.0.0.5"_s);
        const DeviceConnection loaded = DeviceConnectionStore(*prefs).load();
        // Absent must not turn into 0 or false: a false flag would switch https off, while an
        // absent one leaves it on.
        QCOMPARE(loaded.apiVersion, std::optional<int>());
        QCOMPARE(loaded.useHttps, std::optional<bool>());
        QVERIFY(loaded.isConnected());
    }
};

} // namespace orvia::test

using orvia::test::DeviceConnectionStoreTest;
ORVIA_TEST(DeviceConnectionStoreTest)
#include "device_connection_store_test.moc"
