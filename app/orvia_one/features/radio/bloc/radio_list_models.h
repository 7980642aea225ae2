#pragma once

#include "models/radio_records.h"
#include "ui_kit/keyed_list_model.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// One channel row of a radio list, known by its key: the channel's key (else its stream), with
// the occurrence number for a key that repeats, so a favourite mark changes a row in place.
struct RadioChannelRow
{
    QString key;
    RadioChItem channel;
    int position = 0;
    bool selected = false;
};

// The channels of one radio list, for the lists, grids and the edit grid. `defaultArtwork` is
// the default picture of the row's position: the ten pictures repeat along a list. The rows
// are the list's first MaxShownChannels; a row's index is its channel's index in the list.
class RadioChannelListModel : public ORVIA_KEYED_LIST_MODEL(RadioChannelRow)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by the radio screen")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // "Showing the first 10,000 of 100,000" when the list has more channels than rows; empty
    // otherwise.
    Q_PROPERTY(QString cutNote READ cutNote NOTIFY cutNoteChanged)

public:
    static constexpr qsizetype MaxShownChannels = 10'000;

    enum Role {
        NameRole = Qt::UserRole + 1,
        StreamUrlRole,
        ThumbnailUrlRole,
        FavoriteRole,
        DefaultArtworkRole,
        SelectedRole,
    };

    using KeyedListModel::KeyedListModel;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // `selectedUrls`: the stream URLs whose rows show selected. The list last given, given
    // again with the same selection, changes nothing and costs nothing: every state of the
    // screen gives each list again, and a list may hold a hundred thousand channels.
    void setChannels(const QList<RadioChItem> &channels, const QSet<QString> &selectedUrls = {});
    [[nodiscard]] QList<RadioChItem> channels() const;
    [[nodiscard]] QString cutNote() const;

Q_SIGNALS:
    void countChanged();
    void cutNoteChanged();

private:
    [[nodiscard]] QString keyOf(const RadioChannelRow &row) const override { return row.key; }
    [[nodiscard]] QList<int> changedRoles(
        const RadioChannelRow &before, const RadioChannelRow &after) const override;
    void onCountChanged() override { Q_EMIT countChanged(); }

    QList<RadioChItem> m_given;
    QSet<QString> m_givenSelection;
};

struct RadioCountryRow
{
    RadioCountry country;
    bool chosen = false;
};

// The countries of the country popover, one of them the current choice.
class RadioCountryListModel : public ORVIA_KEYED_LIST_MODEL(RadioCountryRow)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by the radio screen")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { CountryIdRole = Qt::UserRole + 1, NameRole, ChosenRole };

    using KeyedListModel::KeyedListModel;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    void setCountries(const QList<RadioCountry> &countries, const QString &chosenId);

Q_SIGNALS:
    void countChanged();

private:
    [[nodiscard]] QString keyOf(const RadioCountryRow &row) const override
    {
        return row.country.countryID;
    }
    [[nodiscard]] QList<int> changedRoles(
        const RadioCountryRow &before, const RadioCountryRow &after) const override;
    void onCountChanged() override { Q_EMIT countChanged(); }
};

} // namespace orvia
