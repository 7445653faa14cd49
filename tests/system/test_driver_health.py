"""The Driver Health page lists the board's SATA driver and repairs its controller."""

REPAIR_REQUIRED = 1


def test_a_controller_that_needs_a_repair_is_repaired(setup):
    setup.enter_advanced_mode(board={"storage_health": REPAIR_REQUIRED})
    setup.open_tab("Advanced")
    setup.activate("Driver Health")
    setup.activate("VORN SATA Driver     Repair Required")
    setup.activate("Chipset SATA Controller     Repair Required")
    setup.machine.wait_for_log(r"health: controller repaired")
    setup.press("esc")
    assert setup.row("VORN SATA Driver     Healthy")
