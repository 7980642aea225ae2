#pragma once

#include <QString>

namespace orvia {

struct CloudCodeMessage;

// The number of user-perceived characters (grapheme clusters) of `text`: an emoji made of
// several code points, or a letter with a combining mark, counts as one.
[[nodiscard]] int graphemeCount(const QString &text);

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
