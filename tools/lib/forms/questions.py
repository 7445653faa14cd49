"""Questions: one class for each kind, over what they all share."""

import struct
import uuid

from . import ifr, layout
from .expressions import compile_expression, store_info
from .ifr import Op, Opcode, ValueType, u8, u16
from .model import Control, ControlFlag, ControlType, Fixed
from .syntax import Kind, dispatch
from .texts import NO_TEXT

CONDITIONS = {
    "suppress_if": Opcode.SUPPRESS_IF,
    "gray_if": Opcode.GRAY_OUT_IF,
    "disable_if": Opcode.DISABLE_IF,
}
CHECKS = {
    "inconsistent": (Opcode.INCONSISTENT_IF, ControlType.INCONSISTENT_IF),
    "no_submit": (Opcode.NO_SUBMIT_IF, ControlType.NO_SUBMIT_IF),
}

# keyword: (the flag in the question header, the same in the control record)
_QUESTION_FLAGS = {
    "read_only": (0x01, ControlFlag.READ_ONLY),
    "callback": (0x04, ControlFlag.CALLBACK),
    "reset_required": (0x10, ControlFlag.RESET_REQUIRED),
}
_DEFAULT_STORES = {"standard": ifr.STANDARD_DEFAULTS, "manufacturing": ifr.MANUFACTURING_DEFAULTS}
_OPTION_FLAGS = {"default": (0x10, "standard"), "manufacturing": (0x20, "manufacturing")}
_DISPLAY = {"signed": 0x00, "unsigned": 0x10, "hex": 0x20}
_TICKS_PER_SECOND = 5
_SWITCH_MARKER = uuid.UUID("7FDE1BF0-D936-4E50-AEF6-56A16D461CB6")


def read_condition(scope, statement, handlers, context):
    ops = compile_expression(scope, statement)
    return Op(
        CONDITIONS[statement.keyword], children=ops + dispatch(statement.block, handlers, context)
    )


def read_check(scope, statement):
    """`inconsistent "message" if expression`, and `no_submit` likewise."""
    opcode, control_type = CHECKS[statement.keyword]
    message = scope.text(statement)
    statement.expect("if")
    ops = compile_expression(scope, statement)
    return Op(opcode, message, children=ops, control=Control(control_type, statement.where))


def read_raw(scope, statement):
    return ifr.RawBytes(bytes(statement.separated(lambda: scope.byte(statement))))


class Question:
    """`keyword [Store.field] "Prompt" [as Name[=id]] { properties }`"""

    OPCODE = None
    CONTROL_TYPE = None
    NEEDS_FIELD = True

    def __init__(self, scope, statement):
        self.scope = scope
        self.statement = statement
        self.control = Control(self.CONTROL_TYPE, statement.where, id=None)
        self._header_flags = 0
        self._shared_default = None

    @property
    def field(self):
        return self.control.field

    def read(self):
        self.read_head()
        if self.field and not self.accepts(self.field.type):
            raise self.statement.error(f"{self.field} cannot hold a {self.statement.keyword}")
        self._read_name()
        children = dispatch(self.statement.block, self.handlers(), f"a {self.statement.keyword}")
        children += self._default_ops()
        operands = [*self._header(), *self.operands()]
        return Op(self.OPCODE, *operands, children=children or None, control=self.control)

    # What a kind of question supplies.

    def accepts(self, field_type):
        return isinstance(field_type, layout.Scalar)

    def operands(self):
        return []

    def read_value(self, statement):
        """A constant default: (its IFR type, its IFR operands, the operands that are stored)."""
        raise statement.error(f"a {self.statement.keyword} has no default")

    def read_head(self):
        if self.NEEDS_FIELD or self.scope.is_field(self.statement.peek()):
            self.control.field = self.scope.field(self.statement)
        self.control.prompt = self.scope.text(self.statement)

    def handlers(self):
        return {
            "help": self._help,
            "default": self._default,
            "refresh": self._refresh,
            "refresh_event": self._refresh_event,
            "locked": self._locked,
            "store_device": self._store_device,
            "read": self._value_expression,
            "write": self._value_expression,
            "raw": lambda statement: read_raw(self.scope, statement),
            **dict.fromkeys(_QUESTION_FLAGS, self._flag),
            **dict.fromkeys(CHECKS, lambda statement: read_check(self.scope, statement)),
        }

    # What they share.

    def _read_name(self):
        formset, statement = self.scope.formset, self.statement
        if statement.accept("as"):
            name = statement.name()
            self.scope.check_new(statement, name, formset.named_questions)
            formset.named_questions[name] = self.control
            if statement.accept("="):
                self.control.id = self.scope.word(statement)
        formset.questions.append(self.control)
        if self.field:
            formset.question_of_field.setdefault(self.field, self.control)

    def _header(self):
        storage = [u16(0), u16(ifr.NO_OFFSET)]
        if self.field:
            storage = [self.field.store, store_info(self.scope, self.field, self.control.where)]
        control = self.control
        return [control.prompt, control.help, control, *storage, u8(self._header_flags)]

    def _help(self, statement):
        self.control.help = self.scope.text(statement)

    def _flag(self, statement):
        header_flag, control_flag = _QUESTION_FLAGS[statement.keyword]
        self._header_flags |= header_flag
        self.control.flags |= control_flag

    def _refresh(self, statement):
        seconds = self.scope.byte(statement)
        self.control.refresh_period = min(seconds * _TICKS_PER_SECOND, 0xFF)
        return Op(Opcode.REFRESH, u8(seconds))

    def _refresh_event(self, statement):
        self.control.flags |= ControlFlag.REFRESH_EVENT
        return Op(Opcode.REFRESH_ID, self.scope.guid(statement))

    def _locked(self, _):
        self.control.flags |= ControlFlag.READ_ONLY
        return Op(Opcode.LOCKED)

    def _store_device(self, statement):
        self.control.device_path = self.scope.text(statement)
        return Op(Opcode.VARSTORE_DEVICE, self.control.device_path)

    def _value_expression(self, statement):
        self.control.flags |= ControlFlag.VALUE_EXPRESSIONS
        ops = compile_expression(self.scope, statement, always_scoped=True)
        return ifr.Sequence([Op(Opcode[statement.keyword.upper()]), *ops])

    def _default(self, statement):
        """`default [standard | manufacturing | store ID] (VALUE | = expression)`"""
        store_id = None
        if statement.accept("store"):
            store_id = self.scope.plain_number(statement)
        elif statement.peek().kind is Kind.NAME and statement.peek().value in _DEFAULT_STORES:
            store_id = _DEFAULT_STORES[statement.name()]
        if statement.accept("="):
            self.control.flags |= ControlFlag.COMPUTED_DEFAULT
            return computed_default(store_id or 0, compile_expression(self.scope, statement))
        value = self.read_value(statement)
        if store_id is None:
            self._shared_default = value
            return None
        return self.default_op(store_id, *value)

    def _default_ops(self):
        """A default that names no store serves each of the two usual ones that has none."""
        if not self._shared_default:
            return []
        missing = sorted(_DEFAULT_STORES.values() - self.control.defaults.keys())
        ops = [self.default_op(store, *self._shared_default) for store in missing]
        return [op for op in ops if op]

    def default_op(self, store_id, value_type, operands, stored):
        self.control.defaults[store_id] = stored
        return Op(Opcode.DEFAULT, u16(store_id), u8(value_type), *operands)


def computed_default(store_id, expression):
    value = Op(Opcode.VALUE, children=expression)
    return Op(Opcode.DEFAULT, u16(store_id), u8(ValueType.OTHER), children=[value])


class _NumberQuestion(Question):
    """A question whose values are numbers of the field's type."""

    @property
    def scalar(self):
        return self.field.type

    def read_value(self, statement):
        value = self.scope.value(statement, self.scalar)
        self.check_default(statement, value)
        operands = [self.scalar.encode(value)]
        return ValueType.of_size(self.scalar.size), operands, operands

    def check_default(self, statement, value):
        pass

    def limits(self, display, low, high, step):
        flags = ValueType.of_size(self.scalar.size) | _DISPLAY[display]
        return [u8(flags), *map(self.scalar.encode, (low, high, step))]


class _OptionQuestion(_NumberQuestion):
    def __init__(self, scope, statement):
        super().__init__(scope, statement)
        self.values = []

    def handlers(self):
        def condition(statement):
            return read_condition(self.scope, statement, handlers, "a list of options")

        handlers = {"option": self._option, "options": self._options}
        handlers.update(dict.fromkeys(CONDITIONS, condition))
        return {**super().handlers(), **handlers}

    def _option(self, statement):
        """`option "Text" VALUE [default] [manufacturing]`"""
        text = self.scope.text(statement)
        value = self.scope.value(statement, self.scalar)
        flags = 0
        for word, (flag, default_store) in _OPTION_FLAGS.items():
            if statement.accept(word):
                flags |= flag
                self.control.defaults[_DEFAULT_STORES[default_store]] = [self.scalar.encode(value)]
        return self._option_op(statement, text, value, flags)

    def _options(self, statement):
        """`options LOW..HIGH [step N] [scale N] ["format"]`: the text shows value / scale."""
        low, high = self.scope.range(statement, self.scalar)
        step = self.scope.number(statement) if statement.accept("step") else 1
        scale = self.scope.number(statement) if statement.accept("scale") else 1
        pattern = "%d" if statement.at_end() else statement.next(Kind.STRING).value
        texts, ops = self.scope.formset.texts, []
        for value in range(low, high + 1, step):
            text = texts.literal(pattern % (value / scale), None, statement.where)
            ops.append(self._option_op(statement, text, value, 0))
        return ifr.Sequence(ops)

    def _option_op(self, statement, text, value, flags):
        if value in self.values:
            raise statement.error(f"two options have the value {value}")
        self.values.append(value)
        value_type = ValueType.of_size(self.scalar.size)
        operands = [text, u8(flags | value_type), u8(value_type), self.scalar.encode(value)]
        return Op(Opcode.ONE_OF_OPTION, *operands)


class OneOf(_OptionQuestion):
    OPCODE, CONTROL_TYPE = Opcode.ONE_OF, ControlType.ONE_OF

    def check_default(self, statement, value):
        if value not in self.values:
            raise statement.error(f"no option above has the value {value}")

    def operands(self):
        values = self.values or [0]
        return self.limits("unsigned", min(values), max(values), 0)


class OrderedList(_OptionQuestion):
    OPCODE, CONTROL_TYPE = Opcode.ORDERED_LIST, ControlType.ORDERED_LIST

    @property
    def scalar(self):
        return self.field.type.element

    def accepts(self, field_type):
        return isinstance(field_type, layout.Array) and super().accepts(field_type.element)

    def read_value(self, statement):
        values = statement.separated(lambda: self.scope.value(statement, self.scalar))
        if len(values) > self.field.type.count:
            raise statement.error(f"{self.field} holds {self.field.type.count} values")
        operands = [b"".join(map(self.scalar.encode, values)).ljust(self.field.type.size, b"\0")]
        return ValueType.BUFFER, operands, operands

    def operands(self):
        return [u8(self.field.type.count), u8(0)]


class Numeric(_NumberQuestion):
    OPCODE, CONTROL_TYPE = Opcode.NUMERIC, ControlType.NUMERIC

    def read_head(self):
        super().read_head()
        self._range, self._step, self._hex = None, 1, False

    def handlers(self):
        return {**super().handlers(), "range": self._read_range, "hex": self._read_hex}

    def _read_range(self, statement):
        self._range = self.scope.range(statement, self.scalar)
        if statement.accept("step"):
            self._step = self.scope.value(statement, self.scalar)

    def _read_hex(self, _):
        self._hex = True

    def check_default(self, statement, value):
        if self._range and not self._range[0] <= value <= self._range[1]:
            raise statement.error(f"{value} is outside the range above")

    def operands(self):
        display = "hex" if self._hex else "signed" if self.scalar.signed else "unsigned"
        return self.limits(display, *(self._range or self.scalar.range), self._step)


class Checkbox(Question):
    OPCODE, CONTROL_TYPE = Opcode.CHECKBOX, ControlType.CHECKBOX
    _flags = 0

    def accepts(self, field_type):
        return super().accepts(field_type) and field_type.size == 1

    def handlers(self):
        return {**super().handlers(), "switch": lambda _: Op(Opcode.GUID, _SWITCH_MARKER)}

    def read_value(self, statement):
        operands = [u8(self.scope.byte(statement) != 0)]
        return ValueType.BOOLEAN, operands, operands

    def default_op(self, store_id, value_type, operands, stored):
        op = super().default_op(store_id, value_type, operands, stored)
        if store_id not in _DEFAULT_STORES.values() or stored == [u8(0)]:
            return op
        self._flags |= 1 << store_id  # The opcode has a flag for being ticked in either store.
        return None

    def operands(self):
        return [u8(self._flags)]


class _TextQuestion(Question):
    _length = None

    def accepts(self, field_type):
        return isinstance(field_type, layout.Array) and field_type.element == layout.CHAR16

    def handlers(self):
        return {**super().handlers(), "length": self._read_length}

    def _read_length(self, statement):
        self._length = self.scope.range(statement, layout.SCALARS["uint8_t"])
        if self._length[1] > self.field.type.count:
            raise statement.error(f"{self.field} holds {self.field.type.count} characters")

    @property
    def length(self):
        return self._length or (0, self.field.type.count)

    def read_value(self, statement):
        text = self.scope.text(statement)
        size = 2 * self.length[1]
        if len(text.english) > self.length[1]:
            raise statement.error("the default is too long")
        return ValueType.STRING, [text], [text.english.encode("utf-16-le").ljust(size, b"\0")]


class String(_TextQuestion):
    OPCODE, CONTROL_TYPE = Opcode.STRING, ControlType.STRING

    def operands(self):
        return [*map(u8, self.length), u8(0)]


class Password(_TextQuestion):
    OPCODE, CONTROL_TYPE = Opcode.PASSWORD, ControlType.PASSWORD

    def operands(self):
        return list(map(u16, self.length))


class _ClockQuestion(Question):
    """Without a field it is the real-time clock, or with `wake_up` the wake-up timer."""

    NEEDS_FIELD = False
    FIELD_TYPE = VALUE_TYPE = FORMAT = None
    _IN_STORE, _CLOCK, _WAKE_UP = 0x00, 0x10, 0x20
    _wake_up = False

    def accepts(self, field_type):
        return field_type == self.FIELD_TYPE

    def handlers(self):
        return {**super().handlers(), "wake_up": lambda _: setattr(self, "_wake_up", True)}

    def read_value(self, statement):
        parts = statement.separated(lambda: self.scope.word(statement))
        try:
            operands = [struct.pack(self.FORMAT, *parts)]
        except struct.error:
            raise statement.error(f"that is no {self.statement.keyword}") from None
        return self.VALUE_TYPE, operands, operands

    def operands(self):
        storage = self._WAKE_UP if self._wake_up else self._IN_STORE if self.field else self._CLOCK
        if storage == self._CLOCK and not self.control.refresh_period:
            self.control.refresh_period = _TICKS_PER_SECOND
        return [u8(storage)]


class Date(_ClockQuestion):
    OPCODE, CONTROL_TYPE = Opcode.DATE, ControlType.DATE
    FIELD_TYPE, VALUE_TYPE, FORMAT = layout.DATE, ValueType.DATE, "<HBB"


class Time(_ClockQuestion):
    OPCODE, CONTROL_TYPE = Opcode.TIME, ControlType.TIME
    FIELD_TYPE, VALUE_TYPE, FORMAT = layout.TIME, ValueType.TIME, "<BBB"


class Action(Question):
    OPCODE, CONTROL_TYPE = Opcode.ACTION, ControlType.ACTION
    NEEDS_FIELD = False
    _config = NO_TEXT

    def handlers(self):
        return {**super().handlers(), "config": self._read_config}

    def _read_config(self, statement):
        self._config = self.scope.text(statement)

    def operands(self):
        return [self._config]


class Link(Question):
    """`link Form ["Prompt"]`; with a `ref` field for the form, the field's value is the target."""

    OPCODE, CONTROL_TYPE = Opcode.REF, ControlType.LINK
    _formset = _device_path = None

    def read_head(self):
        scope, statement = self.scope, self.statement
        if scope.is_field(statement.peek()):
            super().read_head()
            return
        form = self.control.target_form = scope.form(statement)
        has_prompt = isinstance(form, Fixed) or scope.is_text(statement.peek())
        self.control.prompt = scope.text(statement) if has_prompt else _TitleOf(form)

    def accepts(self, field_type):
        return field_type == layout.REF

    def handlers(self):
        return {
            **super().handlers(),
            "question": self._read_question,
            "formset": self._read_formset,
            "device_path": self._read_device_path,
        }

    def _read_question(self, statement):
        self.control.target_question = self.scope.question(statement)

    def _read_formset(self, statement):
        self._formset = self.scope.guid(statement)

    def _read_device_path(self, statement):
        self._device_path = self.scope.text(statement)

    def read_value(self, statement):
        """`default QUESTION, FORM, FORMSET [, "device path"]`"""
        operands = [self.scope.question(statement)]
        for read in (self.scope.form, self.scope.guid):
            statement.expect(",")
            operands.append(read(statement))
        operands.append(self.scope.text(statement) if statement.accept(",") else NO_TEXT)
        return ValueType.REF, operands, operands

    def operands(self):
        """The opcode ends behind the last part of the target that was given."""
        control = self.control
        given = [control.target_form, control.target_question, self._formset, self._device_path]
        while given and given[-1] is None:
            given.pop()
        absent = [Fixed(0), Fixed(0), ifr.NULL_GUID, NO_TEXT]
        return [blank if part is None else part for part, blank in zip(given, absent)]


class _TitleOf:
    """The title of a form that may come later in the source."""

    def __init__(self, form):
        self._form = form

    @property
    def id(self):
        return self._form.target.title.id


KINDS = {
    "one_of": OneOf,
    "ordered_list": OrderedList,
    "numeric": Numeric,
    "checkbox": Checkbox,
    "string": String,
    "password": Password,
    "date": Date,
    "time": Time,
    "action": Action,
    "link": Link,
}


def hidden_question(scope, field, where):
    """A question that exists only so that expressions can read its field.

    Its default is its own value, so that loading defaults leaves the field alone.
    """
    flags = ControlFlag.USABLE | ControlFlag.COMPUTED_DEFAULT
    control = Control(ControlType.NUMERIC, where, id=None, field=field, flags=flags)
    scope.formset.questions.append(control)
    scope.formset.question_of_field[field] = control
    header = [NO_TEXT, NO_TEXT, control, field.store, store_info(scope, field, where), u8(0)]
    scalar = field.type
    limits = [
        u8(ValueType.of_size(scalar.size) | _DISPLAY["signed" if scalar.signed else "unsigned"]),
        *map(scalar.encode, (*scalar.range, 0)),
    ]
    default = computed_default(ifr.STANDARD_DEFAULTS, [Op(Opcode.THIS)])
    return Op(Opcode.NUMERIC, *header, *limits, children=[default], control=control)
