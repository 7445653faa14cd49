"""Reads constants, enumerations and plain structs out of the project's C++ headers.

Whatever it does not understand it passes over. It cannot misread a layout unnoticed: the generated
source asserts the size of every store and the offset of every field that the forms use.
"""

import dataclasses
import functools
import operator
import re
import uuid
from pathlib import Path

from . import layout

_COMMENT = re.compile(r"//[^\n]*")
_CONSTANT = r"constexpr\s+\w+\s+(?P<constant>\w+)(?:\[\])?\s*=\s*(?P<value>[^;{]+);"
_DECLARATION = re.compile(
    rf"""\#include\s+"(?P<include>[^"]+)"
      | \#pragma\s+pack\((?P<pack>push|pop)
      | enum\s+class\s+(?P<enum>\w+)\s*:\s*(?P<base>\w+)\s*\{{(?P<enumerators>[^{{}}]*)\}}
      | struct\s+(?P<struct>\w+)\s*\{{(?P<members>[^{{}}]*)\}}
      | {_CONSTANT}""",
    re.VERBOSE,
)
_FIELD = re.compile(r"\s*(?P<type>\w+)\s+(?P<name>\w+)(?P<dimensions>(?:\[\w+\])*)\s*")


class CppDeclarations:
    def __init__(self, root: Path):
        self.types = dict(layout.SCALARS)
        self.constants = {}  # integers, GUIDs and texts; an enumerator is "Enum::kName"
        self.files = []
        self._root = root

    def read(self, header):
        """Reads a header, named from the root, and the headers that it includes."""
        path = self._root / header
        if path in self.files or not path.is_file():
            return path.is_file()
        self.files.append(path)
        packed = False
        for match in _DECLARATION.finditer(_COMMENT.sub("", path.read_text(encoding="utf-8"))):
            if match["include"]:
                self.read(match["include"])
            elif match["pack"]:
                packed = match["pack"] == "push"
            elif match["enum"]:
                self._read_enum(match["enum"], match["base"], match["enumerators"])
            elif match["struct"]:
                self._read_struct(match["struct"], match["members"], packed)
            else:
                self._read_constant(match, self.constants)
        return True

    def _value(self, text):
        text = text.strip()
        if match := re.fullmatch(r'"([-0-9A-Fa-f]{36})"_guid', text):
            return uuid.UUID(match[1])
        if match := re.fullmatch(r'u"([^"\\]*)"', text):
            return match[1]
        if re.fullmatch(r"0|[1-9]\d*|0x[0-9A-Fa-f]+", text):
            return int(text, 0)
        if "|" in text:
            flags = [self._value(part) for part in text.split("|")]
            known = all(isinstance(flag, int) for flag in flags)
            return functools.reduce(operator.or_, flags) if known else None
        return self.constants.get(text)

    def _read_constant(self, match, scope):
        if (value := self._value(match["value"])) is not None:
            scope[match["constant"]] = value

    def _read_enum(self, name, base, enumerators):
        if base not in layout.SCALARS:
            return
        self.types[name] = dataclasses.replace(layout.SCALARS[base], name=name)
        for enumerator, text in re.findall(r"(\w+)\s*=\s*([^,]+)", enumerators):
            if (value := self._value(text)) is not None:
                self.constants[f"{name}::{enumerator}"] = value

    def _read_struct(self, name, members, packed):
        struct = layout.Struct(name, packed)
        for member in members.split(";")[:-1]:
            if constant := re.search(_CONSTANT, member + ";"):
                self._read_constant(constant, struct.constants)
                continue
            field = _FIELD.fullmatch(member)
            if not field or field["type"] not in self.types:
                return
            dimensions = [self._value(text) for text in re.findall(r"\w+", field["dimensions"])]
            if None in dimensions:
                return
            struct.add(field["name"], self.types[field["type"]], dimensions)
        self.types[name] = struct
