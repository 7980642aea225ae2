#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace orvia {

// One selectable choice of the album filter. A sort option names the streamer's sort, an order
// option its order, a quality option the streamer's filter type and value; absent fields are
// those the option's section does not have ("all" quality options have no filter).
struct MusicAlbumFilterOption
{
    QString id = {};
    QString labelKey = {};
    std::optional<QString> sortName = {};
    std::optional<QString> orderName = {};
    std::optional<QString> filterType = {};
    std::optional<QString> filterValue = {};

    friend bool operator==(const MusicAlbumFilterOption &, const MusicAlbumFilterOption &)
        = default;
};

// A titled group of options. The position of a section in musicAlbumFilterSections() names the
// field of MusicAlbumFilterState it edits (MusicAlbumFilterSectionIndex).
struct MusicAlbumFilterSection
{
    QString titleKey = {};
    QList<MusicAlbumFilterOption> options = {};
};

enum class MusicAlbumFilterSectionIndex { Sort = 0, Order, FileType, BitDepth, SampleRate };

// The five sections, in this order: sort type, sort order, file type, bit depth, sampling
// rate. The bit-depth and sampling-rate filter values end in "|" ("24|", "88200|"), as the
// streamer's own clients send them; the list paths leave that "|" out (see albumsPath()).
[[nodiscard]] const QList<MusicAlbumFilterSection> &musicAlbumFilterSections();
// The first option of any section, in table order, whose id is `id`; none when there is none.
[[nodiscard]] std::optional<MusicAlbumFilterOption> musicAlbumFilterOption(const QString &id);

// The user's choice of sort, order and quality filters for the streamer library's lists, and
// the favourite folder they are limited to (empty: every folder). Ids are kept as given, even
// ones the option table does not know; such ids give the fallbacks named below.
struct MusicAlbumFilterState
{
    Q_GADGET
    QML_VALUE_TYPE(musicAlbumFilterState)

    Q_PROPERTY(QString sortId MEMBER sortId CONSTANT)
    Q_PROPERTY(QString orderId MEMBER orderId CONSTANT)
    Q_PROPERTY(QString fileTypeId MEMBER fileTypeId CONSTANT)
    Q_PROPERTY(QString bitDepthId MEMBER bitDepthId CONSTANT)
    Q_PROPERTY(QString sampleRateId MEMBER sampleRateId CONSTANT)
    Q_PROPERTY(QString folderPath MEMBER folderPath CONSTANT)

public:
    QString sortId = QStringLiteral("title");
    QString orderId = QStringLiteral("asc");
    QString fileTypeId = QStringLiteral("ft_all");
    QString bitDepthId = QStringLiteral("bd_all");
    QString sampleRateId = QStringLiteral("sr_all");
    QString folderPath = {};

    struct Patch
    {
        std::optional<QString> sortId = {};
        std::optional<QString> orderId = {};
        std::optional<QString> fileTypeId = {};
        std::optional<QString> bitDepthId = {};
        std::optional<QString> sampleRateId = {};
        std::optional<QString> folderPath = {};
    };

    [[nodiscard]] MusicAlbumFilterState copyWith(const Patch &p) const;

    // The five ids joined with "|" (sort, order, file type, bit depth, sampling rate): the form
    // saved in "musicAlbumFilter", and the filter's fingerprint, which changes with any of the
    // five choices but not with the folder.
    [[nodiscard]] QString fingerprint() const;
    // The filter a saved fingerprint names, folder empty. Anything but exactly five parts
    // (nothing saved, an empty text, four or six parts) gives the default filter.
    [[nodiscard]] static MusicAlbumFilterState fromFingerprint(const QString &stored);

    [[nodiscard]] bool ascending() const { return orderId == u"asc"; }
    [[nodiscard]] MusicAlbumFilterState withAscending(bool ascending) const;
    // The streamer's sort name of the chosen sort; "album" for an unknown sort id.
    [[nodiscard]] QString sortValue() const;
    // "asc" for the order "asc", "desc" for any other.
    [[nodiscard]] QString orderValue() const;
    // The (filter type, filter value) of each chosen quality option that has a filter, file
    // type first, then bit depth, then sampling rate.
    [[nodiscard]] QList<QPair<QString, QString>> activeFilters() const;
    // The letter index suits the lists sorted by title or by artist, unfiltered.
    [[nodiscard]] bool showAlphabeticalIndex() const;
    // The label key of the chosen sort; "meta_info_title" for an unknown sort id.
    [[nodiscard]] QString sortLabelKey() const;
    // The chips' label keys: the sort's (when `includeSort`), then each chosen quality option
    // with a filter, or "music_file_all_type" alone when none has one.
    [[nodiscard]] QStringList activeLabelKeys(bool includeSort = true) const;

    // The list paths of the streamer library, written by the library's own path rule
    // (writeMusicViewAllPath): every field of the list's kind, the letter field empty for the
    // content list to fill. The filter values' trailing "|" is not written, so the folder of
    // the albums path stays the last field wherever filters are chosen.
    [[nodiscard]] QString albumsPath() const;
    // Sorted by "artist", "release_date", "plays" or else "title" (the track list's names).
    [[nodiscard]] QString tracksPath() const;
    [[nodiscard]] QString recommendPath() const;

    friend bool operator==(const MusicAlbumFilterState &, const MusicAlbumFilterState &) = default;
};

} // namespace orvia
