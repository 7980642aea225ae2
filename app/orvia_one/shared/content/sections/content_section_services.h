#pragma once

#include "models/content_item.h"
#include "models/list_view_store.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <optional>

Q_MOC_INCLUDE("orvia_one/shared/content/action_sheet/card_hover_actions.h")
Q_MOC_INCLUDE("orvia_one/shared/content/cards/content_row_marks.h")
Q_MOC_INCLUDE("ui_kit/grid_columns.h")

namespace orvia {

class CardHoverActions;
class ContentRowMarks;
class GridColumns;

// What the module sections need of the app, made once by the composition root and handed to
// every section (QML: `services`): the track rows' marks, the grid column rules, the form
// factor's tablet flag, where the recent toggle sections remember their
// choice, how a cloud home banner's link leaves the app and where a row's more button opens
// the item's action sheet.
class ContentSectionServices : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the composition root")

    Q_PROPERTY(orvia::ContentRowMarks *rowMarks READ rowMarks CONSTANT)
    Q_PROPERTY(orvia::GridColumns *gridColumns READ gridColumns CONSTANT)
    Q_PROPERTY(bool tablet READ isTablet CONSTANT)
    // What the cards' hover overlays do; null: the cards show none.
    Q_PROPERTY(orvia::CardHoverActions *cardHoverActions READ cardHoverActions NOTIFY
            cardHoverActionsChanged)

public:
    // Opens an address in the system's browser; answers whether it was handed over.
    using OpenExternally = std::function<bool(const QUrl &)>;
    // Opens the action sheet of `item` at the global position `anchor`, with its place among
    // the section's shown items (both none when it is not one of them).
    using ShowMore = std::function<void(ContentItem item, std::optional<int> index,
        std::optional<QList<ContentItem>> siblings, QPointF anchor)>;

    struct Inputs
    {
        // Each must outlive the services; null: no track row marks (rows stay playable), the
        // grids fall back to one column.
        ContentRowMarks *rowMarks = nullptr;
        GridColumns *gridColumns = nullptr;
        // Where the recent toggle sections keep their choice; none: not remembered.
        std::optional<ListViewStore> toggles = {};
        // Empty: no link opens.
        OpenExternally openExternally = {};
        // Empty: a row's more button opens nothing.
        ShowMore showMore = {};
        bool tablet = false;
    };

    explicit ContentSectionServices(Inputs inputs, QObject *parent = nullptr);
    ~ContentSectionServices() override;

    [[nodiscard]] ContentRowMarks *rowMarks() const { return m_inputs.rowMarks; }
    [[nodiscard]] GridColumns *gridColumns() const { return m_inputs.gridColumns; }
    [[nodiscard]] bool isTablet() const { return m_inputs.tablet; }
    [[nodiscard]] CardHoverActions *cardHoverActions() const;
    // Given later than the rest: the hover actions are made with the item action sheet.
    void setCardHoverActions(CardHoverActions *actions);

    // The label of the toggle last chosen in the recent section titled `title`; none when
    // nothing was chosen (or nothing is remembered).
    [[nodiscard]] std::optional<QString> recentToggleSelection(const QString &title) const;
    // Remembers `label` for the section titled `title`, without waiting for the write: a
    // failed write only means the choice is not remembered.
    void rememberRecentToggleSelection(const QString &title, const QString &label) const;

    // A tap on a cloud home banner (`item` a ContentItem): its link is opened outside the app
    // only when it is an https address (homeBannerLinkUrl); anything else does nothing. A link
    // the system cannot open is logged.
    Q_INVOKABLE void openBannerLink(const QVariant &item) const;

    // A row's more button, for a screen whose sections have no state holder of their own:
    // `item` (a ContentItem) at `position` of the section `module` (a ContentModule), pressed
    // at `globalPosition`.
    Q_INVOKABLE void blocToShowMore(
        const QVariant &item, const QVariant &module, int position, QPointF globalPosition) const;

Q_SIGNALS:
    void cardHoverActionsChanged();

private:
    Q_DISABLE_COPY_MOVE(ContentSectionServices)

    Inputs m_inputs;
    QPointer<CardHoverActions> m_cardHoverActions;
};

} // namespace orvia
