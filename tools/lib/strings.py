"""Reads *.strings files:

    # A comment.
    kSaveAndExit = 120
      en-US "Save & Exit"
      fr-FR "Enregistrer et quitter"
            " (a long text goes on like this)"

Texts know the escapes \\n, \\r, \\t, \\e, \\", \\\\ and \\uXXXX.
"""

import dataclasses
import pathlib
import re

from lib import hii
from lib.command import SourceError

HEADING = re.compile(r"(k\w+)\s*=\s*(0x[0-9A-Fa-f]+|\d+)\s*(#.*)?")
TEXT = re.compile(r'([\w-]+)?\s*"((?:[^"\\]|\\[nrte"\\]|\\u[0-9A-Fa-f]{4})*)"\s*(#.*)?')
ESCAPES = {"n": "\n", "r": "\r", "t": "\t", "e": "\x1b", '"': '"', "\\": "\\"}
FORMAT_ARGUMENT = re.compile(r"%[-0-9*]*l?[sSacgGrdiuxX%]")


@dataclasses.dataclass
class String:
    name: str
    id: int
    place: str
    texts: dict = dataclasses.field(default_factory=dict)


def unescape(text):
    return re.sub(r"\\(u....|.)", lambda m: ESCAPES.get(m[1]) or chr(int(m[1][1:], 16)), text)


def parse(path):
    strings = []
    language = None
    for number, line in enumerate(pathlib.Path(path).read_text("utf-8").split("\n"), 1):
        place = f"{path}:{number}"
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        if heading := HEADING.fullmatch(line):
            strings.append(String(heading[1], int(heading[2], 0), place))
            language = None
            continue
        text = TEXT.fullmatch(line)
        if not text or not strings or not (text[1] or language):
            raise SourceError(f'{place}: expected `kName = id` or `language "text"`')
        texts = strings[-1].texts
        if text[1]:
            language = text[1]
            if language not in hii.LANGUAGES or language in texts:
                raise SourceError(f"{place}: unknown or repeated language {language}")
        texts[language] = texts.get(language, "") + unescape(text[2])
    return strings


def format_arguments(text):
    return [argument for argument in FORMAT_ARGUMENT.findall(text) if argument != "%%"]


def check(strings):
    """Names and ids are unique, every string is in every language, and every translation takes
    the English text's arguments."""
    seen = {}
    for string in strings:
        for key in (string.name, string.id):
            if seen.setdefault(key, string) is not string:
                raise SourceError(f"{string.place}: {key} is taken by {seen[key].place}")
    for string in strings:
        if hii.ENGLISH not in string.texts:
            raise SourceError(f"{string.place}: {string.name} has no English text")
        expected = format_arguments(string.texts[hii.ENGLISH])
        for language, text in string.texts.items():
            if format_arguments(text) != expected:
                raise SourceError(f"{string.place}: the {language} text must take {expected}")
        if missing := [language for language in hii.LANGUAGES if language not in string.texts]:
            raise SourceError(f"{string.place}: {string.name} has no text in {', '.join(missing)}")
