#pragma once

#include "runner/platform/smb_browse.h"

// The runner's SMB client module (libsmbclient and what it brings), loaded on the first
// request: its file beside the program and the one function it exports, which lists what a
// request asks for. The request comes checked: a clean host, a trimmed user name. Share names
// are added to the listing with `addShare` (addSmbShare), so the module keeps no rules of its
// own about which shares to show.
#define ORVIA_SMB_MODULE_NAME "orvia_smb.so"
#define ORVIA_SMB_ENTRY_NAME "orvia_smb_browse"

extern "C" {
using OrviaSmbAddShare = void (*)(QVariantList &shares, const QString &name);
using OrviaSmbBrowse = void (*)(const orvia::runner::SmbRequest *request, OrviaSmbAddShare addShare,
    orvia::runner::SmbListing *listing);
}
