#include "orvia_one/app_state/display/app_translations.h"

#include "core/json.h"
#include "core/logging.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QPointer>
#include <QQmlEngine>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QPointer<AppTranslator> &installedTranslator()
{
    // Process-wide: the one translator in the application's translator list.
    static QPointer<AppTranslator> translator;
    return translator;
}

// The text of `forms` for the count `n` (-1: no count) in `language`; null when it has none.
QString textOfForms(const TranslationForms &forms, const QString &language, int n)
{
    if (n >= 0) {
        const auto it = forms.constFind(AppTranslations::pluralForm(language, n));
        if (it != forms.cend())
            return *it;
    }
    return forms.value(AppTranslations::OtherForm);
}

} // namespace ORVIA_UNIT
} // namespace

AppLocale AppTranslations::fallbackLocale()
{
    return AppLocale(u"en"_s, u"US"_s);
}

QString AppTranslations::tablePath(const AppLocale &locale, const QString &folder)
{
    return folder + u'/' + locale.toText() + u".json"_s;
}

TranslationTable AppTranslations::readTable(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Logging::w(u"[l10n] no translation table "_s + path, file.errorString());
        return {};
    }
    const std::optional<Json> document = parseJson(file.readAll());
    if (!document || !document->is_object()) {
        Logging::w(u"[l10n] translation table is not a JSON object: "_s + path);
        return {};
    }
    TranslationTable table;
    table.reserve(qsizetype(document->size()));
    for (auto it = document->begin(); it != document->end(); ++it) {
        // An empty text counts as not translated yet.
        TranslationForms forms;
        if (const std::optional<QString> text = stringValue(it.value())) {
            if (!text->isEmpty())
                forms.insert(OtherForm, *text);
        } else if (it.value().is_object()) {
            for (auto form = it.value().begin(); form != it.value().end(); ++form) {
                const std::optional<QString> text = stringValue(form.value());
                if (text && !text->isEmpty())
                    forms.insert(QString::fromStdString(form.key()), *text);
            }
        }
        if (!forms.isEmpty())
            table.insert(QString::fromStdString(it.key()), std::move(forms));
    }
    return table;
}

QString AppTranslations::pluralForm(const QString &language, int n)
{
    static const QString one = u"one"_s;
    static const QString few = u"few"_s;
    static const QString many = u"many"_s;
    if (language == u"ko" || language == u"ja" || language == u"zh")
        return OtherForm;
    if (language == u"fr")
        return n == 0 || n == 1 ? one : OtherForm;
    if (language == u"ru") {
        const int lastDigit = n % 10;
        const int lastTwo = n % 100;
        if (lastDigit == 1 && lastTwo != 11)
            return one;
        if (lastDigit >= 2 && lastDigit <= 4 && (lastTwo < 12 || lastTwo > 14))
            return few;
        return many;
    }
    return n == 1 ? one : OtherForm;
}

AppTranslator::AppTranslator(QObject *parent) : QTranslator(parent)
{ }

AppTranslator::~AppTranslator() = default;

QString AppTranslations::qtCatalogueFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

TranslationTable AppTranslator::tableAt(const QString &path)
{
    if (!path.startsWith(u':'))
        return AppTranslations::readTable(path);
    const auto it = m_resourceTables.constFind(path);
    if (it != m_resourceTables.cend())
        return *it;
    TranslationTable table = AppTranslations::readTable(path);
    // A table that could not be read is tried again next time, with its warning.
    if (!table.isEmpty())
        m_resourceTables.insert(path, table);
    return table;
}

void AppTranslator::load(const AppLocale &locale, const QString &folder, const QString &qtFolder)
{
    const AppLocale chosen = L10n::canonicalize(locale);
    const AppLocale fallback = AppTranslations::fallbackLocale();
    TranslationTable fallbackTable = tableAt(AppTranslations::tablePath(fallback, folder));
    // Most supported locales have no table of their own yet: not worth a warning.
    const QString chosenPath = AppTranslations::tablePath(chosen, folder);
    TranslationTable chosenTable = chosen == fallback || !QFile::exists(chosenPath)
        ? TranslationTable()
        : tableAt(chosenPath);
    m_locale = chosen;
    m_chosen = std::move(chosenTable);
    m_fallback = std::move(fallbackTable);
    // "qt_ko_KR.qm", else "qt_ko.qm": Qt's catalogue that takes in its modules' own. English
    // is Qt's own language; a catalogue of another left from before would answer for it.
    if (chosen.languageCode() == fallback.languageCode()
        || !m_qtTexts.load(chosen.toQLocale(), u"qt"_s, u"_"_s, qtFolder))
        std::ignore = m_qtTexts.load(QString());
}

QString AppTranslator::translate(
    const char *context, const char *sourceText, const char * /*disambiguation*/, int n) const
{
    // qtTrId and qsTrId look up with no context; a context belongs to qsTr/tr texts, which
    // are not keys of these tables.
    if ((context && *context) || !sourceText)
        return {};
    const QString key = QString::fromUtf8(sourceText);
    if (const auto it = m_chosen.constFind(key); it != m_chosen.cend()) {
        const QString text = ORVIA_UNIT::textOfForms(*it, m_locale.languageCode(), n);
        if (!text.isNull())
            return text;
    }
    if (const auto it = m_fallback.constFind(key); it != m_fallback.cend()) {
        const QString text
            = ORVIA_UNIT::textOfForms(*it, AppTranslations::fallbackLocale().languageCode(), n);
        if (!text.isNull())
            return text;
    }
    // A null text: Qt then shows the key itself.
    return {};
}

bool AppTranslator::isEmpty() const
{
    return m_chosen.isEmpty() && m_fallback.isEmpty();
}

AppTranslator *installAppTranslations(
    QQmlEngine *engine, const AppLocale &locale, const QString &qtFolder)
{
    QPointer<AppTranslator> &translator = ORVIA_UNIT::installedTranslator();
    if (!translator)
        translator = new AppTranslator(QCoreApplication::instance());
    // Installed afresh, so the application sends its LanguageChange over the new tables.
    QCoreApplication::removeTranslator(translator->qtTexts());
    QCoreApplication::removeTranslator(translator);
    translator->load(locale, AppTranslations::TableFolder, qtFolder);
    if (!translator->qtTexts()->isEmpty())
        QCoreApplication::installTranslator(translator->qtTexts());
    QCoreApplication::installTranslator(translator);
    translator->localizations().config(translator->locale());
    if (engine)
        engine->retranslate();
    return translator;
}

void switchAppLanguage(QQmlEngine *engine, const AppLocale &locale)
{
    installAppTranslations(engine, locale);
}

AppTranslator *installedAppTranslator()
{
    return ORVIA_UNIT::installedTranslator();
}

} // namespace orvia

#include "moc_app_translations.cpp"
