#include "sources/folder/smb_native_browser.h"

#include "core/clock.h"
#include "core/completer.h"
#include "core/on_worker.h"
#include "core/redaction.h"

#include <memory>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

SmbNativeBrowser::SmbNativeBrowser(Call call, Clock &clock)
    : m_call(std::move(call)), m_clock(clock)
{ }

QCoro::Task<QList<SmbNativeEntry>> SmbNativeBrowser::getSmb2(
    QString host, QString password, QString path, QString root, QString username)
{
    // The answer is held behind a pointer that every copy of the completer shares, so that it
    // can be taken out of it below: otherwise the completer's own copy, dropped when this
    // listing ends, would free a hundred thousand maps on the window's thread.
    const Completer<std::shared_ptr<QVariant>> reply;
    if (!m_call) {
        reply.completeError(std::make_exception_ptr(SmbListingError("no SMB channel")));
    } else {
        const QVariantMap arguments{{u"host"_s, host}, {u"username"_s, username},
            {u"password"_s, password}, {u"root"_s, root}, {u"path"_s, path}};
        m_call(arguments, [reply](const SmbChannelAnswer &answer) {
            if (reply.isCompleted())
                return;
            if (answer.ok) {
                reply.complete(std::make_shared<QVariant>(answer.value));
                return;
            }
            const QString why = answer.errorCode.isEmpty()
                ? u"the runner has no SMB listing"_s
                : answer.errorCode + u": "_s + redaction::redactText(answer.errorMessage.left(200));
            reply.completeError(std::make_exception_ptr(SmbListingError(why.toStdString())));
        });
    }
    const TimerHandle limit = m_clock.singleShot(Limit, nullptr, [reply] {
        if (!reply.isCompleted())
            reply.completeError(std::make_exception_ptr(SmbListingError("no answer within 15 s")));
    });
    QCoro::Task<std::shared_ptr<QVariant>> waiting = reply.future();
    const std::shared_ptr<QVariant> held = co_await std::move(waiting);
    QVariant answer = std::exchange(*held, {});
    if (answer.typeId() != QMetaType::QVariantList || answer.toList().size() <= OffThreadItems)
        co_return entriesOf(answer);
    // A folder of a hundred thousand files is as many maps: the window keeps drawing while
    // they are read. They are read on the records' thread, where the level is then made
    // (SmbShares::listWith), and freed there before the entries are handed back, so that the
    // heap is trimmed after them.
    QCoro::Task<QList<SmbNativeEntry>> reading = onWorker(
        [answer = std::exchange(answer, {})] { return entriesOf(answer); }, recordsPool());
    co_return co_await std::move(reading);
}

QList<SmbNativeEntry> SmbNativeBrowser::entriesOf(const QVariant &answer)
{
    QList<SmbNativeEntry> entries;
    const QVariantList items = answer.toList();
    for (const QVariant &item : items) {
        if (item.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap map = item.toMap();
        SmbNativeEntry entry;
        if (map.contains(u"root"_s)) {
            entry.name = map.value(u"root"_s).toString();
            entry.isDirectory = true;
        } else {
            entry.name = map.value(u"name"_s).toString();
            entry.isDirectory = map.value(u"type"_s).toString() == u"Directory"_s;
        }
        if (!entry.name.isEmpty())
            entries.append(entry);
    }
    return entries;
}

} // namespace orvia
