/*
 * Walks an SMB host or share level by level and emits one state per step. Opening, going back and
 * breadcrumbs each work out a new folder stack and hand it to loadLevel(), while connecting and
 * refreshing handle their own answers; all of them fetch through list(). m_generation ties an
 * answer to the request that asked for it, and m_own remembers the login that close() must end.
 */
#include "orvia_one/features/folder/bloc/smb_bloc.h"

#include <QPointer>

namespace orvia {

SmbBloc::SmbBloc(SmbShares &smb, QStringList extensions, QObject *parent)
    : Bloc(SmbState{}, parent), m_smb(smb), m_extensions(std::move(extensions))
{
    on<SmbConnectRequested>(&SmbBloc::onConnect);
    on<SmbFolderOpened>(&SmbBloc::onFolderOpened);
    on<SmbBackRequested>(&SmbBloc::onBack);
    on<SmbBreadcrumbTapped>(&SmbBloc::onBreadcrumb);
    on<SmbRefreshed>(&SmbBloc::onRefreshed);
}

SmbBloc::~SmbBloc()
{
    // Covers a holder destroyed without close(), so its connection is still ended.
    if (!isClosed())
        close();
}

void SmbBloc::close()
{
    // Without a recorded login there is nothing to disconnect, and a second close() skips this
    // step.
    if (!isClosed() && !m_own.isEmpty())
        m_smb.disconnect(m_own);
    m_own = {};
    BlocBase::close();
}

QCoro::Task<ResultValue<bool>> SmbBloc::blocToFetch()
{
    SmbReply reply;
    add(SmbRefreshed{.reply = reply});
    return reply.future();
}

QCoro::Task<SmbLevel> SmbBloc::list(QList<FolderEntry> stack)
{
    // An empty stack means the opened entry itself, which is listed by connecting again with
    // m_entry rather than through listChildren().
    if (stack.isEmpty()) {
        NetworkFolderEntry entry = m_entry;
        QStringList extensions = m_extensions;
        QPointer self(this);
        auto listing = m_smb.connectAndListRoot(std::move(entry), std::move(extensions));
        SmbLevel entries = co_await std::move(listing);
        // The holder may be gone after the wait, so the member is written only through the guard.
        // A listing that throws skips this and leaves m_own as it was.
        if (self)
            m_own = m_smb.currentLogin();
        co_return entries;
    }
    FolderEntry folder = stack.last();
    QStringList extensions = m_extensions;
    auto listing = m_smb.listChildren(std::move(folder), std::move(extensions));
    co_return co_await std::move(listing);
}

QCoro::Task<> SmbBloc::onConnect(SmbConnectRequested event, Emitter emit)
{
    // Raised before anything else, so answers still on their way become stale at once. The fresh
    // state below is Connecting, which makes open, back and breadcrumb events do nothing until
    // this connect is answered.
    const quint64 generation = ++m_generation;
    emit(SmbState{});
    // Must be set before list() runs, which reads the entry from this member.
    m_entry = event.entry;
    const QString displayPath = event.entry.smbDisplayPath();
    std::exception_ptr failure;
    try {
        auto listing = list({});
        SmbLevel entries = co_await std::move(listing);
        // If this connect took generation 1 and a second one has since taken 2, the first answer
        // stops here and leaves the screen to the second.
        if (emit.isDone() || generation != m_generation)
            co_return;
        emit(SmbState{.kind = SmbState::Kind::Browsing,
            .displayPath = displayPath,
            .entries = std::move(entries)});
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    // A failed connect also ends in Browsing, with an empty stack, so a later refresh passes its
    // isBrowsing() check and connects again.
    if (emit.isDone() || generation != m_generation)
        co_return;
    // Only the message travels: the screen tells a refused login from other failures by it.
    emit(SmbState{.kind = SmbState::Kind::Browsing,
        .displayPath = displayPath,
        .failed = true,
        .error = ErrorValue{.message = ErrorValue::fromException(failure).message}});
}

QCoro::Task<> SmbBloc::loadLevel(QList<FolderEntry> stack, Emitter emit)
{
    const quint64 generation = ++m_generation;
    emit(state().copyWith({.loading = true, .failed = false}));
    bool ok = false;
    SmbLevel entries;
    try {
        // The stack is passed as a copy because it is needed again below, where it becomes the new
        // state's stack.
        auto listing = list(stack);
        entries = co_await std::move(listing);
        ok = true;
    } catch (const std::exception &) {
        // The old level stays, marked failed.
    }
    // Checked before the failure is reported, so a navigation that was overtaken cannot mark the
    // newer one's level as failed.
    if (emit.isDone() || generation != m_generation)
        co_return;
    if (!ok) {
        emit(state().copyWith({.loading = false, .failed = true}));
        co_return;
    }
    SmbState next = state().copyWith({.loading = false, .failed = false});
    // The stack changes only now, together with the entries. Until then state().stack describes
    // the old level, and a failure has nothing to undo.
    next.stack = std::move(stack);
    next.entries = std::move(entries);
    emit(std::move(next));
}

QCoro::Task<> SmbBloc::onFolderOpened(SmbFolderOpened event, Emitter emit)
{
    if (!state().isBrowsing() || !event.folder.isDir)
        co_return;
    // Builds on the shown level, not on one still loading: with [X] shown and A pending, opening B
    // asks for [X, B].
    QList<FolderEntry> stack = state().stack;
    stack.append(event.folder);
    co_await loadLevel(std::move(stack), emit);
}

QCoro::Task<> SmbBloc::onBack(SmbBackRequested, Emitter emit)
{
    if (!state().isBrowsing() || state().stack.isEmpty())
        co_return;
    QList<FolderEntry> stack = state().stack;
    stack.removeLast();
    co_await loadLevel(std::move(stack), emit);
}

QCoro::Task<> SmbBloc::onBreadcrumb(SmbBreadcrumbTapped event, Emitter emit)
{
    if (!state().isBrowsing())
        co_return;
    const int size = int(state().stack.size());
    // With three folders open, depth 1 keeps the first, -2 becomes 0 and returns to the opened
    // entry, and 7 becomes 3, the level already shown, so nothing is loaded.
    const int depth = std::clamp(event.depth, 0, size);
    if (depth == size)
        co_return;
    co_await loadLevel(state().stack.mid(0, depth), emit);
}

// Replaces the entries and leaves the stack alone. Unlike loadLevel() it does not raise the
// loading flag while it waits.
QCoro::Task<> SmbBloc::onRefreshed(SmbRefreshed event, Emitter emit)
{
    if (!state().isBrowsing()) {
        safeComplete(event.reply, ResultValue<bool>{});
        co_return;
    }
    // Read but not raised, so a refresh does not make a running navigation stale. A navigation
    // that starts later, say raising 4 to 5, makes this refresh give up.
    const quint64 generation = m_generation;
    const QList<FolderEntry> stack = state().stack;
    std::exception_ptr failure;
    try {
        auto listing = list(stack);
        SmbLevel entries = co_await std::move(listing);
        if (emit.isDone() || generation != m_generation) {
            safeComplete(event.reply, ResultValue<bool>{});
            co_return;
        }
        SmbState next = state().copyWith({.loading = false, .failed = false});
        next.entries = std::move(entries);
        emit(std::move(next));
        safeComplete(event.reply, ResultValue<bool>::fromSuccess(true));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (emit.isDone() || generation != m_generation) {
        safeComplete(event.reply, ResultValue<bool>{});
        co_return;
    }
    // The old entries stay on show with the failed flag; the error itself goes only to the reply.
    emit(state().copyWith({.loading = false, .failed = true}));
    safeComplete(event.reply, ResultValue<bool>::fromError(ErrorValue::fromException(failure)));
}

} // namespace orvia

#include "moc_smb_bloc.cpp"
