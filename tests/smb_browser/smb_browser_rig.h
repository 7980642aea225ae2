#pragma once

#include "core/event_controller.h"
#include "folder/folder_tab_rig.h"
#include "network_files_rig.h"
#include "orvia_one/features/folder/bloc/folder_screens.h"
#include "orvia_one/shared/content_list/view_mode_bloc.h"
#include "samba_server.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"

#include <QStringList>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace orvia::test::smb_browser_rig {

using namespace Qt::Literals::StringLiterals;

inline const QStringList AudioExtensions{u"flac"_s, u"mp3"_s, u"wav"_s};

// The login entry of the test's smbd for the share path `path` (empty: the host).
inline NetworkFolderEntry loginFor(
    const SambaServer &server, const QString &password, const QString &path = {})
{
    NetworkFolderEntry entry
        = SmbShares::loginEntry(SmbDiscoveredDevice{.name = u"Test NAS"_s, .ip = server.host()},
            SambaServer::userName(), password);
    entry.path = path;
    return entry;
}

// An SMB level (SmbLevel) or a list of entries.
template<class Entries>
QStringList described(const Entries &entries)
{
    QStringList lines;
    for (const FolderEntry &entry : entries)
        lines.append(entry.name + (entry.isDir ? u"/"_s : u""_s));
    return lines;
}

// A runner-side listing that holds back the answers for one folder until released: the
// browser's worker thread waits, the rest answer at once.
class HeldListing
{
public:
    explicit HeldListing(QByteArray heldPath) : m_held(std::move(heldPath)) { }

    runner::SmbChannel::Browser browser()
    {
        return [this](const runner::SmbRequest &request) {
            if (request.root.isEmpty() || request.root == "/") {
                return runner::SmbListing{.ok = true,
                    .entries = {QVariantMap{{u"root"_s, u"share"_s}, {u"type"_s, u"Directory"_s}}},
                    .message = {}};
            }
            if (request.path.endsWith(m_held)) {
                std::unique_lock lock(m_mutex);
                m_waiting = true;
                m_released.wait(lock, [this] { return m_open; });
                m_answered = true;
            }
            const QString folder = QString::fromUtf8(request.path);
            return runner::SmbListing{.ok = true,
                .entries = {QVariantMap{{u"name"_s, u"in "_s + folder.section(u'/', -1)},
                                {u"type"_s, u"Directory"_s}},
                    QVariantMap{{u"name"_s, u"held"_s}, {u"type"_s, u"Directory"_s}},
                    QVariantMap{{u"name"_s, u"other"_s}, {u"type"_s, u"Directory"_s}}},
                .message = {}};
        };
    }
    [[nodiscard]] bool isWaiting()
    {
        std::lock_guard lock(m_mutex);
        return m_waiting;
    }
    [[nodiscard]] bool hasAnswered()
    {
        std::lock_guard lock(m_mutex);
        return m_answered;
    }
    void release()
    {
        {
            std::lock_guard lock(m_mutex);
            m_open = true;
        }
        m_released.notify_all();
    }
    ~HeldListing() { release(); }

private:
    QByteArray m_held;
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_waiting = false;
    bool m_open = false;
    bool m_answered = false;
};

// Host searches whose finds the test hands in: every search made is kept.
class HandFedDiscovery final : public SmbDiscovery
{
public:
    explicit HandFedDiscovery(QList<std::weak_ptr<SmbDeviceStream>> &made) : m_made(made) { }
    std::shared_ptr<SmbDeviceStream> discover(
        std::optional<QString>, std::chrono::milliseconds) override
    {
        auto stream = std::make_shared<SmbDeviceStream>();
        m_made.append(stream);
        return stream;
    }

private:
    QList<std::weak_ptr<SmbDeviceStream>> &m_made;
};

// The SMB screens as the app object makes them: the folder pages over the fake streamer, the
// SMB use case listing through the runner's handler (a real smbd unless a test answers
// itself), host searches fed by hand, and the dialogs, toasts and pushes kept for the test.
struct SmbScreenRig
{
    SmbRig base;
    QList<std::weak_ptr<SmbDeviceStream>> searches;
    SmbShares smb{base.folder.folders, SmbCredentialStore(base.folder.rig.preferences.prefs()),
        SmbNativeBrowser(smbCallOver(base.hub), base.folder.seekClock),
        [this] { return std::make_unique<HandFedDiscovery>(searches); }};
    EventController events;
    DialogService dialogs;
    ToastBloc toasts{base.folder.seekClock};
    folder_tab_rig::PushRecorder router;
    ViewModeBloc viewMode{true, std::nullopt};
    FolderScreens screens{FolderScreens::Inputs{.folders = base.folder.folders,
                              .clock = base.folder.seekClock,
                              .events = &events,
                              .dialogs = &dialogs,
                              .toasts = &toasts,
                              .router = &router,
                              .viewMode = &viewMode},
        FolderSmbInputs{.smb = &smb}};

    // The newest search, while it runs.
    [[nodiscard]] std::shared_ptr<SmbDeviceStream> search() const
    {
        return searches.isEmpty() ? nullptr : searches.last().lock();
    }
};

} // namespace orvia::test::smb_browser_rig
