#include "core/preferences_plain_file.h"

#include "core/json.h"
#include "core/logging.h"
#include "core/orvia_preferences.h"
#include "core/preference_keys.h"

#include <QFileInfo>

#include <variant>

using namespace Qt::Literals::StringLiterals;

namespace orvia::preferences_detail {

using PreferenceMap = settings_file_text::PreferenceMap;

namespace {
namespace ORVIA_UNIT {

// A damaged file is moved out of the way before anything can be saved over it: the user (or
// support) may still recover the saved streamer and the choices from it. When it cannot be
// moved, the store does not open, so it is never overwritten.
void setDamagedFileAside(const QString &path)
{
    QString error;
    const QString aside
        = OwnerOnlyFile::setAside(path, OwnerOnlyFile::modificationStamp(path), &error);
    if (aside.isEmpty())
        throw PreferencesStoreError(u"cannot set the damaged settings file aside: "_s + error);
    Logging::w(u"[preferences] the settings file is damaged; kept it as %1 and starting with "
               u"default settings"_s.arg(QFileInfo(aside).fileName()));
}

// The values of a file that parsed. The next save writes the file without those it could
// not read, so the original is copied first; without a copy the file is not to be written
// over, and the store does not open.
PlainFile withReadableValues(const QString &path, settings_file_text::PreferenceText read)
{
    PreferenceMap values = std::move(*read.values);
    const int skipped = read.skipped;
    if (skipped == 0)
        return {.values = std::move(values)};
    QString copyError;
    const QString copy
        = OwnerOnlyFile::keepCopy(path, OwnerOnlyFile::modificationStamp(path), &copyError);
    if (copy.isEmpty())
        throw PreferencesStoreError(u"cannot keep a copy of the settings file: "_s + copyError);
    Logging::w(u"[preferences] the settings file holds %1 unreadable values; they are dropped, "
               u"and the file was kept as %2"_s.arg(skipped)
                   .arg(QFileInfo(copy).fileName()));
    return {.values = std::move(values), .partlyReset = true};
}

// One reading of the settings file.
struct PlainReading
{
    std::optional<QByteArray> bytes;
    QString error;

    bool operator==(const PlainReading &) const = default;
};

// No file, or one that holds nothing (an emptied file): a first start, with nothing lost to
// tell of or to keep.
bool holdsNoSettings(const PlainReading &reading)
{
    return !reading.bytes || reading.bytes->trimmed().isEmpty();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

PlainFile readPlainFile(const QString &path, const OwnerOnlyFile::Reader &readFile)
{
    // A file that does not parse is read again before it is set aside: another process may
    // have replaced it whole since (the save of an instance still closing), or be writing it
    // in place, and what it wrote is not to be set aside as damaged.
    const PlainReading reading = OwnerOnlyFile::readSteady(
        [&] {
            PlainReading read;
            read.bytes = readFile(path, &read.error);
            return read;
        },
        [](const PlainReading &read) {
            return !read.error.isEmpty() || holdsNoSettings(read)
                || settings_file_text::readPreferenceText(*read.bytes).values;
        });
    if (!reading.error.isEmpty())
        throw PreferencesStoreError(u"cannot read the settings file: "_s + reading.error);
    if (holdsNoSettings(reading))
        return {};
    settings_file_text::PreferenceText read
        = settings_file_text::readPreferenceText(*reading.bytes);
    if (!read.values) {
        setDamagedFileAside(path);
        return {.values = {}, .reset = true};
    }
    return withReadableValues(path, std::move(read));
}

bool writePlainFile(const QString &path, const PreferenceMap &values)
{
    Json root = Json::object();
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (PreferenceKeys::isSecret(it.key()))
            continue;
        std::visit([&](const auto &value) { root[toStd(it.key())] = value; }, it.value());
    }
    QString error;
    if (!OwnerOnlyFile::write(path, toJsonBytes(root), &error)) {
        Logging::w(u"[preferences] cannot save the settings file"_s, error);
        return false;
    }
    return true;
}

} // namespace orvia::preferences_detail
