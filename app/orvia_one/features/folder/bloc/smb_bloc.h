#pragma once

#include "core/bloc.h"
#include "core/completer.h"
#include "core/result_value.h"
#include "models/folder_entry.h"
#include "sources/folder/smb_shares.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QStringList>

#include <optional>

namespace orvia {

// The SMB browser's level: connecting (before the first listing), or browsing one level of the
// opened host or share. While browsing, `stack` holds the folders opened below the opened
// entry (empty at its own level); a navigation shows the old level with `loading` until the
// new one arrives, a failed one the old level with `failed`. Only a failed connect carries
// `error` (its message a translation key: "login_fail" or "load_failed").
struct SmbState
{
    enum class Kind { Connecting, Browsing };
    Kind kind = Kind::Connecting;
    QString displayPath = {};
    QList<FolderEntry> stack = {};
    SmbLevel entries = {};
    bool loading = false;
    bool failed = false;
    std::optional<ErrorValue> error = {};

    [[nodiscard]] bool isBrowsing() const { return kind == Kind::Browsing; }
    [[nodiscard]] int depth() const { return isBrowsing() ? int(stack.size()) : -1; }

    struct Patch
    {
        std::optional<bool> loading = {};
        std::optional<bool> failed = {};
    };
    // Keeps the level, replaces the flags given, drops the error.
    [[nodiscard]] SmbState copyWith(const Patch &p) const
    {
        SmbState next = *this;
        next.error.reset();
        if (p.loading)
            next.loading = *p.loading;
        if (p.failed)
            next.failed = *p.failed;
        return next;
    }

    friend bool operator==(const SmbState &a, const SmbState &b)
    {
        return a.kind == b.kind && a.displayPath == b.displayPath && a.stack == b.stack
            && a.entries == b.entries && a.loading == b.loading && a.failed == b.failed
            && a.error.has_value() == b.error.has_value()
            && (!a.error || a.error->message == b.error->message);
    }
};

using SmbReply = Completer<ResultValue<bool>>;

struct SmbConnectRequested
{
    NetworkFolderEntry entry;
};
struct SmbFolderOpened
{
    FolderEntry folder;
};
struct SmbBackRequested
{
};
// Keeps the first `depth` folders of the stack (clamped) and lists that level.
struct SmbBreadcrumbTapped
{
    int depth = 0;
};
struct SmbRefreshed
{
    std::optional<SmbReply> reply = {};
};

// The state holder of one SMB browser: connects to a host or share with the login its entry
// carries and lists it level by level through the SMB use case, with the route's extensions.
//
// Navigations are not serialised, but every one (connect, open, back, crumb) takes a new
// generation and an answer of an older one is dropped, so the level asked for last is the one
// shown, whatever order the answers come in. A refresh overtaken by a navigation is dropped
// too (its reply completes empty).
//
// Closing ends the connection this holder made (not a newer one of another browser).
class SmbBloc : public ORVIA_BLOC(SmbState)
{
    Q_OBJECT

public:
    // `smb` must outlive the holder.
    SmbBloc(SmbShares &smb, QStringList extensions, QObject *parent = nullptr);
    ~SmbBloc() override;

    void close() override;

    // Lists the shown level again; true, the listing's error, or empty when not browsing or
    // overtaken.
    QCoro::Task<ResultValue<bool>> blocToFetch();

    // The entry opened by the last connect; empty before it.
    [[nodiscard]] const NetworkFolderEntry &opened() const { return m_entry; }

private:
    Q_DISABLE_COPY_MOVE(SmbBloc)

    QCoro::Task<> onConnect(SmbConnectRequested event, Emitter emit);
    QCoro::Task<> onFolderOpened(SmbFolderOpened event, Emitter emit);
    QCoro::Task<> onBack(SmbBackRequested event, Emitter emit);
    QCoro::Task<> onBreadcrumb(SmbBreadcrumbTapped event, Emitter emit);
    QCoro::Task<> onRefreshed(SmbRefreshed event, Emitter emit);

    // Shows `stack`'s level, keeping the old one with `loading` meanwhile.
    QCoro::Task<> loadLevel(QList<FolderEntry> stack, Emitter emit);
    // The listing of `stack`'s level: the opened entry again at the top.
    QCoro::Task<SmbLevel> list(QList<FolderEntry> stack);

    SmbShares &m_smb;
    QStringList m_extensions;
    NetworkFolderEntry m_entry;
    SmbLogin m_own;
    quint64 m_generation = 0;
};

} // namespace orvia
