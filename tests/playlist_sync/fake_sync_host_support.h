#pragma once

// What a playlist sync host asks of the app, in the tests: the service sign-ins and sync mode
// the rig holds, the member and the streamer's key set here, the page leaves and sync-mode
// reads counted.

#include "mirror_rig.h"

#include "models/orvia_user.h"
#include "orvia_one/features/detail/sync/playlist_sync_host.h"
#include "orvia_one/shared/content/action_sheet/more_sheet_support.h"

#include <optional>

namespace orvia::test {

// Reads `rig`'s sign-ins and sync mode at every call; `rig` must outlive it.
class FakeSyncHostSupport final : public ServiceSessions,
                                  public CloudMemberSession,
                                  public PlaylistPageExit
{
public:
    explicit FakeSyncHostSupport(mirror_rig::MirrorRig &rig) : m_rig(rig) { }

    [[nodiscard]] std::optional<TidalUser> tidalUser() const override { return m_rig.tidalUser; }
    [[nodiscard]] std::optional<QString> qobuzToken() const override { return m_rig.qobuzToken; }
    [[nodiscard]] std::optional<QString> bugsToken() const override { return m_rig.bugsToken; }
    [[nodiscard]] QString bugsDeviceId() const override
    {
        return PlaylistSyncHost::bugsDeviceId(streamerToken);
    }
    QCoro::Task<bool> syncMode() override
    {
        ++syncReads;
        return m_rig.syncMode();
    }

    [[nodiscard]] std::optional<OrviaUser> member() const override { return signedIn; }

    void leavePage() override { ++leaves; }

    // The signed-in cloud member; none: nobody.
    std::optional<OrviaUser> signedIn;
    // The connected streamer's token; none: no streamer.
    std::optional<QString> streamerToken = QStringLiteral("device-key1234");
    int leaves = 0;
    int syncReads = 0;

private:
    mirror_rig::MirrorRig &m_rig;
};

} // namespace orvia::test
