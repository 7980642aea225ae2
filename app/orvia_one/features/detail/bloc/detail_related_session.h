#pragma once

#include "core/completer.h"
#include "models/content_item.h"
#include "models/content_module.h"
#include "models/content_module_slots.h"

#include <QCoroTask>
#include <QList>

#include <functional>
#include <memory>
#include <optional>

namespace orvia {

// The related sections of one detail load: the list a source streams (each list replacing the
// one before), with the album's other versions put in at their place once the search answers.
// Every merged list that is not empty is published while the load may publish; once both the
// stream and the search have ended, the sections then shown are handed to the artist picture
// fill and done() completes. A stream that fails counts as ended; a failed or empty search
// adds nothing. Lists that arrive after the end are dropped.
class DetailRelatedSession : public std::enable_shared_from_this<DetailRelatedSession>
{
public:
    struct Hooks
    {
        // Whether the load may publish now; the other hooks are called only while it may.
        std::function<bool()> live;
        // The sections the state shows now.
        std::function<QList<ContentModule>()> current;
        std::function<void(QList<ContentModule>)> publish;
        std::function<void(QList<ContentModule>)> fill;
    };
    // Starts the source's stream with the listener it is to call.
    using Watch = std::function<QCoro::Task<>(ContentModulesListener)>;

    explicit DetailRelatedSession(Hooks hooks);

    // With no watch, the stream counts as ended at once.
    void listen(Watch watch);
    // Ignored after the first call; with nothing to search, the search counts as ended.
    void startOther(std::optional<QCoro::Task<QList<ContentItem>>> pending);
    [[nodiscard]] bool otherStarted() const { return m_otherStarted; }
    // Completes once the stream and the search have both ended.
    [[nodiscard]] QCoro::Task<> done() const { return m_done.future(); }

private:
    static QCoro::Task<> runStream(std::shared_ptr<DetailRelatedSession> self, Watch watch);
    static QCoro::Task<> runOther(
        std::shared_ptr<DetailRelatedSession> self, QCoro::Task<QList<ContentItem>> pending);
    void received(QList<ContentModule> modules);
    void publish();
    void finish();

    Hooks m_hooks;
    QList<ContentModule> m_modules;
    std::optional<ContentModule> m_otherVersions;
    bool m_streamEnded = false;
    bool m_otherStarted = false;
    bool m_otherEnded = false;
    Completer<> m_done;
};

} // namespace orvia
