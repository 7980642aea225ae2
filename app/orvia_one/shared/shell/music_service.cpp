/*
 * Keeps the fixed facts about each music service in one constant table and answers lookups in both
 * directions. From a service, the accessors reach its row by the enum value; from text,
 * tryParseMusicService scans the names and menu codes. Play types and item records use their own
 * tag lists instead of the table, since their tags differ from the menu codes. Tab order and
 * service navigation build on these answers.
 */
#include "orvia_one/shared/shell/music_service.h"

#include "core/lenient_json.h"
#include "models/content_item.h"
#include "orvia_one/router/shell_branches.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// One service's texts and shell branch. The name is also what the saved tab order stores, so
// renaming it would make keys saved earlier unknown, and normalizeList would drop them. The
// pointers refer to null-terminated literals, which the accessors copy into a new QString.
struct ServiceRow
{
    MusicService service;
    const char16_t *name;
    const char16_t *menuCode;
    const char16_t *route;
    int branch;
    const char16_t *labelKey;
    const char16_t *badge;
};

namespace B = ShellBranchIndex;

// In the enum's order.
constexpr ServiceRow Rows[] = {
    {MusicService::ziruzIruz, u"ziruzIruz", u"ZIRUZIRUZ", u"/orvia_tube", B::ZiruzIruz,
        u"orvia_store_orvia_tube", u"assets/images/png/set_app_ico_ZIRUZIRUZ.png"},
    {MusicService::tidal, u"tidal", u"TIDAL", u"/tidal", B::Tidal, u"orvia_store_tidal",
        u"assets/images/png/set_app_ico_TIDAL.png"},
    {MusicService::bugs, u"bugs", u"BUGS", u"/bugs", B::Bugs, u"orvia_store_bugs",
        u"assets/images/png/set_app_ico_BUGS.png"},
    {MusicService::qobuz, u"qobuz", u"QOBUZ", u"/qobuz", B::Qobuz, u"orvia_store_qobuz",
        u"assets/images/png/set_app_ico_QOBUZ.png"},
    {MusicService::orviaFm, u"orviaFm", u"FM_TUNER", u"/orviafm", B::OrviaFm,
        u"orvia_store_orvia_fm", u"assets/images/png/set_app_ico_FM_TUNER.png"},
    {MusicService::appleMusic, u"appleMusic", u"APPLE_MUSIC", u"/apple_music", B::AppleMusic,
        u"orvia_store_apple_music", u"assets/images/png/set_app_ico_APPLE_MUSIC.png"},
    {MusicService::vuruzIrido, u"vuruzIrido", u"ORVIA_RADIO", u"/vuruzirido", B::VuruzIrido,
        u"orvia_store_orvia_radio", u"assets/images/png/set_app_ico_ORVIA_RADIO.png"},
    {MusicService::radio, u"radio", u"RADIO", u"/radio", B::Radio, u"orvia_store_radio",
        u"assets/images/png/set_app_ico_RADIO.png"},
    {MusicService::rerovovePremium, u"rerovovePremium", u"DOVARUDE_VOZEZAV", u"/dovarude_vozezav",
        B::DovarudeVozezav, u"orvia_store_dovarude_vozezav",
        u"assets/images/png/set_app_ico_REROVOVE.png"},
    {MusicService::kugou, u"kugou", u"KUGOU", u"/kugou", B::Kugou, u"service_kugou",
        u"assets/images/png/main_icon_kugou.png"},
};

// The enum value is the array index: tidal is 1 and takes the second row, kugou is 9 and takes the
// last. Enum and rows must therefore change together; a row out of place would give one service
// the route, branch and label of another without any error.
const ServiceRow &rowOf(MusicService service)
{
    return Rows[static_cast<int>(service)];
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QString musicServiceName(MusicService service)
{
    return QString::fromUtf16(rowOf(service).name);
}

QString musicServiceMenuCode(MusicService service)
{
    return QString::fromUtf16(rowOf(service).menuCode);
}

QString musicServiceRoute(MusicService service)
{
    return QString::fromUtf16(rowOf(service).route);
}

int musicServiceBranch(MusicService service)
{
    return rowOf(service).branch;
}

QString musicServiceLabelKey(MusicService service)
{
    return QString::fromUtf16(rowOf(service).labelKey);
}

QString musicServiceBadge(MusicService service)
{
    return QString::fromUtf16(rowOf(service).badge);
}

// Follows the row order, which is also the hub's default order, so moving a row moves the service
// here too.
QList<MusicService> allMusicServices()
{
    QList<MusicService> services;
    for (const ServiceRow &row : Rows)
        services.append(row.service);
    return services;
}

std::optional<MusicService> tryParseMusicService(const QString &text)
{
    for (const ServiceRow &row : Rows) {
        // Both spellings lead to the same service: "orviaFm" and "FM_TUNER" each give orviaFm,
        // while "fm_tuner" matches neither.
        if (text == QStringView(row.name) || text == QStringView(row.menuCode))
            return row.service;
    }
    return std::nullopt;
}

std::optional<MusicService> musicServiceForPlayType(const QString &playType)
{
    // Case is ignored but blanks are not trimmed, so "tidal_video" gives tidal and " tidal" gives
    // none.
    const QString tag = playType.toUpper();
    if (tag == u"ZIRUZIRUZ" || tag == u"YOUTUBE")
        return MusicService::ziruzIruz;
    // Video tags lead to the same service as the music tags; there is no separate video entry in
    // the enum.
    if (tag == u"TIDAL" || tag == u"TIDAL_VIDEO")
        return MusicService::tidal;
    if (tag == u"QOBUZ")
        return MusicService::qobuz;
    if (tag == u"BUGS" || tag == u"BUGS_VIDEO" || tag == u"BUGS_MV")
        return MusicService::bugs;
    if (tag == u"APPLE_MUSIC")
        return MusicService::appleMusic;
    return std::nullopt;
}

// One matching member is enough, whatever the others say: an item with source "TIDAL" and type
// "youtube" still counts. "ORVIA_TUBE" is accepted here although musicServiceForPlayType gives no
// service for it.
bool isZiruzIruzContentItem(const ContentItem &item)
{
    for (const std::string_view key : {"source", "type", "mediaType", "playType"}) {
        const QString tag = memberText(item.raw, key).trimmed().toUpper();
        if (tag == u"YOUTUBE" || tag == u"ZIRUZIRUZ" || tag == u"ORVIA_TUBE")
            return true;
    }
    return false;
}

} // namespace orvia
