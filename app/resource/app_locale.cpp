/*
 * Keeps locale subtags as they were given and swaps deprecated codes for preferred ones when they
 * are read, so comparison, text and QLocale conversion all see the same codes. Locales enter
 * through fromText() or fromQLocale(). L10n then maps them onto the supported list: canonicalize()
 * looks for an equal language and country and otherwise hands over to fromDevice(), which always
 * finds an answer. LFLocalizations holds the last locale accepted by config().
 */
#include "resource/app_locale.h"

#include "core/logging.h"

#include <QHash>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Deprecated subtags with a preferred value in the IANA language subtag registry.
QString preferredLanguage(const QString &code)
{
    static const QHash<QString, QString> replaced{
        {u"in"_s, u"id"_s},
        {u"iw"_s, u"he"_s},
        {u"ji"_s, u"yi"_s},
        {u"jw"_s, u"jv"_s},
        {u"mo"_s, u"ro"_s},
    };
    // The lookup is case-sensitive, and a code without an entry, the empty one included, comes
    // back unchanged.
    return replaced.value(code, code);
}

QString preferredRegion(const QString &code)
{
    static const QHash<QString, QString> replaced{
        {u"BU"_s, u"MM"_s},
        {u"DD"_s, u"DE"_s},
        {u"FX"_s, u"FR"_s},
        {u"TP"_s, u"TL"_s},
        {u"YD"_s, u"YE"_s},
        {u"ZR"_s, u"CD"_s},
    };
    return replaced.value(code, code);
}

} // namespace ORVIA_UNIT
} // namespace

AppLocale::AppLocale(QString languageCode, QString countryCode, QString scriptCode)
    : m_languageCode(std::move(languageCode))
    , m_countryCode(std::move(countryCode))
    , m_scriptCode(std::move(scriptCode))
{ }

AppLocale AppLocale::fromText(const QString &text)
{
    static const QRegularExpression separators(u"[_-]"_s);
    const QStringList parts = text.trimmed().split(separators, Qt::SkipEmptyParts);
    // Empty parts are skipped, so "ko__KR" reads like "ko_KR", and blank text or bare separators
    // give a locale with all parts empty.
    if (parts.isEmpty())
        return {};
    QString script;
    QString country;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        // A four-letter part counts as the script only before a country is set: "zh-Hant-TW" gives
        // script "Hant" and country "TW". Parts after the country are dropped.
        if (parts[i].size() == 4 && script.isEmpty() && country.isEmpty())
            script = parts[i];
        else if (country.isEmpty())
            country = parts[i];
    }
    return AppLocale(parts.first(), country, script);
}

AppLocale AppLocale::fromQLocale(const QLocale &locale)
{
    // The "Any" values of QLocale mean unspecified; they become empty strings, which is how this
    // class marks a missing part.
    const QString country = locale.territory() == QLocale::AnyTerritory
        ? QString()
        : QLocale::territoryToCode(locale.territory());
    const QString script = locale.script() == QLocale::AnyScript
        ? QString()
        : QLocale::scriptToCode(locale.script());
    return AppLocale(QLocale::languageToCode(locale.language()), country, script);
}

QString AppLocale::languageCode() const
{
    return ORVIA_UNIT::preferredLanguage(m_languageCode);
}

QString AppLocale::countryCode() const
{
    return ORVIA_UNIT::preferredRegion(m_countryCode);
}

QString AppLocale::toText() const
{
    const QString country = countryCode();
    // The script is left out, so "zh-Hant-TW" becomes "zh_TW" and "zh-Hant" just "zh"; a round
    // trip through this text loses it.
    return country.isEmpty() ? languageCode() : languageCode() + u'_' + country;
}

QLocale AppLocale::toQLocale() const
{
    QStringList parts{languageCode()};
    if (!m_scriptCode.isEmpty())
        parts.append(m_scriptCode);
    if (!countryCode().isEmpty())
        parts.append(countryCode());
    return QLocale(parts.join(u'_'));
}

bool operator==(const AppLocale &a, const AppLocale &b)
{
    // "iw" equals "he" because the accessors replace old codes first, but letter case counts in
    // all three parts.
    return a.languageCode() == b.languageCode() && a.scriptCode() == b.scriptCode()
        && a.countryCode() == b.countryCode();
}

const QList<AppLocale> &L10n::locales()
{
    static const QList<AppLocale> supported{
        AppLocale(u"ko"_s, u"KR"_s),
        AppLocale(u"en"_s, u"US"_s),
        AppLocale(u"zh"_s, u"CN"_s),
        AppLocale(u"zh"_s, u"TW"_s),
        AppLocale(u"de"_s, u"DE"_s),
        AppLocale(u"ru"_s, u"RU"_s),
        AppLocale(u"it"_s, u"IT"_s),
        AppLocale(u"fr"_s, u"FR"_s),
        AppLocale(u"ja"_s, u"JP"_s),
        AppLocale(u"nl"_s, u"NL"_s),
        AppLocale(u"es"_s, u"ES"_s),
    };
    return supported;
}

AppLocale L10n::canonicalize(const AppLocale &locale)
{
    for (const AppLocale &supported : locales()) {
        // The script plays no part in this match: "zh-Hant-CN" returns zh_CN here, while
        // fromDevice() called directly would give zh_TW. Letter case must match too; a locale such
        // as "KO_kr" falls through to fromDevice(), which folds case.
        if (supported.languageCode() == locale.languageCode()
            && supported.countryCode() == locale.countryCode())
            return supported;
    }
    return fromDevice(locale);
}

AppLocale L10n::fromDevice(const AppLocale &locale)
{
    const QString language = locale.languageCode().toLower();
    const QString country = locale.countryCode().toUpper();
    const QString script = locale.scriptCode().toLower();
    static const QHash<QString, QString> countryOfLanguage{
        {u"ko"_s, u"KR"_s},
        {u"en"_s, u"US"_s},
        {u"de"_s, u"DE"_s},
        {u"ru"_s, u"RU"_s},
        {u"it"_s, u"IT"_s},
        {u"fr"_s, u"FR"_s},
        {u"ja"_s, u"JP"_s},
        {u"nl"_s, u"NL"_s},
        {u"es"_s, u"ES"_s},
    };
    if (language == u"zh"_s) {
        // Either the country or the script is enough: "zh-HK" and "zh-Hant" give zh_TW, "zh-SG"
        // and plain "zh" give zh_CN.
        const bool traditional
            = country == u"TW"_s || country == u"HK"_s || country == u"MO"_s || script == u"hant"_s;
        return AppLocale(u"zh"_s, traditional ? u"TW"_s : u"CN"_s);
    }
    // The incoming country is ignored, so "en_GB" gives en_US.
    if (const auto it = countryOfLanguage.constFind(language); it != countryOfLanguage.constEnd())
        return AppLocale(language, *it);
    return AppLocale(u"en"_s, u"US"_s);
}

void LFLocalizations::config(const AppLocale &screenLocale)
{
    // Checked before either member is written, so m_locale and m_languageCode always change
    // together.
    if (screenLocale.languageCode().isEmpty()) {
        Logging::d(u"DateFormat Locale error: "_s + u"the screens' locale has no language"_s);
        return;
    }
    m_locale = screenLocale;
    m_languageCode = screenLocale.languageCode();
}

} // namespace orvia
