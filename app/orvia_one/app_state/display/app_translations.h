#pragma once

#include "resource/app_locale.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QTranslator>

class QQmlEngine;

namespace orvia {

// The texts of one key by plural form: "other" (a plain text), and for texts that count
// ("%n" of qtTrId(key, n)) also "one", "few" or "many". Texts may hold Qt's arguments ("%1").
// A map, as a key has one to four forms: Qt's hash makes room for 48 entries at its first
// insert, 2.3 KB for each of a table's thousand and more keys.
using TranslationForms = QMap<QString, QString>;
// One translation table: key → its forms.
using TranslationTable = QHash<QString, TranslationForms>;

// The app's translation tables, one per supported locale, read from
// qrc:/packages/resource/assets/lang/<locale>.json ("en_US.json"): a JSON object of
// key → text, or key → an object of plural forms ({"one": "%n day ago", "other": "%n days
// ago"}). Any other value is skipped.
class AppTranslations
{
public:
    static inline const QString TableFolder = QStringLiteral(":/packages/resource/assets/lang");
    static inline const QString OtherForm = QStringLiteral("other");

    // Where Qt keeps its own catalogues ("qt_ko.qm": the standard texts of its dialogs and
    // controls, qtbase's and qtdeclarative's).
    [[nodiscard]] static QString qtCatalogueFolder();

    // en_US: it answers every key the chosen table lacks.
    [[nodiscard]] static AppLocale fallbackLocale();
    // The table of `locale` (a supported one) in `folder`.
    [[nodiscard]] static QString tablePath(
        const AppLocale &locale, const QString &folder = TableFolder);
    // The table in the file at `path`; empty (and a warning) when it is missing or is not a
    // JSON object.
    [[nodiscard]] static TranslationTable readTable(const QString &path);
    // The plural form of the count `n` in `language` ("en"): "one", "few", "many" or "other".
    // Korean, Japanese and Chinese have "other" only; French counts 0 as "one"; Russian uses
    // all four.
    [[nodiscard]] static QString pluralForm(const QString &language, int n);
};

// Answers qsTrId("key") in QML and qtTrId("key") in C++ from the tables of one locale: the
// chosen locale's text, else the en_US text, else nothing, so that Qt shows the key itself.
// With a count (qtTrId(key, n)) a table's plural form of n comes first, then its "other".
// Only id-based lookups are answered (no context); Qt's own context-based texts pass through.
class AppTranslator : public QTranslator
{
    Q_OBJECT

public:
    explicit AppTranslator(QObject *parent = nullptr);
    ~AppTranslator() override;

    // Reads the tables of `locale`, mapped onto a supported locale first (L10n::canonicalize),
    // and of the fallback from `folder`, and Qt's own catalogue of its language from
    // `qtFolder` (qtTexts()). The previous tables are replaced either way; a supported locale
    // without a table of its own reads English, and Qt's texts stay English without a
    // catalogue.
    void load(const AppLocale &locale, const QString &folder = AppTranslations::TableFolder,
        const QString &qtFolder = AppTranslations::qtCatalogueFolder());

    // Qt's own texts in the language of locale(): installed beside this translator, empty for
    // English or where Qt has no catalogue of the language.
    [[nodiscard]] QTranslator *qtTexts() { return &m_qtTexts; }

    [[nodiscard]] AppLocale locale() const { return m_locale; }
    // The locale the screens use now, for code without a screen of its own; installing the
    // translations configures it.
    [[nodiscard]] const LFLocalizations &localizations() const { return m_localizations; }
    [[nodiscard]] LFLocalizations &localizations() { return m_localizations; }

    QString translate(const char *context, const char *sourceText,
        const char *disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override;

private:
    Q_DISABLE_COPY_MOVE(AppTranslator)

    // The table at `path`, parsed once where it is one of the resources (see m_resourceTables).
    [[nodiscard]] TranslationTable tableAt(const QString &path);

    AppLocale m_locale;
    TranslationTable m_chosen;
    TranslationTable m_fallback;
    LFLocalizations m_localizations;
    QTranslator m_qtTexts;
    // The tables of the resources read so far, by path: they never change while the app runs,
    // so a switch of language, and every later load of a table, copies a shared hash instead
    // of parsing its JSON again. A table of another folder (a test's, a package's) is read
    // afresh each time.
    QHash<QString, TranslationTable> m_resourceTables;
};

// Start-up, before the first QML item is created:
//     installAppTranslations(engine, locale);
// Installs the app's one translator on the application (the one installed before is reused)
// with the tables of `locale`, and beside it Qt's own texts in that language (from
// `qtFolder`), tells LFLocalizations the locale and retranslates `engine` (may be null), so
// bindings over qsTrId and Qt's own texts read the new language. Returns the translator, owned
// by the application.
AppTranslator *installAppTranslations(QQmlEngine *engine, const AppLocale &locale,
    const QString &qtFolder = AppTranslations::qtCatalogueFolder());

// The language picker, after AppLanguage::persistUserSelection: switches the installed
// translator (installing it first when there is none) to `locale` and rebuilds every text of
// `engine`'s screens.
void switchAppLanguage(QQmlEngine *engine, const AppLocale &locale);

// The installed translator, or null before installAppTranslations.
[[nodiscard]] AppTranslator *installedAppTranslator();

} // namespace orvia
