"""The Driver Health page lists the board's SATA driver and repairs its controller, and so does a
boot from the controller or a drive behind it."""

import struct

import pytest

from harness.load_options import node
from test_power_on import PROBE, disk, set_boot_options, set_timeout, watched  # noqa: F401

REPAIR_REQUIRED = 1
# PciRoot(0x1)/Pci(0x1,0x3)/Pci(0x0,0x1), and Sata(0x0,0xFFFF,0x0) behind it. Neither holds data.
CHIPSET_SATA = (node(2, 1, struct.pack("<II", 0x0A0341D0, 1))
                + node(1, 1, bytes([3, 1])) + node(1, 1, bytes([1, 0])))
FIRST_CHIPSET_DRIVE = CHIPSET_SATA + node(3, 18, struct.pack("<HHH", 0, 0xFFFF, 0))


def test_a_controller_that_needs_a_repair_is_repaired(setup):
    setup.enter_advanced_mode(board={"storage_health": REPAIR_REQUIRED})
    setup.open_tab("Advanced")
    setup.activate("Driver Health")
    setup.activate("VORN SATA Driver     Repair Required")
    setup.activate("Chipset SATA Controller     Repair Required")
    setup.machine.wait_for_log(r"health: controller repaired")
    setup.press("esc")
    assert setup.row("VORN SATA Driver     Healthy")


@pytest.mark.parametrize("device", [FIRST_CHIPSET_DRIVE, CHIPSET_SATA], ids=["drive", "controller"])
def test_a_boot_through_a_controller_in_need_of_repair_repairs_it_first(
        watched, disk, device):  # noqa: F811
    machine = watched
    set_timeout(machine, 0)
    set_boot_options(machine, {0x20: (device, ""), 0x21: (PROBE, "stay")}, order=[0x20, 0x21])

    machine.start(board={"storage_health": REPAIR_REQUIRED}, usb=[machine.state.stick, disk])
    machine.wait_for_log(r"health: controller repaired")
    machine.wait_for_log(r"probe: staying")
    booted = [line for line in machine.log().splitlines() if line.startswith("probe: booted")]
    assert booted == ["probe: booted 0021"]
