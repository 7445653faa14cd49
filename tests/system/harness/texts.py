"""The setup's texts in one language, looked up as the build compiles them: the program's own
strings by their names, the board's form texts by their English, so that a walk through the
screens finds its way in every language."""

import functools

from lib import hii, strings
from lib.forms import formset
from lib.forms.model import ControlType
from lib.machine_state import ROOT

LANGUAGES = list(hii.LANGUAGES)
BOARD_FORMS = ROOT / "board" / "forms" / "board.forms"


@functools.cache
def _program_strings():
    """{name: {language: text}} of every resources/strings file."""
    return {string.name: string.texts
            for path in sorted((ROOT / "resources" / "strings").glob("*.strings"))
            for string in strings.parse(path)}


@functools.cache
def board_forms():
    return formset.compile_file(BOARD_FORMS, ROOT)


def _prompt(control):
    """A link without a prompt of its own shows its form's title."""
    prompt = control.prompt
    if hasattr(prompt, "english"):
        return prompt.english
    return control.target_form.target.title.english


def _links(op):
    """The links of a form, in their order, each with whether a condition may hide it."""
    def walk(op, conditional):
        control = op.control
        if control is not None and control.type == ControlType.LINK:
            yield _prompt(control), getattr(control.target_form, "target", None), conditional
        opcode = getattr(op.opcode, "name", "")
        for child in op.children or []:
            yield from walk(child, conditional or opcode.startswith("SUPPRESS"))

    return list(walk(op, False))


@functools.cache
def page_tree():
    """[(tab title, tab form name, [sub-pages])], where a sub-page is (prompt, form name,
    conditional, [its sub-pages]). A link back to a page on the way is left out."""
    forms = board_forms().forms
    names = {form.id: name for name, form in forms.items()}

    def children(form, on_the_way):
        found = []
        for prompt, target, conditional in _links(form.op):
            if target is None or target.id in on_the_way:
                continue
            found.append((prompt, names[target.id], conditional,
                          children(target, on_the_way | {target.id})))
        return found

    menu = forms["Menu"]
    return [(prompt, names[target.id], children(target, {menu.id, target.id}))
            for prompt, target, _ in _links(menu.op)]


class Texts:
    def __init__(self, language):
        if language not in hii.LANGUAGES:
            raise ValueError(f"{language} is none of {', '.join(LANGUAGES)}")
        self.language = language

    def string(self, name):
        """A string of the program, by its name in resources/strings."""
        texts = _program_strings()[name]
        return texts.get(self.language, texts[hii.ENGLISH])

    def english(self, name):
        """The English of a string of the program, which no other language should show."""
        return _program_strings()[name][hii.ENGLISH]

    def form(self, english):
        """A text of the board's forms, by its English."""
        table = board_forms().texts
        if self.language == hii.ENGLISH or english in table.kept:
            return english
        if english not in table.translations:
            raise KeyError(f'the board\'s forms do not translate "{english}"')
        translations = table.translations[english][1]
        return translations.get(self.language, english)
