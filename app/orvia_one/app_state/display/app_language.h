#pragma once

#include "resource/app_locale.h"

#include <QCoroTask>
#include <QLocale>

namespace orvia {

class OrviaPreferences;

// The app's language choice in the preferences: "settings.appLanguage" (a locale such as
// "ko_KR"), kept equal in the localisation layer's entry "locale"; "user_selected_locale" is
// read once from older installations.
//
// Start-up (and the keyboard-help window), before the translations load:
//     const AppLocale locale = co_await AppLanguage::prepareBeforeLocalization(&preferences);
// then load the translations of `locale`. The settings' language picker calls
// persistUserSelection. Both initialise the preferences themselves; they throw only what
// OrviaPreferences::init() throws. `preferences` is required and must outlive the task.
class AppLanguage
{
public:
    // The stored language mapped onto a supported locale (the canonical form is written back
    // when it differs), an older installation's choice migrated, or else the platform's locale
    // mapped with L10n::fromDevice and stored. The result is also stored in "locale".
    static QCoro::Task<AppLocale> prepareBeforeLocalization(
        OrviaPreferences *preferences, QLocale platformLocale = QLocale::system());

    // Stores the canonical form of `locale` in "settings.appLanguage" and "locale".
    static QCoro::Task<> persistUserSelection(AppLocale locale, OrviaPreferences *preferences);
};

} // namespace orvia
