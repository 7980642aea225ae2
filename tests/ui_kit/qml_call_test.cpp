/*
 * Checks that QML can chain a callback on a C++ coroutine, and that the callback runs only while
 * there is still something to call it on. The page asks the asker, whose coroutine waits on a
 * completer; the test then destroys one or more of the parties, completes the completers if the
 * asker still exists, and waits for the coroutine's end to be counted. The callback reports back
 * into the asker's list, which is compared with the list the row expects.
 */
#include "captured_log.h"
#include "core/completer.h"
#include "test_registry.h"
#include "ui_kit/qml_call.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The C++ side of a call that QML chains on: each ask waits until the test answers it, and
// counts its end, thrown or not, in `ended`, which outlives the asker.
class Asker : public QObject
{
    Q_OBJECT

public:
    explicit Asker(int &ended) : m_ended(ended) { }

    Q_INVOKABLE orvia::QmlCall askWord() { return counted(m_word.future(), m_ended); }
    Q_INVOKABLE orvia::QmlCall askNothing() { return counted(m_done.future(), m_ended); }
    Q_INVOKABLE void heard(const QVariant &value) { m_heard.append(value); }

    Completer<QString> m_word;
    Completer<> m_done;
    QVariantList m_heard;

private:
    struct Count
    {
        int &ended;
        ~Count() { ++ended; }
    };
    // Static, with the counter passed in: the coroutine's frame refers to the test's own int and
    // not to the asker, so a call that is still out can count its end after the asker is
    // destroyed.
    template<typename T>
    static QCoro::Task<T> counted(QCoro::Task<T> task, int &ended)
    {
        // Lives in the coroutine's frame, so its destructor adds one whether the body returns,
        // throws or is destroyed while it waits.
        const Count count{ended};
        co_return co_await std::move(task);
    }
    // The form for a task without a value: overload resolution prefers it to the template with T =
    // void.
    static QCoro::Task<> counted(QCoro::Task<> task, int &ended)
    {
        const Count count{ended};
        co_await std::move(task);
    }

    int &m_ended;
};

// A page with a pull-to-refresh ("asking") whose end is told back to the asker.
const QByteArray askingPage = R"(
import QtQuick
Item {
    id: root
    required property QtObject asker
    Item {
        id: asking
        objectName: "asking"
        function askWord() { root.asker.askWord().then(asking, word => root.asker.heard(word)) }
        function askNothing() { root.asker.askNothing().then(asking, () => root.asker.heard("ended")) }
    }
}
)";

// Travels through the data table as an int and is cast back for the switch.
enum class Gone { Nothing, Item, Engine, Window, Owner };

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class QmlCallTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theCallbackRunsOnlyWhileItsItemAndEngineLive_data()
    {
        QTest::addColumn<QByteArray>("ask");
        QTest::addColumn<int>("gone");
        QTest::addColumn<QVariantList>("heard");
        // "deleted" is the word the test completes with further down, so hearing it shows the
        // value passed through; "ended" in the next row is a literal of the page, as that call has
        // no value to hand on.
        QTest::newRow("a word") << "askWord"_ba << int(Gone::Nothing) << QVariantList{u"deleted"_s};
        QTest::newRow("no value") << "askNothing"_ba << int(Gone::Nothing)
                                  << QVariantList{u"ended"_s};
        QTest::newRow("item gone") << "askWord"_ba << int(Gone::Item) << QVariantList{};
        QTest::newRow("engine gone") << "askWord"_ba << int(Gone::Engine) << QVariantList{};
        QTest::newRow("engine gone, no value")
            << "askNothing"_ba << int(Gone::Engine) << QVariantList{};
        QTest::newRow("window closed") << "askWord"_ba << int(Gone::Window) << QVariantList{};
        QTest::newRow("owner gone") << "askWord"_ba << int(Gone::Owner) << QVariantList{};
    }

    // The call is out when the item that asked, its engine, both, or the object that answers
    // go; then it ends. Nothing is called into what went, and (under LSan) nothing is left.
    void theCallbackRunsOnlyWhileItsItemAndEngineLive()
    {
        QFETCH(QByteArray, ask);
        QFETCH(int, gone);
        QFETCH(QVariantList, heard);
        const CapturedLog log;
        int ended = 0;
        auto asker = std::make_unique<Asker>(ended);
        auto engine = std::make_unique<QQmlEngine>();
        QQmlComponent component(engine.get());
        component.setData(askingPage, QUrl(u"qrc:/ui_kit_test/AskingPage.qml"_s));
        std::unique_ptr<QObject> page(component.createWithInitialProperties(
            {{u"asker"_s, QVariant::fromValue(asker.get())}}));
        QVERIFY2(page, qPrintable(component.errorString()));
        // Turns null when the item dies. In the "item gone" row the item also takes itself off its
        // parent's children, so the page does not delete it a second time.
        QPointer<QObject> asking = page->findChild<QObject *>(u"asking"_s);
        QVERIFY(asking);
        // The call must be out, with its callback chained, before the switch removes anything.
        QVERIFY(QMetaObject::invokeMethod(asking, ask.constData()));

        switch (Gone(gone)) {
        case Gone::Nothing:
            break;
        case Gone::Item:
            delete asking.data();
            break;
        case Gone::Engine:
            // The page outlives its engine here: the item is still there, but nothing can run its
            // JavaScript.
            engine.reset();
            break;
        case Gone::Window:
            // Items first, then the engine, the same order as the fixture's destructor.
            page.reset();
            engine.reset();
            break;
        case Gone::Owner:
            // The completers are the asker's members and go with it, so nothing completes them
            // below. The row passes only if their destruction ends the waiting coroutine too.
            asker.reset();
            break;
        }
        if (asker) {
            // Both are completed whichever was asked; just one has a coroutine waiting on it, so
            // `ended` stops at 1.
            asker->m_word.complete(u"deleted"_s);
            asker->m_done.complete();
        }
        // Runs the event loop while it polls, so an end that arrives through a posted event is
        // seen as well.
        QTRY_COMPARE(ended, 1);
        if (asker)
            QCOMPARE(asker->m_heard, heard);
        QCOMPARE(log.count(u"[qml.call]"_s), 0);
        page.reset();
    }
};

ORVIA_TEST(QmlCallTest)

} // namespace orvia::test

#include "qml_call_test.moc"
