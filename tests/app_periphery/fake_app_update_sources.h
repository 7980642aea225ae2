#pragma once

// A fake of what the update checks ask of the app, shared by the update tests: a streamer, the
// cloud's and the store's answers as told, and what each was asked.

#include "orvia_one/app_state/update/app_update_support.h"

#include <QList>
#include <QStringList>

namespace orvia::test {

class FakeAppUpdateSources final : public AppUpdateSources
{
public:
    DeviceConnection device = {};
    // What the cloud names for any firmware.
    std::optional<QString> answer = std::nullopt;
    // What the store listing holds.
    std::optional<AppStoreVersionInfo> storeNotes = std::nullopt;
    QString ownVersion = QStringLiteral("2.1.3");
    bool speaksKorean = false;
    QStringList askedFirmware = {};
    QList<bool> notesAsked = {};

    DeviceConnection connection() const override { return device; }

    QCoro::Task<std::optional<QString>> fetchTargetVersion(QString firmware) override
    {
        askedFirmware.append(firmware);
        co_return answer;
    }

    QCoro::Task<std::optional<AppStoreVersionInfo>> lookupNotes(bool korean) override
    {
        notesAsked.append(korean);
        co_return storeNotes;
    }

    QString appVersion() const override { return ownVersion; }
    bool korean() const override { return speaksKorean; }
};

} // namespace orvia::test
