/*
 * Checks how the program's raw argument vector becomes the list handed on: the program's own name
 * is dropped, and the rest keep their order and count. Rows hold both lists, and the one test
 * compares them.
 */
#include "runner/start_up.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

class StartUpTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void passesTheArgumentsInOrderAsUtf8_data()
    {
        QTest::addColumn<QList<QByteArray>>("argv");
        QTest::addColumn<QList<QByteArray>>("arguments");

        QTest::addRow("program only") << QList<QByteArray>{"orvia_one"_ba} << QList<QByteArray>{};
        QTest::addRow("a link") << QList<QByteArray>{"orvia_one"_ba, "orviaone://play?id=1"_ba}
                                << QList<QByteArray>{"orviaone://play?id=1"_ba};
        QTest::addRow("spaces, quotes, backslashes and UTF-8")
            << QList<QByteArray>{"orvia_one"_ba, "two words"_ba, "say \"hi\""_ba, "a\\b"_ba,
                   "\xed\x95\x9c"_ba}
            << QList<QByteArray>{"two words"_ba, "say \"hi\""_ba, "a\\b"_ba, "\xed\x95\x9c"_ba};
        // An argument that cannot be decoded still takes its place, so later ones do not shift:
        // "caf\xe9" ends in a lead byte with nothing behind it, "\xc3" is half a character, and
        // "b" stays fourth.
        QTest::addRow("not UTF-8 becomes empty in its place")
            << QList<QByteArray>{"orvia_one"_ba, "a"_ba, "caf\xe9"_ba, "\xc3"_ba, "b"_ba}
            << QList<QByteArray>{"a"_ba, QByteArray(), QByteArray(), "b"_ba};
        QTest::addRow("an encoded surrogate is no text") << QList<QByteArray>{
            "orvia_one"_ba, "\xed\xa0\x80"_ba} << QList<QByteArray>{QByteArray()};
        QTest::addRow("empty argument kept") << QList<QByteArray>{"orvia_one"_ba, ""_ba, "x"_ba}
                                             << QList<QByteArray>{QByteArray(), "x"_ba};
    }

    void passesTheArgumentsInOrderAsUtf8()
    {
        QFETCH(QList<QByteArray>, argv);
        QFETCH(QList<QByteArray>, arguments);

        // The pointers borrow the bytes of `argv`, which must stay alive and unchanged until the
        // call below returns.
        std::vector<const char *> pointers;
        for (const QByteArray &argument : std::as_const(argv))
            pointers.push_back(argument.constData());
        // QCOMPARE takes a null and an empty QByteArray as equal, so the rows do not tell them
        // apart.
        QCOMPARE(runner::commandLineArguments(int(pointers.size()), pointers.data()), arguments);
    }
};

} // namespace orvia::test

using orvia::test::StartUpTest;
ORVIA_TEST(StartUpTest)
#include "start_up_test.moc"
