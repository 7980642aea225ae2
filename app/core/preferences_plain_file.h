#pragma once

#include "core/owner_only_file.h"
#include "core/settings_file_text.h"

#include <QString>

// The settings file on disk, without its secrets: read (steadily, with a damaged file set aside
// and a partly readable one copied first) and written whole. Only OrviaPreferences uses it.
namespace orvia::preferences_detail {

struct PlainFile
{
    settings_file_text::PreferenceMap values;
    // The file could not be read and was set aside.
    bool reset = false;
    // Some of its values could not be read and were dropped; a copy of the file was kept.
    bool partlyReset = false;
};

// The values of the file at `path`, read through `readFile`; none for a first start. Throws
// PreferencesStoreError when the file cannot be read, or when a damaged one cannot be kept.
[[nodiscard]] PlainFile readPlainFile(const QString &path, const OwnerOnlyFile::Reader &readFile);

// Writes every value that is no secret; false (and logged) when the file cannot be saved.
bool writePlainFile(const QString &path, const settings_file_text::PreferenceMap &values);

} // namespace orvia::preferences_detail
