#!/usr/bin/env python3
"""Finds the app's process-wide look-ups used below the composition root.

The composition root (app/orvia_one/app/) builds every object and hands it its dependencies;
app/core/ defines the look-ups themselves. Anywhere else in app/, reading the service locator,
the build's environment, the clock or the preference store from a global hides a dependency
that the root should hand in. The service locator is read only at the QML boundary (and named
once by the root, which hands it on); those files are listed below.

    python3 scripts/check_globals.py [repository root]

prints one line per use ("path:line: text") and exits 1 when there is any.

A function-local mutable static (`static Foo cache;` in a function body) is a global by
another name: it outlives every owner, and a test can only reset it. check_statics lists those
in app/, engine/ and runner/ that are not in KEPT_STATICS, the few that are process-wide by
nature; the rest are instances the root owns and hands in.
"""

import os
import re
import sys

# The look-ups, as they are called.
GLOBALS = (
    "locator()",
    "Env::current()",
    "Clock::instance()",
    "OrviaPreferences::shared()",
    "OrviaHttpDio::instance()",
    "NetworkLog::instance()",
    "ShellBranchNavTick::instance()",
)

# Where they may be used: the root and the definitions.
ALLOWED_FOLDERS = (
    "app/orvia_one/app/",
    "app/core/",
)

# The service locator is read only at the QML boundary, where an engine-made object has no
# constructor to take what it needs; the root keeps typed references to what it registered. A
# file named here may name it as often as given.
LOCATOR_ALLOWED = {
    # The root names the process's registry once, where a run of the app starts, and hands it
    # to the start-up and the composition root.
    "app/orvia_one/app/app_entry.cpp": 1,
}

SOURCE_SUFFIXES = (".cpp", ".h")

_BLOCK_COMMENT = re.compile(r"/\*.*?\*/", re.S)
_STRING = re.compile(r'"(?:\\.|[^"\\])*"')


def _code_lines(text):
    """The lines of `text` with comments and string literals blanked, numbered from 1."""
    text = _BLOCK_COMMENT.sub(lambda m: "\n" * m.group(0).count("\n"), text)
    for number, line in enumerate(text.split("\n"), start=1):
        line = _STRING.sub('""', line)
        cut = line.find("//")
        if cut >= 0:
            line = line[:cut]
        yield number, line


# What may stand before a look-up's name without making it a use: a declaration or definition
# ("ServiceLocator &locator()", "Clock &Clock::instance()", "NetworkLog instance()").
_DECLARED = re.compile(r"\w\s*[&*]\s*$|\b(?!(?:return|co_return|co_yield|throw|else|case)\b)"
                       r"[A-Za-z_]\w*\s*$")


def _uses(line):
    for name in GLOBALS:
        start = 0
        while True:
            at = line.find(name, start)
            if at < 0:
                break
            start = at + len(name)
            before = line[:at].rstrip()
            # "locator()" must be the free function, not a member such as "m_parts.locator()".
            if name == "locator()" and before.endswith((".", "->", "::")):
                continue
            if _DECLARED.search(line[:at]):
                continue
            yield name


def check_globals(root):
    """The uses of the process-wide look-ups outside the root and the definitions, and of the
    service locator outside the files allowed to read it, as "path:line: text" lines (paths
    relative to `root`)."""
    breaches = []
    app = os.path.join(root, "app")
    for folder, _dirs, files in os.walk(app):
        for file_name in sorted(files):
            if not file_name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(folder, file_name)
            relative = os.path.relpath(path, root).replace(os.sep, "/")
            if relative.startswith("app/core/"):
                continue
            in_root = relative.startswith(ALLOWED_FOLDERS)
            locators_left = LOCATOR_ALLOWED.get(relative, 0)
            with open(path, encoding="utf-8", errors="replace") as source:
                text = source.read()
            for number, line in _code_lines(text):
                for name in _uses(line):
                    if name == "locator()" and locators_left > 0:
                        locators_left -= 1
                        continue
                    if name != "locator()" and in_root:
                        continue
                    breaches.append(f"{relative}:{number}: {line.strip()}")
    return sorted(breaches)


# The function-local mutable statics that stay, by file and name, each process-wide by nature
# (the same reason is written beside each one). Everything else is owned by the root.
KEPT_STATICS = {
    # The sink and filter behind qInstallMessageHandler: Qt's handler is one per process.
    "app/core/logging.cpp": {"instance"},
    # The typed registry read only at the QML boundary, where engine-made objects have no
    # constructor to take what they need.
    "app/core/service_locator.cpp": {"instance"},
    # The system clock the root hands out; it has no state of its own to isolate.
    "app/core/clock.cpp": {"systemClock"},
    # The fallback behind OrviaPreferences::shared(), which only the root may call.
    "app/core/orvia_preferences.cpp": {"fallback"},
    # Occurrence numbers must differ across every event the process makes.
    "app/core/app_event.h": {"counter"},
    # Page keys must differ across every navigator of the process, whichever made the page.
    "app/orvia_one/router/route_page.cpp": {"lastKey"},
    # Memos of pure functions of their argument, per thread: they change no answer.
    "app/services/http/orvia_dio_get_dedupe_interceptor.cpp": {"last"},
    "app/services/http/orvia_dio_device_concurrency_interceptor.cpp": {"last"},
    "app/services/http/orvia_dio_request_header.cpp": {"last"},
    "app/services/http/request_options.cpp": {"parsed"},
    # The one translator in the application's translator list (QCoreApplication's).
    "app/orvia_one/app_state/display/app_translations.cpp": {"translator"},
    # The dlopen'ed SMB module, its entry point, and the lock that the library's process-wide
    # state needs.
    "runner/platform/smb_browse.cpp": {"module", "browse", "libraryInUse"},
    # The dlopen'ed audio module, its entry point and the flag that looks for it once.
    "app/platform/audio_output.cpp": {"module", "looked", "entry"},
}

# State that the root is to own and hand in, still held in a function-local static; an entry
# goes when its conversion lands, and no entry is added.
NOT_YET_HANDED_IN = {
    "runner/help_window.cpp": {"window"},
}

# The folders whose function-local statics are counted.
STATIC_FOLDERS = ("app", "engine", "runner")

_LITERALS = re.compile(r'R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)"|"(?:\\.|[^"\\\n])*"'
                       r"|'(?:\\.|[^'\\\n])+'|//[^\n]*|/\*.*?\*/", re.S)
_PREPROCESSOR = re.compile(r"^[ \t]*#.*?(?<!\\)$", re.M | re.S)
_SCOPE_OPENERS = re.compile(r"[{};]")
# A brace that opens a namespace (or a linkage block) or a class body; any other opens code
# (a function body, a lambda, a block, an initialiser).
_NAMESPACE_HEAD = re.compile(r'\bnamespace\b[^()]*$|\bextern\s*""\s*$')
_STATIC = re.compile(r"\b(static|thread_local)\b")
# Types that make a lone word in parentheses a parameter, not an argument: "static int f(int);".
_BUILTIN_TYPES = {"void", "bool", "char", "short", "int", "long", "unsigned", "signed", "float",
                  "double", "auto", "qint64", "qreal", "QString"}


def _blank(text):
    """`text` with comments, literals and preprocessor lines blanked; line breaks are kept."""
    def keep_lines(match):
        token = match.group(0)
        blank = "\n" * token.count("\n")
        return blank if token.startswith(("//", "/*", "#")) or token.lstrip().startswith("#") \
            else '""' + blank
    return _PREPROCESSOR.sub(keep_lines, _LITERALS.sub(keep_lines, text))


def _is_function_declaration(statement):
    """True for "static void f(int);" or "static Foo make();": a name and a parameter list and
    nothing that initialises a variable."""
    if "=" in statement or "{" in statement:
        return False
    match = re.search(r"[\w>]\s+[*&]*\s*[A-Za-z_][\w:]*\s*\((.*)\)\s*"
                      r"(const|noexcept|override|\s)*$", statement, re.S)
    if not match:
        return False
    parameters = match.group(1).strip()
    if not parameters:
        return True
    for parameter in parameters.split(","):
        words = re.findall(r"[A-Za-z_][\w:<>]*", parameter)
        named = len(words) >= 2 and not re.search(r"[^\w\s:<>*&]", parameter)
        if not (named or (words and words[-1] in _BUILTIN_TYPES)):
            return False
    return True


def _without_template_arguments(text):
    while True:
        shorter = re.sub(r"<[^<>]*>", "", text)
        if shorter == text:
            return text
        text = shorter


def _is_const(statement):
    """True when the declared object cannot change: constexpr, const on the object itself, or a
    const pointer to const. A const pointer to a changing object ("static Foo *const p") and a
    reference to one are state."""
    head = _without_template_arguments(re.split(r"[=({;\[]", statement, maxsplit=1)[0])
    if re.search(r"\b(constexpr|consteval)\b", head):
        return True
    pointer = head.find("*")
    reference = head.find("&")
    if pointer < 0 and reference < 0:
        return bool(re.search(r"\bconst\b", head))
    first = min(at for at in (pointer, reference) if at >= 0)
    pointee_const = bool(re.search(r"\bconst\b", head[:first]))
    if reference >= 0 and (pointer < 0 or reference > head.rfind("*")):
        return pointee_const
    return pointee_const and bool(re.search(r"\bconst\b", head[head.rfind("*"):]))


def _is_class_head(head):
    """True when the brace after `head` opens a class, struct, union or enum body: the keyword
    stands outside any parentheses (so "void f(struct stat s)" is a function)."""
    head = re.sub(r"\btemplate\s*<[^{};]*?>", "", head)
    keywords = list(re.finditer(r"\b(class|struct|union|enum)\b", head))
    if not keywords:
        return False
    before = head[:keywords[-1].start()]
    return before.count("(") == before.count(")")


def function_local_statics(text):
    """(line, name, statement) of each mutable static declared inside a function body of the
    C++ `text`."""
    code = _blank(text)
    found = []
    scopes = []  # "namespace", "class" or "code", innermost last
    last = 0  # where the current statement or brace head starts
    for match in _SCOPE_OPENERS.finditer(code):
        at = match.start()
        char = match.group(0)
        head = code[last:at]
        if scopes and scopes[-1] == "code":
            for static in _STATIC.finditer(head):
                # The keyword opens the statement, after a label or an attribute at most;
                # "static thread_local" counts once.
                if not re.fullmatch(r"\s*(\w+\s*:(?!:))?\s*(\[\[.*\]\]\s*)?",
                                    head[:static.start()], re.S):
                    continue
                statement = head[static.start():]
                if char == "{" and re.search(r"\)\s*(const|noexcept|override|mutable|\s)*$",
                                             statement):
                    continue  # a static member function of a local class
                if char == ";" and _is_function_declaration(statement):
                    continue
                if _is_const(statement):
                    continue
                name = re.split(r"[=({;\[]", statement, maxsplit=1)[0].split()
                line = code.count("\n", 0, last + static.start()) + 1
                found.append((line, re.sub(r"^[*&]+", "", name[-1]) if name else "?",
                              " ".join(statement.split())))
        if char == "{":
            if _NAMESPACE_HEAD.search(head):
                scopes.append("namespace")
            elif _is_class_head(head) and not (scopes and scopes[-1] == "code"
                                                   and re.search(r"[=(,]\s*$", head)):
                scopes.append("class")
            else:
                scopes.append("code")
        elif char == "}":
            if scopes:
                scopes.pop()
        last = at + 1
    return found


def check_statics(root, stale=True):
    """The function-local mutable statics in app/, engine/ and runner/ that neither
    KEPT_STATICS nor NOT_YET_HANDED_IN names, as "path:line: name: statement" lines, and with
    `stale` the entries of those lists that name none (so the lists shrink with the code)."""
    breaches = []
    seen = set()
    for top in STATIC_FOLDERS:
        for folder, _dirs, files in os.walk(os.path.join(root, top)):
            for file_name in sorted(files):
                if not file_name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(folder, file_name)
                relative = os.path.relpath(path, root).replace(os.sep, "/")
                with open(path, encoding="utf-8", errors="replace") as source:
                    text = source.read()
                kept = KEPT_STATICS.get(relative, set()) | NOT_YET_HANDED_IN.get(relative, set())
                for line, name, statement in function_local_statics(text):
                    if name in kept:
                        seen.add((relative, name))
                        continue
                    breaches.append(f"{relative}:{line}: {name}: {statement}")
    for table, table_name in ((KEPT_STATICS, "KEPT_STATICS"),
                              (NOT_YET_HANDED_IN, "NOT_YET_HANDED_IN")):
        for relative, names in table.items():
            for name in sorted(names):
                if stale and (relative, name) not in seen:
                    breaches.append(f"{relative}: {name}: listed, but no longer there: drop it"
                                    f" from {table_name}")
    return sorted(breaches)


if __name__ == "__main__":
    where = (sys.argv[1] if len(sys.argv) > 1 else
             os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    found = check_globals(where)
    statics = check_statics(where)
    for breach in found + statics:
        print(breach)
    if found:
        print(f"check_globals: {len(found)} use(s) of a global look-up below the root",
              file=sys.stderr)
    if statics:
        print(f"check_globals: {len(statics)} function-local mutable static(s) not listed",
              file=sys.stderr)
    sys.exit(1 if found or statics else 0)
