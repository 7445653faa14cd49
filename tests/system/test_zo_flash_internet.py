"""The ZO Flash tool's update over the internet, against dnsmasq and nginx on a network of the
test's own: the newest firmware on the server is downloaded, checked and written, and every failure
ends in its message with the flash as it was."""

import signal
import time

import pytest

from harness import hostile_web
from harness.concentrator import ACCOUNT, PASSWORD
from harness.setup_user import DIALOG
from lib import capsule, update_server
from lib.machine_state import ROOT, built_version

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


def type_fields(setup, texts):
    """Types each text into a field of the page and goes on to the next field with Tab."""
    for text in texts:
        setup.type(text)
        setup.press("tab")


def screenshot(setup, name):
    """For a person to look at: build/screens/NAME.png."""
    folder = ROOT / "build" / "screens"
    folder.mkdir(parents=True, exist_ok=True)
    setup.machine.screenshot().save(folder / f"{name}.png")


def test_the_newest_release_is_downloaded_copied_and_flashed(setup, server):
    machine = setup.machine
    image = machine.read_stick(f"/{STICK_CAPSULE}")
    server.site.release(1900, image)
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
    assert machine.read_stick("/K1900.CAP") == image


def test_with_the_running_release_on_the_server_the_firmware_is_up_to_date(setup, server):
    server.site.release(int(built_version()), b"not fetched")
    server.start_all()
    open_page(setup, server)
    connect_by_dhcp(setup)
    setup.wait_for("BIOS version is already up to date!", PAGE)
    assert setup.find(":)", PAGE)
    screenshot(setup, "zo_flash_internet_up_to_date")
    # OK goes back to the tool, whose button tells that the connection is kept.
    setup.press("ret")
    setup.wait_until_gone("BIOS version is already up to date!", PAGE)
    assert setup.find("Internet (Online)")


def test_fixed_addresses_reach_the_server_without_dhcp(setup, server):
    """No lease is offered: only the typed station address, mask, gateway and name server."""
    server.site.release(1900, b"not fetched")
    server.start_dns()
    server.start_http()
    open_page(setup, server)
    setup.press("down", "down", "ret", "ret")
    setup.wait_for("Please enter the following addresses:", PAGE)
    addresses = ("10.0.2.20", update_server.NETMASK, update_server.SERVER, update_server.RESOLVER)
    type_fields(setup, [octet for address in addresses for octet in address.split(".")])
    screenshot(setup, "zo_flash_internet_fixed_addresses")
    setup.press("tab")  # Past "Back" to "OK".
    setup.press("ret")
    setup.wait_for("Latest BIOS file:", PAGE)
    assert setup.find("K1900.zip", PAGE)
    assert setup.find("Internet (Online)")
    assert "Cable_Init" not in setup.machine.log()


@pytest.mark.parametrize("authentication", ["pap", "chap"])
def test_over_pppoe_the_page_finds_the_newest_release(setup, concentrator, authentication):
    concentrator.site.release(1900, b"not fetched")
    concentrator.start(authentication)
    open_page(setup, concentrator)
    setup.press("down", "ret", "ret")
    setup.wait_for("Please enter your PPPoE account and password", PAGE)
    type_fields(setup, [ACCOUNT, PASSWORD])
    screenshot(setup, f"zo_flash_internet_pppoe_{authentication}")
    setup.press("tab")  # Past "Back" to "OK".
    setup.press("ret")
    setup.wait_for("Latest BIOS file:", PAGE)
    assert setup.find("K1900.zip", PAGE)
    log = setup.machine.log()
    assert PASSWORD not in log and PASSWORD.encode().hex() not in log.lower()


def stop_with_nothing_written(machine, flash):
    """Stops the machine, whose flash must be as it was, with no copy of a download on the stick."""
    machine.stop()
    assert machine.state.flash.read_bytes() == flash
    assert "flasher: writing" not in machine.log()
    assert "K1900.CAP" not in "".join(machine.stick_files())


def foreign_capsule(tmp_path, capsule_bytes):
    private, public = tmp_path / "other.pem", tmp_path / "other.pub.pem"
    capsule.make_key(private, public)
    return capsule.sign(capsule.signed_content(capsule_bytes), private)


def flipped(data):
    damaged = bytearray(data)
    damaged[len(damaged) // 2] ^= 0x10
    return bytes(damaged)


# Each failure ends in its message within a time that the client's own limits set (eleven seconds
# for a lease, ten for each of three look-ups), with room for a busy host.
@pytest.mark.parametrize("case, message, limit", [
    ("no DHCP server", "Please check your network connection and try again.", 40),
    ("silent resolver", "Please check your network connection and try again.", 60),
    ("missing index", "File not found!", 30),
    ("flipped byte", "File not found!", 30),
    ("cut in the body", "File not found!", 40),
    ("foreign signature", "Selected file is not a UEFI BIOS!", 30),
])
def test_a_failure_ends_in_its_message_and_nothing_is_written(setup, server, tmp_path, case,
                                                               message, limit):
    machine = setup.machine
    capsule_bytes = machine.read_stick(f"/{STICK_CAPSULE}")
    if case == "foreign signature":
        capsule_bytes = foreign_capsule(tmp_path, capsule_bytes)
    path = server.site.release(1900, capsule_bytes)
    archive = server.site.root / path.lstrip("/")
    if case == "flipped byte":
        archive.write_bytes(flipped(archive.read_bytes()))
    if case == "missing index":
        (server.site.root / update_server.INDEX.lstrip("/")).unlink()
    if case != "no DHCP server":
        server.start_dhcp()
    server.start_dns()
    server.start_http("limit_rate 128k;" if case == "cut in the body" else "")
    if case == "silent resolver":
        server.signal("dns", signal.SIGSTOP)
    flash = machine.state.flash.read_bytes()

    open_page(setup, server)
    started = time.monotonic()
    connect_by_dhcp(setup)
    if case in ("flipped byte", "cut in the body", "foreign signature"):
        setup.wait_for("Latest BIOS file:", PAGE)
        setup.press("ret")
        started = time.monotonic()
    if case == "cut in the body":
        machine.wait_for_log("Download_File")
        time.sleep(2)
        server.stop("http")
    setup.wait_for(message, whole=False)
    took = time.monotonic() - started
    assert took < limit, f"{case} took {took:.1f} s"
    screenshot(setup, f"zo_flash_internet_{case.replace(' ', '_')}")
    # A download that failed has ended the connection too.
    if case in ("flipped byte", "cut in the body"):
        assert setup.find("Internet (Offline)")

    # Setup still answers, and goes back to the tool.
    setup.press("ret")
    setup.wait_until_gone(message, whole=False)
    assert setup.find(TITLE)
    stop_with_nothing_written(machine, flash)


def index_of(versions):
    """An index whose entries have these versions, as texts, each with an archive of its own."""
    lines = []
    for version in versions:
        file = b"K%s.zip" % (version if version.isdigit() and len(version) == 4 else b"0000")
        lines += [b"<version> " + version, b"<release-date> 05/11/2026",
                  b"<path> \\pub\\VORN\\mb\\releases\\" + file]
    return b"".join(line + b"\r\n" for line in lines)


# A server that misbehaves as an attacker would, and how long each case may take to end in its
# message: the client gives a header 15 s, the rest of the index 30 s, and a download must bring
# 80 KiB in every 10 s; Esc ends any wait at once, also one for a lease or a name. The newest
# of a long index is found however far down it is, and a version that is no number of four digits
# damages the index.
@pytest.mark.parametrize("case, message, limit", [
    ("header drip", "File not found!", 40),
    ("header drip, Esc", "Cancelled.", 10),
    ("body drip", "File not found!", 40),
    ("body drip, Esc", "Cancelled.", 10),
    ("newest of 10,000 last", "Latest BIOS file:", 60),
    ("version of 40 digits", "File not found!", 30),
    ("NUL in the version", "File not found!", 30),
    ("silent name server, Esc", "Cancelled.", 10),
    ("no lease offered, Esc", "Cancelled.", 10),
])
def test_a_hostile_server_ends_in_a_message_within_bounds(setup, server, case, message, limit):
    machine = setup.machine
    archive = server.site.release(1900, machine.read_stick(f"/{STICK_CAPSULE}"))
    older = [b"%d" % (1000 + i % 800) for i in range(9999)]
    indexes = {"newest of 10,000 last": older + [b"1900"],
               "version of 40 digits": [b"1" * 40],
               "NUL in the version": [b"19\x0000"]}
    if case in indexes:
        server.site.put(update_server.INDEX, index_of(indexes[case]))
    mode, target = ((hostile_web.HEADER_DRIP, update_server.INDEX) if case.startswith("header")
                    else (hostile_web.BODY_DRIP, archive) if case.startswith("body")
                    else ("none", ""))
    if case != "no lease offered, Esc":
        server.start_dhcp()
    server.start_dns()
    web_log = hostile_web.start(server, mode, target)
    no_request = case in ("silent name server, Esc", "no lease offered, Esc")
    if case == "silent name server, Esc":
        server.signal("dns", signal.SIGSTOP)
    flash = machine.state.flash.read_bytes()
    name = "zo_flash_internet_" + "".join(c if c.isalnum() else "_" for c in case)

    open_page(setup, server)
    connect_by_dhcp(setup)
    # The bounds count from the request.
    if not no_request:
        machine.wait_for_log("GET_Idx Status")
    started = time.monotonic()
    if case.startswith("body"):
        setup.wait_for("Latest BIOS file:", PAGE)
        setup.press("ret")
        setup.wait_for("VORN Network", DIALOG)
        started = time.monotonic()
    if case.endswith("Esc"):
        if not no_request:
            machine.wait_until(lambda: f"request: {target}" in web_log.read_text(), "the request")
        time.sleep(4)
        screenshot(setup, f"{name}_stalled")
        machine.press("esc")
        started = time.monotonic()
    setup.wait_for(message, whole=False)
    took = time.monotonic() - started
    print(f"{case}: {took:.1f} s")
    assert took < limit, f"{case} took {took:.1f} s"
    screenshot(setup, name)

    if case == "newest of 10,000 last":
        assert setup.find("K1900.zip", PAGE)
        setup.press("right", "ret")  # Cancel, back to the tool.
        setup.wait_until_gone(message, PAGE)
    else:
        # The connection is closed, and the button says so.
        if not no_request:
            ends = machine.wait_until(lambda: hostile_web.connection_ends(web_log),
                                      "the connection to end", timeout=10)
            print(f"{case}: the connection was {ends[-1]}")
        assert setup.find("Internet (Offline)")
        setup.press("ret")
        setup.wait_until_gone(message, whole=False)
    assert setup.find(TITLE)
    stop_with_nothing_written(machine, flash)


def test_switching_the_network_stack_on_restarts_into_the_tool(setup, server):
    machine = setup.machine
    machine.variables.set(*NETWORK_STACK, bytes(8))
    machine.variables.set(*ENTER_ZO_UPDATE, b"\x01")
    machine.start(network=server.netdev)
    choose_internet(setup)
    setup.wait_for(STACK_QUESTION, DIALOG, whole=False)
    screenshot(setup, "zo_flash_internet_stack_question")
    setup.press("ret")
    machine.wait_until(lambda: machine.log().count("board: power on") == 2, "the restart")
    choose_internet(setup)
    setup.wait_for("Please select the Internet connection type.", PAGE)
    assert machine.variables.get(*NETWORK_STACK)[0] == 1

