"""The board's help lines and messages name the settings that they speak of as those settings are
shown in the same language."""

import pathlib
import re

import pytest
from lib import hii
from lib.forms import formset

ROOT = pathlib.Path(__file__).parents[2]
OTHER_LANGUAGES = [language for language in hii.LANGUAGES if language != hii.ENGLISH]
# A help line or a message, rather than a prompt or an option.
SENTENCE = 40
QUOTED = re.compile(r"«\s*([^»]+?)\s*»|„([^“]+)“|“([^”]+)”|「([^」]+)」|『([^』]+)』|\"([^\"]+)\"")


@pytest.fixture(scope="module")
def board():
    compiled = formset.compile_file(ROOT / "board/forms/board.forms", ROOT)
    texts = compiled.texts
    names = {text.english for text in texts.all() if 0 < len(text.english) < SENTENCE}
    translations = {english: by_language for english, (_, by_language) in texts.translations.items()}
    return names, translations


def shown_as(translations, english, language):
    return translations.get(english, {}).get(language, english)


def test_a_quoted_name_is_a_text_that_the_pages_show(board):
    names, translations = board
    wrong = []
    for language in OTHER_LANGUAGES:
        shown = {shown_as(translations, name, language) for name in names}
        for english, by_language in translations.items():
            for match in QUOTED.finditer(by_language.get(language, "")):
                if (quoted := next(filter(None, match.groups()))) not in shown:
                    wrong.append(f"{language}: {quoted!r} in the text of {english!r}")
    assert not wrong


def test_a_setting_named_in_a_sentence_is_named_as_it_is_shown(board):
    names, translations = board
    candidates = sorted((name for name in names if len(name) >= 4 and name[0].isupper()),
                        key=len, reverse=True)
    wrong = []
    for english, by_language in translations.items():
        if len(english) < SENTENCE:
            continue
        taken = []
        for name in candidates:
            for match in re.finditer(rf"(?<!\w){re.escape(name)}(?!\w)", english):
                if any(start <= match.start() < end for start, end in taken):
                    continue
                taken.append(match.span())
                # A word that opens a sentence may be a verb ("Boot this device now").
                if match.start() == 0 or english[:match.start()].endswith(". "):
                    continue
                for language in OTHER_LANGUAGES:
                    name_there = shown_as(translations, name, language)
                    if name_there.casefold() not in by_language.get(language, "").casefold():
                        wrong.append(f"{language}: {name_there!r} missing in {english!r}")
    assert not wrong
