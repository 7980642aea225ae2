#pragma once

// The app's side of the web app's screen and install gate in the tests: the streamer as the
// test holds it, and recorders of the toasts, the folder picker, the notices and the waiting
// dialog.

#include "core/completer.h"
#include "orvia_one/features/rerovove/bloc/rerovove_support.h"

#include <QStringList>

namespace orvia::test {

// The streamer the test points at (null: none connected), and the toasts shown.
class FakeRerovoveAppLink final : public RerovoveAppLink
{
public:
    [[nodiscard]] DeviceConnection connection() const override
    {
        return device ? *device : DeviceConnection();
    }
    void showToast(const QString &key) override { toasts.append(key); }

    const DeviceConnection *device = nullptr;
    QStringList toasts;
};

// No web view; the storages as set; a picker that records what it offered and answers
// `chosen` once `picked` completes; the download notices counted.
class FakeRerovovePage final : public RerovovePageSupport
{
public:
    InAppWebViewHost *makeHost(QObject *, InAppWebViewHost::Params) override { return nullptr; }
    QCoro::Task<QList<NetworkFolderEntry>> storages() override
    {
        co_return QList<NetworkFolderEntry>(storageList);
    }
    QCoro::Task<std::optional<QString>> pickPath(QList<NetworkFolderEntry> entries) override
    {
        offered = entries;
        ++pickers;
        co_await picked.future();
        co_return std::optional<QString>(chosen);
    }
    void showDownloadNotice() override { ++notices; }

    QList<NetworkFolderEntry> storageList;
    QList<NetworkFolderEntry> offered;
    int pickers = 0;
    int notices = 0;
    Completer<> picked;
    std::optional<QString> chosen;
};

// The waiting dialog's openings and closings counted.
class FakeRerovoveWaiting final : public RerovoveInstallWaiting
{
public:
    void showWaiting() override { ++waits; }
    void closeWaiting() override { ++closes; }

    int waits = 0;
    int closes = 0;
};

} // namespace orvia::test
