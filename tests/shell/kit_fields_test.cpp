/*
 * Loads the field page from QML into a real window and drives its password and clear buttons. The
 * steps run in one slot on one page, so each starts from the state the last one left. Buttons are
 * found by object name inside their own field and pressed by invoking `tap`. The results are read
 * back as plain properties, and a picture is grabbed before the last text is cleared.
 */
#include "child_items.h"
#include "qml_screen_fixture.h"
#include "test_registry.h"

#include <QQmlComponent>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

class KitFieldsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fieldStates()
    {
        QmlScreenFixture screen(u"shell_"_s);
        QQmlComponent component(&screen.engine,
            QUrl::fromLocalFile(QStringLiteral(QT_TESTCASE_SOURCEDIR "/shell/FieldStates.qml")));
        QObject *created = component.create();
        QVERIFY2(created, qPrintable(component.errorString()));
        // The fixture's root takes the created item over; the cast yields null if the page's root
        // is no QQuickItem.
        screen.root.reset(qobject_cast<QQuickItem *>(created));
        screen.window.resize(760, 420);
        screen.root->setSize(QSizeF(760, 420));
        screen.root->setParentItem(screen.window.contentItem());
        screen.window.show();
        QmlScreenFixture::settle();

        const auto field = [&screen](const QString &name) { return screen.find(name); };
        const auto child = [](QQuickItem *in, const QString &name) -> QQuickItem * {
            // A lambda can't call itself by its own name, so the recursive search goes through a
            // std::function captured by reference. It runs depth first and stops at the first
            // match.
            const std::function<QQuickItem *(QQuickItem *)> look = [&](QQuickItem *item) {
                if (item->objectName() == name)
                    return item;
                for (QQuickItem *c : childItemsOf(item)) {
                    if (QQuickItem *found = look(c))
                        return found;
                }
                // The cast gives both returns the type QQuickItem *; a bare nullptr would make the
                // deduced return type ambiguous.
                return static_cast<QQuickItem *>(nullptr);
            };
            return look(in);
        };

        // Password fields start hidden; the eye shows the text and hides it again.
        QQuickItem *password = field(u"password"_s);
        QCOMPARE(password->property("echoMode").toInt(), 2); // TextInput.Password
        QQuickItem *eye = child(password, u"passwordToggle"_s);
        QVERIFY(eye && eye->isVisible());
        QMetaObject::invokeMethod(eye, "tap");
        QCOMPARE(password->property("echoMode").toInt(), 0);
        QMetaObject::invokeMethod(eye, "tap");
        QCOMPARE(password->property("echoMode").toInt(), 2);
        QQuickItem *shown = field(u"passwordShown"_s);
        QMetaObject::invokeMethod(child(shown, u"passwordToggle"_s), "tap");
        QCOMPARE(shown->property("echoMode").toInt(), 0);

        // A field turned into a password field hides its text at once.
        QQuickItem *plain = field(u"plainFocused"_s);
        // 0 is TextInput.Normal, text shown as typed.
        QCOMPARE(plain->property("echoMode").toInt(), 0);
        plain->setProperty("passwordMode", true);
        QCOMPARE(plain->property("echoMode").toInt(), 2);
        plain->setProperty("passwordMode", false);
        QCOMPARE(plain->property("echoMode").toInt(), 0);

        // The clear button: absent while empty and on read-only fields, empties the text.
        QVERIFY(!child(field(u"searchEmpty"_s), u"clearButton"_s)->isVisible());
        QVERIFY(!child(field(u"searchReadOnly"_s), u"clearButton"_s)->isVisible());
        QVERIFY(!child(field(u"searchAction"_s), u"clearButton"_s)->isVisible());
        screen.grab(u"fields"_s);

        QQuickItem *search = field(u"searchText"_s);
        QQuickItem *clear = child(search, u"clearButton"_s);
        QVERIFY(clear->isVisible());
        QMetaObject::invokeMethod(clear, "tap");
        QCOMPARE(search->property("text").toString(), QString());
        // The page goes while its engine and window are still alive; three more frames are then
        // drawn without it.
        screen.root.reset();
        for (int i = 0; i < 3; ++i) {
            QmlScreenFixture::settle();
            screen.window.grabWindow();
        }
    }
};

} // namespace orvia::test

using orvia::test::KitFieldsTest;
ORVIA_TEST(KitFieldsTest)
#include "kit_fields_test.moc"
