#pragma once

#include "engine/method_channel.h"
#include "runner/platform/smb_browse.h"

#include <QObject>

#include <functional>
#include <memory>

namespace orvia::runner {

inline constexpr char SmbChannelName[] = "orvia/smb";

// The runner's side of "orvia/smb". "getSmb2" with a map {"host", "username", "password",
// "root", "path"} lists a computer's shares (root "/" or empty) or one folder of a share. Each
// call is browsed on a thread of its own, so slow logins never block the window; the answer is
// sent back on the thread that owns the channel: a list on success, else the error "SMB_ERROR"
// with "login_fail" or "load_failed" and the details false. Any other method: not implemented.
class SmbChannel
{
public:
    using Browser = std::function<SmbListing(const SmbRequest &request)>;

    SmbChannel(engine::Messenger &messenger, Browser browser);
    ~SmbChannel();

    // The request a call's argument names; values that are not texts count as absent.
    [[nodiscard]] static SmbRequest requestFrom(const QVariant &arguments);
    [[nodiscard]] static engine::MethodReply replyFor(const SmbListing &listing);

private:
    Q_DISABLE_COPY_MOVE(SmbChannel)

    struct Home;

    void handle(const engine::MethodCall &call, const engine::MethodResponder &responder);

    engine::MethodChannel m_channel;
    Browser m_browser;
    // Where workers send their answers; shared with them, so that a worker that ends after the
    // channel is gone still answers (from its own thread) instead of posting to nothing.
    std::shared_ptr<Home> m_home;
};

} // namespace orvia::runner
