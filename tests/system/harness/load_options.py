"""Device paths and load options, for a test to store before it starts the machine."""

import struct

from harness.variables import GLOBAL

ACTIVE = 1


def node(node_type, sub_type, data=b""):
    return struct.pack("<BBH", node_type, sub_type, 4 + len(data)) + data


END = node(0x7F, 0xFF)


def utf16z(text):
    return (text + "\0").encode("utf-16-le")


def file_node(path):
    return node(4, 4, utf16z(path))


def mbr_partition_node(number, start, size, disk_signature):
    return node(4, 1, struct.pack("<IQQI12xBB", number, start, size, disk_signature, 1, 1))


def usb_class_node(vendor):
    """Matches every device of the vendor."""
    return node(3, 15, struct.pack("<HHBBB", vendor, 0xFFFF, 0xFF, 0xFF, 0xFF))


def load_option(description, nodes, options="", attributes=ACTIVE):
    path = nodes + END
    data = utf16z(options) if options else b""
    return struct.pack("<IH", attributes, len(path)) + utf16z(description) + path + data


def words(*numbers):
    return struct.pack(f"<{len(numbers)}H", *numbers)


def stored_order(machine, name="BootOrder"):
    data = machine.variables.get(name, GLOBAL) or b""
    return list(struct.unpack(f"<{len(data) // 2}H", data))


def description_of(option):
    return option[6:].decode("utf-16-le", "ignore").partition("\0")[0]
