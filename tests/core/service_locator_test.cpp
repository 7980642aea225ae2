/*
 * Exercises a locator that finds services by their type and takes both borrowed pointers and owned
 * unique_ptrs. Probe objects append their name to a string list when destroyed, so the tests can
 * tell from that list what the locator let go of and in which order. Where probes are used, the
 * list is declared before the locator and the probes: locals die in reverse order, and a dying
 * probe still writes to the list.
 */
#include "core/service_locator.h"
#include "test_registry.h"

#include <QTest>

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// Records its own destruction, so the test sees when and in which order the locator lets go.
struct LocatorProbe
{
    explicit LocatorProbe(QStringList *log, QString name) : log(log), name(std::move(name)) { }
    ~LocatorProbe() { log->append(name); }
    QStringList *log;
    QString name;
};

// The locator keys on the type, so probes that are to be registered side by side need separate
// structs; the name alone would not tell them apart.
struct LocatorFirst : LocatorProbe
{
    using LocatorProbe::LocatorProbe;
};

struct LocatorSecond : LocatorProbe
{
    using LocatorProbe::LocatorProbe;
};

struct LocatorBorrowed : LocatorProbe
{
    using LocatorProbe::LocatorProbe;
};

struct LocatorUnregistered
{
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class ServiceLocatorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void returnsWhatWasRegisteredByType()
    {
        QStringList destroyed;
        ServiceLocator services;
        LocatorFirst borrowed(&destroyed, QStringLiteral("borrowed"));
        // A raw pointer hands over no ownership: this probe is on the stack and must not be
        // deleted by the locator, unlike the unique_ptr registered next.
        services.registerSingleton(&borrowed);
        services.registerSingleton(
            std::make_unique<LocatorSecond>(&destroyed, QStringLiteral("owned")));

        QVERIFY(services.isRegistered<LocatorFirst>());
        QVERIFY(services.isRegistered<LocatorSecond>());
        QVERIFY(!services.isRegistered<LocatorUnregistered>());
        QCOMPARE(&services.get<LocatorFirst>(), &borrowed);
        QCOMPARE(services.get<LocatorSecond>().name, QStringLiteral("owned"));
        QVERIFY(destroyed.isEmpty());
    }

    void unregisteredLookupNamesTheType()
    {
        ServiceLocator services;
        try {
            (void)services.get<LocatorUnregistered>();
            // Reached only if get() returned; without it a lookup that failed to throw would let
            // the test pass.
            QFAIL("no error for an unregistered type");
        } catch (const ServiceLocatorError &error) {
            const QString message = QString::fromUtf8(error.what());
            QVERIFY2(
                message.contains(u"LocatorUnregistered is not registered"), qPrintable(message));
        }
    }

    void refusesSecondRegistrationAndNull()
    {
        QStringList destroyed;
        ServiceLocator services;
        LocatorFirst first(&destroyed, QStringLiteral("first"));
        LocatorFirst second(&destroyed, QStringLiteral("second"));
        services.registerSingleton(&first);
        QVERIFY_THROWS_EXCEPTION(ServiceLocatorError, services.registerSingleton(&second));
        // The type is spelled out because nullptr gives the compiler nothing to deduce it from.
        QVERIFY_THROWS_EXCEPTION(
            ServiceLocatorError, services.registerSingleton<LocatorSecond>(nullptr));
        // A refused registration must leave the earlier one in place, so the address is compared
        // and not just the presence.
        QCOMPARE(&services.get<LocatorFirst>(), &first);
        QVERIFY(!services.isRegistered<LocatorSecond>());
    }

    void resetDestroysOwnedNewestFirstAndForgetsAll()
    {
        QStringList destroyed;
        ServiceLocator services;
        LocatorBorrowed borrowed(&destroyed, QStringLiteral("borrowed"));
        services.registerSingleton(std::make_unique<LocatorFirst>(&destroyed, u"older"_qs));
        services.registerSingleton(&borrowed);
        services.registerSingleton(std::make_unique<LocatorSecond>(&destroyed, u"newer"_qs));

        services.reset();
        // Registered as older, borrowed, newer: the owned ones go in reverse, and the borrowed one
        // in between leaves no entry because it is still alive.
        QCOMPARE(destroyed, (QStringList{u"newer"_qs, u"older"_qs}));
        QVERIFY(!services.isRegistered<LocatorFirst>());
        QVERIFY(!services.isRegistered<LocatorBorrowed>());

        // A type that is still registered would be refused as a duplicate, so this also shows that
        // reset() freed the slot.
        services.registerSingleton(&borrowed);
        QCOMPARE(&services.get<LocatorBorrowed>(), &borrowed);
    }
};

} // namespace orvia::test

using orvia::test::ServiceLocatorTest;
ORVIA_TEST(ServiceLocatorTest)
#include "service_locator_test.moc"
