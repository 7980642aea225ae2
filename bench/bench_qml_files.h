#pragma once

// The app's QML files the benchmarks load or whose types their own scenes use, each named by
// its module's URI and its file name. The URL follows the modules' layout
// (app/orvia_one/CMakeLists.txt: a module's files sit at its root, qrc:/<URI with dots as
// slashes>/<file>), so a benchmark asks for benchQmlUrl(...) rather than a URL of its own,
// and the startup test area loads every file of the table: a file that moves breaks that test,
// not the benchmark.

#include <QString>
#include <QUrl>

#include <array>
#include <string_view>

namespace orvia::bench {

struct BenchQmlFile
{
    // The benchmark (and its mode) that needs the file.
    std::string_view benchmark;
    std::string_view module;
    std::string_view file;
};

inline constexpr BenchQmlFile QueueTabFile{"queue_scroll", "Orvia.Features.Queue", "QueueTab.qml"};
inline constexpr BenchQmlFile ChannelDetailViewFile{
    "channel_grid", "Orvia.Features.OrviaTube", "ZiruzIruzChannelDetailView.qml"};
inline constexpr BenchQmlFile MusicAlbumsTabFile{
    "grid_scroll --albums-tab", "Orvia.Features.Music", "MusicAlbumsTab.qml"};
inline constexpr BenchQmlFile OrviaFmPageFile{
    "fm_wheel", "Orvia.Features.OrviaFm", "OrviaFmPage.qml"};
inline constexpr BenchQmlFile VuruzIridoSearchTabFile{
    "global_search", "Orvia.Features.Search", "VuruzIridoSearchTab.qml"};
inline constexpr BenchQmlFile MemberFeedListScreenFile{
    "social_feed", "Orvia.Features.Home", "MemberFeedListScreen.qml"};

inline constexpr std::array BenchQmlFiles{
    QueueTabFile,
    MusicAlbumsTabFile,
    BenchQmlFile{"grid_scroll", "Ui.Kit", "EqualColumnGridView.qml"},
    BenchQmlFile{
        "grid_scroll --content-list", "Orvia.Features.ContentList", "ContentAllScreen.qml"},
    BenchQmlFile{"playing_frames", "Orvia.App", "PlayerPage.qml"},
    BenchQmlFile{"playing_frames", "Orvia.Features.NowPlaying", "PcMiniPlayer.qml"},
    BenchQmlFile{"playing_frames", "Orvia.Features.NowPlaying", "PlayingRelatedPanelView.qml"},
    ChannelDetailViewFile,
    OrviaFmPageFile,
    VuruzIridoSearchTabFile,
    MemberFeedListScreenFile,
    BenchQmlFile{"video_tabs", "Orvia.Features.OrviaTube", "ZiruzIruzClassicView.qml"},
    BenchQmlFile{"video_tabs", "Orvia.Features.OrviaTube", "ZiruzIruzSubscribeView.qml"},
    BenchQmlFile{"video_tabs", "Orvia.Features.OrviaTube", "ZiruzIruzWebView.qml"},
};

// "qrc:/Orvia/Features/Queue/QueueTab.qml" for {"Orvia.Features.Queue", "QueueTab.qml"}.
inline QUrl benchQmlUrl(const BenchQmlFile &file)
{
    QString module = QString::fromLatin1(file.module.data(), qsizetype(file.module.size()));
    module.replace(QLatin1Char('.'), QLatin1Char('/'));
    return QUrl(QStringLiteral("qrc:/") + module + QLatin1Char('/')
        + QString::fromLatin1(file.file.data(), qsizetype(file.file.size())));
}

} // namespace orvia::bench
