#pragma once

#include "core/bloc.h"
#include "models/content_item.h"
#include "orvia_one/shared/content_list/content_item_list.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

namespace orvia {

// One streaming service's sign-in as the lists follow it.
struct ServiceSessionMark
{
    bool signedIn = false;
    // Tidal's; empty for the others.
    QString countryCode = {};

    friend bool operator==(const ServiceSessionMark &, const ServiceSessionMark &) = default;
};

// Where a service's sign-in is read: its code ("QOBUZ", "TIDAL", "BUGS", "APPLE_MUSIC"), the
// object whose stateChanged() tells of a change (its sign-in state holder) and the read.
struct ServiceSessionSource
{
    QString code;
    QPointer<BlocBase> notifier;
    std::function<ServiceSessionMark()> read;
};

// Whether a list reloads for a change of one service's sign-in: a service it watches was signed
// in on one side only, or, for Tidal, stayed signed in under another country.
[[nodiscard]] bool contentListReloadsForSession(
    const QString &code, const ServiceSessionMark &before, const ServiceSessionMark &after);

// Whether a list watches service `code`: its provider is that service (upper-cased), or one of
// its loaded items names it as its raw "source" (as text, upper-cased).
[[nodiscard]] bool contentListWatchesService(
    const QString &code, const QString &providerId, const ContentItemList &items);

// Follows the services' sign-ins for one list screen and calls `reload` whenever one changes in
// a way contentListReloadsForSession names for a service `watches` accepts (a `watches` that
// throws counts as not watching). It goes with the screen.
class ContentListSessionWatch : public QObject
{
    Q_OBJECT

public:
    ContentListSessionWatch(QList<ServiceSessionSource> sources,
        std::function<bool(const QString &code)> watches, std::function<void()> reload,
        QObject *parent = nullptr);
    ~ContentListSessionWatch() override;

private:
    Q_DISABLE_COPY_MOVE(ContentListSessionWatch)

    void changed(std::size_t index);

    struct Followed
    {
        ServiceSessionSource source;
        ServiceSessionMark last;
    };
    std::vector<Followed> m_followed;
    std::function<bool(const QString &)> m_watches;
    std::function<void()> m_reload;
};

} // namespace orvia
