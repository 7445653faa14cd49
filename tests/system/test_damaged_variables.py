"""Variables that somebody damaged while the machine was off: it boots, setup opens and answers,
and each damaged value is replaced by its default or passed over, with one line in the log."""

import hashlib
import random
import re
import struct
import time

import pytest

from harness.load_options import END, file_node, load_option, node, stored_order, words
from harness.raw_variables import store
from harness.variables import GLOBAL, NON_VOLATILE_BOOT

SETUP_GUID = "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"
PASSWORDS = "C811FA38-42C8-4579-A9BB-60E94EDDFB34"
MY_FAV = "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"  # BiosEventLog's too
LEGACY_DEVICES = "A56074DB-65FE-45F7-BD21-2D2BDD8E9652"
UPDATE_COUNT = "81C76078-BFDE-4368-9790-570914C01A65"

SETUP_SIZE, PASSWORDS_SIZE, XIFAN_SIZE, XIFAN_CONFIG_SIZE = 454, 81, 54, 74
# What a variable that the program rewrote must measure. Orders and lists are rewritten whole,
# and checked by what they name.
SIZES = {"Setup": SETUP_SIZE, "ZANKUVSetup": PASSWORDS_SIZE, "XiFan": XIFAN_SIZE,
         "XiFanConfig": XIFAN_CONFIG_SIZE, "BootTimeout": 2, "SetUpdateCountVar": 4,
         "CheckFavDelAll": 1}
REWRITTEN_WHOLE = ("BootOrder", "LegacyDevOrder", "MyFav", "BiosEventLog")
MY_FAV_ENTRY = 6  # question key, list index, form id
# Larger than anything the program stores; the store takes a 64 KiB one.
TOO_LONG, FAR_TOO_LONG = 30 * 1024, 64 * 1024
# From power-on to the payload on a busy computer; setup's own waits are the harness's.
BOOT_BOUND = 90
STICK_OPTION = r"payload: BootCurrent = (\w{4}) \(UEFI: QEMU USB HARDDRIVE\)"
# An error that the software reports (its class is 0x03); the platform's keyboard driver may report
# its controller timing out on a busy host, which says nothing of the variables.
SOFTWARE_ERROR = r"^status: error 0x03"


def noise(size, seed):
    return random.Random(seed).randbytes(size)


def lying_option():
    """A load option whose device path claims more bytes than the variable holds."""
    option = bytearray(load_option("Liar", file_node("\\EFI\\BOOT\\BOOTX64.EFI")))
    struct.pack_into("<H", option, 4, 0xFFFF)
    return bytes(option)


def unended_path_option():
    """A path whose first node claims a length that runs past the path's own end."""
    path = node(4, 4, "\\x".encode("utf-16-le"))[:2] + struct.pack("<H", 400) + END
    return struct.pack("<IH", 1, len(path)) + "Unended\0".encode("utf-16-le") + path


def huge_key_count(option_crc=0x12345678):
    """Says that three keys follow, and brings none."""
    return struct.pack("<IIH", 3 << 30 | 0xFFFF, option_crc, 1)


def legacy_group_lies():
    """One group whose length runs past the end, then garbage."""
    return struct.pack("<IH", 2, 0xFFF0) + words(0, 1, 2) + b"\x7f"


# Name: (GUID, attributes).
WHERE = {
    "Setup": (SETUP_GUID, 7), "ZANKUVSetup": (PASSWORDS, NON_VOLATILE_BOOT),
    "XiFan": (SETUP_GUID, 7), "XiFanConfig": (SETUP_GUID, 7), "MyFav": (MY_FAV, 7),
    "BiosEventLog": (MY_FAV, 7), "BootOrder": (GLOBAL, 7), "Boot0001": (GLOBAL, 7),
    "Boot0002": (GLOBAL, 7), "Boot0003": (GLOBAL, 7), "Key0002": (GLOBAL, 7),
    "Key0009": (GLOBAL, 7), "LegacyDevOrder": (LEGACY_DEVICES, 7),
    "BootTimeout": (SETUP_GUID, 7), "SetUpdateCountVar": (UPDATE_COUNT, 7),
    "CheckFavDelAll": (MY_FAV, 7),
}

# Each row: what is stored, which of those must each have one log line, and where setup goes to
# read what it reads late. A short ZANKUVSetup is an older firmware's, which the start-up completes
# with the passwords it holds: no damage to tell of.
CASES = {
    "settings of one byte": (
        {"Setup": b"\x01", "ZANKUVSetup": b"\x00", "XiFan": b"\x01", "XiFanConfig": b"\x01",
         "BootTimeout": b"\x01", "SetUpdateCountVar": b"\x01"},
        ["Setup", "XiFan", "XiFanConfig", "BootTimeout"],
        "xifan"),
    "settings far too long": (
        {"Setup": noise(FAR_TOO_LONG, 1), "ZANKUVSetup": bytes(PASSWORDS_SIZE) + noise(4000, 2),
         "XiFan": noise(TOO_LONG, 3), "XiFanConfig": noise(4000, 4)},
        ["Setup", "XiFan", "XiFanConfig"], "xifan"),
    "settings of size 0": (
        {"Setup": b"", "ZANKUVSetup": b"", "XiFan": b"", "MyFav": b"", "BiosEventLog": b""},
        [], "favorites"),
    "fan settings of random bytes": (
        {"XiFan": noise(XIFAN_SIZE, 5), "XiFanConfig": noise(XIFAN_CONFIG_SIZE, 6),
         "Setup": noise(SETUP_SIZE, 7)},
        ["XiFan", "XiFanConfig"], "xifan"),
    "favourites that name no question": (
        {"MyFav": words(0xFFF0, 0, 0xFFF0, 7, 0, 10005) + noise(10 * MY_FAV_ENTRY, 8),
         "CheckFavDelAll": noise(300, 9)},
        ["MyFav", "CheckFavDelAll"], "favorites"),
    "favourites of an odd size": (
        {"MyFav": noise(7, 10)}, ["MyFav"], "favorites"),
    "a change log without an end": (
        {"BiosEventLog": "A".encode("utf-16-le") * (TOO_LONG // 2) + b"\x41"},
        ["BiosEventLog"], "last modified"),
    # The platform's own boot manager deletes the malformed Boot#### and mends BootOrder before
    # this driver starts; the options that are left must still boot, and the keys and the legacy
    # order that reach the driver are passed over.
    "boot options that lie": (
        {"Boot0001": lying_option(), "Boot0002": b"\x01", "Boot0003": unended_path_option(),
         "BootOrder": words(1, 2, 3, 0x99, 0x1234) + b"\x05",
         "Key0009": huge_key_count(), "Key0002": b"\x01\x02\x03",
         "LegacyDevOrder": legacy_group_lies()},
        ["Key0002", "Key0009", "LegacyDevOrder"], None),
    "a boot order of random bytes": (
        {"BootOrder": noise(63, 11), "LegacyDevOrder": noise(64, 12)}, ["LegacyDevOrder"], None),
}


def arrange(machine, stored):
    for name, data in stored.items():
        guid, attributes = WHERE[name]
        store(machine.variables, name, guid, data, attributes)


def lines_naming(log, name):
    return [line for line in log.splitlines() if line.startswith(f"variable {name}: ")]


def boots(log):
    """The log of each power-on, and of each reset."""
    return log.split("board: power on\n")[1:]


def open_where_read(setup, place):
    """Opens the screen that reads its variable only when it is shown."""
    if place == "favorites":
        setup.to_advanced_mode()
        setup.press("f3")
        setup.wait_for("Setup Tree Map")
    elif place == "xifan":
        setup.press("f6")
        setup.wait_for("Manual")
    elif place == "last modified":
        setup.to_advanced_mode()
        setup.click_text("Last Modified")
        setup.wait_for("Show the items that you last modified and saved.", whole=False)


@pytest.mark.parametrize("stored, logged, place", CASES.values(), ids=CASES.keys())
def test_damaged_variables_are_passed_over_and_said_once(setup, stored, logged, place):
    machine = setup.machine
    arrange(machine, stored)
    flash = hashlib.sha256(machine.state.flash.read_bytes()).digest()

    start = time.monotonic()
    machine.start()
    booted = machine.wait_for_log(STICK_OPTION, timeout=BOOT_BOUND)
    machine.wait_for_log(r"payload: waiting", timeout=BOOT_BOUND)
    assert not re.search(r"^payload: BootCurrent = 000[123]", machine.log(), re.M)
    print(f"booted option {booted[1]} after {time.monotonic() - start:.0f} s")

    machine.reset()
    setup.enter_from_post()
    open_where_read(setup, place)
    # Setup still answers: F7 turns to the other mode.
    if place:
        setup.press("esc")
    mode = "ZoMode(F7)" if setup.find("ZoMode(F7)") else "Advanced Mode(F7)"
    setup.press("f7")
    setup.wait_until_gone(mode)

    # Said once by each start that reads it: a value put right only by the first, one that is
    # passed over by every start that meets it, and one that setup alone reads by the second.
    log = machine.log()
    for name in logged:
        said = [lines_naming(boot, name) for boot in boots(log)]
        assert 1 <= sum(map(len, said)) and all(len(lines) <= 1 for lines in said), (name, said)
    assert not re.search(SOFTWARE_ERROR, log, re.M), log
    machine.stop()

    assert hashlib.sha256(machine.state.flash.read_bytes()).digest() == flash
    for name, data in stored.items():
        after = machine.variables.get(name, WHERE[name][0])
        if after in (None, data) or name in REWRITTEN_WHOLE:
            continue  # passed over, or taken away
        assert len(after) == SIZES.get(name), f"{name} was rewritten: {after[:16].hex()}"
    order = stored_order(machine)
    assert all(machine.variables.get(f"Boot{n:04X}", GLOBAL) for n in order), order
