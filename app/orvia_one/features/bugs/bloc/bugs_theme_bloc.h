#pragma once

#include "core/bloc.h"
#include "core/completer.h"
#include "models/content_item.h"
#include "ui_kit/keyed_list_model.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace orvia {

class BugsThemeRoutes;
class BugsThemeServices;
class ContentItemListModel;
struct ContentViewAll;

enum class BugsThemeStatus { loading, loaded, error };

struct BugsThemeState
{
    QList<ContentItem> themes = {};
    std::optional<ContentItem> selectedTheme = {};
    QList<ContentItem> tags = {};
    BugsThemeStatus status = BugsThemeStatus::loading;

    // The status is always given; the others keep their value unless given.
    [[nodiscard]] BugsThemeState copyWith(BugsThemeStatus nextStatus,
        std::optional<std::optional<ContentItem>> nextSelected = {},
        std::optional<QList<ContentItem>> nextTags = {}) const;

    friend bool operator==(const BugsThemeState &, const BugsThemeState &) = default;
};

struct BugsThemeSelected
{
    ContentItem theme = {};
};

// One chip of the theme bar: its title and whether its theme is the one shown.
struct BugsThemeChip
{
    QString key = {};
    QString title = {};
    bool selected = false;

    friend bool operator==(const BugsThemeChip &, const BugsThemeChip &) = default;
};

class BugsThemeChipModel : public ORVIA_KEYED_LIST_MODEL(BugsThemeChip)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by the theme screen's state holder")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { TitleRole = Qt::UserRole + 1, SelectedRole };

    using KeyedListModel::KeyedListModel;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    void setChips(const QList<BugsThemeChip> &chips) { setRows(chips); }

Q_SIGNALS:
    void countChanged();

private:
    [[nodiscard]] QString keyOf(const BugsThemeChip &row) const override { return row.key; }
    [[nodiscard]] QList<int> changedRoles(
        const BugsThemeChip &before, const BugsThemeChip &after) const override;
    void onCountChanged() override { Q_EMIT countChanged(); }
};

// The theme screen's state: the row's themes, one of them selected, and that theme's tags.
//
// Selections are not queued. Each one is numbered, and a load that finishes after a newer
// selection began is dropped, so the screen always ends on the tags of the theme chosen last,
// whatever order the answers come back in.
class BugsThemeBloc : public ORVIA_BLOC(BugsThemeState)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the theme screen's page")

    Q_PROPERTY(bool loading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(bool failed READ isFailed NOTIFY stateChanged)
    Q_PROPERTY(bool empty READ isEmpty NOTIFY stateChanged)
    Q_PROPERTY(orvia::BugsThemeChipModel *chips READ chips CONSTANT)
    Q_PROPERTY(orvia::ContentItemListModel *tags READ tagModel CONSTANT)

public:
    // Both pointers must outlive the holder; a null one leaves its part out (no services: every
    // load fails).
    struct Inputs
    {
        // The tags of a theme, and the busy overlay: the first load and each chip tap wait
        // there for the first state that is not loading, unless the device error covers the
        // interface.
        BugsThemeServices *services = nullptr;
        // A tag opens its list ("/bugs/all" with its path, type and title) over the page
        // `pageKey`.
        BugsThemeRoutes *routes = nullptr;
        int pageKey = 0;
    };

    // The most tags a theme shows.
    static constexpr int TagLimit = 50;

    BugsThemeBloc(Inputs inputs, QList<ContentItem> themes, std::optional<QString> selectedId,
        QObject *parent = nullptr);
    ~BugsThemeBloc() override;

    [[nodiscard]] bool isLoading() const { return state().status == BugsThemeStatus::loading; }
    [[nodiscard]] bool isFailed() const { return state().status == BugsThemeStatus::error; }
    [[nodiscard]] bool isEmpty() const;
    [[nodiscard]] BugsThemeChipModel *chips() const { return m_chips.get(); }
    [[nodiscard]] ContentItemListModel *tagModel() const { return m_tags.get(); }

    // The chip at `index`: selects (or reloads) its theme under the device refresh.
    Q_INVOKABLE void blocToSelectTheme(int index);
    // Opens the tag at `index` of the list shown; a tag without a view-all path does nothing.
    Q_INVOKABLE void blocToOpenTag(int index);

    // Completes once the state is not loading (at once when it is not), or when the holder
    // goes.
    [[nodiscard]] QCoro::Task<> untilSettled();

protected:
    void onStateChanged(const BugsThemeState &previous) override;

private:
    Q_DISABLE_COPY_MOVE(BugsThemeBloc)

    QCoro::Task<> onSelected(BugsThemeSelected event, Emitter emitter);
    void refreshModels();
    void showBusyUntilSettled();

    Inputs m_inputs;
    std::unique_ptr<BugsThemeChipModel> m_chips;
    std::unique_ptr<ContentItemListModel> m_tags;
    quint64 m_selection = 0;
    // The waits for the end of the load that runs now.
    std::optional<Completer<>> m_settled;
};

// The theme to select first: the first one without `selectedId`, else the first whose id
// equals it, else the first; none for no themes.
[[nodiscard]] std::optional<ContentItem> initialBugsTheme(
    const QList<ContentItem> &themes, const std::optional<QString> &selectedId);

} // namespace orvia
