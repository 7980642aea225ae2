/*
 * Checks the app's translations at three levels: lookup rules over two tiny tables, the shipped
 * tables against the keys named in the app's sources, and live QML whose texts follow a language
 * switch. Lookup goes from the chosen locale's table to English and then to the key itself, with
 * the plural form chosen by the count. The lower-level tests install an AppTranslator of their
 * own, while the QML and Qt-text tests go through installAppTranslations and switchAppLanguage.
 * The translator is global to the application, so each test has to leave none installed.
 */
#include "child_items.h"
#include "core/clock.h"
#include "orvia_one/app_state/display/app_translations.h"
#include "orvia_one/shared/queue/queue_types.h"
#include "sources/cloud/orvia_classic_sections.h"
#include "test_time_scale.h"
#include "ui_kit/app_clock.h"
#include "ui_kit/service_sync.h"

#include "required_tool.h"
#include "screenshot.h"
#include "test_registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <functional>
#include <memory>

// A statically linked QML plugin has to be imported by name, or the linker may drop it; the kit
// dialog test needs it for `import Ui.Kit`.
Q_IMPORT_QML_PLUGIN(Ui_KitPlugin)

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// Two small tables in a folder of their own, so the lookup rules do not depend on the texts
// the app ships.
class TranslationTablesFolder
{
public:
    // The tables differ on purpose: "only_en" is missing in Korean, "blank" is empty in Korean and
    // missing in English, "not_text" is a number, and "days" has plural forms in English but one
    // plain text in Korean.
    TranslationTablesFolder()
    {
        write(u"en_US"_s, R"({
            "greeting": "Hello %1",
            "only_en": "English only",
            "both": "Both in English",
            "days": {"one": "%n day ago", "other": "%n days ago"},
            "not_text": 5
        })");
        write(u"ko_KR"_s, R"({
            "both": "둘 다",
            "days": "%n일 전",
            "blank": ""
        })");
    }

    QString path() const { return m_dir.path(); }

private:
    // A failing QVERIFY returns from this helper only, so the constructor carries on and the test
    // then fails on its lookups. The QFile closes, and so writes out its data, when it goes out of
    // scope.
    void write(const QString &locale, const char *json)
    {
        QFile file(m_dir.filePath(locale + u".json"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(json);
    }

    // The folder is deleted together with this object, so tests keep the object alive while a
    // translator reads from it.
    QTemporaryDir m_dir;
};

class AppTranslationsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test function and each data row. Deleting a translator also takes it out of
    // the application, and deleting null does nothing, which covers the tests that installed none
    // this way.
    void cleanup()
    {
        // Later tests of this area read keys untranslated.
        delete installedAppTranslator();
    }

    void looksUpTheChosenTableThenEnglishThenTheKey_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("count"); // -1: no count
        QTest::addColumn<QString>("shown");

        QTest::newRow("chosen table") << u"ko_KR"_s << u"both"_s << -1 << u"둘 다"_s;
        QTest::newRow("missing in chosen: English")
            << u"ko_KR"_s << u"only_en"_s << -1 << u"English only"_s;
        QTest::newRow("missing everywhere: the key")
            << u"ko_KR"_s << u"no_such_key"_s << -1 << u"no_such_key"_s;
        // The Korean text is empty, which counts as missing, and English has no such key either,
        // so the key itself is shown.
        QTest::newRow("empty text: English") << u"ko_KR"_s << u"blank"_s << -1 << u"blank"_s;
        QTest::newRow("not a text: the key") << u"en_US"_s << u"not_text"_s << -1 << u"not_text"_s;
        QTest::newRow("no table for the locale: English")
            << u"ja_JP"_s << u"both"_s << -1 << u"Both in English"_s;
        QTest::newRow("unsupported locale: English")
            << u"pt_BR"_s << u"both"_s << -1 << u"Both in English"_s;
        // A bare "ko" finds the ko_KR table, while ja_JP and pt_BR above, for which the folder has
        // no table, read English.
        QTest::newRow("locale mapped onto a supported one")
            << u"ko"_s << u"both"_s << -1 << u"둘 다"_s;
        QTest::newRow("count, singular") << u"en_US"_s << u"days"_s << 1 << u"1 day ago"_s;
        QTest::newRow("count, plural") << u"en_US"_s << u"days"_s << 12 << u"12 days ago"_s;
        // A plain text serves for every count, and %n is still replaced in it: 1 gives "1일 전".
        QTest::newRow("count without forms") << u"ko_KR"_s << u"days"_s << 1 << u"1일 전"_s;
        // Without a count no form can be chosen: the "other" text is used and its %n stays as it
        // is.
        QTest::newRow("forms, no count") << u"en_US"_s << u"days"_s << -1 << u"%n days ago"_s;
    }

    void looksUpTheChosenTableThenEnglishThenTheKey()
    {
        QFETCH(QString, locale);
        QFETCH(QString, key);
        QFETCH(int, count);
        QFETCH(QString, shown);

        const TranslationTablesFolder folder;
        AppTranslator translator;
        translator.load(AppLocale::fromText(locale), folder.path());
        QCoreApplication::installTranslator(&translator);
        const QByteArray id = key.toUtf8();
        // When no translator has a text, qtTrId returns the id, which is how the rows that expect
        // the key get it.
        QCOMPARE(qtTrId(id.constData(), count), shown);
        // The translator is a local object and must not stay installed. If a comparison above
        // returns early, its destructor removes it instead.
        QCoreApplication::removeTranslator(&translator);
    }

    void takesArgumentsAndLeavesContextTextsAlone()
    {
        const TranslationTablesFolder folder;
        AppTranslator translator;
        translator.load(AppLocale(u"en"_s, u"US"_s), folder.path());
        QCoreApplication::installTranslator(&translator);
        // The lookup leaves %1 alone, so the caller can fill it in with arg().
        QCOMPARE(qtTrId("greeting").arg(u"Ana"_s), u"Hello Ana"_s);
        // tr()/qsTr() texts carry a context; their source text is no key of the tables.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "both"), u"both"_s);
        QCoreApplication::removeTranslator(&translator);
    }

    void missingTableLeavesKeysShown()
    {
        AppTranslator translator;
        translator.load(AppLocale(u"ko"_s, u"KR"_s), u"/nonexistent/lang"_s);
        QVERIFY(translator.isEmpty());
        // The translator itself answers with no text; showing the key instead is left to Qt's
        // lookup functions.
        QCOMPARE(translator.translate(nullptr, "both"), QString());
    }

    void pluralFormsFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("form");

        QTest::newRow("en 1") << u"en"_s << 1 << u"one"_s;
        QTest::newRow("en 0") << u"en"_s << 0 << u"other"_s;
        QTest::newRow("de 2") << u"de"_s << 2 << u"other"_s;
        // French counts zero as singular, unlike English; Korean and Chinese use the same form for
        // every count.
        QTest::newRow("fr 0") << u"fr"_s << 0 << u"one"_s;
        QTest::newRow("ko 1") << u"ko"_s << 1 << u"other"_s;
        QTest::newRow("zh 1") << u"zh"_s << 1 << u"other"_s;
        // Russian goes by the last digits: 21 ends in 1 and takes "one", 3 takes "few", and 25
        // takes "many". Numbers ending in 11 to 14 are the exception and take "many", which is why
        // 11 and 13 differ from 21 and 3.
        QTest::newRow("ru 21") << u"ru"_s << 21 << u"one"_s;
        QTest::newRow("ru 11") << u"ru"_s << 11 << u"many"_s;
        QTest::newRow("ru 3") << u"ru"_s << 3 << u"few"_s;
        QTest::newRow("ru 13") << u"ru"_s << 13 << u"many"_s;
        QTest::newRow("ru 25") << u"ru"_s << 25 << u"many"_s;
    }

    void pluralFormsFollowTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(int, count);
        QFETCH(QString, form);
        QCOMPARE(AppTranslations::pluralForm(language, count), form);
    }

    // Every shipped table belongs to a supported locale and only holds keys that English
    // answers too (a key English lacks is a typo, or a text nobody reads).
    void shippedTablesAreSupportedLocalesOverEnglishKeys()
    {
        const QDir folder(AppTranslations::TableFolder);
        const QStringList files = folder.entryList({u"*.json"_s}, QDir::Files);
        // Without this check a wrong or empty folder would let the loop below pass with nothing
        // examined.
        QVERIFY2(files.contains(u"en_US.json"_s), qPrintable(files.join(u", "_s)));
        const TranslationTable english
            = AppTranslations::readTable(folder.filePath(u"en_US.json"_s));
        // These spellings are the keys as the tables hold them, "device_connect_sucess" included;
        // a corrected spelling here would not be found.
        for (const char *key : {"startup_failed_title", "startup_quit", "device_connect_sucess",
                 "time_min", "confirm", "cancel"})
            QVERIFY2(english.contains(QString::fromLatin1(key)), key);
        for (const QString &file : files) {
            // Cuts off ".json", five characters: "ko_KR.json" gives "ko_KR".
            const QString name = file.chopped(5);
            const AppLocale locale = AppLocale::fromText(name);
            // The name has to survive the way through AppLocale and back, so a file name in
            // another spelling fails even if fromText can read it.
            QVERIFY2(L10n::locales().contains(locale) && locale.toText() == name, qPrintable(file));
            const TranslationTable table = AppTranslations::readTable(folder.filePath(file));
            QVERIFY2(!table.isEmpty(), qPrintable(file));
            for (auto it = table.cbegin(); it != table.cend(); ++it) {
                QVERIFY2(english.contains(it.key()), qPrintable(file + u": "_s + it.key()));
                // Each entry needs the "other" form, since that is the one shown when no count is
                // given.
                QVERIFY2(!it->value(AppTranslations::OtherForm).isEmpty(),
                    qPrintable(file + u": "_s + it.key()));
            }
        }
    }

    // Every key the app can name is in both shipped tables, so no screen shows a raw key: the
    // literal qsTrId/qtTrId keys of the app's sources (read from the source tree the tests are
    // built from), the section titles the sources name (a section's title reaches QML as data
    // and is translated there: every key handed to sectionTitled, every "…sec_…" literal and
    // the classical genres' labels) and the key tables whose entries are translated later.
    void everyKeyTheAppNamesIsInBothTables()
    {
        QSet<QString> keys;
        // These label keys come out of functions, so a search for qsTrId literals may not find
        // them; they are collected by calling the functions for each type.
        for (const QString &type : QueueTypes::all() + QStringList{QueueTypes::Total})
            keys.insert(QueueTypes::labelKey(type));
        for (const char *type : {"PLAYLIST", "FAVORITE_TRACK", "FAVORITE_VIDEO", "FAVORITE_ALBUM",
                 "FAVORITE_ARTIST", "FAVORITE_PLAYLIST", "MY_PLAYLIST_FAVORITE"})
            keys.insert(syncTypeLabelKey(QString::fromLatin1(type)));
        for (const char *service : {"TIDAL", "QOBUZ", "BUGS"})
            keys.insert(otherServiceSyncingToast(u"NONE"_s, QString::fromLatin1(service)).value());
        for (const ContentItem &genre : OrviaClassicSections::genreModule().items)
            keys.insert(genre.title);

        const QString sources = QStringLiteral(QT_TESTCASE_SOURCEDIR "/../app");
        // The first group takes the key from a call such as qsTrId("cancel") or
        // sectionTitled(u"…"). The second takes a bare literal with a "sec_" part, so
        // "home_sec_new" would match wherever it stands. A match fills just one of the groups.
        const QRegularExpression literalKey(
            u"\\b(?:q[st]TrId\\(\\s*|sectionTitled\\(\\s*u)\"([^\"]+)\""
            u"|\"((?:[a-z]+_)*sec_[a-z0-9_]+)\""_s);
        QDirIterator files(sources, {u"*.cpp"_s, u"*.h"_s, u"*.qml"_s, u"*.js"_s}, QDir::Files,
            QDirIterator::Subdirectories);
        int literalCount = 0;
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            for (const auto &match : literalKey.globalMatch(QString::fromUtf8(file.readAll()))) {
                keys.insert(match.hasCaptured(1) ? match.captured(1) : match.captured(2));
                ++literalCount;
            }
        }
        // A wrong source path would give no files, and a broken pattern no matches; both would
        // make the test pass unnoticed. The count is of occurrences, not of distinct keys.
        QVERIFY2(literalCount > 100, qPrintable(sources));
        keys.remove(u"key"_s); // the name of an argument in a comment, not a key

        const QDir folder(AppTranslations::TableFolder);
        for (const char *locale : {"en_US", "ko_KR"}) {
            const QString file = QString::fromLatin1(locale) + u".json"_s;
            const TranslationTable table = AppTranslations::readTable(folder.filePath(file));
            QStringList missing;
            // as_const keeps the range loop from detaching the implicitly shared set.
            for (const QString &key : std::as_const(keys)) {
                if (!table.contains(key))
                    missing.append(key);
            }
            // A QSet has no fixed order; sorting keeps the failure message the same from run to
            // run.
            missing.sort();
            QVERIFY2(missing.isEmpty(), qPrintable(file + u": "_s + missing.join(u", "_s)));
        }
    }

    // Texts that count take the plural form of the count in each shipped table: one track is
    // no "tracks".
    void shippedCountingTextsTakeTheirPluralForm_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("shown");

        const QByteArray remove = "queue_delete_confirm";
        // The same key is read with one and with several: English changes the noun, "track" to
        // "tracks", while the Korean texts change only the number.
        QTest::newRow("English, one") << u"en_US"_s << remove << 1 << u"Delete 1 selected track?"_s;
        QTest::newRow("English, three")
            << u"en_US"_s << remove << 3 << u"Delete 3 selected tracks?"_s;
        QTest::newRow("Korean, one") << u"ko_KR"_s << remove << 1 << u"선택한 1곡을 삭제할까요?"_s;
        QTest::newRow("Korean, three")
            << u"ko_KR"_s << remove << 3 << u"선택한 3곡을 삭제할까요?"_s;
        const QByteArray disc = "cd_track_count";
        QTest::newRow("disc, English, one") << u"en_US"_s << disc << 1 << u"1 track"_s;
        QTest::newRow("disc, English, twelve") << u"en_US"_s << disc << 12 << u"12 tracks"_s;
        QTest::newRow("disc, Korean") << u"ko_KR"_s << disc << 12 << u"12곡"_s;
        const QByteArray videos = "queue_video_count";
        QTest::newRow("video queue, English, one") << u"en_US"_s << videos << 1 << u"1 video"_s;
        QTest::newRow("video queue, English, two") << u"en_US"_s << videos << 2 << u"2 videos"_s;
        QTest::newRow("video queue, Korean") << u"ko_KR"_s << videos << 3 << u"동영상 3개"_s;
    }

    void shippedCountingTextsTakeTheirPluralForm()
    {
        QFETCH(QString, locale);
        QFETCH(QByteArray, key);
        QFETCH(int, count);
        QFETCH(QString, shown);

        AppTranslator translator;
        // With no folder given, load reads the tables the app ships, unlike the lookup tests
        // above.
        translator.load(AppLocale::fromText(locale));
        QCoreApplication::installTranslator(&translator);
        const QString text = qtTrId(key.constData(), count);
        // The translator is removed before the comparison, because a failing QCOMPARE returns at
        // once and would skip any line after it.
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(text, shown);
    }

    // A key whose English text has plural forms is never named without its count in the app's
    // sources: without one Qt shows the "other" form with "%n" in it.
    void pluralKeysAreNamedWithTheirCount()
    {
        const QDir folder(AppTranslations::TableFolder);
        const TranslationTable english
            = AppTranslations::readTable(folder.filePath(u"en_US.json"_s));
        QStringList plural;
        for (auto it = english.cbegin(); it != english.cend(); ++it) {
            // A key counts as plural when it has several forms, or when its only text contains %n
            // and so needs a number too.
            if (it->size() > 1 || it->value(AppTranslations::OtherForm).contains(u"%n"_s))
                plural.append(it.key());
        }
        // A known plural key must have been collected; with an empty list the search below could
        // find nothing to report.
        QVERIFY(plural.contains(u"queue_delete_confirm"_s));

        const QString sources = QStringLiteral(QT_TESTCASE_SOURCEDIR "/../app");
        // Matches only calls that close right after the key: qsTrId("x") is caught, while in
        // qsTrId("x", 5) a comma follows and the call passes.
        const QRegularExpression withoutCount(u"\\bq[st]TrId\\(\\s*\"([^\"]+)\"\\s*\\)"_s);
        QDirIterator files(sources, {u"*.cpp"_s, u"*.h"_s, u"*.qml"_s, u"*.js"_s}, QDir::Files,
            QDirIterator::Subdirectories);
        QStringList uncounted;
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            for (const auto &match : withoutCount.globalMatch(QString::fromUtf8(file.readAll()))) {
                if (plural.contains(match.captured(1)))
                    uncounted.append(
                        QDir(sources).relativeFilePath(path) + u": "_s + match.captured(1));
            }
        }
        QVERIFY2(uncounted.isEmpty(), qPrintable(uncounted.join(u", "_s)));
    }

    void languageSwitchRetranslatesLoadedQml()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // The texts are bindings, so they can be evaluated again when the language changes. The
        // object is created before a translator exists, and so it shows the raw key at first.
        component.setData(R"(
import QtQuick
Item {
    property string quit: qsTrId("startup_quit")
    property string label: qsTrId("qobuz_label_album").arg("ECM")
    property string ago: qsTrId("time_min", 5)
}
)",
            QUrl());
        const std::unique_ptr<QObject> item(component.create());
        QVERIFY2(item, qPrintable(component.errorString()));
        QCOMPARE(item->property("quit").toString(), u"startup_quit"_s);

        // Passing the engine is what lets the existing object change: its three properties are
        // read again without creating it anew.
        AppTranslator *translator = installAppTranslations(&engine, AppLocale(u"en"_s, u"US"_s));
        QVERIFY(translator);
        QCOMPARE(item->property("quit").toString(), u"Quit"_s);
        QCOMPARE(item->property("label").toString(), u"More from ECM"_s);
        QCOMPARE(item->property("ago").toString(), u"5 minutes ago"_s);
        QVERIFY(translator->localizations().locale() == AppLocale(u"en"_s, u"US"_s));

        // The switch reloads the installed translator and does not replace it, so pointers to it
        // stay valid. The "ECM" argument is kept, as the whole binding runs again, arg() included.
        switchAppLanguage(&engine, AppLocale(u"ko"_s, u"KR"_s));
        QCOMPARE(installedAppTranslator(), translator);
        QCOMPARE(item->property("quit").toString(), u"종료"_s);
        QCOMPARE(item->property("label").toString(), u"ECM의 다른 앨범"_s);
        QCOMPARE(item->property("ago").toString(), u"5분 전"_s);
        // Lookups from C++ follow the same switch as the QML bindings.
        QCOMPARE(qtTrId("device_connect_sucess"), u"연결됨"_s);
        QVERIFY(translator->localizations().locale() == AppLocale(u"ko"_s, u"KR"_s));

        // A locale without a table of its own reads English.
        switchAppLanguage(&engine, AppLocale(u"ja"_s, u"JP"_s));
        QCOMPARE(item->property("quit").toString(), u"Quit"_s);
    }

    // Qt's own texts (its dialogs' and controls' buttons) come in the app's language from Qt's
    // catalogue, and switch with it; English, and a language Qt has no catalogue of, keep Qt's.
    void qtsOwnTextsFollowTheLanguage()
    {
        // Given a list of folders, findExecutable searches those and not PATH.
        const QString lrelease = QStandardPaths::findExecutable(
            u"lrelease"_s, {QLibraryInfo::path(QLibraryInfo::BinariesPath), u"/usr/lib/qt6/bin"_s});
        if (lrelease.isEmpty())
            ORVIA_REQUIRE_TOOL(u"lrelease (qt6-l10n-tools) is not installed"_s);
        QTemporaryDir qtFolder;
        // The test compiles a one-message catalogue of its own, so the result does not depend on
        // which Qt translations the machine has.
        QFile source(qtFolder.filePath(u"qt_ko.ts"_s));
        QVERIFY(source.open(QIODevice::WriteOnly));
        source.write(R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
<context><name>QPlatformTheme</name>
<message><source>Cancel</source><translation>취소</translation></message>
</context>
</TS>
)");
        // The source must be closed, and so fully written, before lrelease reads it.
        source.close();
        QProcess compile;
        compile.start(lrelease, {source.fileName(), u"-qm"_s, qtFolder.filePath(u"qt_ko.qm"_s)});
        // Also false when the program could not be started, so the exit code below belongs to a
        // finished run.
        QVERIFY(compile.waitForFinished(scaledMs(60'000)));
        QCOMPARE(compile.exitCode(), 0);

        const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
        // The engine may be null when there is no QML to refresh. The returned pointer is used
        // again after the next call, so installing a second time has to keep the same translator.
        AppTranslator *translator
            = installAppTranslations(nullptr, AppLocale(u"ko"_s, u"KR"_s), qtFolder.path());
        QCOMPARE(cancel(), u"취소"_s);
        // The app's own texts beside them.
        QCOMPARE(qtTrId("startup_quit"), u"종료"_s);
        installAppTranslations(nullptr, AppLocale(u"en"_s, u"US"_s), qtFolder.path());
        QCOMPARE(cancel(), u"Cancel"_s);
        QVERIFY(translator->qtTexts()->isEmpty());
        // Korean once more after English: the catalogue has to load again after it was emptied.
        installAppTranslations(nullptr, AppLocale(u"ko"_s, u"KR"_s), qtFolder.path());
        QCOMPARE(cancel(), u"취소"_s);
        // The folder holds no Japanese catalogue, so the Korean one must be dropped, not left in
        // place.
        installAppTranslations(nullptr, AppLocale(u"ja"_s, u"JP"_s), qtFolder.path());
        QCOMPARE(cancel(), u"Cancel"_s);
        installAppTranslations(nullptr, AppLocale(u"en"_s, u"US"_s), qtFolder.path());
    }

    // A dialog Qt makes itself, with its standard buttons, over the system's catalogues of Qt:
    // switched to Korean, its buttons read in Korean, and in English again after the switch
    // back.
    void qtsOwnDialogReadsInTheAppsLanguage()
    {
        if (!QFile::exists(QDir(AppTranslations::qtCatalogueFolder()).filePath(u"qtbase_ko.qm"_s)))
            ORVIA_REQUIRE_TOOL(u"Qt's Korean catalogue (qt6-translations-l10n) is not installed"_s);
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(R"(
import QtQuick
import QtQuick.Controls
Item {
    width: 600; height: 400
    Dialog {
        objectName: "dialog"
        title: "Qt"
        standardButtons: Dialog.Ok | Dialog.Cancel
    }
}
)",
            QUrl());
        // Builds a new dialog in a new window on each call, so the comparison covers texts taken
        // at creation, after the language was set, and not the refresh of an open dialog. A
        // component that fails to load returns its error text, which then shows up in the failed
        // comparison.
        const auto buttonTexts = [&component]() -> QStringList {
            const std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem *>(component.create()));
            if (!root)
                return {component.errorString()};
            QQuickWindow window;
            window.resize(600, 400);
            // This places the item in the window but does not hand over ownership; the unique_ptr
            // still deletes it.
            root->setParentItem(window.contentItem());
            window.show();
            QMetaObject::invokeMethod(root->findChild<QObject *>(u"dialog"_s), "open");
            // The open dialog lies on the window's overlay, its buttons in its button box.
            QStringList texts;
            // Held in a std::function because the walk calls itself. Only visible buttons are
            // collected.
            const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
                if (item->inherits("QQuickAbstractButton") && item->isVisible())
                    texts.append(item->property("text").toString());
                for (QQuickItem *child : childItemsOf(item))
                    walk(child);
            };
            walk(window.contentItem());
            // The order of the buttons varies with the platform's dialog layout, so the texts are
            // sorted before they are compared.
            texts.sort();
            return texts;
        };
        installAppTranslations(&engine, AppLocale(u"ko"_s, u"KR"_s));
        QCOMPARE(buttonTexts(), (QStringList{u"취소"_s, u"확인"_s}));
        switchAppLanguage(&engine, AppLocale(u"en"_s, u"US"_s));
        QCOMPARE(buttonTexts(), (QStringList{u"Cancel"_s, u"OK"_s}));
    }

    // A kit dialog over the shipped tables: the texts follow the switch, drawn with glyphs of
    // both scripts at the app's text scale (the screenshots "translated_dialog_<locale>").
    void kitDialogShowsTheChosenLanguage()
    {
        QQmlEngine engine;
        // The kit's QML module is looked up in the resources linked into the program.
        engine.addImportPath(u"qrc:/"_s);
        AppClock::install(engine, Clock::instance());
        QQmlComponent component(&engine);
        component.setData(R"(
import QtQuick
import Ui.Kit
Rectangle {
    color: "black"
    OrviaDialog {
        anchors.fill: parent
        title: qsTrId("popup_device_fail_title")
        message: qsTrId("popup_device_connect_fail")
        confirmText: qsTrId("str_reconnect")
        cancelText: qsTrId("cancel")
    }
}
)",
            QUrl());
        // Installed before the dialog is created, so its first texts are already Korean.
        installAppTranslations(&engine, AppLocale(u"ko"_s, u"KR"_s));
        const std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem *>(component.create()));
        QVERIFY2(root, qPrintable(component.errorString()));
        QQuickWindow window;
        window.resize(800, 500);
        root->setSize({800, 500});
        root->setParentItem(window.contentItem());
        window.show();

        // Looks the title up on each use, so no pointer is held across the language switch.
        const auto titleItem = [&root] { return root->findChild<QQuickItem *>(u"dialogTitle"_s); };
        QVERIFY(titleItem());
        QCOMPARE(titleItem()->property("text").toString(), u"연결 실패"_s);
        // The design's 16 at the text scale of 1.2.
        QCOMPARE(titleItem()->property("font").value<QFont>().pixelSize(), 19);
        // Lets pending events run before the window is grabbed, so the picture shows the current
        // texts.
        QCoreApplication::processEvents();
        QVERIFY(saveScreenshot(window.grabWindow(), u"translated_dialog_ko_KR"_s));

        // Here the open dialog itself must change its texts; it is not created again as in the
        // test before.
        switchAppLanguage(&engine, AppLocale(u"en"_s, u"US"_s));
        QCOMPARE(titleItem()->property("text").toString(), u"Connection failed"_s);
        QCoreApplication::processEvents();
        QVERIFY(saveScreenshot(window.grabWindow(), u"translated_dialog_en_US"_s));
    }
};

ORVIA_TEST(AppTranslationsTest)

} // namespace orvia::test
#include "app_translations_test.moc"
