"""The types that a store's fields can have, laid out as the C++ compiler lays them out."""

import dataclasses


@dataclasses.dataclass(frozen=True)
class Scalar:
    name: str
    size: int
    signed: bool = False

    @property
    def alignment(self):
        return self.size

    @property
    def range(self):
        count = 1 << 8 * self.size
        lowest = -count // 2 if self.signed else 0
        return lowest, lowest + count - 1

    def holds(self, value):
        return self.range[0] <= value <= self.range[1]

    def encode(self, value):
        return value.to_bytes(self.size, "little", signed=value < 0)


@dataclasses.dataclass(frozen=True)
class Array:
    element: object
    count: int

    @property
    def size(self):
        return self.element.size * self.count

    @property
    def alignment(self):
        return self.element.alignment


class Struct:
    def __init__(self, name, packed):
        self.name = name
        self.fields = {}  # name -> (offset, type)
        self.constants = {}  # the static members
        self.alignment = 1
        self._packed = packed
        self._end = 0

    @property
    def size(self):
        return align(self._end, self.alignment)

    def add(self, name, field_type, dimensions=()):
        for count in reversed(dimensions):
            field_type = Array(field_type, count)
        alignment = 1 if self._packed else field_type.alignment
        offset = align(self._end, alignment)
        self.fields[name] = (offset, field_type)
        self.alignment = max(self.alignment, alignment)
        self._end = offset + field_type.size


def align(offset, alignment):
    return -(-offset // alignment) * alignment


BOOL = Scalar("bool", 1)
CHAR16 = Scalar("char16_t", 2)
SCALARS = {
    scalar.name: scalar
    for scalar in [BOOL, CHAR16]
    + [Scalar(f"uint{8 * size}_t", size) for size in (1, 2, 4, 8)]
    + [Scalar(f"int{8 * size}_t", size, signed=True) for size in (1, 2, 4, 8)]
}

# The packed values of date, time and dynamic link questions.
DATE = Array(SCALARS["uint8_t"], 4)
TIME = Array(SCALARS["uint8_t"], 3)
REF = Array(SCALARS["uint8_t"], 22)
