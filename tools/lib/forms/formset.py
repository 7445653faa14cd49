"""A source file to a `FormSet`: the top level, the formset and the statements of its forms."""

import itertools
import uuid
from pathlib import Path

from lib import hii

from . import ifr, layout, questions
from .expander import Expander
from .expressions import compile_expression
from .ifr import Op, Opcode, u8, u16
from .model import Control, ControlType, Form, StoreKind
from .scope import Scope
from .stores import read_store
from .syntax import FormsError, Kind, dispatch
from .texts import NO_TEXT

# The extension opcodes that give a formset its class and subclass.
_EXTENSION_GUID = uuid.UUID("0F0B1735-87A0-4193-B266-538C38AF48CE")
_EXTENSION_CLASS, _EXTENSION_SUBCLASS = 3, 4
# The key of a special item that the engine repeats for each entry of a list.
_LIST_TEMPLATE = 0xFFFF
# Above every rule id: the engine keeps both in one field.
_FIRST_QUESTION_ID = 0x100


class _Declarations:
    """The statements that only define a name, allowed at every level."""

    def __init__(self, scope):
        self._scope = scope
        self.handlers = {
            "const": self._const,
            "label": self._label,
            "translate": self._translate,
            "keep": self._keep,
            "every_language": self._every_language,
        }

    def _const(self, statement):
        scope, name = self._scope, statement.name()
        scope.check_new(statement, name, scope.constants)
        statement.expect("=")
        is_guid = statement.peek().kind is Kind.STRING
        scope.constants[name] = scope.guid(statement) if is_guid else scope.number(statement)

    def _label(self, statement):
        """`label Name[count] "Text" [{ de-DE "..." }]`: a text with an id of its own, for the driver
        to rewrite, and the translations that it has in this place if they differ from the text's
        own."""
        texts, name, count = self._scope.formset.texts, statement.name(), 1
        self._scope.check_new(statement, name, texts.named)
        if statement.accept("["):
            count = self._scope.word(statement)
            statement.expect("]")
        token = statement.next(Kind.STRING)
        texts.declare(name, count, token.value, token.pinned_id, statement.where)
        if statement.block:
            texts.label_translations[name] = (statement.where, self._languages(statement))

    def _translate(self, statement):
        translations, english = self._scope.formset.texts.translations, statement.next(Kind.STRING)
        self._scope.check_new(statement, english.value, translations)
        translations[english.value] = (statement.where, self._languages(statement))

    def _languages(self, statement):
        """{language: text} from the lines of a block, each a language other than English."""
        by_language = {}
        for line in statement.block:
            if line.keyword not in hii.LANGUAGES or line.keyword == hii.ENGLISH:
                raise line.error(f"cannot translate into '{line.keyword}'")
            self._scope.check_new(line, line.keyword, by_language)
            by_language[line.keyword] = line.next(Kind.STRING).value
            line.finish()
        return by_language

    def _keep(self, statement):
        """`keep "N/A", "F10"`: texts that read the same in every language, such as names and units."""
        texts = self._scope.formset.texts
        for text in statement.separated(lambda: statement.next(Kind.STRING).value):
            self._scope.check_new(statement, text, texts.kept)
            texts.kept[text] = statement.where
        statement.finish()

    def _every_language(self, statement):
        """`every_language`: every text that a form shows is translated into every language, or kept."""
        statement.finish()
        self._scope.formset.texts.every_language = statement.where


class _FormReader:
    def __init__(self, scope):
        self._scope = scope
        self._handlers = {
            **_Declarations(scope).handlers,
            "subtitle": self._subtitle,
            "text": self._text,
            "reset_button": self._reset_button,
            "rule": self._rule,
            "special": self._special,
            "for_each": self._special,
            "locked": lambda statement: self._marker(Opcode.LOCKED, statement),
            "modal": lambda statement: self._marker(Opcode.MODAL_TAG, statement),
            "raw": lambda statement: questions.read_raw(scope, statement),
            **dict.fromkeys(questions.KINDS, self._question),
            **dict.fromkeys(questions.CONDITIONS, self._condition),
            **dict.fromkeys(questions.CHECKS, lambda check: questions.read_check(scope, check)),
        }

    def read(self, statement):
        """`form Name[=id] "Title"`, or `form_map Name[=id] "Title" METHOD, ...`"""
        scope, forms = self._scope, self._scope.formset.forms
        name = statement.name()
        scope.check_new(statement, name, forms)
        taken = [form.id for form in forms.values()]
        form_id = scope.word(statement) if statement.accept("=") else max(taken, default=0) + 1
        if form_id in taken:
            raise statement.error(f"form id {form_id} is taken")
        if statement.keyword == "form":
            title = scope.text(statement)
            form = Form(form_id, title, Op(Opcode.FORM, u16(form_id), title))
        else:
            form = self._form_map(statement, form_id)
        forms[name] = form
        scope.rules = {}
        form.op.children = dispatch(statement.block, self._handlers, "a form")
        return form.op

    def _form_map(self, statement, form_id):
        def method():
            title = self._scope.text(statement)
            standard = statement.accept("standard")
            return title, ifr.STANDARD_FORM_METHOD if standard else self._scope.guid(statement)

        methods = statement.separated(method)
        standard = [title for title, guid in methods if guid == ifr.STANDARD_FORM_METHOD]
        op = Op(Opcode.FORM_MAP, u16(form_id), *itertools.chain(*methods))
        return Form(form_id, (standard or methods[0])[0], op, is_standard_map=bool(standard))

    def _question(self, statement):
        return questions.KINDS[statement.keyword](self._scope, statement).read()

    def _condition(self, statement):
        return questions.read_condition(self._scope, statement, self._handlers, "a form")

    def _statement(self, statement, control_type, **handlers):
        control = Control(control_type, statement.where, self._scope.text(statement))
        handlers["help"] = lambda line: setattr(control, "help", self._scope.text(line))
        dispatch(statement.block, handlers, f"a {statement.keyword}")
        return control

    def _subtitle(self, statement):
        control = Control(ControlType.SUBTITLE, statement.where, self._scope.text(statement))
        dispatch(statement.block, {}, "a subtitle")
        return Op(Opcode.SUBTITLE, control.prompt, NO_TEXT, u8(0), control=control)

    def _text(self, statement):
        control = self._statement(statement, ControlType.TEXT)
        value = NO_TEXT if statement.at_end() else self._scope.text(statement)
        return Op(Opcode.TEXT, control.prompt, control.help, value, control=control)

    def _reset_button(self, statement):
        control = self._statement(statement, ControlType.RESET_BUTTON)
        control.id = self._scope.word(statement) if statement.accept("store") else 0
        return Op(Opcode.RESET_BUTTON, control.prompt, control.help, control, control=control)

    def _rule(self, statement):
        rules, name = self._scope.rules, statement.name()
        self._scope.check_new(statement, name, rules)
        rules[name] = len(rules) + 1
        statement.expect("=")
        control = Control(ControlType.RULE, statement.where, id=rules[name])
        ops = compile_expression(self._scope, statement)
        return Op(Opcode.RULE, u8(control.id), children=ops, control=control)

    def _special(self, statement):
        """`special Store.field KEY { item }`, or `for_each Store.field { item }`"""
        scope, field = self._scope, self._scope.field(statement)
        stores = scope.formset.stores.values()
        if not any(store.special and store.guid == field.store.guid for store in stores):
            raise statement.error(f"{field.store.identifier} is not a special store")
        key = _LIST_TEMPLATE if statement.keyword == "for_each" else scope.word(statement)
        test = Op(Opcode.EQ_ID_VAL, scope.question_on(field, statement.where), u16(key))
        items = dispatch(statement.block, self._handlers, "a form")
        return Op(Opcode.SUPPRESS_IF, children=[test, *items])

    @staticmethod
    def _marker(opcode, statement):
        return Op(opcode, control=Control(ControlType.MARKER, statement.where))


class _FormSetReader:
    def __init__(self, scope):
        self._scope = scope
        self._formset = scope.formset
        self._help = NO_TEXT
        self._class_guids = [ifr.PLATFORM_SETUP_CLASS]
        self._handlers = {
            **_Declarations(scope).handlers,
            "help": self._read_help,
            "class_guid": self._read_class_guids,
            "class": self._read_class,
            "subclass": self._read_subclass,
            "variable_count": self._read_variable_count,
            "default_store": self._read_default_store,
            "raw": lambda statement: questions.read_raw(scope, statement),
            **dict.fromkeys(("form", "form_map"), _FormReader(scope).read),
            **{kind.value: lambda store: read_store(scope, store) for kind in StoreKind},
            **dict.fromkeys(questions.CONDITIONS, self._read_condition),
        }

    def read(self, statement):
        """`formset GUID "Title"`"""
        formset = self._formset
        if formset.op:
            raise statement.error("a source holds one formset")
        formset.guid = self._scope.guid(statement)
        title = self._scope.text(statement)
        children = dispatch(statement.block, self._handlers, "a formset")
        classes = [u8(len(self._class_guids)), *self._class_guids]
        formset.op = Op(Opcode.FORM_SET, formset.guid, title, self._help, *classes)
        formset.op.children = children

    def _read_help(self, statement):
        self._help = self._scope.text(statement)

    def _read_class_guids(self, statement):
        self._class_guids = statement.separated(lambda: self._scope.guid(statement))

    def _read_class(self, statement):
        self._formset.class_id = self._scope.word(statement)
        return Op(Opcode.GUID, _EXTENSION_GUID, u8(_EXTENSION_CLASS), u16(self._formset.class_id))

    def _read_subclass(self, statement):
        subclass = self._formset.subclass_id = self._scope.word(statement)
        return Op(Opcode.GUID, _EXTENSION_GUID, u8(_EXTENSION_SUBCLASS), u16(subclass))

    def _read_variable_count(self, statement):
        self._formset.variable_count = self._scope.word(statement)

    def _read_default_store(self, statement):
        store_id = self._scope.word(statement)
        return Op(Opcode.DEFAULTSTORE, self._scope.text(statement), u16(store_id))

    def _read_condition(self, statement):
        return questions.read_condition(self._scope, statement, self._handlers, "a formset")


def _add_hidden_questions(scope):
    """Gives every field that is tested but not asked for a question, at the first form's end."""
    formset, hidden = scope.formset, []
    for field, where in scope.tested_fields.items():
        if field not in formset.question_of_field:
            if not isinstance(field.type, layout.Scalar):
                raise FormsError(where, f"{field} is not a number")
            hidden.append(questions.hidden_question(scope, field, where))
    if hidden:
        first_form = next(iter(formset.forms.values()))
        first_form.op.children.append(Op(Opcode.SUPPRESS_IF, children=[Op(Opcode.TRUE), *hidden]))


def _assign_question_ids(formset):
    pinned = set()
    for question in formset.questions:
        if question.id is not None:
            if question.id in pinned:
                raise FormsError(question.where, f"question id {question.id} is taken")
            pinned.add(question.id)
    free = (number for number in itertools.count(_FIRST_QUESTION_ID) if number not in pinned)
    for question in formset.questions:
        if question.id is None:
            question.id = next(free)


def compile_file(path: Path, root: Path):
    """Compiles a source; `root` is where the names of imported headers start."""
    scope, expander = Scope(root), Expander()
    formset = scope.formset

    def read_import(statement):
        header = statement.next(Kind.STRING).value
        if not scope.cpp.read(header):
            raise statement.error(f"cannot read {header}")
        formset.imports.append(header)

    handlers = {
        **_Declarations(scope).handlers,
        "import": read_import,
        "formset": _FormSetReader(scope).read,
    }
    dispatch(expander.expand_file(path), handlers, "a file")
    if not formset.forms:
        raise FormsError(path, "there is no formset with a form")
    _add_hidden_questions(scope)
    _assign_question_ids(formset)
    formset.texts.check()
    formset.texts.assign_ids()
    try:
        formset.package = ifr.form_package(formset.op)
    except ValueError as error:
        raise FormsError(path, error) from None
    formset.sources = expander.files + scope.cpp.files
    return formset
