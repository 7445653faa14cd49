"""Infix expressions to IFR's postfix opcodes."""

import dataclasses

from . import layout
from .ifr import NULL_GUID, Op, Opcode, ValueType, u8, u16
from .model import StoreKind
from .syntax import Kind
from .texts import NO_TEXT

# Loosest first, as in C.
_BINARY = [
    {"||": Opcode.OR},
    {"&&": Opcode.AND},
    {"|": Opcode.BITWISE_OR},
    {"&": Opcode.BITWISE_AND},
    {"==": Opcode.EQUAL, "!=": Opcode.NOT_EQUAL},
    {
        "<": Opcode.LESS_THAN,
        "<=": Opcode.LESS_EQUAL,
        ">": Opcode.GREATER_THAN,
        ">=": Opcode.GREATER_EQUAL,
    },
    {"<<": Opcode.SHIFT_LEFT, ">>": Opcode.SHIFT_RIGHT},
    {"+": Opcode.ADD, "-": Opcode.SUBTRACT},
    {"*": Opcode.MULTIPLY, "/": Opcode.DIVIDE, "%": Opcode.MODULO},
]
_UNARY = {"!": Opcode.NOT, "~": Opcode.BITWISE_NOT}
_WORDS = {
    name: Opcode[name.upper()]
    for name in ("true", "false", "zero", "one", "ones", "undefined", "version", "this")
}
# name: (opcode, operands, whether a last, optional argument is the opcode's format byte)
_FUNCTIONS = {
    "length": (Opcode.LENGTH, 1, False),
    "to_lower": (Opcode.TO_LOWER, 1, False),
    "to_upper": (Opcode.TO_UPPER, 1, False),
    "to_uint": (Opcode.TO_UINT, 1, False),
    "to_boolean": (Opcode.TO_BOOLEAN, 1, False),
    "to_string": (Opcode.TO_STRING, 1, True),
    "catenate": (Opcode.CATENATE, 2, False),
    "match": (Opcode.MATCH, 2, False),
    "find": (Opcode.FIND, 3, True),
    "mid": (Opcode.MID, 3, False),
    "token": (Opcode.TOKEN, 3, False),
    "span": (Opcode.SPAN, 3, True),
    "string": (Opcode.STRING_REF2, 1, False),
    "question": (Opcode.QUESTION_REF2, 1, False),
}
_SIZED = {"u8": 1, "u16": 2, "u32": 4, "u64": 8}


@dataclasses.dataclass
class _Term:
    """Compiled code, and what it is when a comparison has a shorter opcode for it."""

    ops: list
    word: int | None = None
    question: object = None


def _constant(value, size):
    return Op(Opcode.UINT8 + ValueType.of_size(size), value.to_bytes(size, "little"))


def _equality(left, right):
    if left.question and right.word is not None:
        return [Op(Opcode.EQ_ID_VAL, left.question, u16(right.word))]
    if left.question and right.question:
        return [Op(Opcode.EQ_ID_ID, left.question, right.question)]
    return None


class _Parser:
    def __init__(self, scope, statement):
        self._scope = scope
        self._in = statement
        self._special_forms = {
            "get": self._get,
            "set": self._set,
            "map": self._map,
            "question_in": self._question_in,
            "postfix": self._postfix,
        }

    def expression(self):
        condition = self._binary(0)
        if not self._in.accept("?"):
            return condition.ops
        if_true = self.expression()
        self._in.expect(":")
        return condition.ops + self.expression() + if_true + [Op(Opcode.CONDITIONAL)]

    def _binary(self, level):
        if level == len(_BINARY):
            return self._unary()
        left = self._binary(level + 1)
        while any(self._in.peek().matches(symbol) for symbol in _BINARY[level]):
            opcode = _BINARY[level][self._in.next().value]
            right = self._binary(level + 1)
            short = opcode in (Opcode.EQUAL, Opcode.NOT_EQUAL) and _equality(left, right)
            if short:
                left = _Term(short + [Op(Opcode.NOT)] * (opcode == Opcode.NOT_EQUAL))
            else:
                left = _Term(left.ops + right.ops + [Op(opcode)])
        return left

    def _unary(self):
        for symbol, opcode in _UNARY.items():
            if self._in.accept(symbol):
                return _Term(self._unary().ops + [Op(opcode)])
        term = self._primary()
        return self._membership(term) if self._in.accept("in") else term

    def _membership(self, term):
        if not term.question:
            raise self._in.error("'in' tests an ordinary question")
        self._in.expect("(")
        empty = self._in.peek().matches(")")
        values = [] if empty else self._in.separated(lambda: self._scope.word(self._in))
        self._in.expect(")")
        operands = map(u16, [len(values), *values])
        return _Term([Op(Opcode.EQ_ID_VAL_LIST, term.question, *operands)])

    def _primary(self):
        scope, token = self._scope, self._in.peek()
        if self._in.accept("("):
            ops = self.expression()
            self._in.expect(")")
            return _Term(ops)
        if scope.is_number(token):
            return self._number(scope.plain_number(self._in))
        if scope.is_text(token):
            return _Term([Op(Opcode.STRING_REF1, scope.text(self._in))])
        if scope.is_field(token):
            return self._field()
        if token.kind is not Kind.NAME:
            raise self._in.error("expected an expression")
        if token.value in _WORDS:
            return _Term([Op(_WORDS[self._in.name()])])
        if token.value in scope.rules:
            return _Term([Op(Opcode.RULE_REF, u8(scope.rules[self._in.name()]))])
        if token.value in (*_FUNCTIONS, *_SIZED, *self._special_forms):
            return _Term(self._call(self._in.name()))
        question = scope.question(self._in)
        return _Term([Op(Opcode.QUESTION_REF1, question)], question=question)

    def _number(self, value):
        sizes = [size for size in _SIZED.values() if 0 <= value < 1 << 8 * size]
        if not sizes:
            raise self._in.error(f"{value} does not fit 64 bits")
        return _Term([_constant(value, sizes[0])], word=value if sizes[0] <= 2 else None)

    def _field(self):
        field = self._scope.field(self._in)
        question = self._scope.question_on(field, self._in.where)
        # The engine takes a short comparison on a special store's GUID to mark a special item.
        stores = self._scope.formset.stores.values()
        special = any(store.special and store.guid == field.store.guid for store in stores)
        return _Term([Op(Opcode.QUESTION_REF1, question)], question=None if special else question)

    def _call(self, name):
        self._in.expect("(")
        if name in _SIZED:
            size = _SIZED[name]
            value = self._scope.value(self._in, layout.SCALARS[f"uint{8 * size}_t"])
            ops = [_constant(value, size)]
        elif name in _FUNCTIONS:
            ops = self._function(*_FUNCTIONS[name])
        else:
            ops = self._special_forms[name]()
        self._in.expect(")")
        return ops

    def _function(self, opcode, operand_count, has_format):
        ops = self.expression()
        for _ in range(operand_count - 1):
            self._in.expect(",")
            ops += self.expression()
        if not has_format:
            return ops + [Op(opcode)]
        return ops + [Op(opcode, u8(self._scope.byte(self._in) if self._in.accept(",") else 0))]

    def _storage_operands(self):
        field = self._scope.field(self._in)
        if not isinstance(field.type, layout.Scalar):
            raise self._in.error(f"{field} is not a number")
        value_type = u8(ValueType.of_size(field.type.size))
        return field.store, store_info(self._scope, field, self._in.where), value_type

    def _get(self):
        return [Op(Opcode.GET, *self._storage_operands())]

    def _set(self):
        operands = self._storage_operands()
        self._in.expect(",")
        return self.expression() + [Op(Opcode.SET, *operands)]

    def _map(self):
        value, pairs = self.expression(), []
        while self._in.accept(","):
            pairs += _scoped(self.expression())
            self._in.expect(":")
            pairs += _scoped(self.expression())
        return value + [Op(Opcode.MAP, children=pairs)]

    def _question_in(self):
        ops, operands = self.expression(), []
        device_path, formset = None, NULL_GUID
        while self._in.accept(","):
            if self._in.accept("formset"):
                formset = self._scope.guid(self._in)
            else:
                self._in.expect("device_path")
                device_path = self._scope.text(self._in)
        if formset != NULL_GUID:
            operands = [device_path or NO_TEXT, formset]
        elif device_path:
            operands = [device_path]
        return ops + [Op(Opcode.QUESTION_REF3, *operands)]

    def _postfix(self):
        def item():
            if self._in.peek().kind is Kind.NAME and self._in.peek().value in Opcode.__members__:
                return [Op(Opcode[self._in.name()])]
            return self.expression()

        return sum(self._in.separated(item), [])


def _scoped(ops, always=False):
    """The first opcode of a longer expression opens a scope that holds the rest."""
    if len(ops) == 1 and not always:
        return ops
    return [Op(ops[0].opcode, *ops[0].operands, children=ops[1:])]


def compile_expression(scope, statement, always_scoped=False):
    return _scoped(_Parser(scope, statement).expression(), always_scoped)


def store_info(scope, field, where):
    """How an opcode names a field: by its offset, or in a name/value store by its name."""
    if field.store.kind is StoreKind.NAME_VALUE:
        return scope.formset.texts.literal(field.path, None, where)
    return u16(field.offset)
