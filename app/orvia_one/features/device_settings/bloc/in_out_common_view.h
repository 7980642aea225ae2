#pragma once

#include "orvia_one/features/device_settings/bloc/in_out_common_bloc.h"
#include "orvia_one/features/device_settings/bloc/in_out_metrics.h"

#include <QAbstractListModel>
#include <QColor>
#include <QCoroQmlTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <memory>
#include <vector>

namespace orvia {

class AppResumeRefresh;
class DialogService;
class ToastBloc;
class UrlRouter;

// One drawn icon of a card row.
struct InOutTileRow
{
    QString title;
    QString imageName; // file name in the in/out picture folder; empty: no picture
    bool tinted = false;
    QColor colour;
    double iconWidth = 0;
    double iconHeight = 0;
    std::optional<QColor> dot;
    // The icon's own gear, and whether it is greyed out.
    bool hasGear = false;
    bool gearDisabled = false;
    int section = 0;
    int row = 0;
    int column = 0;

    friend bool operator==(const InOutTileRow &, const InOutTileRow &) = default;
};

// The icons of one row of a card.
class InOutTileModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of InOutCommonView")

public:
    enum Role {
        TitleRole = Qt::UserRole + 1,
        ImageNameRole,
        TintedRole,
        ColourRole,
        IconWidthRole,
        IconHeightRole,
        DotVisibleRole,
        DotColourRole,
        HasGearRole,
        GearDisabledRole,
        SectionRole,
        RowRole,
        ColumnRole,
    };

    explicit InOutTileModel(QObject *parent = nullptr);

    void setTiles(QList<InOutTileRow> tiles);
    [[nodiscard]] const QList<InOutTileRow> &tiles() const { return m_tiles; }

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    QList<InOutTileRow> m_tiles;
};

// A heading or a card of the screen, in screen order.
struct InOutCardRow
{
    bool isHeading = false;
    QString heading{};
    int layout = 0; // InOutCardLayout
    int section = -1;
    bool hasGear = false;
    bool gearDisabled = false;
    double inset = 0;
    // The outer space the layout adds around the box (or boxes).
    double outerHorizontal = 0;
    double outerTop = 0;
    double outerBottom = 0;
    std::vector<InOutTileModel *> rows{};
    // How each row places its tiles (InOutRowStyle), by row.
    QList<int> rowStyles{};
};

class InOutCardModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of InOutCommonView")

public:
    enum Role {
        IsHeadingRole = Qt::UserRole + 1,
        HeadingRole,
        LayoutRole,
        SectionRole,
        HasGearRole,
        GearDisabledRole,
        InsetRole,
        RowsRole,
        RowStylesRole,
        OuterHorizontalRole,
        OuterTopRole,
        OuterBottomRole,
    };

    explicit InOutCardModel(QObject *parent = nullptr);

    void setCards(std::vector<InOutCardRow> cards);
    [[nodiscard]] const std::vector<InOutCardRow> &cards() const { return m_cards; }

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    std::vector<InOutCardRow> m_cards;
    // The row models of the cards shown, deleted with the next set.
    std::vector<std::unique_ptr<InOutTileModel>> m_rowModels;
};

// The in/out screen's side of its state holder: the headings and cards the state gives, the
// taps and gear taps, and the toast, confirmations and DAC picker each shown once.
class InOutCommonView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by DeviceSettingsScreens for its page")

    Q_PROPERTY(orvia::InOutCommonBloc *bloc READ bloc CONSTANT)
    Q_PROPERTY(orvia::InOutCardModel *cards READ cards CONSTANT)
    Q_PROPERTY(orvia::InOutMetrics metrics READ metrics CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY loadingChanged)
    Q_PROPERTY(double windowWidth READ windowWidth WRITE setWindowWidth NOTIFY layoutChanged)

public:
    struct Inputs
    {
        InOutCommonBloc *bloc = nullptr; // required; becomes the view's child
        InOutSettingUseCases *interceptor = nullptr; // required
        DialogService *dialogs = nullptr;
        ToastBloc *toasts = nullptr;
        UrlRouter *router = nullptr;
        // With it, the screen reloads when the app comes back to the foreground.
        EventController *events = nullptr;
    };

    explicit InOutCommonView(Inputs inputs, QObject *parent = nullptr);
    ~InOutCommonView() override;

    [[nodiscard]] InOutCommonBloc *bloc() const { return m_inputs.bloc; }
    [[nodiscard]] InOutCardModel *cards() { return &m_cards; }
    [[nodiscard]] InOutMetrics metrics() const { return {}; }
    [[nodiscard]] bool loading() const { return m_inputs.bloc->state().isLoading; }
    [[nodiscard]] bool failed() const { return m_inputs.bloc->state().loadFailed; }
    [[nodiscard]] double windowWidth() const { return m_windowWidth; }
    void setWindowWidth(double width);

    // A tap on the icon at `row`, `column` of section `section`; the reply is not used.
    Q_INVOKABLE void pressIcon(int section, int row, int column);
    // A gear: `row` -1 for the section's own gear.
    Q_INVOKABLE void tapGear(int section, int row = -1, int column = -1);
    // A reload without the loading state.
    Q_INVOKABLE void reload();
    // After a failed read: reads again, showing the loading state.
    Q_INVOKABLE void retry();

    // The picker: `list`'s DACs after the streamer's own one, `preselected` chosen; on a choice
    // `select` runs with it first and the answer is true. An empty list shows a notice whose
    // confirm answers true.
    [[nodiscard]] static QCoro::Task<bool> showUsbDacPickerDialog(DialogService &dialogs,
        UsbDacListData list, std::function<void(int)> select, int preselected);

Q_SIGNALS:
    void loadingChanged();
    void layoutChanged();

private:
    Q_DISABLE_COPY_MOVE(InOutCommonView)

    void onState();
    void rebuild();
    void listenInOutState(const InOutCommonState &state);
    QCoro::Task<> handleOutputModeDialog(InOutCommonState state);
    QCoro::Task<> handleTk650DigitalOffDialog(InOutCommonState state);
    QCoro::Task<> handleUsbDacDialog(InOutCommonState state);
    QCoro::Task<> openSubSetting(QString location, QVariant args);
    [[nodiscard]] const InOutIconItem *iconAt(int section, int row, int column) const;
    [[nodiscard]] InOutIconState iconStateOf(const InOutIconItem &icon) const;

    Inputs m_inputs;
    InOutCardModel m_cards;
    InOutCommonState m_previous;
    double m_windowWidth = 0;
    bool m_outputModeDialogOpen = false;
    bool m_digitalOffDialogOpen = false;
    bool m_usbDacDialogOpen = false;
    std::unique_ptr<AppResumeRefresh> m_resume;
};

} // namespace orvia
