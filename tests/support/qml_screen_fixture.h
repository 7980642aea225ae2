#pragma once

#include "orvia_one/core/display/app_translations.h"
#include "screenshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include <functional>
#include <memory>

namespace orvia::test {

// A feature's QML screens in an offscreen window. The files of the feature's "screens" and
// "widgets" folders are copied side by side into a temporary folder, as the app's QML module
// lays them out; screenshots are saved as "<prefix><name>".
class QmlScreenFixture
{
public:
    // `feature`: the folder under app/orvia_one/features/.
    QmlScreenFixture(const QString &feature, QString screenshotPrefix)
        : m_screenshotPrefix(std::move(screenshotPrefix))
    {
        engine.addImportPath(QStringLiteral("qrc:/"));
        const QString source
            = QStringLiteral(QT_TESTCASE_SOURCEDIR "/../../app/orvia_one/features/") + feature;
        for (const QString &folder : {QStringLiteral("/screens"), QStringLiteral("/widgets")}) {
            const QDir dir(source + folder);
            for (const QString &name : dir.entryList({QStringLiteral("*.qml")}, QDir::Files))
                QFile::copy(dir.filePath(name), folderCopy.filePath(name));
        }
        window.setColor(Qt::black);
    }

    ~QmlScreenFixture()
    {
        // The scene graph frees the textures of what went at its next frame: draw one while
        // the window is still there.
        root.reset();
        settle();
        window.grabWindow();
    }

    QQuickItem *load(const QString &file, const QVariantMap &properties, QSize size = {900, 700})
    {
        QQmlComponent component(&engine, QUrl::fromLocalFile(folderCopy.filePath(file)));
        QObject *created = component.createWithInitialProperties(properties);
        if (!created) {
            errors = component.errorString();
            qWarning().noquote() << errors;
            return nullptr;
        }
        root.reset(qobject_cast<QQuickItem *>(created));
        window.resize(size);
        root->setSize(size);
        root->setParentItem(window.contentItem());
        window.show();
        settle();
        return root.get();
    }

    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // The window as a user sees it in `language` (English unless said), saved as the
    // screenshot "<prefix><name>". The texts go back to their keys afterwards, which is what
    // the assertions compare.
    QImage grab(const QString &name,
                const AppLocale &language = AppLocale(QStringLiteral("en"), QStringLiteral("US")))
    {
        AppTranslator *translator = installAppTranslations(&engine, language);
        settle();
        QImage image = window.grabWindow();
        saveScreenshot(image, m_screenshotPrefix + name);
        QCoreApplication::removeTranslator(translator);
        engine.retranslate();
        settle();
        return image;
    }

    QQuickItem *find(const QString &name) const
    {
        return findWhere([&name](QQuickItem *item) { return item->objectName() == name; });
    }

    QQuickItem *findWhere(const std::function<bool(QQuickItem *)> &match) const
    {
        return root ? findIn(root.get(), match) : nullptr;
    }

    // Texts of every visible Text item, in tree order.
    QStringList visibleTexts() const
    {
        QStringList out;
        collectTexts(root.get(), out);
        return out;
    }

    QTemporaryDir folderCopy;
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;
    QString errors;

private:
    static QQuickItem *findIn(QQuickItem *item, const std::function<bool(QQuickItem *)> &match)
    {
        if (match(item))
            return item;
        for (QQuickItem *child : item->childItems()) {
            if (QQuickItem *found = findIn(child, match))
                return found;
        }
        return nullptr;
    }

    static void collectTexts(QQuickItem *item, QStringList &out)
    {
        if (!item || !item->isVisible())
            return;
        if (item->inherits("QQuickText")) {
            const QString text = item->property("text").toString();
            if (!text.isEmpty())
                out.append(text);
        }
        for (QQuickItem *child : item->childItems())
            collectTexts(child, out);
    }

    QString m_screenshotPrefix;
};

} // namespace orvia::test
