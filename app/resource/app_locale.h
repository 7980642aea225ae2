#pragma once

#include <QList>
#include <QLocale>
#include <QString>

#include <optional>

namespace orvia {

// A language, an optional script and an optional country. Language and country compare after
// deprecated subtags are replaced by their preferred ones ("iw" reads as "he", "DD" as "DE"),
// and a missing country compares as empty.
class AppLocale
{
public:
    AppLocale() = default;
    explicit AppLocale(QString languageCode, QString countryCode = {}, QString scriptCode = {});

    // The text form "zh_TW" (or "zh-Hant-TW", "ko"): language, then a four-letter script, then
    // the country.
    [[nodiscard]] static AppLocale fromText(const QString &text);
    [[nodiscard]] static AppLocale fromQLocale(const QLocale &locale);

    // After replacement of deprecated subtags.
    [[nodiscard]] QString languageCode() const;
    [[nodiscard]] QString countryCode() const;
    [[nodiscard]] QString scriptCode() const { return m_scriptCode; }

    // "ko_KR"; the language alone when there is no country.
    [[nodiscard]] QString toText() const;
    [[nodiscard]] QLocale toQLocale() const;

    friend bool operator==(const AppLocale &a, const AppLocale &b);

private:
    QString m_languageCode;
    QString m_countryCode;
    QString m_scriptCode;
};

// The eleven languages the app speaks, and how any locale maps onto one of them.
class L10n
{
public:
    // ko_KR, en_US, zh_CN, zh_TW, de_DE, ru_RU, it_IT, fr_FR, ja_JP, nl_NL, es_ES.
    [[nodiscard]] static const QList<AppLocale> &locales();
    // The supported locale with the same language and country, else fromDevice().
    [[nodiscard]] static AppLocale canonicalize(const AppLocale &locale);
    // By language alone (Chinese also by country or script); unsupported languages give en_US.
    [[nodiscard]] static AppLocale fromDevice(const AppLocale &locale);
};

// The locale the screens use now, for code without a screen of its own (the Accept-Language
// of cloud requests); the installed translator keeps it.
class LFLocalizations
{
public:
    // Called each time the app builds its screens, with the locale they use. A locale without
    // a language is refused (a debug line) and the previous values stay.
    void config(const AppLocale &screenLocale);

    // Unset until the first config().
    [[nodiscard]] std::optional<AppLocale> locale() const { return m_locale; }
    // "en" until the first config().
    [[nodiscard]] QString languageCode() const { return m_languageCode; }

private:
    std::optional<AppLocale> m_locale;
    QString m_languageCode = QStringLiteral("en");
};

} // namespace orvia
