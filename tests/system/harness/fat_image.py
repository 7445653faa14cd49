"""Edits a FAT image below the file system: its boot sector, its allocation table and its directory
entries, to make the damaged sticks that no formatter writes."""

import dataclasses
import pathlib
import struct

ENTRY_SIZE = 32
LONG_NAME_ATTRIBUTES = 0x0F
DIRECTORY_ATTRIBUTE = 0x10
FREE_ENTRY = 0xE5
END_OF_DIRECTORY = 0x00
# Where the thirteen UTF-16 units of a long-name entry lie in it.
LONG_NAME_UNITS = [*range(1, 11, 2), *range(14, 26, 2), *range(28, 32, 2)]
FAT16_END_OF_CHAIN = 0xFFFF
FAT32_END_OF_CHAIN = 0x0FFFFFFF
FAT32_CLUSTER_MASK = 0x0FFFFFFF

BOOT_SECTOR = {  # Field: (offset, struct format).
    "bytes_per_sector": (11, "<H"), "sectors_per_cluster": (13, "<B"),
    "reserved_sectors": (14, "<H"), "fat_count": (16, "<B"), "root_entries": (17, "<H"),
    "total_sectors_16": (19, "<H"), "fat_sectors_16": (22, "<H"), "total_sectors_32": (32, "<I"),
    "fat_sectors_32": (36, "<I"), "root_cluster": (44, "<I"),
}


@dataclasses.dataclass
class Entry:
    offset: int  # Of its short entry, in the image.
    short_name: str
    attributes: int
    cluster: int
    size: int
    long_name_offsets: list  # Of its long-name entries, last part first, as they lie.

    @property
    def is_directory(self):
        return bool(self.attributes & DIRECTORY_ATTRIBUTE)


class FatImage:
    def __init__(self, path):
        self.path = pathlib.Path(path)
        self.data = bytearray(self.path.read_bytes())

    def save(self):
        self.path.write_bytes(self.data)

    # The boot sector

    def get(self, field):
        offset, layout = BOOT_SECTOR[field]
        return struct.unpack_from(layout, self.data, offset)[0]

    def put(self, field, value):
        offset, layout = BOOT_SECTOR[field]
        struct.pack_into(layout, self.data, offset, value)

    @property
    def fat32(self):
        return self.get("fat_sectors_16") == 0

    @property
    def _sector(self):
        return self.get("bytes_per_sector")

    @property
    def cluster_bytes(self):
        return self._sector * self.get("sectors_per_cluster")

    @property
    def _fat_offset(self):
        return self.get("reserved_sectors") * self._sector

    @property
    def _fat_bytes(self):
        return (self.get("fat_sectors_32") if self.fat32 else self.get("fat_sectors_16")) * self._sector

    @property
    def _root_offset(self):
        return self._fat_offset + self.get("fat_count") * self._fat_bytes

    @property
    def _data_offset(self):
        root_bytes = -(-self.get("root_entries") * ENTRY_SIZE // self._sector) * self._sector
        return self._root_offset + root_bytes

    @property
    def cluster_count(self):
        total = self.get("total_sectors_16") or self.get("total_sectors_32")
        return (total * self._sector - self._data_offset) // self.cluster_bytes

    def cluster_offset(self, cluster):
        return self._data_offset + (cluster - 2) * self.cluster_bytes

    # The allocation table, every copy of it

    def next_cluster(self, cluster):
        if self.fat32:
            return struct.unpack_from("<I", self.data, self._fat_offset + 4 * cluster)[0] & FAT32_CLUSTER_MASK
        return struct.unpack_from("<H", self.data, self._fat_offset + 2 * cluster)[0]

    def link(self, cluster, following):
        for copy in range(self.get("fat_count")):
            base = self._fat_offset + copy * self._fat_bytes
            if self.fat32:
                struct.pack_into("<I", self.data, base + 4 * cluster, following)
            else:
                struct.pack_into("<H", self.data, base + 2 * cluster, following)

    def end_chain(self, cluster):
        self.link(cluster, FAT32_END_OF_CHAIN if self.fat32 else FAT16_END_OF_CHAIN)

    def chain(self, cluster, longest=1 << 16):
        clusters = []
        while 2 <= cluster < self.cluster_count + 2 and len(clusters) < longest:
            clusters.append(cluster)
            cluster = self.next_cluster(cluster)
        return clusters

    # Directories

    def _directory_spans(self, cluster):
        """Where a directory's entries lie: None is the root."""
        if cluster is None and not self.fat32:
            return [(self._root_offset, self.get("root_entries") * ENTRY_SIZE)]
        first = self.get("root_cluster") if cluster is None else cluster
        return [(self.cluster_offset(c), self.cluster_bytes) for c in self.chain(first)]

    def entries(self, cluster=None):
        long_names = []
        for start, size in self._directory_spans(cluster):
            for offset in range(start, start + size, ENTRY_SIZE):
                first = self.data[offset]
                if first == END_OF_DIRECTORY:
                    return
                if first == FREE_ENTRY:
                    long_names = []
                    continue
                attributes = self.data[offset + 11]
                if attributes == LONG_NAME_ATTRIBUTES:
                    long_names.append(offset)
                    continue
                high, = struct.unpack_from("<H", self.data, offset + 20)
                low, size_field = struct.unpack_from("<HI", self.data, offset + 26)
                name = bytes(self.data[offset:offset + 11]).decode("latin-1")
                yield Entry(offset, name, attributes, high << 16 | low, size_field, long_names)
                long_names = []

    def find(self, path):
        """The entry of a path of short names, such as "CAPS/LOOP"."""
        cluster = None
        entry = None
        for part in path.strip("/").split("/"):
            base, _, extension = part.upper().partition(".")
            wanted = f"{base:<8}{extension:<3}"
            entry = next(e for e in self.entries(cluster) if e.short_name == wanted)
            cluster = entry.cluster
        return entry

    def set_cluster(self, entry, cluster):
        struct.pack_into("<H", self.data, entry.offset + 20, cluster >> 16)
        struct.pack_into("<H", self.data, entry.offset + 26, cluster & 0xFFFF)

    def set_size(self, entry, size):
        struct.pack_into("<I", self.data, entry.offset + 28, size)

    def set_long_name(self, entry, units):
        """Writes UTF-16 units over the long name, which must be as long: the checksum that ties
        it to the short entry covers only the short name."""
        slots = [offset + position for offset in reversed(entry.long_name_offsets)
                 for position in LONG_NAME_UNITS]
        assert len(units) <= len(slots), "the new name is longer than the old one"
        for index, slot in enumerate(slots):
            unit = units[index] if index < len(units) else (0 if index == len(units) else 0xFFFF)
            struct.pack_into("<H", self.data, slot, unit)


def utf16_units(text):
    """The UTF-16 units of a text; a lone surrogate is written as it is."""
    encoded = text.encode("utf-16-le", "surrogatepass")
    return list(struct.unpack(f"<{len(encoded) // 2}H", encoded))
