"""A drive that was given a password in setup locks itself at the next power-on and asks for it."""

import time

from harness.setup_user import DIALOG

DRIVE = "P0:Tessel SSD S310 1TB"


def test_a_locked_drive_asks_at_power_on(setup):
    setup.enter_advanced_mode()
    setup.open_tab("Main")
    setup.activate("Security")
    setup.activate(DRIVE)
    setup.activate("Set User Password")
    setup.wait_for("Create New Password", DIALOG)
    for field in ("Disk7", "Disk7"):
        setup.type(field)
        setup.press("ret")
    setup.click_text("Ok", DIALOG)
    machine = setup.machine
    machine.wait_for_log(r"drive 0: password set")
    assert setup.shows_value("Security Enabled", "Yes")

    machine.reset()
    machine.wait_for_log(r"status: progress 0x03040002")  # The setup driver starts.
    time.sleep(4)
    assert not machine.find_in_log(r"board: setup driver started"), "the drive did not ask"
    machine.wait_until_still()
    for attempt in ("wrong", "disk7"):
        machine.type_seen(attempt)
        machine.press_seen("ret")
        if attempt == "wrong":
            machine.wait_for_log(r"drive 0: unlock refused")
            machine.wait_until_still()
            machine.press_seen("ret")
            machine.wait_until_still()
    machine.wait_for_log(r"drive 0: unlocked")
    machine.wait_for_log(r"board: hand-off")
