"""What a formset consists of, once its source has been read."""

import dataclasses
import enum
import uuid

from . import ifr, layout
from .syntax import FormsError
from .texts import NO_TEXT, Text, TextTable


class StoreKind(enum.Enum):
    BUFFER = "buffer_store"
    EFI = "efi_store"
    NAME_VALUE = "name_value_store"


@dataclasses.dataclass
class Special:
    """What the engine does with the items that a store's GUID marks as special."""

    flags: int = 0
    kind: int = 0
    paths: str = ""


@dataclasses.dataclass(eq=False)
class Store:
    identifier: str
    kind: StoreKind
    struct: layout.Struct
    imported: bool  # the struct is a C++ header's, not declared in the source
    name: str
    guid: uuid.UUID
    attributes: int
    id: int
    where: str
    number: int | None = None  # in the engine's variable table
    record_flags: int = 0
    special: Special | None = None
    created_by_driver: bool = False
    initial_values: list = dataclasses.field(default_factory=list)  # (offset, bytes)
    used_fields: dict = dataclasses.field(default_factory=dict)  # path -> Field


@dataclasses.dataclass(frozen=True)
class Field:
    store: Store
    path: str  # as C++ names it within the struct
    offset: int
    type: object

    def __str__(self):
        return f"{self.store.identifier}.{self.path}"


class ControlType(enum.IntEnum):
    MARKER = 0
    LINK = 1
    TEXT = 3
    DATE = 4
    TIME = 5
    ONE_OF = 6
    SUBTITLE = 8
    INCONSISTENT_IF = 9
    CHECKBOX = 10
    NUMERIC = 11
    PASSWORD = 13
    ORDERED_LIST = 15
    STRING = 19
    NO_SUBMIT_IF = 22
    ACTION = 27
    RESET_BUTTON = 28
    RULE = 29


class ControlFlag(enum.IntFlag):
    USABLE = 0x01
    RESET_REQUIRED = 0x08
    READ_ONLY = 0x10
    CALLBACK = 0x20
    COMPUTED_DEFAULT = 0x40
    REFRESH_EVENT = 0x10000
    VALUE_EXPRESSIONS = 0x20000


@dataclasses.dataclass(eq=False)
class Control:
    """A question or statement, as far as the engine keeps a record of it."""

    type: ControlType
    where: str
    prompt: Text = NO_TEXT
    help: Text = NO_TEXT
    id: int | None = 0  # None until a question has been given one
    field: Field | None = None
    flags: ControlFlag = ControlFlag.USABLE
    refresh_period: int = 0  # in the engine's ticks
    device_path: Text = NO_TEXT
    target_form: object = None
    target_question: object = None
    defaults: dict = dataclasses.field(default_factory=dict)  # default store id -> operands

    def default_value(self, store_id):
        return b"".join(map(ifr.encode_operand, self.defaults.get(store_id, ())))


@dataclasses.dataclass(eq=False)
class Form:
    id: int
    title: Text
    op: ifr.Op
    is_standard_map: bool = False


@dataclasses.dataclass(frozen=True)
class Fixed:
    """An id that was written as a number."""

    id: int


class Reference:
    """Stands for an entry of a table that need not have been defined yet."""

    def __init__(self, table, key, what, where):
        self._table, self._key, self._what, self._where = table, key, what, where

    @property
    def target(self):
        if self._key not in self._table:
            raise FormsError(self._where, f"there is no {self._what} '{self._key}'")
        return self._table[self._key]

    @property
    def id(self):
        return self.target.id


@dataclasses.dataclass
class FormSet:
    guid: uuid.UUID = ifr.NULL_GUID
    class_id: int = 0
    subclass_id: int = 0
    variable_count: int = 0  # the least number of records in the variable table
    op: ifr.Op | None = None
    package: bytes = b""
    imports: list = dataclasses.field(default_factory=list)
    texts: TextTable = dataclasses.field(default_factory=TextTable)
    stores: dict = dataclasses.field(default_factory=dict)
    forms: dict = dataclasses.field(default_factory=dict)
    questions: list = dataclasses.field(default_factory=list)
    named_questions: dict = dataclasses.field(default_factory=dict)
    question_of_field: dict = dataclasses.field(default_factory=dict)
    sources: list = dataclasses.field(default_factory=list)  # every file that was read
