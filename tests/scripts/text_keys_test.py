#!/usr/bin/env python3
"""Every text key the app shows exists in every catalogue it ships (assets/lang/*.json).

A key that no catalogue holds reaches the screen as the key itself ("service_login_failed").
The keys are collected where the app hands a fixed key to what shows it:
- translation calls: qsTrId("…") in QML, qtTrId("…") in C++;
- toasts: toastKey(…), showKey(…), toast(…), toastOf(…) and the refusal helpers;
- errors the screens show: AppError(…), refuse("…"), a member or constant named …Key;
- dialogs and labels: fields named …Key, title, message, label (C++ designators, QML
  properties);
- section titles: the module builders and the module records' titles (the titles the
  view-all routes carry);
- navigation labels: the shell's tab tables.
Each path must also find keys at all, so that a pattern broken by a change in the code does not
pass in silence.
"""

import functools
import json
import pathlib
import re
import sys
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
APP = ROOT / "app"
CATALOGUES = sorted((ROOT / "assets" / "lang").glob("*.json"))

# A fixed key: lower-case words joined by "_" (at least two); the translation calls and the
# navigation labels also take the catalogue's upper-case codes ("MUSIC", "AMAZON_MUSIC").
KEY = r'[a-z][a-z0-9]*(?:_[a-z0-9]+)+'
ANY_KEY = r'[A-Za-z][A-Za-z0-9]*(?:_[A-Za-z0-9]+)*'


def lit(key=KEY):
    """A text literal holding the key, in C++ (u"…"_s, QStringLiteral("…"), "…", u"…") or
    QML ("…")."""
    return r'(?:u|QStringLiteral\()?"(?P<key>' + key + r')"'


# Names ending in "Key" or "title" that hold no text: record members, setting ids, overlay
# reasons.
NOT_TEXT = {"idKey", "nameKey", "subSettingKey", "SuppressionKey", "LocationHandoffKey",
            "HeadphoneKey", "DeviceErrorKey"}

# path: {".cpp" or ".qml": [pattern, …]}; a pattern's group "name", where it has one, is the
# name the key is handed to, checked against NOT_TEXT.
PATHS = {
    "translation": {
        ".qml": [r'\bqsTrId\(\s*' + lit(ANY_KEY)],
        ".cpp": [r'\bq[st]TrId\(\s*' + lit(ANY_KEY)],
    },
    "toast": {
        ".qml": [r'\b(?:showKey|toastKey)\(\s*' + lit()],
        ".cpp": [r'\b(?:showKey|toastKey|toast|toastOf|toastUnavailable|toastFailure)\(\s*'
                 + lit()],
    },
    "error": {
        ".cpp": [r'\bAppError\s*[({]\s*' + lit(),
                 r'\brefuse\w*\(\s*' + lit(),
                 r'\b(?P<name>[A-Z]\w*Key)\s*(?:=|\{|\()\s*' + lit()],
    },
    "dialog and label": {
        ".cpp": [r'\.(?P<name>\w*(?:Key|title|message|label))\s*=\s*' + lit()],
        ".qml": [r'\b(?P<name>\w*Key)\s*:\s*' + lit()],
    },
    "section title": {
        ".cpp": [r'\b(?:itemsModule|trackListModule|keyedModule|featuredSection|'
                 r'publicPlaylistSection|recentSimpleSection|artistAlbumsSlot|artistListSlot)'
                 r'\((?:[^;\n]*?,)?\s*' + lit()],
    },
    # The shell's tab tables: icon, then label.
    "navigation label": {
        ".cpp": [r'u"[\w.]+\.png"\s*,\s*' + lit(ANY_KEY)],
    },
}
COMPILED = {name: {kind: [re.compile(p) for p in patterns] for kind, patterns in kinds.items()}
            for name, kinds in PATHS.items()}


def sources():
    for path in sorted(APP.rglob("*")):
        if path.suffix in (".cpp", ".h", ".qml") and path.is_file():
            yield path


COMMENTS = re.compile(r'/\*.*?\*/|//[^\n]*|"(?:\\.|[^"\\\n])*"', re.S)


def code_of(text):
    """The text without comments (kept line for line), so that keys named in comments count
    for nothing; literals stay as they are."""
    def blank(match):
        token = match.group(0)
        return token if token.startswith('"') else "\n" * token.count("\n")
    return COMMENTS.sub(blank, text)


@functools.lru_cache(maxsize=None)
def collect():
    """{path name: {key: [where, …]}} over the app's sources."""
    found = {name: {} for name in PATHS}
    for path in sources():
        kind = ".qml" if path.suffix == ".qml" else ".cpp"
        text = code_of(path.read_text(encoding="utf-8", errors="replace"))
        for name, kinds in COMPILED.items():
            for pattern in kinds.get(kind, []):
                for match in pattern.finditer(text):
                    if "name" in pattern.groupindex and match.group("name") in NOT_TEXT:
                        continue
                    line = text.count("\n", 0, match.start()) + 1
                    where = "%s:%d" % (path.relative_to(ROOT), line)
                    found[name].setdefault(match.group("key"), []).append(where)
    return found


def catalogues():
    return {path.name: set(json.loads(path.read_text(encoding="utf-8"))) for path in CATALOGUES}


class TextKeysTest(unittest.TestCase):
    def test_every_shown_key_is_in_every_catalogue(self):
        found = collect()
        tables = catalogues()
        self.assertGreaterEqual(len(tables), 2, "no catalogues found in assets/lang")
        missing = []
        for name, keys in found.items():
            for key, places in sorted(keys.items()):
                for table, known in sorted(tables.items()):
                    if key not in known:
                        missing.append("%s: %s (%s path, %s)" % (table, key, name, places[0]))
        self.assertEqual(missing, [], "keys the app shows that a catalogue lacks:\n  "
                         + "\n  ".join(missing))

    def test_each_path_finds_keys(self):
        found = collect()
        for name, keys in found.items():
            with self.subTest(name):
                self.assertTrue(keys, "the %s patterns find no key in app/" % name)

    def test_the_catalogues_hold_the_same_keys(self):
        tables = catalogues()
        names = sorted(tables)
        for name in names[1:]:
            with self.subTest(name):
                self.assertEqual(sorted(tables[names[0]] ^ tables[name]), [])


if __name__ == "__main__":
    if len(sys.argv) > 1 and sys.argv[1] == "--list":
        for name, keys in collect().items():
            for key, places in sorted(keys.items()):
                print(name, key, places[0])
        sys.exit(0)
    unittest.main()
