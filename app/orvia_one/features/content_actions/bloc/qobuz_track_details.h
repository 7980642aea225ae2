#pragma once

#include "core/json.h"
#include "models/content_item.h"
#include "orvia_one/router/player_aware_go_router.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace orvia {

// One Qobuz track's credits, each text possibly empty.
struct QobuzCreditEntry
{
    // An album's entries lead with the track number, a point and a blank.
    QString title = {};
    // Minutes and seconds, two digits each at least (04:05).
    QString duration = {};
    // Performers separated by "-", each a name and its roles after a ",".
    QString performers = {};
    QString copyright = {};

    friend bool operator==(const QobuzCreditEntry &, const QobuzCreditEntry &) = default;
};

struct QobuzPerformer
{
    QString name = {};
    QString roles = {};

    friend bool operator==(const QobuzPerformer &, const QobuzPerformer &) = default;
};

namespace qobuz_credits {

// The performers of a "performers" text, in its order; a piece without a name is dropped.
[[nodiscard]] QList<QobuzPerformer> parsePerformers(const QString &text);
// A "duration" in seconds as minutes and seconds; empty below 1 second or when unreadable.
[[nodiscard]] QString durationText(const Json *seconds);
// The entry of one Qobuz track record; `numbered` puts its "track_number" before the title.
[[nodiscard]] QobuzCreditEntry entryOf(const Json &track, bool numbered);
// A track detail's "track" map when it has one, else the detail itself.
[[nodiscard]] Json unwrapTrackDetail(const Json &detail);

} // namespace qobuz_credits

// The credit blocks as QML lists them: "title", "duration", "copyright" and "performers" (a
// list of maps of "name" and "roles").
class QobuzCreditListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by QobuzTrackDetailsScreens for its page")

    Q_PROPERTY(int count READ count CONSTANT)

public:
    enum Role { TitleRole = Qt::UserRole + 1, DurationRole, PerformersRole, CopyrightRole };

    explicit QobuzCreditListModel(QList<QobuzCreditEntry> entries, QObject *parent = nullptr);
    ~QobuzCreditListModel() override;

    [[nodiscard]] int count() const { return int(m_entries.size()); }
    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    Q_DISABLE_COPY_MOVE(QobuzCreditListModel)

    QList<QobuzCreditEntry> m_entries;
};

// The track details action of a Qobuz item: its credit entries, then their page on the shown
// shell branch.
class QobuzTrackDetailsScreens
{
public:
    struct Fetchers
    {
        // An album's tracks, and a track's detail record (an empty map: none).
        std::function<QCoro::Task<QList<ContentItem>>(ContentItem album)> albumTracks = {};
        std::function<QCoro::Task<Json>(ContentItem track)> trackDetail = {};
    };

    explicit QobuzTrackDetailsScreens(Fetchers fetchers);

    // An album's entries are numbered, from `siblings` when they are all its tracks, else from
    // its tracks; another item's entry is its own record's, else its detail's when the record
    // carries neither performers nor copyright.
    QCoro::Task<QList<QobuzCreditEntry>> creditEntries(
        ContentItem item, std::optional<QList<ContentItem>> siblings);
    // Opens the page when there are entries; ends when it has closed.
    QCoro::Task<> showTrackDetails(
        NavigationContext context, ContentItem item, std::optional<QList<ContentItem>> siblings);

private:
    Fetchers m_fetchers;
};

} // namespace orvia
