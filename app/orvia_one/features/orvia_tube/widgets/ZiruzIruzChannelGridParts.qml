import QtQuick
import Orvia.Features.OrviaTube

// Unbound: Qt 6.4 makes a grid's header and footer only from an unbound component.

// The channel's videos with the channel's header above them and the next page's spinner below.
ZiruzIruzChannelGrid {
    header: ZiruzIruzChannelGridHeader {}
    footer: ZiruzIruzChannelGridFooter {}
}
