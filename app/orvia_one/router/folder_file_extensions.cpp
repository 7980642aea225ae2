/*
 * Holds the two fixed extension lists that the route tables pass to the folder and share browsers.
 */
#include "orvia_one/router/folder_file_extensions.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// The list is built on the first call, and later calls return the same object, so the reference
// stays valid while the program runs. Entries are lower case and have no leading dot.
const QStringList &folderAudioExtensions()
{
    // clang-format off
    static const QStringList extensions{
        u"aac"_s, u"amr"_s, u"ape"_s, u"cda"_s,  u"ogg"_s,  u"dff"_s, u"dsf"_s,
        u"ec3"_s, u"e-ec3"_s, u"flac"_s, u"mid"_s, u"mp1"_s, u"mp2"_s, u"mp3"_s,
        u"mpc"_s, u"mpga"_s, u"m4a"_s, u"wav"_s,  u"wave"_s, u"wma"_s, u"aif"_s,
        u"aiff"_s, u"iso"_s, u"wv"_s,  u"mka"_s,
    };
    // clang-format on
    return extensions;
}

// The lists may overlap: "ogg" stands in both this one and the audio list, so an extension alone
// does not settle the medium.
const QStringList &folderVideoExtensions()
{
    // clang-format off
    static const QStringList extensions{
        u"asf"_s,  u"avchd"_s, u"avi"_s,  u"dat"_s,  u"divx"_s, u"evo"_s, u"flv"_s, u"f4v"_s,
        u"h264"_s, u"k3g"_s,   u"mkv"_s,  u"mov"_s,  u"mp4"_s,  u"mpe"_s, u"mpg"_s, u"mts"_s,
        u"m2p"_s,  u"m2t"_s,   u"m2ts"_s, u"m2v"_s,  u"m4v"_s,  u"mxf"_s, u"ogg"_s, u"ogm"_s,
        u"ogv"_s,  u"ots"_s,   u"rm"_s,   u"rmvb"_s, u"swf"_s,  u"tp"_s,  u"trp"_s, u"ts"_s,
        u"vob"_s,  u"vp6"_s,   u"wbem"_s, u"webm"_s, u"wmv"_s,  u"3gp"_s, u"3g2"_s,
    };
    // clang-format on
    return extensions;
}

} // namespace orvia
