/*
 * Checks both halves of the image source choice: the dialog's coroutine in C++ and the option
 * items in QML. The first test starts the coroutine, answers or cancels the request on top of the
 * dialog service, then compares the delivered value. The second loads the options with a dialog as
 * their chooser and looks items up by name. Each run builds its own service and dialog, so no
 * state passes between rows.
 */
#include "qml_fixture.h"
#include "test_registry.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/image_source_dialog.h"
#include "ui_kit/orvia_dialog_request.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

class ImageSourceDialogTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answersWithTheChosenSource_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::newRow("gallery") << u"gallery"_s << false << std::optional<QString>(u"gallery"_s);
        QTest::newRow("address") << u"url"_s << false << std::optional<QString>(u"url"_s);
        // The cancel branch never reads the choice, so it stays empty here.
        QTest::newRow("cancelled") << QString() << true << std::optional<QString>();
    }
    void answersWithTheChosenSource()
    {
        QFETCH(QString, choice);
        QFETCH(bool, cancelled);
        QFETCH(std::optional<QString>, answer);
        DialogService dialogs;
        ImageSourceDialog dialog(dialogs);
        // The outer optional says whether the coroutine finished, the inner one holds its answer.
        // A cancel gives a set outer value around an empty inner one, which a single optional
        // could not tell from no answer.
        std::optional<std::optional<QString>> result;
        QCoro::connect(dialog.showImageSourceDialog(true), this,
            [&result](std::optional<QString> value) { result = value; });
        OrviaDialogRequest *request = dialogs.topDialog();
        QVERIFY(request);
        QCOMPARE(request->contentProperties().value(u"showDefaultOption"_s).toBool(), true);
        if (cancelled)
            request->cancel();
        else
            dialog.choose(choice);
        // Lets whatever the answer queued run before the result is read.
        QCoreApplication::processEvents();
        QVERIFY(result.has_value());
        QCOMPARE(*result, answer);
    }

    void offersTheDefaultOnlyWhenAsked_data()
    {
        QTest::addColumn<bool>("showDefault");
        QTest::newRow("offered") << true;
        QTest::newRow("not offered") << false;
    }
    void offersTheDefaultOnlyWhenAsked()
    {
        QFETCH(bool, showDefault);
        DialogService dialogs;
        ImageSourceDialog dialog(dialogs);
        QmlFixture fixture;
        // Both required properties of the scene have to come with the load, since QML refuses to
        // create an object whose required properties are unset.
        QQuickItem *root = fixture.load(R"(
import QtQuick
import Ui.Kit
Rectangle {
    id: scene
    color: "black"
    required property ImageSourceDialog chooser
    required property bool showDefault
    ImageSourceOptions { width: 300; chooser: scene.chooser; showDefaultOption: scene.showDefault }
})",
            {300, 200},
            {{u"chooser"_s, QVariant::fromValue<QObject *>(&dialog)},
                {u"showDefault"_s, showDefault}});
        QVERIFY2(root, qPrintable(fixture.errors()));
        QVERIFY(fixture.find(u"imageSource_gallery"_s));
        QVERIFY(fixture.find(u"imageSource_url"_s));
        QCOMPARE(fixture.find(u"imageSource_default"_s) != nullptr, showDefault);
    }
};

ORVIA_TEST(ImageSourceDialogTest)

} // namespace orvia::test

#include "image_source_dialog_test.moc"
