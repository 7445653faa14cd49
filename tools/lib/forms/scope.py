"""The names in force, and the operands that statements are made of."""

import operator
import uuid

from . import layout
from .cpp_reader import CppDeclarations
from .model import Field, Fixed, FormSet, Reference
from .syntax import Kind

# The operators of constant expressions, loosest first.
_CONSTANT_OPERATORS = [
    {"|": operator.or_},
    {"<<": operator.lshift},
    {"+": operator.add, "-": operator.sub},
    {"*": operator.mul},
]


class Scope:
    """Each reading method takes its operand from the front of a statement."""

    def __init__(self, root):
        self.formset = FormSet()
        self.cpp = CppDeclarations(root)
        self.constants = self.cpp.constants
        self.rules = {}  # of the form being read: name -> id
        self.tested_fields = {}  # Field -> where an expression first read it

    def check_new(self, statement, name, table):
        if name in table:
            raise statement.error(f"'{name}' is defined twice")

    def is_number(self, token):
        return token.kind is Kind.NUMBER or (
            token.kind is Kind.NAME and isinstance(self.constants.get(token.value), int)
        )

    def is_text(self, token):
        return token.kind is Kind.STRING or (
            token.kind is Kind.NAME and token.value in self.formset.texts.named
        )

    def is_field(self, token):
        return token.kind is Kind.NAME and token.value in self.formset.stores

    def number(self, statement, level=0):
        """A constant expression."""
        if level == len(_CONSTANT_OPERATORS):
            return self.plain_number(statement)
        value = self.number(statement, level + 1)
        operators = _CONSTANT_OPERATORS[level]
        while any(statement.peek().matches(symbol) for symbol in operators):
            value = operators[statement.next().value](value, self.number(statement, level + 1))
        return value

    def plain_number(self, statement):
        if statement.accept("-"):
            return -self.plain_number(statement)
        if statement.accept("("):
            value = self.number(statement)
            statement.expect(")")
            return value
        token = statement.next()
        if not self.is_number(token):
            raise statement.error(f"'{token.value}' is not a number or a constant")
        return token.value if token.kind is Kind.NUMBER else self.constants[token.value]

    def value(self, statement, scalar):
        """A number that must fit a type."""
        value = self.number(statement)
        if not scalar.holds(value):
            raise statement.error(f"{value} does not fit {scalar.name}")
        return value

    def byte(self, statement):
        return self.value(statement, layout.SCALARS["uint8_t"])

    def word(self, statement):
        return self.value(statement, layout.SCALARS["uint16_t"])

    def range(self, statement, scalar):
        """`low..high`, both included."""
        low = self.value(statement, scalar)
        statement.expect("..")
        high = self.value(statement, scalar)
        if low > high:
            raise statement.error(f"{low}..{high} is empty")
        return low, high

    def guid(self, statement):
        token = statement.next()
        value = self.constants.get(token.value) if token.kind is Kind.NAME else token.value
        try:
            return uuid.UUID(str(value))
        except ValueError:
            raise statement.error(f"'{token.value}' is not a GUID") from None

    def text(self, statement):
        token = statement.next()
        if token.kind is Kind.STRING:
            return self.formset.texts.literal(token.value, token.pinned_id, token.where)
        if not self.is_text(token):
            raise statement.error(f"'{token.value}' is not a text")
        run = self.formset.texts.named[token.value]
        return run[self._index(statement, len(run)) if statement.accept("[") else 0]

    def _index(self, statement, count):
        index = self.number(statement)
        statement.expect("]")
        if not 0 <= index < count:
            raise statement.error(f"index {index} is outside 0..{count - 1}")
        return index

    def field(self, statement):
        """`Store.member`, with any further members and indexes."""
        name = statement.name()
        if name not in self.formset.stores:
            raise statement.error(f"there is no store '{name}'")
        statement.expect(".")
        return self.member(statement, self.formset.stores[name])

    def member(self, statement, store):
        path, offset, field_type = "", 0, store.struct
        while True:
            if not path or statement.accept("."):
                name = statement.name()
                if name not in getattr(field_type, "fields", ()):
                    raise statement.error(f"{store.identifier}{path} has no field '{name}'")
                member_offset, field_type = field_type.fields[name]
                path, offset = f"{path}.{name}", offset + member_offset
            elif isinstance(field_type, layout.Array) and statement.accept("["):
                index = self._index(statement, field_type.count)
                field_type = field_type.element
                path, offset = f"{path}[{index}]", offset + index * field_type.size
            else:
                field = Field(store, path[1:], offset, field_type)
                return store.used_fields.setdefault(field.path, field)

    def question(self, statement):
        """A question: by name, by id, or by the field that it is stored in."""
        if self.is_number(statement.peek()):
            return Fixed(self.word(statement))
        if self.is_field(statement.peek()):
            return self.question_on(self.field(statement), statement.where)
        name = statement.name()
        return Reference(self.formset.named_questions, name, "question", statement.where)

    def question_on(self, field, where):
        self.tested_fields.setdefault(field, where)
        return Reference(self.formset.question_of_field, field, "question on", where)

    def form(self, statement):
        if self.is_number(statement.peek()):
            return Fixed(self.word(statement))
        return Reference(self.formset.forms, statement.name(), "form", statement.where)
