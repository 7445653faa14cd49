"""Firmware volumes, their files and their sections."""

import dataclasses
import pathlib
import struct
import uuid

from lib.command import SourceError

FILE_SYSTEM_2 = "8C8CE578-8A3D-4F1C-9935-896185C32DD3"
FILE_TYPES = {"raw": 0x01, "freeform": 0x02, "driver": 0x07, "application": 0x09, "volume": 0x0B}

SECTION_PE32 = 0x10
SECTION_DXE_DEPEX = 0x13
SECTION_FREEFORM_SUBTYPE_GUID = 0x18
SECTION_RAW = 0x19

DEPEX_TRUE = b"\x06\x08"
BLOCK_SIZE = 4096
ERASED = b"\xff"
# Readable, memory mapped, erased to ones, aligned to 8.
VOLUME_ATTRIBUTES = 0x00030C06
# Header constructed, header valid and data valid, inverted because erased bits are ones.
FILE_STATE = 0xF8
NO_DATA_CHECKSUM = 0xAA


def guid_bytes(guid):
    return uuid.UUID(guid).bytes_le


def join_aligned(items, alignment, filler):
    joined = bytearray()
    for item in items:
        joined += filler * (-len(joined) % alignment) + item
    return bytes(joined)


def size24(size):
    if size >= 0xFFFFFF:
        raise SourceError("a firmware file must be smaller than 16 MiB")
    return size.to_bytes(3, "little")


def section(kind, data):
    return size24(4 + len(data)) + bytes([kind]) + data


def join_sections(sections):
    return join_aligned(sections, 4, b"\0")


@dataclasses.dataclass
class File:
    guid: str
    kind: str
    sections: list

    def pack(self):
        body = join_sections(self.sections)
        name = guid_bytes(self.guid)
        fields = bytes([FILE_TYPES[self.kind], 0]) + size24(24 + len(body))
        checksums = bytes([-sum(name + fields) & 0xFF, NO_DATA_CHECKSUM])
        return name + checksums + fields + bytes([FILE_STATE]) + body


def pack(files):
    layout = struct.Struct("<16x16sQ4sIHH3xBII8x")
    body = join_aligned((file.pack() for file in files), 8, ERASED)
    blocks = -(-(layout.size + len(body)) // BLOCK_SIZE)

    def header(checksum):
        return layout.pack(guid_bytes(FILE_SYSTEM_2), blocks * BLOCK_SIZE, b"_FVH",
                           VOLUME_ATTRIBUTES, layout.size, checksum, 2, blocks, BLOCK_SIZE)

    checksum = -sum(word for word, in struct.iter_unpack("<H", header(0))) & 0xFFFF
    return (header(checksum) + body).ljust(blocks * BLOCK_SIZE, ERASED)


def read_manifest(path):
    """Returns {GUID: File} from lines of the form `GUID TYPE raw|pe32|SUBTYPE-GUID=PATH`."""
    files = {}
    for line in filter(None, pathlib.Path(path).read_text().splitlines()):
        guid, kind, source = line.split(" ", 2)
        section_kind, _, source_path = source.partition("=")
        data = pathlib.Path(source_path).read_bytes()
        sections = files.setdefault(guid.upper(), File(guid, kind, [])).sections
        if section_kind == "raw":
            sections.append(section(SECTION_RAW, data))
        elif section_kind == "pe32":
            if kind == "driver":
                sections.append(section(SECTION_DXE_DEPEX, DEPEX_TRUE))
            sections.append(section(SECTION_PE32, data))
        else:
            sections.append(section(SECTION_FREEFORM_SUBTYPE_GUID, guid_bytes(section_kind) + data))
    return files
