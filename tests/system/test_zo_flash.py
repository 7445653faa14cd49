"""The ZO Flash tool: a signed capsule from the USB stick becomes the firmware that starts next,
and anything else leaves the flash as it was."""

import os

from harness.setup_user import DIALOG
from lib import capsule, volume
from lib.machine_state import BUILD, built_version

STICK_CAPSULE = "Z990M-ACE-VORN-1900.CAP"
ENTER_ZO_UPDATE = ("EnterZoUpdate", "96569704-FCF8-4D11-9972-95C0E1FF65B7")
TITLE = "VORN ZO Flash 3 Utility v03.00"
# The rows of the stick's root, in the order that they were written.
FIRST_FILE_ROW = 1


def choose_storage(setup):
    """The popup that the tool opens with: the storage devices, and Next."""
    setup.wait_for("Please select the BIOS update method.", DIALOG)
    setup.click_text("via Storage Devices(s)", DIALOG)
    setup.click_text("Next", DIALOG)
    setup.wait_until_gone("Please select the BIOS update method.", DIALOG)


def open_from_post(setup):
    setup.machine.variables.set(*ENTER_ZO_UPDATE, b"\x01")
    setup.machine.start()
    setup.wait_for(TITLE)
    choose_storage(setup)


def open_stick(setup):
    setup.click_text("fs1:\\ [63 MB]")
    setup.wait_for(STICK_CAPSULE)


def choose_file(setup, row):
    setup.press("home", *["down"] * row, "ret")
    setup.wait_for("Do you want to read this file?", DIALOG)
    setup.press("ret")


def test_a_capsule_from_the_stick_is_flashed_and_the_settings_stay(setup):
    setup.enter_advanced_mode()
    setup.open_tab("Tool")
    setup.choose("Setup Animation", "Disabled")
    setup.press("f10")
    setup.wait_for("Save configuration and reset?", DIALOG)
    setup.machine.press("ret")

    setup.enter_from_post()
    setup.to_advanced_mode()
    assert setup.shows_value("BIOS Version", built_version())
    setup.open_tab("Tool")
    setup.activate("ZO Flash")
    setup.wait_for(TITLE)
    choose_storage(setup)
    open_stick(setup)
    choose_file(setup, FIRST_FILE_ROW)

    setup.wait_for("Do you really want to update BIOS?", DIALOG)
    for line in ("Model: Z990M-ACE", "Ver. 1900", "Date: 03/16/2020"):
        assert setup.find(line, DIALOG)
    setup.machine.press("ret")
    setup.wait_for("Update successfully! System will be reset!", DIALOG)
    assert setup.find("Processing...")
    setup.machine.wait_for_log("flasher: wrote version 1900")
    setup.machine.press("ret")

    setup.enter_from_post()
    setup.to_advanced_mode()
    assert setup.shows_value("BIOS Version", "1900")
    setup.open_tab("Tool")
    assert setup.shows_value("Setup Animation", "Disabled")


def other_key_capsule(tmp_path, content):
    private, public = tmp_path / "other.pem", tmp_path / "other.pub.pem"
    capsule.make_key(private, public)
    return capsule.sign(content, private)


def without_identity():
    """The build's volume, signed with the build's own key, but without the file that says which
    firmware it is: the flasher's own check refuses it."""
    files = volume.read_manifest(BUILD / "generated" / "volume.txt")
    del files[capsule.IDENTITY_FILE]
    return capsule.sign(capsule.wrap(volume.pack(files.values())), BUILD / "keys" / "capsule.pem")


def test_damaged_or_foreign_capsules_are_refused_and_the_flash_stays(setup, tmp_path):
    machine = setup.machine
    good = machine.read_stick(f"/{STICK_CAPSULE}")
    content = capsule.signed_content(good)
    flipped = bytearray(good)
    flipped[len(good) // 2] ^= 0x10
    refused = {
        "RANDOM.CAP": os.urandom(256 << 10),
        "SHORT.CAP": good[:-4096],
        "FLIPPED.CAP": bytes(flipped),
        "OTHERKEY.CAP": other_key_capsule(tmp_path, content),
    }
    for name, data in refused.items():
        machine.write_stick(f"/{name}", data)
    machine.write_stick("/NOIDENT.CAP", without_identity())
    flash = machine.state.flash.read_bytes()

    open_from_post(setup)
    open_stick(setup)
    for row, name in enumerate(refused, FIRST_FILE_ROW + 1):
        assert setup.find(name)
        choose_file(setup, row)
        setup.wait_for("Selected file is not a UEFI BIOS!", DIALOG)
        setup.press("ret")
        setup.wait_until_gone("Selected file is not a UEFI BIOS!", DIALOG)
    # The resident flasher still answers for the running firmware.
    assert setup.find("Model:  Z990M-ACE")

    # Signed, but no image of this board: its own flasher says so.
    choose_file(setup, FIRST_FILE_ROW + 1 + len(refused))
    setup.wait_for("Selected file is not a proper BIOS!", DIALOG)
    setup.press("ret")
    machine.stop()
    assert machine.state.flash.read_bytes() == flash
    assert "flasher: writing" not in machine.log()


def test_a_flash_update_boot_writes_the_pending_capsule(setup):
    machine = setup.machine
    stick_capsule = machine.read_stick(f"/{STICK_CAPSULE}")
    machine.start(board={"boot_mode": 18, "flash_capsule": STICK_CAPSULE})
    setup.wait_for("Update successfully! System will be reset!", DIALOG)
    assert setup.find("Version: 1900")
    machine.wait_for_log("flasher: wrote version 1900")
    # The capsule was handed over for that one start: the reset after it starts as usual.
    machine.wait_until(lambda: machine.log().count("board: power on") == 2, "the reset")
    machine.wait_for_log("board: hand-off")
    assert machine.log().count("board: boot mode 18") == 1
    assert machine.log().count("flasher: writing") == 1
    machine.stop()
    image = capsule.signed_content(stick_capsule)[capsule.CAPSULE_HEADER.size:]
    flash = machine.state.flash.read_bytes()
    assert flash[: len(image)] == image and flash[len(image):].count(0xFF) == len(flash) - len(image)


def test_without_a_pending_capsule_the_update_fails_and_leaving_resets(setup):
    machine = setup.machine
    machine.start(board={"boot_mode": 18})
    setup.wait_for("Update failed!", DIALOG)
    setup.press("ret")
    setup.wait_until_gone("Update failed!", DIALOG)
    assert setup.find(TITLE) and machine.log().count("board: power on") == 1
    setup.press("esc")
    setup.wait_for("Do you want to leave ZO Flash 3?", DIALOG)
    setup.press("ret")
    machine.wait_until(lambda: machine.log().count("board: power on") == 2, "the reset")


def test_recovery_opens_the_tool_and_leaving_it_resets(setup):
    machine = setup.machine
    machine.start(board={"boot_mode": 32})
    setup.wait_for(TITLE)
    setup.click_text("Exit")
    setup.wait_for("Do you want to leave ZO Flash 3?", DIALOG)
    setup.press("right", "ret")  # No: the tool stays.
    setup.wait_until_gone("Do you want to leave ZO Flash 3?", DIALOG)
    setup.click_text("Exit")
    setup.wait_for("Do you want to leave ZO Flash 3?", DIALOG)
    setup.press("ret")
    machine.wait_until(lambda: machine.log().count("board: power on") == 2, "the reset")
