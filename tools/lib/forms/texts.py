"""The texts of a formset, their ids and their translations."""

import dataclasses
import itertools

from lib import hii
from lib.strings import format_arguments

from .syntax import FormsError

_FIRST_ID = hii.LANGUAGE_NAME_ID + 1
# A string package is searched from its start on every look-up, so texts longer than this (help,
# mostly) are put behind all others.
_SHORT_TEXT = 48


@dataclasses.dataclass(eq=False)
class Text:
    english: str
    id: int | None = None


NO_TEXT = Text("", id=0)


class TextTable:
    def __init__(self):
        self.named = {}  # name -> its texts, which have consecutive ids
        self.translations = {}  # English -> (where, {language: text})
        self.label_translations = {}  # label name -> (where, {language: text}), over the others
        self.kept = {}  # English that reads the same in every language -> where
        self.every_language = None  # where the formset asks for every language, if it does
        self._literals = {}
        self._pinned = {}

    def literal(self, english, pinned_id, where):
        """Equal literals share one id, since nothing changes them at run time."""
        key = (english, pinned_id)
        if key not in self._literals:
            self._literals[key] = self._new(english, pinned_id, where)
        return self._literals[key]

    def declare(self, name, count, english, pinned_id, where):
        self.named[name] = [
            self._new(english, pinned_id and pinned_id + index, where) for index in range(count)
        ]

    def _new(self, english, pinned_id, where):
        text = Text(english, pinned_id)
        if pinned_id is not None:
            if pinned_id in self._pinned or not _FIRST_ID <= pinned_id < 0xFFFF:
                raise FormsError(where, f"string id {pinned_id} is taken")
            self._pinned[pinned_id] = text
        return text

    def all(self):
        """Every text: the labels, then the literals."""
        return [*itertools.chain(*self.named.values()), *self._literals.values()]

    def assign_ids(self):
        runs = [run for run in self.named.values() if run[0].id is None]
        literals = [text for text in self._literals.values() if text.id is None]
        runs += [[text] for text in literals if len(text.english) <= _SHORT_TEXT]
        next_id = _FIRST_ID
        for run in runs:
            while any(next_id + index in self._pinned for index in range(len(run))):
                next_id += 1
            for text in run:
                text.id, next_id = next_id, next_id + 1
        last_ids = itertools.count(max([next_id - 1, *self._pinned]) + 1)
        for text in literals:
            if text.id is None:
                text.id = next(last_ids)

    def by_language(self):
        """{language: {id: text}}, English first. Other languages hold what is translated, and every
        label, so that the driver can write a label in each language that the formset has."""
        texts = self.all()
        languages = {hii.ENGLISH: {text.id: text.english for text in texts}}
        for english, (where, translations) in self.translations.items():
            ids = [text.id for text in texts if text.english == english]
            for language, translation in translations.items():
                languages.setdefault(language, {}).update(dict.fromkeys(ids, translation))
        for name, (where, translations) in self.label_translations.items():
            ids = [text.id for text in self.named[name]]
            for language, translation in translations.items():
                languages.setdefault(language, {}).update(dict.fromkeys(ids, translation))
        for language, strings in languages.items():
            for text in itertools.chain(*self.named.values()):
                strings.setdefault(text.id, text.english)
        return languages

    def check(self):
        """Each translation takes its English text's arguments; with `every_language`, each shown
        text is in every language or kept as it stands."""
        texts = self.all()
        shown = {text.english for text in texts if text.english}
        for english, (where, translations) in self.translations.items():
            if english not in shown:
                raise FormsError(where, f'no form shows "{english}"')
            expected = format_arguments(english)
            for language, translation in translations.items():
                if format_arguments(translation) != expected:
                    raise FormsError(where, f'the {language} text of "{english}" must take {expected}')
        for name, (where, translations) in self.label_translations.items():
            expected = format_arguments(self.named[name][0].english)
            for language, translation in translations.items():
                if format_arguments(translation) != expected:
                    raise FormsError(where, f"the {language} text of {name} must take {expected}")
        for english, where in self.kept.items():
            if english not in shown:
                raise FormsError(where, f'no form shows "{english}"')
            if english in self.translations:
                raise FormsError(where, f'"{english}" is both kept and translated')
        if self.every_language is None:
            return
        others = [language for language in hii.LANGUAGES if language != hii.ENGLISH]
        for english, (where, translations) in self.translations.items():
            if missing := [language for language in others if language not in translations]:
                raise FormsError(where, f'"{english}" has no text in {", ".join(missing)}')
        for name, (where, translations) in self.label_translations.items():
            if missing := [language for language in others if language not in translations]:
                raise FormsError(where, f'{name} has no text in {", ".join(missing)}')
        # A text without a letter (a number, a mark) reads the same in every language.
        worded = {english for english in shown if any(char.isalpha() for char in english)}
        own = {self.named[name][0].english for name in self.label_translations}
        if untranslated := sorted(worded - self.translations.keys() - self.kept.keys() - own):
            listed = ", ".join(f'"{english}"' for english in untranslated[:5])
            more = f" and {len(untranslated) - 5} more" if len(untranslated) > 5 else ""
            raise FormsError(self.every_language, f"not translated: {listed}{more}")

    def packages(self):
        languages = self.by_language()
        # The HII database numbers a new string after a package's last, so they must all end alike.
        english = languages[hii.ENGLISH]
        last = {max(english): english[max(english)]}
        return [
            hii.string_package(language, {**last, **languages[language]})
            for language in hii.LANGUAGES
            if language in languages
        ]
