"""The main road: enter setup, change settings, save, and find them after the reset."""

import re

from harness.load_options import file_node, load_option, stored_order, words
from harness.setup_user import DIALOG, PAGE, PROMPTS, TABS, is_grayed
from harness.variables import GLOBAL
from test_zo_mode import check_lighting_popup_opens_under_its_button

CHANGES = [
    "Asset Tag [Desktop]->[pc-7]",
    "Thermal Limit Offset [0]->[7]",
    "Virtualization [Disabled]->[Enabled]",
    "SATA Port 1 [Enabled]->[Disabled]",
]
FAST_BOOT = 4  # Its byte of Setup.
BIOS_EVENT_LOG = "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"
ACTIVE = 1


def listed_changes(setup):
    assert all(setup.find(change, DIALOG) for change in CHANGES)
    return len(setup.find_all("]->[", DIALOG, whole=False))


def test_changes_by_keyboard_hold_after_the_reset(setup):
    setup.enter_advanced_mode()
    setup.enter_value("Asset Tag", "pc-7")

    setup.open_tab("Advanced")
    setup.activate("CPU Configuration")
    setup.enter_value("Thermal Limit Offset", "7")
    assert not setup.row("I/O Virtualization")
    setup.choose("Virtualization", "Enabled")
    assert setup.row("I/O Virtualization")
    setup.press("esc")

    setup.activate("SATA Configuration")
    assert not is_grayed(setup.wait_for("SATA Port 1 Hot Plug", PROMPTS).colour)
    setup.activate("SATA Port 1")
    assert is_grayed(setup.row("SATA Port 1 Hot Plug").colour)

    setup.press("f10")
    setup.wait_for("Save configuration and reset?", DIALOG)
    assert listed_changes(setup) == len(CHANGES)
    setup.machine.press("ret")

    setup.enter_from_post()
    setup.to_advanced_mode()
    setup.go_to("Asset Tag")
    assert setup.shows_value("Asset Tag", "pc-7")
    setup.open_tab("Advanced")
    setup.activate("CPU Configuration")
    assert setup.shows_value("Thermal Limit Offset", "7")
    assert setup.shows_value("Virtualization", "Enabled")

    setup.step_to("Last Modified", "tab")
    setup.press("ret")
    setup.wait_for("Last modified", DIALOG)
    assert listed_changes(setup) == len(CHANGES)


def test_changes_by_mouse_hold_after_the_reset(setup):
    setup.enter()
    if not setup.find("ZoMode(F7)"):
        setup.click_text("Advanced Mode(F7)")

    setup.click_text("Advanced", TABS)
    setup.click_text("CPU Configuration", PAGE)
    setup.click_value("Active Cores")
    setup.click_text("4", PAGE)
    setup.click_value("No-Execute Protection", offset=150)
    setup.click_value("Thermal Limit Offset")
    setup.turn_wheel("Thermal Limit Offset", 3)
    setup.turn_wheel("Thermal Limit Offset", -1)

    setup.click_text("Exit", TABS)
    setup.click_text("Save Changes & Reset", PAGE)
    setup.wait_for("Active Cores [All]->[4]", DIALOG)
    assert setup.find("No-Execute Protection [Enabled]->[Disabled]", DIALOG)
    assert setup.find("Thermal Limit Offset [0]->[2]", DIALOG)
    setup.click_text("Ok", DIALOG)

    setup.enter_from_post()
    setup.to_advanced_mode()
    setup.click_text("Last Modified")
    setup.wait_for("Active Cores [All]->[4]", DIALOG)
    assert setup.find("Thermal Limit Offset [0]->[2]", DIALOG)


def test_previous_values_defaults_and_discarding(setup):
    def confirm(exit_item):
        setup.open_tab("Exit")
        setup.activate(exit_item)
        setup.press("ret")

    def fast_boot_shows(value):
        setup.click_text("Boot", TABS)
        return setup.shows_value("Fast Boot", value)

    setup.enter_advanced_mode()
    setup.open_tab("Boot")
    setup.choose("Fast Boot", "Enabled")
    confirm("Save as User Defaults")

    setup.answer("f2")
    assert fast_boot_shows("Disabled")
    confirm("Restore User Defaults")
    assert fast_boot_shows("Enabled")
    setup.answer("f5")
    assert fast_boot_shows("Disabled")

    setup.choose("Fast Boot", "Enabled")
    confirm("Discard Changes & Exit")
    setup.machine.wait_for_log("payload: waiting for a key")
    assert setup.machine.variables.get("Setup")[FAST_BOOT] == 0


def test_a_mouse_alone_leaves_the_language_popup_and_opens_the_date_picker(setup):
    setup.enter()
    if not setup.find("ZoMode(F7)"):
        setup.click_text("Advanced Mode(F7)")

    setup.click_text("English")
    setup.wait_for("Deutsch")
    setup.click(20, 740)  # Beside the popup, where nothing answers.
    setup.wait_until_gone("Deutsch")

    setup.click_value("System Date", offset=30)
    setup.wait_for("Set", PAGE)
    setup.click_text("Cancel", PAGE)
    setup.wait_until_gone("Set", PAGE)
    assert setup.shows_value("System Date", "/")


def test_boot_order_edits_are_listed_and_logged_like_any_other_change(setup):
    machine = setup.machine
    for number, name in (0x10, "Alpha"), (0x12, "Beta"):
        machine.variables.set(f"Boot{number:04X}", GLOBAL,
                              load_option(name, file_node(f"\\{name}.efi")))
    machine.variables.set("BootOrder", GLOBAL, words(0x10, 0x12))
    swapped = "Boot Option #1 [Alpha]->[Beta]"

    setup.enter_advanced_mode()
    setup.open_tab("Boot")
    setup.choose("Boot Option #1", "Beta")
    assert setup.shows_value("Boot Option #2", "Alpha")
    # The options after it, such as the USB stick's, move up by one.
    setup.choose("Boot Option #2", "Disabled")
    setup.press("f10")
    setup.wait_for("Save configuration and reset?", DIALOG)
    assert setup.find(swapped, DIALOG)
    assert setup.find("Boot Option #2 [Beta]->[", DIALOG, whole=False)
    assert setup.find("]->[Disabled]", DIALOG, whole=False)
    assert not setup.find("You have not made any changes to the BIOS settings.", DIALOG)
    machine.press("ret")

    setup.enter_from_post()
    assert stored_order(machine)[0] == 0x12
    assert not machine.variables.get("Boot0010", GLOBAL)[0] & ACTIVE
    log = machine.variables.get("BiosEventLog", BIOS_EVENT_LOG).decode("utf-16-le")
    assert log.endswith("\0")
    stamp, *lines = log[:-1].split("\0")
    assert re.fullmatch(r"\[\d{4}/\d\d/\d\d \d\d:\d\d:\d\d\]", stamp)
    assert lines[0] == swapped and lines[1].startswith("Boot Option #2 [Beta]->[")
    assert lines[-1].startswith(f"Boot Option #{len(lines)} [")
    assert lines[-1].endswith("]->[Disabled]")
    setup.to_advanced_mode()
    setup.click_text("Last Modified")
    setup.wait_for("Last modified", DIALOG)
    assert setup.find(swapped, DIALOG)
    assert setup.find("]->[Disabled]", DIALOG, whole=False)


def test_lighting_popup_opens_under_its_button_by_key_and_by_click(setup):
    setup.enter_advanced_mode()
    check_lighting_popup_opens_under_its_button(setup, "advanced_mode")
