#pragma once

#include "engine/channel_hub.h"
#include "folder/folder_rig.h"
#include "runner/platform/smb_browse.h"
#include "runner/smb_channel.h"
#include "sources/folder/smb_credential_store.h"
#include "sources/folder/smb_shares.h"

#include <memory>
#include <optional>

namespace orvia::test {

// The runner's SMB listing asked over the app's end of `hub`, as the app's start-up asks it.
inline SmbNativeBrowser::Call smbCallOver(engine::ChannelHub &hub)
{
    return [messenger = &hub.appEnd()](
               QVariantMap arguments, std::function<void(SmbChannelAnswer)> onAnswer) {
        messenger->invokeMethod(QStringLiteral("orvia/smb"), {QStringLiteral("getSmb2"), arguments},
            [onAnswer = std::move(onAnswer)](const engine::MethodReply &reply) {
                onAnswer({reply.isSuccess(), reply.value, reply.errorCode, reply.errorMessage});
            });
    };
}

// The SMB use case over the folder rig's streamer, listing through the runner's handler on a
// channel of its own (the real browser unless a test installs another handler), its 15 s
// limit on the rig's fake clock.
struct SmbRig
{
    SmbRig()
    {
        channel = std::make_unique<runner::SmbChannel>(hub.runnerEnd(), &runner::smbBrowse);
    }

    // Replaces the runner's browser: `browser` answers each request.
    void answerWith(runner::SmbChannel::Browser browser)
    {
        // The old handler goes first: its end removes the channel's handler.
        channel.reset();
        channel = std::make_unique<runner::SmbChannel>(hub.runnerEnd(), std::move(browser));
    }

    FolderRig folder;
    engine::ChannelHub hub;
    std::unique_ptr<runner::SmbChannel> channel;
    SmbShares smb{folder.folders, SmbCredentialStore(folder.rig.preferences.prefs()),
        SmbNativeBrowser(smbCallOver(hub), folder.seekClock), {}};
};

// Starts `task` and keeps its outcome once it ends, for tasks that wait on the fake clock.
template<class T>
QCoro::Task<> keepOutcome(
    QCoro::Task<T> task, std::shared_ptr<std::optional<streamer_test_support::Outcome<T>>> outcome)
{
    *outcome = co_await streamer_test_support::catching(std::move(task));
}

// The translation key of a failed outcome; empty when it did not fail with one.
template<class T>
[[nodiscard]] QString failureKey(const streamer_test_support::Outcome<T> &outcome)
{
    const auto error = outcome.template errorAs<AppError>();
    return error ? error->key() : QString();
}

} // namespace orvia::test
