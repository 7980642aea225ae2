#pragma once

#include "core/completer.h"
#include "core/result_value.h"
#include "orvia_one/features/radio/bloc/radio_state.h"
#include "orvia_one/shared/radio/radio_view_controller_base.h"
#include "ui_kit/qml_call.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace orvia {

class BusyController;
class DialogService;
class GridColumns;
class RadioBloc;
class RadioChannelListModel;
class RadioCountryListModel;
class ToastBloc;

// What the radio screen's QML binds to and calls: the state of its RadioBloc, the four lists,
// the tab bar's index kept in step with the state's tab, the country popover, the add dialog
// and the edit view's requests (the screen's blocTo… senders). Tabs are 0 favourites,
// 1 country, 2 my.
//
// Tab synchronisation: a tab the user chooses asks the holder to refresh that tab, which makes
// it the state's tab; a state whose tab changed moves the index there and refreshes that tab,
// whose state then names the tab already shown, so the two never loop.
//
// A refused play, favourite change, add or delete shows a failure toast; the lists stay as the
// streamer reports them.
class RadioViewController : public QObject, protected RadioViewControllerBase
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by RadioScreens for each radio page")

    Q_PROPERTY(bool initialLoading READ initialLoading NOTIFY stateChanged)
    Q_PROPERTY(int selectedTab READ selectedTab NOTIFY stateChanged)
    Q_PROPERTY(int currentTab READ currentTab NOTIFY currentTabChanged)
    Q_PROPERTY(bool showMyActions READ showMyActions NOTIFY stateChanged)
    Q_PROPERTY(bool editing READ editing NOTIFY stateChanged)
    Q_PROPERTY(bool countryLoading READ countryLoading NOTIFY stateChanged)
    // Loaded without a single country: the directory could not be read (it always lists
    // countries), so the country tab says so with a retry.
    Q_PROPERTY(bool countryFailed READ countryFailed NOTIFY stateChanged)
    // The chosen country's name; empty when there is none.
    Q_PROPERTY(QString countryName READ countryName NOTIFY stateChanged)
    Q_PROPERTY(bool canDelete READ canDelete NOTIFY stateChanged)
    Q_PROPERTY(bool allSelected READ allSelected NOTIFY stateChanged)
    Q_PROPERTY(orvia::RadioChannelListModel *favorites READ favorites CONSTANT)
    Q_PROPERTY(orvia::RadioChannelListModel *countryChannels READ countryChannels CONSTANT)
    Q_PROPERTY(orvia::RadioChannelListModel *userChannels READ userChannels CONSTANT)
    Q_PROPERTY(orvia::RadioCountryListModel *popoverCountries READ popoverCountries CONSTANT)
    Q_PROPERTY(bool popoverOpen READ popoverOpen NOTIFY popoverChanged)
    Q_PROPERTY(QRectF popoverRect READ popoverRect NOTIFY popoverChanged)

public:
    struct Inputs
    {
        // The page's holder, owned by this controller; its first fetch is already added.
        std::unique_ptr<RadioBloc> bloc;
        // Each may be null: no dialogs, toasts, busy overlay or cover-size rule then.
        DialogService *dialogs = nullptr;
        ToastBloc *toasts = nullptr;
        BusyController *busy = nullptr;
        GridColumns *gridColumns = nullptr;
    };

    explicit RadioViewController(Inputs inputs, QObject *parent = nullptr);
    // Closes the holder.
    ~RadioViewController() override;

    [[nodiscard]] RadioBloc &bloc() const { return *m_bloc; }
    [[nodiscard]] const RadioState &state() const;

    [[nodiscard]] bool initialLoading() const;
    [[nodiscard]] int selectedTab() const;
    [[nodiscard]] int currentTab() const { return m_currentTab; }
    [[nodiscard]] bool showMyActions() const;
    [[nodiscard]] bool editing() const;
    [[nodiscard]] bool countryLoading() const;
    [[nodiscard]] bool countryFailed() const;
    [[nodiscard]] QString countryName() const;
    [[nodiscard]] bool canDelete() const;
    [[nodiscard]] bool allSelected() const;
    [[nodiscard]] RadioChannelListModel *favorites() const { return m_favorites.get(); }
    [[nodiscard]] RadioChannelListModel *countryChannels() const { return m_countryChannels.get(); }
    [[nodiscard]] RadioChannelListModel *userChannels() const { return m_userChannels.get(); }
    [[nodiscard]] RadioCountryListModel *popoverCountries() const
    {
        return m_popoverCountries.get();
    }
    [[nodiscard]] bool popoverOpen() const { return m_popover != nullptr; }
    [[nodiscard]] QRectF popoverRect() const { return m_popoverRect; }

    // The tab bar: the user chose tab `index`.
    Q_INVOKABLE void chooseTab(int index);
    // The grids' column count for a list `width` wide.
    Q_INVOKABLE int gridColumns(qreal width) const;

    // The senders; each answers whether the request went through.
    Q_INVOKABLE orvia::QmlCall blocToRefreshTab(int tab);
    // Plays the whole list of `tab` from `index`, under the busy overlay.
    Q_INVOKABLE QCoro::QmlTask blocToPlay(int tab, int index);
    Q_INVOKABLE QCoro::QmlTask blocToToggleFavorite(int tab, int index);
    Q_INVOKABLE void blocToSetEditMode(bool editing);
    // The own channel in row `row` of the edit grid.
    Q_INVOKABLE void blocToToggleSelection(int row);
    // Does nothing without own channels.
    Q_INVOKABLE void blocToToggleSelectAll();
    QCoro::QmlTask blocToDeleteSelected();

    // The country chip tapped at `globalPosition` (screen coordinates) over `overlay`, the item
    // the popover covers: opens the popover, unless there are no countries, and changes the
    // country to the one confirmed when it differs.
    Q_INVOKABLE QCoro::QmlTask openCountryPopover(QQuickItem *overlay, QPointF globalPosition);
    // The popover's cell `row` becomes the choice.
    Q_INVOKABLE void choosePopoverCountry(int row);
    // Closes with the choice when there is one, else with none.
    Q_INVOKABLE void confirmPopover();
    // The cancel button and a tap beside the panel: closes with none.
    Q_INVOKABLE void cancelPopover();
    // The country popover: the chosen countryID, or none.
    [[nodiscard]] QCoro::Task<std::optional<QString>> showPcRadioCountryPopover(
        QPointF anchor, QSizeF screen, QList<RadioCountry> countries, QString selectedCountryId);

    // The "my" tab's add action: the dialog, and the add of what it accepted.
    Q_INVOKABLE QCoro::QmlTask openAddChannelDialog();
    // The "my" tab's edit action: "list_empty" without own channels, else edit mode.
    Q_INVOKABLE void requestEditMode();
    // The edit view's delete action: asks first, then deletes the selected channels.
    Q_INVOKABLE QCoro::QmlTask deleteSelectedAfterConfirm();

Q_SIGNALS:
    void stateChanged();
    void currentTabChanged();
    void popoverChanged();

private:
    Q_DISABLE_COPY_MOVE(RadioViewController)

    struct Popover;

    void onState();
    [[nodiscard]] QList<RadioChItem> listOf(int tab) const;
    void closePopover(std::optional<QString> answer);
    QCoro::Task<bool> selectCountryAfterPopover(QPointF anchor, QSizeF screen);
    QCoro::Task<bool> addChannelByDialog();

    std::unique_ptr<RadioBloc> m_bloc;
    Inputs m_in;
    std::unique_ptr<RadioChannelListModel> m_favorites;
    std::unique_ptr<RadioChannelListModel> m_countryChannels;
    std::unique_ptr<RadioChannelListModel> m_userChannels;
    std::unique_ptr<RadioCountryListModel> m_popoverCountries;
    int m_currentTab = int(RadioTab::Country);
    RadioTab m_lastTab = RadioTab::Country;
    std::unique_ptr<Popover> m_popover;
    QRectF m_popoverRect;
};

} // namespace orvia
