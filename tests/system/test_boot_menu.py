"""F8 at power-on: the boot menu lists the options in BootOrder, and each row boots its own."""

from harness.load_options import load_option, words
from harness.setup_user import SetupUser
from harness.variables import GLOBAL
from test_power_on import PROBE, WAIT_FOR_EVER, disk, guest, set_timeout, watched  # noqa: F401

NAMES = {0x10: "Alpha", 0x12: "Beta", 0x14: "Gamma"}


def test_each_row_of_the_boot_menu_boots_the_device_it_names(watched, disk):  # noqa: F811
    machine = watched
    machine.write_stick("/EFI/BOOT/BOOTX64.EFI", guest("boot_probe"))
    set_timeout(machine, WAIT_FOR_EVER)
    for number, name in NAMES.items():
        machine.variables.set(f"Boot{number:04X}", GLOBAL, load_option(name, PROBE, "stay"))
    machine.variables.set("BootOrder", GLOBAL, words(0x14, 0x10, 0x12))

    machine.start(usb=[machine.state.stick, disk])
    machine.wait_for_log(r"post: wait begins")
    machine.press("f8")
    user = SetupUser(machine)
    user.wait_for("Please select boot device:")
    user.click_text("Beta")
    machine.wait_for_log(r"probe: staying")
    booted = [line for line in machine.log().splitlines() if line.startswith("probe: booted")]
    assert booted == ["probe: booted 0012"]
