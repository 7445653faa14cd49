"""Sticks that anyone can prepare: a damaged file system, folders without end, names that are not
names, and capsules signed with the board's own key whose inside is built to hurt. Whatever the
stick holds, ZO Flash ends each choice in its message within a bound, setup keeps answering, and
neither the stick nor the flash changes."""

import functools
import lzma
import os
import struct
import time
import uuid

import pytest

from harness.fat_image import LONG_NAME_UNITS, FatImage, utf16_units
from harness.setup_user import DIALOG
from lib import capsule, volume
from lib.machine_state import BUILD, MIB, make_stick, mtools

ENTER_ZO_UPDATE = ("EnterZoUpdate", "96569704-FCF8-4D11-9972-95C0E1FF65B7")
TITLE = "VORN ZO Flash 3 Utility v03.00"
FLASHER_FILE = "97AF1D95-203C-42DE-8D6B-D13EB7E5A55A"
NOT_UEFI = "Selected file is not a UEFI BIOS!"
READING_FAILED = "Reading failed!"
READ_THIS = "Do you want to read this file?"
# From the choice of a file to its message, on a busy computer without KVM.
ANSWER_BOUND = 45
# The longest folder path that the tool takes.
FOLDER_ROOM = 349
# The file path above the lists, which wraps a long one.
PATH = (320, 100, 1024, 200)
SHOTS = BUILD / "system-screenshots"
# A capsule's walk reads a few MiB in memory and unpacks at most 32 MiB: a second or two.
CAPSULE_BOUND = 15
MEMORY_MIB = 2048
# Zeros that pack into 150 KiB; more than the walk may unpack, less than the memory.
BOMB = 1024 * MIB

SECTION_COMPRESSION = 0x01
SECTION_GUID_DEFINED = 0x02
SECTION_VOLUME_IMAGE = 0x17
NOT_COMPRESSED = 0
STANDARD_COMPRESSION = 1
LZMA_COMPRESSION = 2
# The GUID-defined section that the platform's own extractor unpacks with LZMA.
LZMA_GUIDED = "EE4E5898-3914-4259-9D6E-DC7BD79403CF"
GUIDED_PROCESSING_REQUIRED = 0x01
LONG_SECTION = 0xFFFFFF
LZMA_UNKNOWN_SIZE = (1 << 64) - 1


# What every case leaves as it found it

def start_the_tool(setup, stick, qemu=()):
    machine = setup.machine
    machine.variables.set(*ENTER_ZO_UPDATE, b"\x01")
    machine.start(usb=[stick], qemu=qemu)
    setup.wait_for(TITLE)
    setup.wait_for("Please select the BIOS update method.", DIALOG)
    setup.click_text("via Storage Devices(s)", DIALOG)
    setup.click_text("Next", DIALOG)
    setup.wait_until_gone("Please select the BIOS update method.", DIALOG)


def open_stick(setup):
    setup.click_text("fs1:\\ [", whole=False)
    setup.wait_for("File Path: fs1:\\", whole=False)


def still_answers(setup):
    """A key still changes the screen: Esc asks whether to leave, and No stays. Every wait also
    checks that QEMU still runs."""
    setup.machine.press("esc")
    setup.wait_for("Do you want to leave ZO Flash 3?", DIALOG)
    setup.press("right", "ret")
    setup.wait_until_gone("Do you want to leave ZO Flash 3?", DIALOG)


def choose_row(setup, row):
    setup.press("home", *["down"] * row, "ret")


def read_file_in_row(setup, row):
    """Chooses a file, agrees to read it and returns when its message came, and how soon."""
    choose_row(setup, row)
    setup.wait_for(READ_THIS, DIALOG)
    started = time.monotonic()
    setup.press("ret")
    return started


def answered_within(setup, message, started, bound=ANSWER_BOUND):
    setup.machine.wait_until(lambda: setup.find(message, DIALOG), f'"{message}"', bound)
    assert time.monotonic() - started < bound
    setup.press("ret")
    setup.wait_until_gone(message, DIALOG)


def assert_nothing_changed(machine, stick, stick_before, flash_before):
    machine.stop()
    assert machine.state.flash.read_bytes() == flash_before
    assert stick.read_bytes() == stick_before
    log = machine.log()
    assert "flasher: writing" not in log
    private_key = (BUILD / "keys" / "capsule.pem").read_text().splitlines()[1:-1]
    assert not any(line in log for line in private_key)


# Sticks

def files_in(folder, count, name="F{:05}.CAP"):
    folder.mkdir()
    for number in range(count):
        (folder / name.format(number)).write_bytes(b"x")
    return folder


def stick_of(tmp_path, fat32=False):
    image = tmp_path / "stick.img"
    with open(image, "wb") as file:
        file.truncate(64 * MIB)
    mtools("mformat", image, *(["-F"] if fat32 else []), "-T", str(64 * MIB // 512),
           "-h", "16", "-s", "32", "-v", "HOSTILE", "::")
    return image


def put(image, path, data=b"x"):
    source = image.parent / "source"
    source.write_bytes(data)
    mtools("mcopy", image, "-o", source, f"::{path}")


def looping_file(image):
    put(image, "/LOOP.CAP", os.urandom(256 << 10))
    fat = FatImage(image)
    entry = fat.find("LOOP.CAP")
    second = fat.chain(entry.cluster)[1]
    fat.link(second, entry.cluster)  # The size ends the read; the chain never does.
    fat.save()
    return None, ["LOOP.CAP"]


def chain_past_the_volume(image):
    put(image, "/PAST.CAP", os.urandom(256 << 10))
    fat = FatImage(image)
    entry = fat.find("PAST.CAP")
    fat.link(fat.chain(entry.cluster)[1], fat.cluster_count + 1000)
    fat.save()
    return None, ["PAST.CAP"]


def start_past_the_volume(image):
    put(image, "/START.CAP", os.urandom(8192))
    fat = FatImage(image)
    fat.set_cluster(fat.find("START.CAP"), fat.cluster_count + 1000)
    fat.save()
    return None, ["START.CAP"]


def shorter_than_its_size(image):
    put(image, "/SHORT.CAP", os.urandom(64 << 10))
    fat = FatImage(image)
    entry = fat.find("SHORT.CAP")
    fat.end_chain(entry.cluster)  # The size says 64 KiB; the chain ends after one cluster.
    fat.save()
    return None, ["SHORT.CAP"]


def larger_than_memory(image):
    put(image, "/HUGE.CAP")
    fat = FatImage(image)
    fat.set_size(fat.find("HUGE.CAP"), 0xFFFFFFFF)
    fat.save()
    return None, ["HUGE.CAP"]


def folder_that_holds_itself(image):
    mtools("mmd", image, "::/SELF")
    mtools("mmd", image, "::/SELF/SELF")
    fat = FatImage(image)
    outer = fat.find("SELF")
    fat.set_cluster(fat.find("SELF/SELF"), outer.cluster)
    fat.save()
    return "SELF", []


def absurd_boot_sector(image):
    put(image, "/A.CAP")
    fat = FatImage(image)
    fat.put("sectors_per_cluster", 0)
    fat.put("reserved_sectors", 0xFFFF)
    fat.save()
    return None, []


def many_files_in_root(image):
    mtools("mcopy", image, "-s", *sorted(files_in(image.parent / "many", 5000).iterdir()), "::/")
    return None, ["F00000.CAP"]


def many_files_in_a_folder(image):
    mtools("mcopy", image, "-s", files_in(image.parent / "CAPS", 3000), "::/")
    return "CAPS", [".."]


LONG_STEM = "L" * 251


def long_names(image):
    mtools("mmd", image, f"::/{'D' * 255}")
    mtools("mmd", image, f"::/{'D' * 255}/{'E' * 255}")
    put(image, f"/{LONG_STEM}.CAP")
    return None, [LONG_STEM[:40]]


ODD_NAMES = {
    # Placeholder name, as mtools writes it: the name written over it, unit by unit.
    "ctrl-names-0.CAP": "ctrl\x01\x1b[2J\x7f\r\n.CAP",
    "backslash-name.CAP": "..\\..\\EVIL.CAP",
    "volume-looking-nm.CAP": "fs0:\\EFI\\X.CAP",
    "script-names0.CAP": "\u0905\u0906\u0b85 \U0001F600.CAP",
    "lone-surrogate0.CAP": "lone-\ud800-name.CAP",
}


def odd_names(image):
    put(image, "/GOOD.CAP")
    for placeholder in ODD_NAMES:
        put(image, f"/{placeholder}")
    fat = FatImage(image)
    for entry in fat.entries():
        for placeholder, name in ODD_NAMES.items():
            if entry.long_name_offsets and fat_long_name(fat, entry) == placeholder:
                fat.set_long_name(entry, utf16_units(name))
    fat.save()
    return None, ["GOOD.CAP"]


def fat_long_name(fat, entry):
    units = []
    for offset in reversed(entry.long_name_offsets):
        for position in LONG_NAME_UNITS:
            units.append(struct.unpack_from("<H", fat.data, offset + position)[0])
    return bytes(b for u in units if u not in (0, 0xFFFF) for b in struct.pack("<H", u)).decode(
        "utf-16-le")


STICKS = [
    # What is done to the stick, whether it is FAT32, and what the tool then shows.
    pytest.param(looping_file, False, id="a file whose cluster chain loops"),
    pytest.param(chain_past_the_volume, True, id="a chain that leaves the volume"),
    pytest.param(start_past_the_volume, True, id="a file that starts past the volume"),
    pytest.param(shorter_than_its_size, False, id="a file that reads short"),
    pytest.param(larger_than_memory, False, id="a file larger than the memory"),
    pytest.param(folder_that_holds_itself, False, id="a folder that holds itself"),
    pytest.param(absurd_boot_sector, False, id="a boot sector with absurd sizes"),
    pytest.param(many_files_in_root, True, id="thousands of files in the root"),
    pytest.param(many_files_in_a_folder, False, id="thousands of files in a folder"),
    pytest.param(long_names, False, id="names of 255 units"),
    pytest.param(odd_names, False, id="names that are not plain names"),
]


@pytest.mark.parametrize("damage, fat32", STICKS)
def test_a_hostile_stick_ends_in_a_message_and_changes_nothing(setup, tmp_path, damage, fat32):
    machine = setup.machine
    stick = stick_of(tmp_path, fat32)
    folder, shown = damage(stick)
    stick_before = stick.read_bytes()
    flash_before = machine.state.flash.read_bytes()

    start_the_tool(setup, stick)
    if damage is absurd_boot_sector:
        time.sleep(2)
        assert not setup.find("fs1:\\ [", whole=False)
    else:
        open_stick(setup)
        if folder:
            setup.wait_for(folder, whole=False)
            choose_row(setup, 0)
            setup.wait_for(f"File Path: fs1:\\{folder}\\", whole=False)
        for text in shown:
            setup.wait_for(text, whole=False)
        CHECKS.get(damage, lambda setup: None)(setup)
    still_answers(setup)
    assert_nothing_changed(machine, stick, stick_before, flash_before)


def each_file_fails_to_read(setup):
    answered_within(setup, READING_FAILED, read_file_in_row(setup, 0))


def climbs_until_the_path_is_full(setup):
    # ".." is the first row of each level, and the folder itself the last: each level adds five
    # characters, until the path would not fit and the list stays as it is.
    for _ in range((FOLDER_ROOM - len("fs1:\\")) // len("SELF\\") + 2):
        setup.press("end", "ret")
    assert setup.find("fs1:\\SELF\\SELF\\SELF\\", PATH, whole=False)


def listing_was_cut(setup):
    setup.machine.wait_for_log("usb: a folder holds more than 512 entries; the rest are not listed")
    setup.press("end")
    setup.wait_until_settled()
    assert setup.find("File Path: fs1:\\", whole=False)


def enters_the_long_folder_only(setup):
    choose_row(setup, 0)  # The folder comes before the file.
    setup.wait_for("fs1:\\DDDD", PATH, whole=False)
    choose_row(setup, 1)  # ".." first: a second long name would not fit the path.
    setup.wait_until_settled()
    assert setup.find("fs1:\\DDDD", PATH, whole=False)
    assert not setup.find("EEEE", PATH, whole=False)


def odd_names_are_shown_not_followed(setup):
    """Names that no volume holds are left out, once in the log; a name in a script that the font
    lacks shows its characters as "?", and its file is read by its real name."""
    SHOTS.mkdir(parents=True, exist_ok=True)
    setup.machine.screenshot().save(SHOTS / "zo_flash_odd_names.png")
    setup.machine.wait_for_log(f"usb: {len(ODD_NAMES) - 1} entries whose names no volume holds "
                               "are not listed")
    assert setup.find("??? ?.CAP", whole=False)
    for shown in ("EVIL", "X.CAP", "ctrl", "lone"):
        assert not setup.find(shown, whole=False)
    for row in (0, 1):
        answered_within(setup, NOT_UEFI, read_file_in_row(setup, row))


CHECKS = {
    looping_file: lambda setup: answered_within(setup, NOT_UEFI, read_file_in_row(setup, 0)),
    many_files_in_root: lambda setup: listing_was_cut(setup),
    many_files_in_a_folder: lambda setup: listing_was_cut(setup),
    chain_past_the_volume: each_file_fails_to_read,
    start_past_the_volume: each_file_fails_to_read,
    shorter_than_its_size: each_file_fails_to_read,
    larger_than_memory: each_file_fails_to_read,
    folder_that_holds_itself: climbs_until_the_path_is_full,
    long_names: enters_the_long_folder_only,
    odd_names: odd_names_are_shown_not_followed,
}


# Capsules signed with the build's key, whose inside is hostile

def section(kind, data):
    if 4 + len(data) < LONG_SECTION:
        return volume.section(kind, data)
    return struct.pack("<I", LONG_SECTION | kind << 24) + struct.pack("<I", 8 + len(data)) + data


def compressed(kind, data, unpacked_size):
    return section(SECTION_COMPRESSION, struct.pack("<IB", unpacked_size, kind) + data)


@functools.cache
def lzma_alone(size, declared):
    """An LZMA stream of `size` zero bytes whose header claims `declared`."""
    packer = lzma.LZMACompressor(lzma.FORMAT_ALONE, preset=6)
    chunk = bytes(MIB)
    stream = b"".join(packer.compress(chunk) for _ in range(size // MIB)) + packer.flush()
    return stream[:5] + struct.pack("<Q", declared) + stream[13:]


def guided(guid, data, attributes=GUIDED_PROCESSING_REQUIRED):
    header = volume.guid_bytes(guid) + struct.pack("<HH", 4 + 20, attributes)
    return section(SECTION_GUID_DEFINED, header + data)


def flasher_pe32():
    return volume.section(volume.SECTION_PE32, (BUILD / "FlasherModule.efi").read_bytes())


def with_flasher_sections(*sections):
    """The build's volume, but the flasher module's file holds these sections."""
    files = volume.read_manifest(BUILD / "generated" / "volume.txt")
    files[FLASHER_FILE].sections = list(sections)
    return volume.pack(files.values())


def nested_sections():
    inner = flasher_pe32()
    for _ in range(40):
        inner = compressed(NOT_COMPRESSED, inner, len(inner))
    return with_flasher_sections(inner)


def nested_volumes():
    inner = with_flasher_sections(flasher_pe32())
    for _ in range(40):
        inner = volume.pack([volume.File(str(uuid.uuid4()), "volume",
                                         [volume.section(SECTION_VOLUME_IMAGE, inner)])])
    return inner


def sizes_past_the_end():
    pe32 = flasher_pe32()
    past = struct.pack("<I", LONG_SECTION | volume.SECTION_PE32 << 24) + struct.pack("<I", 0xFFFFFFF0)
    short_compression = compressed(NOT_COMPRESSED, pe32[:64], 0x7FFFFFFF)
    return with_flasher_sections(short_compression, past + pe32[4:])


def lzma_bomb():
    return with_flasher_sections(compressed(LZMA_COMPRESSION, lzma_alone(BOMB, BOMB), BOMB))


def lzma_bomb_of_unknown_size():
    return with_flasher_sections(
        compressed(LZMA_COMPRESSION, lzma_alone(BOMB, LZMA_UNKNOWN_SIZE), 0xFFFFFFFF))


def guided_lzma_bomb():
    return with_flasher_sections(guided(LZMA_GUIDED, lzma_alone(BOMB, BOMB)))


def standard_compression_that_lies():
    # Its header claims nearly 4 GiB behind a few bytes.
    return with_flasher_sections(compressed(STANDARD_COMPRESSION,
                                            struct.pack("<II", 16, 0xFFFFFFF0) + bytes(16),
                                            0xFFFFFFF0))


def empty_volume():
    return volume.pack([])


def volume_header_lies():
    good = bytearray(with_flasher_sections(flasher_pe32()))
    struct.pack_into("<Q", good, 32, len(good) * 4)  # Longer than the capsule.
    lying_header = bytearray(with_flasher_sections(flasher_pe32()))
    struct.pack_into("<H", lying_header, 48, 0xFFF8)  # A header past the files.
    struct.pack_into("<H", lying_header, 52, 0xFFF0)  # An extended header past the volume.
    return bytes(good) + bytes(lying_header)


def pe32_that_is_no_image():
    return with_flasher_sections(volume.section(volume.SECTION_PE32, b"MZ" + os.urandom(8190)))


PAST_THE_ROOM = "zoflash: a section would unpack past"
CAPSULES = [
    # The inside, how soon the tool answers, and what the log then says.
    pytest.param(nested_sections, CAPSULE_BOUND, None, id="sections nested past the limit"),
    pytest.param(nested_volumes, CAPSULE_BOUND, None, id="volumes nested past the limit"),
    pytest.param(sizes_past_the_end, CAPSULE_BOUND, None, id="section sizes past the end"),
    pytest.param(lzma_bomb, CAPSULE_BOUND, PAST_THE_ROOM, id="an LZMA bomb"),
    pytest.param(lzma_bomb_of_unknown_size, CAPSULE_BOUND, PAST_THE_ROOM,
                 id="an LZMA bomb of unknown size"),
    pytest.param(guided_lzma_bomb, CAPSULE_BOUND, PAST_THE_ROOM,
                 id="an LZMA bomb in a GUID-defined section"),
    pytest.param(standard_compression_that_lies, CAPSULE_BOUND, PAST_THE_ROOM,
                 id="a compressed section that lies"),
    pytest.param(empty_volume, CAPSULE_BOUND, None, id="an empty volume"),
    pytest.param(volume_header_lies, CAPSULE_BOUND, None, id="volume headers that lie"),
    pytest.param(pe32_that_is_no_image, CAPSULE_BOUND, None, id="a module that is no image"),
]


@pytest.mark.parametrize("inside, bound, logged", CAPSULES)
def test_a_signed_capsule_with_a_hostile_inside_is_refused(setup, tmp_path, inside, bound, logged):
    machine = setup.machine
    stick = tmp_path / "stick.img"
    make_stick(stick)
    signed = capsule.sign(capsule.wrap(inside()), BUILD / "keys" / "capsule.pem")
    put(stick, "/HOSTILE.CAP", signed)
    stick_before = stick.read_bytes()
    flash_before = machine.state.flash.read_bytes()

    # Memory enough to unpack a bomb in full, as a real board has.
    start_the_tool(setup, stick, qemu=("-m", str(MEMORY_MIB)))
    open_stick(setup)
    setup.wait_for("HOSTILE.CAP", whole=False)
    answered_within(setup, NOT_UEFI, read_file_in_row(setup, 0), bound)
    if logged:
        assert machine.log().count(logged) == 1
    # The resident flasher still answers for the running firmware.
    assert setup.find("Model:  Z990M-ACE")
    still_answers(setup)
    assert_nothing_changed(machine, stick, stick_before, flash_before)
