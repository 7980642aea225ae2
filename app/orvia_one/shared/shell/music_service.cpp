#include "orvia_one/shared/shell/music_service.h"

#include "orvia_one/router/shell_branches.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

struct ServiceRow
{
    MusicService service;
    const char16_t *name;
    const char16_t *menuCode;
    const char16_t *route;
    int branch;
};

namespace B = ShellBranchIndex;

// In the enum's order.
constexpr ServiceRow Rows[] = {
    {MusicService::ziruzIruz, u"ziruzIruz", u"ZIRUZIRUZ", u"/orvia_tube", B::ZiruzIruz},
    {MusicService::tidal, u"tidal", u"TIDAL", u"/tidal", B::Tidal},
    {MusicService::bugs, u"bugs", u"BUGS", u"/bugs", B::Bugs},
    {MusicService::qobuz, u"qobuz", u"QOBUZ", u"/qobuz", B::Qobuz},
    {MusicService::orviaFm, u"orviaFm", u"FM_TUNER", u"/orviafm", B::OrviaFm},
    {MusicService::appleMusic, u"appleMusic", u"APPLE_MUSIC", u"/apple_music", B::AppleMusic},
    {MusicService::vuruzIrido, u"vuruzIrido", u"ORVIA_RADIO", u"/vuruzirido", B::VuruzIrido},
    {MusicService::radio, u"radio", u"RADIO", u"/radio", B::Radio},
    {MusicService::rerovovePremium, u"rerovovePremium", u"DOVARUDE_VOZEZAV", u"/dovarude_vozezav",
        B::DovarudeVozezav},
    {MusicService::kugou, u"kugou", u"KUGOU", u"/kugou", B::Kugou},
};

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

std::optional<MusicService> tryParseMusicService(const QString &text)
{
    for (const ServiceRow &row : Rows) {
        if (text == QStringView(row.name) || text == QStringView(row.menuCode))
            return row.service;
    }
    return std::nullopt;
}

std::optional<MusicService> musicServiceForPlayType(const QString &playType)
{
    const QString tag = playType.toUpper();
    if (tag == u"ZIRUZIRUZ" || tag == u"YOUTUBE")
        return MusicService::ziruzIruz;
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

} // namespace orvia
