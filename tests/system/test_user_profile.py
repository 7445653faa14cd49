"""User profiles on the USB stick, and the on-screen keyboard that a mouse alone types with."""

import re

from harness.setup_user import DIALOG, PROMPTS
from lib.machine_state import BUILD

SHOTS = BUILD / "system-screenshots"

FILES = (290, 308, 984, 548)


def open_profiles(setup):
    setup.open_tab("Tool")
    setup.activate("User Profile")
    setup.wait_for("Folder")


def leave_profiles(setup):
    setup.press("esc")
    setup.wait_for("Do you want to exit VORN User Profile?", DIALOG)
    setup.click_text("Yes", DIALOG)
    setup.wait_for("ZoMode(F7)")


def test_a_profile_brings_the_settings_back_and_a_damaged_one_changes_nothing(setup):
    machine = setup.machine
    machine.state.prepare()
    machine.write_stick("/BAD.CMO", b"\x5a" * 100)
    setup.enter_advanced_mode()
    setup.open_tab("Tuning")
    setup.choose("CPU Power Phases", "All Phases")

    open_profiles(setup)
    SHOTS.mkdir(parents=True, exist_ok=True)
    machine.screenshot().save(SHOTS / "user_profile.png")
    setup.click_text("Save (F2)")
    # The offered name, made of the date and time, is taken as it is.
    setup.wait_for("Save as a new file to the USB drive?", whole=False)
    setup.click_text("Ok", DIALOG)
    setup.wait_for("BIOS settings saved successfully!", DIALOG)
    setup.press("ret")
    leave_profiles(setup)

    setup.press("f5")
    setup.wait_for("Load Optimized Defaults?", DIALOG)
    setup.press("ret")
    setup.open_tab("Tuning")
    setup.go_to("CPU Power Phases")
    assert setup.shows_value("CPU Power Phases", "Auto")

    open_profiles(setup)
    setup.click_text("BAD.CMO", FILES, whole=False)
    setup.click_text("Yes", DIALOG)
    setup.wait_for("(File has been damaged)", DIALOG)
    setup.press("ret")
    saved = next(path for path in machine.stick_files()
                 if path.upper().endswith(".CMO") and "BAD" not in path.upper())
    setup.click_text(saved.lstrip("/"), FILES, whole=False)
    setup.click_text("Yes", DIALOG)
    setup.wait_for("BIOS settings loaded successfully!", DIALOG)
    setup.press("ret")
    leave_profiles(setup)
    setup.open_tab("Tuning")
    setup.go_to("CPU Power Phases")
    assert setup.shows_value("CPU Power Phases", "All Phases")


def test_ctrl_f2_writes_the_settings_as_text_behind_one_byte_order_mark(setup):
    setup.enter_advanced_mode()
    open_profiles(setup)
    setup.press("ctrl-f2")
    setup.wait_for("Save the current BIOS setting as a new file to the USB drive?", whole=False)
    setup.press("ret")
    setup.wait_for("BIOS settings saved successfully!", DIALOG)
    setup.press("ret")
    leave_profiles(setup)

    saved = next(path for path in setup.machine.stick_files() if path.endswith("_setting.txt"))
    text = setup.machine.read_stick(saved)
    assert text[:4] == b"\xff\xfe[\x00", text[:16]
    stamp, _, rest = text[2:].decode("utf-16-le").partition("\r\n")
    assert re.fullmatch(r"\[\d{4}/\d\d/\d\d \d\d:\d\d:\d\d\]", stamp)
    assert "Fast Boot [Disabled]\r\n" in rest


# The board's keyboard: where its keys are, from the window's top left corner.
KEYBOARD_LEFT = 220
KEYBOARD_HEIGHT = 168
BOX_ABOVE_ROW_CENTRE = 11


def key(top, column, row):
    return KEYBOARD_LEFT + 6 + column * 48 + 22, top + 6 + row * 40 + 18


def test_the_mouse_alone_fills_an_edit_box(setup):
    setup.enter_advanced_mode()
    row = setup.wait_for("Asset Tag", PROMPTS)
    setup.click_value("Asset Tag")
    # The keyboard comes up just above the box, which stays in view.
    top = row.centre[1] - BOX_ABOVE_ROW_CENTRE - KEYBOARD_HEIGHT - 6
    SHOTS.mkdir(parents=True, exist_ok=True)
    setup.machine.screenshot().save(SHOTS / "on_screen_keyboard.png")
    shift = (11, 1)  # Latches capitals until it is clicked again.
    keys = [(11, 0)] * 7 + [shift, (8, 2), (0, 2), (4, 3), shift, (10, 0), (6, 0), (1, 3), (10, 2)]
    for column, line in keys:
        setup.click(*key(top, column, line))
    assert setup.shows_value("Asset Tag", "LAB-7x")
