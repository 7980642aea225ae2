#pragma once

#include "network_files_rig.h"
#include "samba_server.h"

#include <QStringList>

#include <memory>
#include <mutex>
#include <condition_variable>

namespace orvia::test::smb_browser_rig {

using namespace Qt::Literals::StringLiterals;

inline const QStringList AudioExtensions{u"flac"_s, u"mp3"_s, u"wav"_s};

// The login entry of the test's smbd for the share path `path` (empty: the host).
inline NetworkFolderEntry loginFor(
    const SambaServer &server, const QString &password, const QString &path = {})
{
    NetworkFolderEntry entry = SmbInterceptor::loginEntry(
        SmbDiscoveredDevice{.name = u"Test NAS"_s, .ip = server.host()}, SambaServer::userName(),
        password);
    entry.path = path;
    return entry;
}

inline QStringList described(const QList<FolderEntry> &entries)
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

} // namespace orvia::test::smb_browser_rig
