#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace orvia {

// The five streaming services that have a root screen.
enum class ServiceScreenKind { tidal, qobuz, appleMusic, bugs, kugou };

// What a tab's page is: the service's feed of the tab's kind, the member's own collection, or
// Kugou's curated recommendations.
enum class ServicePageKind { feed, my, recommend };

// One row of a screen's tab table: the feed kind (its index in the service's feed-kind enum),
// the kind's name ("home", "classics" …, the name tab views are reported under), the label's
// translation key and the page the tab shows.
struct ServiceTab
{
    int kind = 0;
    QString kindName;
    QString labelKey;
    ServicePageKind page = ServicePageKind::feed;

    friend bool operator==(const ServiceTab &, const ServiceTab &) = default;
};

// How one service's screen differs from the others.
struct ServiceScreenTable
{
    ServiceScreenKind kind = ServiceScreenKind::tidal;
    // The service's name for its feed views ("tidal", "qobuz", "apple_music", "bugs", "kugou").
    QString feedService;
    // The tab-view reports' name; empty for Kugou, which reports page clicks instead.
    QString analyticsName;
    QString signedOutTitleKey;
    // The current-service tracker's tag ("TIDAL" …).
    QString sourceTag;
    // The service root the streamer's session is re-read for ("/tidal" …).
    QString authRoot;
    QList<ServiceTab> tabs;
    // The feed kinds the screen asks its prefetcher for when it comes into view signed in.
    QList<int> prefetchKinds;
};

[[nodiscard]] const ServiceScreenTable &serviceScreenTable(ServiceScreenKind kind);
// The screen of a feed-service name ("tidal", "qobuz", "apple_music", "bugs", "kugou").
[[nodiscard]] std::optional<ServiceScreenKind> serviceScreenKindOf(const QString &feedService);
// The page-click name of a Kugou tab's feed kind: "RecomTab", "CategoryTab", "CuratedTab",
// "UserCenter".
[[nodiscard]] QString kugouPageClickName(int kind);

} // namespace orvia
