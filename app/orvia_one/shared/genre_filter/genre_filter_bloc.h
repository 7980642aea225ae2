#pragma once

#include "core/bloc.h"
#include "core/event_controller.h"
#include "orvia_one/shared/genre_filter/genre_filter_popover.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QQmlEngine>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace orvia {

class OrviaPreferences;

struct GenreFilterItem
{
    QString id;
    QString name;

    friend bool operator==(const GenreFilterItem &, const GenreFilterItem &) = default;
};

// The choices of one filter and what is selected. No selection means all.
struct GenreFilterState
{
    QList<GenreFilterItem> genres = {};
    QStringList selectedIds = {}; // a set kept in the order the ids were chosen

    [[nodiscard]] QString genreIds() const { return selectedIds.join(u','); }
    [[nodiscard]] QList<GenreFilterItem> selectedGenres() const;

    friend bool operator==(const GenreFilterState &, const GenreFilterState &) = default;
};

// The last loaded choices of every filter key, so a newly opened list shows them at once. One
// per app, made by the composition root.
class GenreFilterCache
{
public:
    [[nodiscard]] QList<GenreFilterItem> value(const QString &key) const
    {
        return m_lists.value(key);
    }
    void insert(const QString &key, QList<GenreFilterItem> genres)
    {
        m_lists.insert(key, std::move(genres));
    }

private:
    QHash<QString, QList<GenreFilterItem>> m_lists;
};

struct GenreFilterLoadRequested
{
};
struct GenreFilterReloadRequested
{
};
struct GenreFilterApplied
{
    QStringList ids;
};
struct GenreFilterExternalSync
{
    QSet<QString> ids;
};

// The state holder of one genre (or media type) filter: loads its choices through the screen's
// loader, keeps the selection under "genreFilter." + key, and follows every other open filter of
// the same key. Its events run one after the other.
class GenreFilterBloc : public ORVIA_BLOC(GenreFilterState)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the list screen that it filters")

    Q_PROPERTY(bool hasGenres READ hasGenres NOTIFY stateChanged)
    // The labels of the selected choices, in the choices' order; empty when all are shown.
    Q_PROPERTY(QStringList selectedLabels READ selectedLabels NOTIFY stateChanged)

public:
    // Each map has an "id" and a "name"; entries without both are dropped.
    using Loader = std::function<QCoro::Task<QList<QVariantMap>>()>;

    struct Inputs
    {
        Loader loadGenres = {};
        QString filterKey = {};
        OrviaPreferences *preferences = nullptr;
        EventController *events = nullptr;
        GenreFilterCache *cache = nullptr;
    };

    explicit GenreFilterBloc(Inputs inputs, QObject *parent = nullptr);
    ~GenreFilterBloc() override;

    void close() override;

    [[nodiscard]] bool hasGenres() const { return !state().genres.isEmpty(); }
    [[nodiscard]] QStringList selectedLabels() const;
    // The bar's chips: `allLabel` alone when nothing is selected, else the selected choices;
    // then `sortLabel` when it is not empty.
    [[nodiscard]] QStringList chipLabels(const QString &allLabel, const QString &sortLabel) const;
    // The same from the labels of the selection, so that a QML binding that passes
    // `selectedLabels` follows every change of the selection.
    Q_INVOKABLE static QStringList chipsOf(
        const QStringList &selectedLabels, const QString &allLabel, const QString &sortLabel);
    // The popover for a tap at `anchor` (in the overlay's coordinates) in an overlay of `size`;
    // it is a child of `owner`, and the owner's earlier popover is deleted. `sortOptions`: maps
    // with "value" and "label".
    Q_INVOKABLE orvia::GenreFilterPopover *createPopover(QObject *owner, QPointF anchor,
        QSizeF size, const QString &allLabel, const QVariantList &sortOptions,
        const QString &currentSort);

    // Where the 540-wide popover goes for a tap at `anchor` in a window of `window` size.
    [[nodiscard]] static QPointF popoverPosition(QPointF anchor, QSizeF window);
    // `selected` with `id` ticked or unticked; ticking every genre means all (empty).
    [[nodiscard]] static QStringList toggled(
        QStringList selected, const QString &id, const QList<GenreFilterItem> &genres);

private:
    Q_DISABLE_COPY_MOVE(GenreFilterBloc)

    QCoro::Task<> onLoad(GenreFilterLoadRequested event, Emitter emitter);
    QCoro::Task<> onReload(GenreFilterReloadRequested event, Emitter emitter);
    void onApplied(GenreFilterApplied event, Emitter emitter);
    void onExternalSync(GenreFilterExternalSync event, Emitter emitter);
    QCoro::Task<> load(QStringList keep, Emitter emitter);
    [[nodiscard]] QStringList restoreSelection() const;

    Inputs m_inputs;
    EventSubscription m_deviceChanges;
    EventSubscription m_selectionChanges;
};

// The eight home media types, in their order; each is also its translation key.
[[nodiscard]] const QStringList &orviaHomeAppTypes();
[[nodiscard]] QString orviaHomeMediaTypesOf(const QStringList &types);
// What decides which home media types are offered: the services hub's visibility of a type's
// service (nothing: no entry, which counts as shown), whether Kugou can be reached from this
// network, and whether the asking screen is still shown.
struct HomeAppTypeSources
{
    std::function<std::optional<bool>(const QString &type)> visibility;
    std::function<QCoro::Task<bool>()> kugouReachable;
    std::function<bool()> isMounted;
};

// The home media-type choices, {"id": type, "name": its translation}: "UNITED" and "MUSIC"
// always, a service's type unless the hub hides it, Kugou only when reachable. When the screen
// is gone before Kugou is asked, what was collected so far.
[[nodiscard]] QCoro::Task<QList<QVariantMap>> loadOrviaHomeAppTypes(HomeAppTypeSources sources);

// The translation of `type` when it is one of the eight app types, else `fallback`.
[[nodiscard]] QString orviaAppTypeLabel(const QString &type, const QString &fallback);

} // namespace orvia
