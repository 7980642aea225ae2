#pragma once

// The limits count user-perceived characters, as graphemeCount() does.
#include "orvia_one/shared/util/count_text.h"

#include <QString>

namespace orvia {

struct CloudCodeMessage;

// `text` cut after its first `maxCharacters` user-perceived characters and, when `maxLines` is
// above 0, before its `maxLines`-th line break; `text` itself when it is within both. A cut
// never splits a character.
[[nodiscard]] QString clipToLimits(const QString &text, int maxCharacters, int maxLines = 0);

// The counter under a limited field: "<characters>/<max>".
[[nodiscard]] QString characterCounter(const QString &text, int maxCharacters);

// What the nickname check shows: a translation key for the three codes the cloud is known to
// answer, else the cloud's message as it came (empty, e.g. for a failed request: no toast).
struct NicknameCheckToast
{
    QString key;
    QString message;

    friend bool operator==(const NicknameCheckToast &, const NicknameCheckToast &) = default;
};
[[nodiscard]] NicknameCheckToast nicknameCheckToast(const CloudCodeMessage &answer);

} // namespace orvia
