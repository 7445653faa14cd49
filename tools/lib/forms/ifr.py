"""The Internal Forms Representation of UEFI: opcodes, and their encoding as a form package."""

import enum
import struct
import uuid

from lib import hii


class Opcode(enum.IntEnum):
    FORM = 0x01
    SUBTITLE = 0x02
    TEXT = 0x03
    ONE_OF = 0x05
    CHECKBOX = 0x06
    NUMERIC = 0x07
    PASSWORD = 0x08
    ONE_OF_OPTION = 0x09
    SUPPRESS_IF = 0x0A
    LOCKED = 0x0B
    ACTION = 0x0C
    RESET_BUTTON = 0x0D
    FORM_SET = 0x0E
    REF = 0x0F
    NO_SUBMIT_IF = 0x10
    INCONSISTENT_IF = 0x11
    EQ_ID_VAL = 0x12
    EQ_ID_ID = 0x13
    EQ_ID_VAL_LIST = 0x14
    AND = 0x15
    OR = 0x16
    NOT = 0x17
    RULE = 0x18
    GRAY_OUT_IF = 0x19
    DATE = 0x1A
    TIME = 0x1B
    STRING = 0x1C
    REFRESH = 0x1D
    DISABLE_IF = 0x1E
    TO_LOWER = 0x20
    TO_UPPER = 0x21
    MAP = 0x22
    ORDERED_LIST = 0x23
    VARSTORE = 0x24
    VARSTORE_NAME_VALUE = 0x25
    VARSTORE_EFI = 0x26
    VARSTORE_DEVICE = 0x27
    VERSION = 0x28
    END = 0x29
    MATCH = 0x2A
    GET = 0x2B
    SET = 0x2C
    READ = 0x2D
    WRITE = 0x2E
    EQUAL = 0x2F
    NOT_EQUAL = 0x30
    GREATER_THAN = 0x31
    GREATER_EQUAL = 0x32
    LESS_THAN = 0x33
    LESS_EQUAL = 0x34
    BITWISE_AND = 0x35
    BITWISE_OR = 0x36
    BITWISE_NOT = 0x37
    SHIFT_LEFT = 0x38
    SHIFT_RIGHT = 0x39
    ADD = 0x3A
    SUBTRACT = 0x3B
    MULTIPLY = 0x3C
    DIVIDE = 0x3D
    MODULO = 0x3E
    RULE_REF = 0x3F
    QUESTION_REF1 = 0x40
    QUESTION_REF2 = 0x41
    UINT8 = 0x42
    UINT16 = 0x43
    UINT32 = 0x44
    UINT64 = 0x45
    TRUE = 0x46
    FALSE = 0x47
    TO_UINT = 0x48
    TO_STRING = 0x49
    TO_BOOLEAN = 0x4A
    MID = 0x4B
    FIND = 0x4C
    TOKEN = 0x4D
    STRING_REF1 = 0x4E
    STRING_REF2 = 0x4F
    CONDITIONAL = 0x50
    QUESTION_REF3 = 0x51
    ZERO = 0x52
    ONE = 0x53
    ONES = 0x54
    UNDEFINED = 0x55
    LENGTH = 0x56
    DUP = 0x57
    THIS = 0x58
    SPAN = 0x59
    VALUE = 0x5A
    DEFAULT = 0x5B
    DEFAULTSTORE = 0x5C
    FORM_MAP = 0x5D
    CATENATE = 0x5E
    GUID = 0x5F
    MODAL_TAG = 0x61
    REFRESH_ID = 0x62


class ValueType(enum.IntEnum):
    UINT8 = 0
    UINT16 = 1
    UINT32 = 2
    UINT64 = 3
    BOOLEAN = 4
    TIME = 5
    DATE = 6
    STRING = 7
    OTHER = 8
    BUFFER = 11
    REF = 12

    @classmethod
    def of_size(cls, size):
        return cls(size.bit_length() - 1)


STANDARD_DEFAULTS = 0
MANUFACTURING_DEFAULTS = 1
NO_OFFSET = 0xFFFF

NULL_GUID = uuid.UUID(int=0)
PLATFORM_SETUP_CLASS = uuid.UUID("93039971-8545-4B04-B45E-32EB8326040E")
STANDARD_FORM_METHOD = uuid.UUID("3BD2F4EC-E524-46E4-A9D8-510117425562")

_PACKAGE_HEADER_SIZE = 4
_SCOPE_BIT = 0x80
_END = bytes([Opcode.END, 2])


def u8(value):
    return struct.pack("<B", value)


def u16(value):
    return struct.pack("<H", value)


def u32(value):
    return struct.pack("<I", value)


class Op:
    """One opcode; with `children` it opens a scope that holds them.

    An operand is bytes, a GUID, or anything with a 16-bit `id`. Ids are only asked for on encoding,
    which is what lets the source refer to questions, forms and texts ahead of their definition.
    """

    def __init__(self, opcode, *operands, children=None, control=None):
        self.opcode = opcode
        self.operands = operands
        self.children = children
        self.control = control  # what the setup data records of it, if anything
        self.offset = None  # in the form package, once encoded

    def encode(self, out: bytearray):
        self.offset = len(out)
        payload = b"".join(encode_operand(operand) for operand in self.operands)
        length = 2 + len(payload)
        if length >= _SCOPE_BIT:
            raise ValueError(f"a {Opcode(self.opcode).name} opcode of {length} bytes is too long")
        scope = _SCOPE_BIT if self.children is not None else 0
        out += bytes([self.opcode, length | scope]) + payload
        if scope:
            for child in self.children:
                child.encode(out)
            out += _END


class RawBytes(Op):
    """Bytes that go into the package as they are."""

    def __init__(self, data):
        super().__init__(None, data)

    def encode(self, out):
        out += self.operands[0]


class Sequence(Op):
    """Several opcodes where one is expected."""

    def __init__(self, ops):
        super().__init__(None, children=ops)

    def encode(self, out):
        for op in self.children:
            op.encode(out)


def encode_operand(operand):
    if isinstance(operand, bytes):
        return operand
    if isinstance(operand, uuid.UUID):
        return operand.bytes_le
    return u16(operand.id)


def form_package(formset: Op):
    out = bytearray(_PACKAGE_HEADER_SIZE)  # Offsets count from the header.
    formset.encode(out)
    return hii.package(hii.PACKAGE_FORMS, bytes(out[_PACKAGE_HEADER_SIZE:]))
