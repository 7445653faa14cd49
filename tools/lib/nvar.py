"""Images of an NVRAM variable store, as the StdDefaults and MfgDefaults variables hold them.

An image is a run of records and, growing down from its end, the table of their GUIDs.
"""

import struct
import uuid

from lib.command import SourceError

_HEADER = struct.Struct("<4sH3sB")
_NO_NEWER_VERSION = b"\xff\xff\xff"
_ASCII_NAME, _HAS_TRAILER, _IN_USE = 0x02, 0x10, 0x80
# The trailer's attributes, the checksum, and the trailer's own size.
_TRAILER = struct.Struct("<BBH")
_HAS_CHECKSUM = 0x01
_MAX_RECORD_SIZE = 0xFFFE
_MAX_GUIDS = 256
# Erased space ends the walk before it reaches the GUIDs.
_GAP = b"\xff" * _HEADER.size


def _record(name, guid_index, data):
    flags = _IN_USE | _HAS_TRAILER | (_ASCII_NAME if name.isascii() else 0)
    encoded_name = (name + "\0").encode("ascii" if name.isascii() else "utf-16-le")
    body = bytes([guid_index]) + encoded_name + data
    size = _HEADER.size + len(body) + _TRAILER.size
    if size > _MAX_RECORD_SIZE:
        raise SourceError(f"{name} is too large for a record")

    def trailer(checksum):
        return _TRAILER.pack(_HAS_CHECKSUM, checksum, _TRAILER.size)

    checksum = -(flags + sum(size.to_bytes(2, "little") + body + trailer(0))) & 0xFF
    return _HEADER.pack(b"NVAR", size, _NO_NEWER_VERSION, flags) + body + trailer(checksum)


def pack(variables):
    """The image of a list of (name, GUID, data)."""
    variables = [(name, uuid.UUID(guid), data) for name, guid, data in variables]
    guids = list(dict.fromkeys(guid for _, guid, _ in variables))
    if len(guids) > _MAX_GUIDS:
        raise SourceError(f"a store holds at most {_MAX_GUIDS} GUIDs")
    records = [_record(name, guids.index(guid), data) for name, guid, data in variables]
    return b"".join([*records, _GAP, *(guid.bytes_le for guid in reversed(guids))])
