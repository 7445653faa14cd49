"""The ZO Flash tool's update over the internet, against dnsmasq and nginx on a network of the
test's own: the newest firmware on the server is downloaded, checked and written, and every failure
ends in its message with the flash as it was."""

import signal
import time

from harness.setup_user import DIALOG
from lib.machine_state import ROOT

TITLE = "VORN ZO Flash 3 Utility v03.00"
STICK_CAPSULE = "Z990M-ACE-VORN-1900.CAP"
ENTER_ZO_UPDATE = ("EnterZoUpdate", "96569704-FCF8-4D11-9972-95C0E1FF65B7")
NETWORK_STACK = ("NetworkStackVar", "D1405D16-7AFC-4695-BB12-41459D3695A2")
PAGE = (0, 200, 1024, 580)
STACK_QUESTION = "Updating the BIOS via the Internet enables the network-related items, then"


def choose_internet(setup):
    setup.wait_for(TITLE)
    setup.wait_for("Please select the BIOS update method.", DIALOG)
    setup.press("down", "ret", "ret")


def open_page(setup, server, stack_on=True):
    machine = setup.machine
    if stack_on:
        machine.variables.set(*NETWORK_STACK, bytes([1, 0, 0, 0, 0, 0, 0, 0]))
    machine.variables.set(*ENTER_ZO_UPDATE, b"\x01")
    machine.start(network=server.netdev)
    choose_internet(setup)
    setup.wait_for("Please select the Internet connection type.", PAGE)


def connect_by_dhcp(setup):
    """Enter on DHCP chooses it, and Enter again confirms."""
    setup.press("ret")
    setup.press("ret")


def screenshot(setup, name):
    """For a person to look at: build/screens/NAME.png."""
    folder = ROOT / "build" / "screens"
    folder.mkdir(parents=True, exist_ok=True)
    setup.machine.screenshot().save(folder / f"{name}.png")


def test_the_newest_release_is_downloaded_copied_and_flashed(setup, server):
    machine = setup.machine
    capsule = machine.read_stick(f"/{STICK_CAPSULE}")
    server.site.release(1900, capsule)
    server.start_dhcp()
    server.start_dns()
    # Slow enough for the progress box to be seen moving.
    server.start_http("limit_rate 128k;")

    open_page(setup, server)
    screenshot(setup, "zo_flash_internet_types")

    connect_by_dhcp(setup)
    setup.wait_for("Latest BIOS file:", PAGE)
    assert setup.find("K1900.zip", PAGE)
    assert setup.find("Internet (Online)")
    screenshot(setup, "zo_flash_internet_latest")
    setup.press("ret")
    setup.wait_for("VORN Network", DIALOG)
    setup.wait_for("Progress:", DIALOG, whole=False)
    screenshot(setup, "zo_flash_internet_downloading")

    setup.wait_for("Do you really want to update BIOS?", DIALOG)
    for line in ("Download successfully!", "Ver. 1900"):
        assert setup.find(line, DIALOG)
    screenshot(setup, "zo_flash_internet_confirm")
    setup.press("ret")
    setup.wait_for("Update successfully! System will be reset!", DIALOG)
    machine.wait_for_log("flasher: wrote version 1900")
    setup.press("ret")

    setup.enter_from_post()
    setup.to_advanced_mode()
    assert setup.shows_value("BIOS Version", "1900")
    machine.stop()
    # The verified image was left on the stick too, under its own name.
    assert machine.read_stick("/K1900.CAP") == capsule
