#pragma once

#include "models/radio_records.h"
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_bloc.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace orvia {

// The picture of a channel being edited: new bytes (what is uploaded), the address the box
// shows without new bytes, whether the stored picture stays, and whether the default picture
// was asked for (the save then removes the stored one).
struct VuruzIridoEditPicture
{
    std::optional<QByteArray> bytes = {};
    QString imageUrl = {};
    bool keepFileId = false;
    bool useDefault = false;

    // The picture a channel starts with (none: a new channel).
    [[nodiscard]] static VuruzIridoEditPicture of(const std::optional<RadioChannel> &editing);
    // A gallery file or a searched picture, shown from `shownAs`.
    [[nodiscard]] VuruzIridoEditPicture withNew(QByteArray image, QString shownAs) const;
    [[nodiscard]] VuruzIridoEditPicture withDefault() const;

    friend bool operator==(const VuruzIridoEditPicture &, const VuruzIridoEditPicture &) = default;
};

// What the save sends of the picture.
struct VuruzIridoPictureSend
{
    std::optional<qint64> fileId = {};
    std::optional<QByteArray> imageBytes = {};
    bool removeImage = false;

    friend bool operator==(const VuruzIridoPictureSend &, const VuruzIridoPictureSend &) = default;
};

[[nodiscard]] VuruzIridoPictureSend vuruzIridoPictureSend(
    const VuruzIridoEditPicture &picture, const std::optional<RadioChannel> &editing);

// The translation key of the toast that refuses `name` and `url` (both trimmed first), or an
// empty text when they may be saved: both must be given, and the address must hold
// "http://", "https://" or "mms://" somewhere (case-sensitive).
[[nodiscard]] QString vuruzIridoChannelInputProblem(const QString &name, const QString &url);

// The category of `type` ("genre", "region", "language") a channel starts with: its first id
// with its first name, or none without either.
[[nodiscard]] std::optional<RadioCategory> vuruzIridoStartCategory(
    std::optional<qint64> id, const QStringList &names, const QString &type);
// A category's id as a whole number; none without a category or for another text.
[[nodiscard]] std::optional<qint64> vuruzIridoCategoryNumber(
    const std::optional<RadioCategory> &category);

// The whole form as the save event (without its reply).
struct VuruzIridoChannelForm
{
    QString name = {};
    QString url = {};
    std::optional<RadioCategory> genre = {};
    std::optional<RadioCategory> region = {};
    std::optional<RadioCategory> language = {};
    VuruzIridoEditPicture picture = {};
};
[[nodiscard]] VuruzIridoSaveChannelEvent vuruzIridoSaveEventOf(
    const VuruzIridoChannelForm &form, const std::optional<RadioChannel> &editing);

} // namespace orvia
