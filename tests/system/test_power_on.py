"""From the logo to a boot or to setup."""

import struct

import pytest

from harness.load_options import (description_of, file_node, load_option, mbr_partition_node,
                                  stored_order, usb_class_node, words)
from harness.variables import GLOBAL, NON_VOLATILE_BOOT
from lib.machine_state import BUILD, MIB, make_stick, mtools

SETUP_GUID = "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"
PASSWORD_GUID = "C811FA38-42C8-4579-A9BB-60E94EDDFB34"
QEMU_USB_VENDOR = 0x46F4
WAIT_FOR_EVER = 0xFFFF
IN_SETUP = r"post: state 5"

DISK_SIGNATURE = 0x564F524E
PARTITION_START, PARTITION_SIZE = MIB // 512, 8 * MIB // 512
PARTITION = mbr_partition_node(1, PARTITION_START, PARTITION_SIZE, DISK_SIGNATURE)
PROBE = PARTITION + file_node("\\probe.efi")


def guest(name):
    return (BUILD / "guests" / f"{name}.efi").read_bytes()


def set_timeout(machine, seconds):
    machine.variables.set("BootTimeout", SETUP_GUID, words(seconds))


def set_boot_options(machine, options, order):
    for number, (nodes, load_options) in options.items():
        machine.variables.set(f"Boot{number:04X}", GLOBAL, load_option("Test", nodes, load_options))
    machine.variables.set("BootOrder", GLOBAL, words(*order))


def is_lit(screen, box):
    return screen.crop(box).getbbox() is not None


@pytest.fixture
def watched(machine):
    """A machine whose Driver0001 logs the power-on flow."""
    machine.write_stick("/watch.efi", guest("post_probe"))
    machine.variables.set("Driver0001", GLOBAL, load_option("Watch", file_node("\\watch.efi")))
    machine.variables.set("DriverOrder", GLOBAL, words(1))
    return machine


@pytest.fixture
def disk(machine):
    """A partitioned disk with the boot probe in \\probe.efi."""
    volume, image = machine.folder / "volume.img", machine.folder / "disk.img"
    make_stick(volume, size=PARTITION_SIZE * 512)
    mtools("mcopy", volume, BUILD / "guests" / "boot_probe.efi", "::/probe.efi")
    fat16 = 6
    table = struct.pack("<440xI2x4xB3xII48xH", DISK_SIGNATURE, fat16, PARTITION_START,
                        PARTITION_SIZE, 0xAA55)
    image.write_bytes(table.ljust(MIB, b"\0") + volume.read_bytes())
    return image


def test_a_new_machine_shows_the_logo_waits_and_boots_the_stick(watched):
    machine = watched.start()
    machine.wait_for_log(r"post: BGRT sum=0 displayed=1 on_screen=1 at 307,171 size 409x245")
    screen = machine.screenshot()
    assert is_lit(screen, (307, 171, 716, 416)), "the logo"
    assert is_lit(screen, (0, 689, 1024, 708)), "the key hint"
    assert not is_lit(screen, (0, 416, 1024, 689))

    assert int(machine.wait_for_log(r"post: waited (\d+) ms")[1]) in range(1000, 3200)
    machine.wait_for_log(r"post: BGRT sum=0 displayed=0")
    machine.wait_for_log(r"payload: BootCurrent = \w{4} \(UEFI: QEMU USB HARDDRIVE\)")
    machine.wait_for_log(r"payload: waiting")

    # The next start finds the same option, and the stock firmware's own has not piled up.
    order = stored_order(machine)
    machine.reset()
    machine.wait_for_log(r"payload: waiting")
    assert stored_order(machine) == order
    numbered = [name for name in machine.variables.names()
                if name[:-4] in ("Boot", "Key") and name[-1].isdigit()]
    assert numbered == [f"Boot{order[0]:04X}"]
    assert description_of(machine.variables.get(numbered[0])) == "UEFI: QEMU USB HARDDRIVE"


def test_boot_next_goes_first_and_then_the_order_past_every_failure(watched, disk):
    machine = watched
    machine.write_stick("/EFI/BOOT/BOOTX64.EFI", guest("boot_probe"))
    set_timeout(machine, 0)
    set_boot_options(machine, {
        0x10: (PROBE, "return"),
        0x11: (PARTITION + file_node("\\missing.efi"), ""),
        0x12: (PROBE, "fail"),
        0x13: (usb_class_node(QEMU_USB_VENDOR), "return"),
        0x14: (PROBE, "stay"),
    }, order=[0x11, 0x99, 0x12, 0x13, 0x14, 0x10])
    machine.variables.set("BootNext", GLOBAL, words(0x10))

    machine.start(usb=[machine.state.stick, disk])
    assert int(machine.wait_for_log(r"post: waited (\d+) ms")[1]) < 100
    machine.wait_for_log(r"probe: staying")
    booted = [line for line in machine.log().splitlines() if line.startswith("probe: booted")]
    assert booted == [f"probe: booted {number:04X}" for number in (0x10, 0x12, 0x13, 0x14)]


@pytest.mark.parametrize("key", ["delete", "f2"])
def test_the_setup_keys_end_the_wait(watched, key):
    set_timeout(watched, WAIT_FOR_EVER)
    machine = watched.start()
    machine.wait_for_log(r"post: wait begins")
    machine.press(key)
    machine.wait_for_log(IN_SETUP)
    assert "payload:" not in machine.log()


def test_the_operating_system_can_ask_for_setup(watched):
    watched.variables.set("OsIndications", GLOBAL, struct.pack("<Q", 1))
    machine = watched.start()
    machine.wait_for_log(IN_SETUP)
    assert machine.variables.get("OsIndications", GLOBAL) == bytes(8)


def test_without_quiet_boot_there_is_a_text_console_and_no_bgrt(watched):
    watched.variables.set("ZANKUVSetup", PASSWORD_GUID, bytes(81), NON_VOLATILE_BOOT)
    set_timeout(watched, WAIT_FOR_EVER)
    machine = watched.start()
    machine.wait_for_log(r"post: no BGRT")
    left, top, right, bottom = machine.screenshot().getbbox()
    assert right - left < 280 and bottom - top < 57, "only the small logo"


def test_legacy_options_follow_the_stick_and_the_language_survives_a_restart(machine):
    machine.write_stick("/EFI/BOOT/BOOTX64.EFI", b"not an image")
    machine.variables.set_language("de-DE")
    set_timeout(machine, 0)
    machine.start(board={"legacy_bios": True})
    machine.wait_for_log(r"legacy: no boot sector on SATA1: VORN SSD 512, SATA2: .*, SATA3: .*LAN")
    machine.wait_for_log(r"legacy: no boot sector on SATA3: VORN DVD-RW, Onboard LAN")
    assert len(stored_order(machine)) == 4
    assert machine.variables.get("PlatformLang", GLOBAL) == b"de-DE\0"
