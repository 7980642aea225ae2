/*
 * Turns a stored channel into the editor's starting values and the finished form into the event
 * that saves it. Nothing here keeps shared state: each picture change returns a new value, and the
 * form's parts are read without being altered. The save event is put together from the picture and
 * category helpers, but building it does not run the input check, so a caller has to do that
 * first.
 */
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_channel_edit_rules.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

VuruzIridoEditPicture VuruzIridoEditPicture::of(const std::optional<RadioChannel> &editing)
{
    if (!editing)
        return {};
    return {.bytes = std::nullopt,
        .imageUrl = editing->imageUrl,
        .keepFileId = editing->fileId.has_value(),
        .useDefault = false};
}

VuruzIridoEditPicture VuruzIridoEditPicture::withNew(QByteArray image, QString shownAs) const
{
    // Nothing of the current picture is carried over, so a removal chosen earlier is dropped when
    // a new image is taken.
    return {.bytes = std::move(image),
        .imageUrl = std::move(shownAs),
        .keepFileId = false,
        .useDefault = false};
}

VuruzIridoEditPicture VuruzIridoEditPicture::withDefault() const
{
    return {.bytes = std::nullopt, .imageUrl = {}, .keepFileId = false, .useDefault = true};
}

VuruzIridoPictureSend vuruzIridoPictureSend(
    const VuruzIridoEditPicture &picture, const std::optional<RadioChannel> &editing)
{
    VuruzIridoPictureSend send;
    // withNew and withDefault both clear keepFileId, so a picture made by them does not send the
    // stored file id beside new bytes or a removal.
    if (picture.keepFileId && editing)
        send.fileId = editing->fileId;
    if (picture.bytes && !picture.bytes->isEmpty())
        send.imageBytes = picture.bytes;
    send.removeImage = picture.useDefault;
    return send;
}

QString vuruzIridoChannelInputProblem(const QString &name, const QString &url)
{
    const QString trimmedName = name.trimmed();
    const QString trimmedUrl = url.trimmed();
    if (trimmedName.isEmpty() || trimmedUrl.isEmpty())
        return u"my_radio_channel_add_empty_fail"_s;
    for (const QString &scheme : {u"http://"_s, u"https://"_s, u"mms://"_s}) {
        if (trimmedUrl.contains(scheme, Qt::CaseSensitive))
            return {};
    }
    return u"radio_invaild_url_address"_s;
}

std::optional<RadioCategory> vuruzIridoStartCategory(
    std::optional<qint64> id, const QStringList &names, const QString &type)
{
    if (!id || names.isEmpty())
        return std::nullopt;
    return RadioCategory{
        .id = QString::number(*id), .name = names.first(), .imageUrl = {}, .type = type};
}

std::optional<qint64> vuruzIridoCategoryNumber(const std::optional<RadioCategory> &category)
{
    if (!category)
        return std::nullopt;
    bool whole = false;
    // toLongLong clears the flag for text that is not wholly a number or does not fit: "12" gives
    // 12, while "12a" gives none rather than 0.
    const qint64 number = category->id.toLongLong(&whole);
    return whole ? std::optional(number) : std::nullopt;
}

VuruzIridoSaveChannelEvent vuruzIridoSaveEventOf(
    const VuruzIridoChannelForm &form, const std::optional<RadioChannel> &editing)
{
    const VuruzIridoPictureSend picture = vuruzIridoPictureSend(form.picture, editing);
    return VuruzIridoSaveChannelEvent{.title = form.name.trimmed(),
        .url = form.url.trimmed(),
        .channelId = editing ? std::optional(editing->channelId) : std::nullopt,
        .genreId = vuruzIridoCategoryNumber(form.genre),
        .regionId = vuruzIridoCategoryNumber(form.region),
        .languageId = vuruzIridoCategoryNumber(form.language),
        .fileId = picture.fileId,
        .imageBytes = picture.imageBytes,
        .removeImage = picture.removeImage,
        .completer = std::nullopt};
}

} // namespace orvia
