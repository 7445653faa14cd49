"""The non-volatile variables in vars.fd. Read at any time; write while the machine is off."""

import struct
import uuid

GLOBAL = "8BE4DF61-93CA-11D2-AA0D-00E098032B8C"
BOARD_LANGUAGE = "9B2F6C41-7D58-4A3E-B190-6E4C85D2A7F3"
NON_VOLATILE_BOOT = 3
NON_VOLATILE_RUNTIME = 7

# Start mark, state, attributes, (authentication fields), name size, data size, GUID.
HEADER = struct.Struct("<HBxI28xII16s")
START_MARK = 0x55AA
STORE_HEADER_SIZE = 28
ADDED, BEING_REPLACED, DELETED = 0x3F, 0x3E, 0x3C


def aligned(offset):
    return (offset + 3) & ~3


class Variables:
    def __init__(self, path):
        self.path = path

    def _scan(self):
        """Returns the image, {(name, GUID): (offset, attributes, data)} and the free offset."""
        image = bytearray(self.path.read_bytes())
        offset = struct.unpack_from("<H", image, 48)[0] + STORE_HEADER_SIZE
        live = {}
        while True:
            mark, state, attributes, name_size, size, guid = HEADER.unpack_from(image, offset)
            name_at = offset + HEADER.size
            end = name_at + name_size + size
            if mark != START_MARK or end > len(image):
                return image, live, offset
            if state in (ADDED, BEING_REPLACED):
                name = image[name_at:name_at + name_size - 2].decode("utf-16-le")
                key = name, str(uuid.UUID(bytes_le=guid)).upper()
                live[key] = offset, attributes, bytes(image[end - size:end])
            offset = aligned(end)

    def _find(self, name, guid):
        for (found_name, found_guid), record in self._scan()[1].items():
            if found_name == name and (guid is None or found_guid == guid.upper()):
                return record
        return None, None, None

    def names(self):
        return [name for name, _ in self._scan()[1]]

    def get(self, name, guid=None):
        """The variable's bytes, or None. Without a GUID, any variable of that name."""
        return self._find(name, guid)[2]

    def attributes(self, name, guid=None):
        return self._find(name, guid)[1]

    def set_language(self, code):
        """As if setup had chosen it: the board keeps a copy that the stock firmware leaves alone."""
        value = code.encode() + b"\0"
        self.set("PlatformLang", GLOBAL, value)
        self.set("BoardLanguage", BOARD_LANGUAGE, value, NON_VOLATILE_BOOT)

    def set(self, name, guid, data, attributes=NON_VOLATILE_RUNTIME):
        """Empty data deletes the variable."""
        image, live, free = self._scan()
        if old := live.get((name, guid.upper())):
            image[old[0] + 2] = DELETED
        if data:
            encoded = (name + "\0").encode("utf-16-le")
            record = HEADER.pack(START_MARK, ADDED, attributes, len(encoded), len(data),
                                 uuid.UUID(guid).bytes_le) + encoded + data
            image[free:free + len(record)] = record
        self.path.write_bytes(image)
