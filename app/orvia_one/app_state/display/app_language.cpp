/*
 * Settles the locale the app starts in and records a later choice by the user. Both entry points
 * await the store's init() before touching it. Start-up then takes the stored language, else an
 * older entry, else the platform's locale. Saves are detached, so a task can complete before its
 * values are on disk.
 */
#include "orvia_one/app_state/display/app_language.h"

#include "core/detach.h"
#include "core/orvia_preferences.h"
#include "core/preference_keys.h"

#include <array>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Writes change the store's memory at once and persist in the background; the start-up does
// not wait for the disk.
void storeLanguage(OrviaPreferences *preferences, const TextPreferenceKey &key, const QString &text)
{
    detach(preferences->setString(key, text), u"AppLanguage.store"_s);
}

// The first of the older entries with a value: the locale it names, canonical, stored as the
// app language.
std::optional<QString> migrateLegacyLanguage(OrviaPreferences *preferences)
{
    // The order is the precedence: when both entries hold text, the second is never read. An entry
    // of spaces alone counts as empty.
    static const std::array<const TextPreferenceKey *, 2> legacyKeys{
        &PreferenceKeys::UserSelectedLocale, &PreferenceKeys::Locale};
    for (const TextPreferenceKey *key : legacyKeys) {
        const QString stored = preferences->getString(*key).value_or(QString()).trimmed();
        if (stored.isEmpty())
            continue;
        const QString canonical = L10n::canonicalize(AppLocale::fromText(stored)).toText();
        storeLanguage(preferences, PreferenceKeys::SettingsAppLanguage, canonical);
        return canonical;
    }
    return std::nullopt;
}

} // namespace ORVIA_UNIT
} // namespace

QCoro::Task<AppLocale> AppLanguage::prepareBeforeLocalization(
    OrviaPreferences *preferences, QLocale platformLocale)
{
    Q_ASSERT(preferences);
    OrviaPreferences *prefs = preferences;
    QCoro::Task<> loading = prefs->init();
    co_await std::move(loading);

    using namespace ORVIA_UNIT;
    QString stored = prefs->getAppLanguage().trimmed();
    if (stored.isEmpty())
        stored = migrateLegacyLanguage(prefs).value_or(QString());

    AppLocale chosen;
    // Text already in canonical form is not written again; any other text is replaced, so the next
    // start reads the canonical one.
    if (!stored.isEmpty()) {
        chosen = L10n::canonicalize(AppLocale::fromText(stored));
        if (chosen.toText() != stored)
            storeLanguage(prefs, PreferenceKeys::SettingsAppLanguage, chosen.toText());
    } else {
        chosen = L10n::fromDevice(AppLocale::fromQLocale(platformLocale));
        storeLanguage(prefs, PreferenceKeys::SettingsAppLanguage, chosen.toText());
    }
    // Must come after the migration, which may still need the older value of this entry; written
    // earlier, it would replace that choice.
    storeLanguage(prefs, PreferenceKeys::Locale, chosen.toText());
    co_return chosen;
}

QCoro::Task<> AppLanguage::persistUserSelection(AppLocale locale, OrviaPreferences *preferences)
{
    const AppLocale canonical = L10n::canonicalize(locale);
    Q_ASSERT(preferences);
    OrviaPreferences *prefs = preferences;
    QCoro::Task<> loading = prefs->init();
    co_await std::move(loading);
    // Both entries get the same text; with this one alone, "locale" would stay behind until the
    // next start copies it over.
    ORVIA_UNIT::storeLanguage(prefs, PreferenceKeys::SettingsAppLanguage, canonical.toText());
    ORVIA_UNIT::storeLanguage(prefs, PreferenceKeys::Locale, canonical.toText());
}

} // namespace orvia
