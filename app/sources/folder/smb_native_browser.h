#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QVariant>

#include <chrono>
#include <functional>
#include <stdexcept>

namespace orvia {

class Clock;

// One entry of the runner's SMB listing: a share, a folder or a file.
struct SmbNativeEntry
{
    QString name;
    bool isDirectory = false;

    friend bool operator==(const SmbNativeEntry &, const SmbNativeEntry &) = default;
};

// What the runner answered to one call: a value, or an error with its code and message.
struct SmbChannelAnswer
{
    bool ok = false;
    QVariant value = {};
    QString errorCode = {};
    QString errorMessage = {};
};

// A listing that did not come: the runner's error, no handler, or no answer in time. Its text
// is the failure's kind and the runner's code, never a login.
class SmbListingError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The app's client of the runner's SMB listing ("getSmb2" on "orvia/smb"). The call itself is
// handed in by the composition root (over the engine's method channel), so this layer does not
// know the engine.
class SmbNativeBrowser
{
public:
    // Sends "getSmb2" with `arguments` and calls `onAnswer` once with the runner's answer, on
    // the thread that called.
    using Call = std::function<void(
        QVariantMap arguments, std::function<void(SmbChannelAnswer)> onAnswer)>;

    static constexpr std::chrono::milliseconds Limit = std::chrono::seconds(15);
    // Answers of more items than this are read on a worker thread.
    static constexpr qsizetype OffThreadItems = 2'000;

    // `clock` must outlive the browser and every listing.
    SmbNativeBrowser(Call call, Clock &clock);

    // The shares of `host` (root "/" and path "/") or one folder of a share (root the share,
    // path "/" + the folder inside it). Fails with SmbListingError on the runner's error and
    // when no answer came within 15 s (a later one is ignored). Items that are no maps or have
    // no label are skipped.
    [[nodiscard]] QCoro::Task<QList<SmbNativeEntry>> getSmb2(
        QString host, QString password, QString path, QString root, QString username);

    // The entries of an answer: a map with "root" is a share (a directory); otherwise "name",
    // a directory when "type" is "Directory".
    [[nodiscard]] static QList<SmbNativeEntry> entriesOf(const QVariant &answer);

private:
    Call m_call;
    Clock &m_clock;
};

} // namespace orvia
