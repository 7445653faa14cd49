"""Other drivers' forms in the graphical setup: the stock firmware's, and one sent to it."""

from harness.setup_user import PAGE, PROMPTS, TABS

CARD = "525400123456"  # The network drivers name their variables after the card's address.
IP4_SETTINGS = "5B446ED1-E30B-4FAA-871A-3654ECA36080"
VLAN_SETTINGS = "9E23D768-D2F3-4366-9FC3-3A7ABA864374"

# From the foot of the Advanced tab upwards, each with a line of its page.
STOCK_PAGES = [
    ("HTTP Boot Configuration", "Boot URI"),
    ("IPv6 Network Configuration", "Enter Configuration Menu"),
    ("IPv4 Network Configuration", "Configured"),
    ("VLAN Configuration", "Enter Configuration Menu"),
    ("iSCSI Configuration", "iSCSI Initiator Name"),
    ("OVMF Platform Configuration", "Commit Changes and Exit"),
    ("Tls Auth Configuration", "Server CA Configuration"),
    ("RAM Disk Configuration", "Create raw"),
    ("Secure Boot Configuration", "Current Secure Boot State"),
]


def open_driver_list(setup):
    setup.enter_advanced_mode()
    setup.open_tab("Advanced")
    setup.press("end")


def test_every_stock_page_opens_and_saves(setup):
    open_driver_list(setup)
    for title, line in STOCK_PAGES:
        setup.activate(title)
        setup.wait_for(f"Advanced\\{title}", PAGE, whole=False)
        assert setup.find(line, PROMPTS, whole=False), title
        setup.press("esc")

    # Neither looking at those pages nor giving them their defaults may stand in a save's way.
    setup.answer("f5")
    setup.press("f10")
    setup.wait_for("Save configuration and reset?")
    setup.machine.press("ret")
    setup.machine.wait_for_log("board: power on")


def test_static_address_and_vlan(setup):
    variables = setup.machine.variables
    open_driver_list(setup)

    setup.activate("IPv4 Network Configuration")
    assert not setup.row("Local IP Address")
    setup.activate("Configured")
    setup.enter_value("Local IP Address", "10.0.2.77")
    setup.enter_value("Local NetMask", "255.0.0.0")
    setup.enter_value("Local Gateway", "10.0.2.2")
    setup.activate("Save Changes and Exit")
    setup.wait_for("Save configuration and exit?")
    assert bytes([10, 0, 2, 77, 255, 0, 0, 0]) in variables.get(CARD, IP4_SETTINGS)
    setup.press("esc", "esc")

    setup.activate("VLAN Configuration")
    setup.activate("Enter Configuration Menu")
    setup.enter_value("VLAN ID", "42")
    setup.activate("Add VLAN")
    setup.wait_for("42, Priority:0", PROMPTS, whole=False)
    assert variables.get(CARD, VLAN_SETTINGS) == (42).to_bytes(2, "little")


def test_sent_form_is_shown_alone_and_returns(setup):
    setup.machine.start(guest="form_sender")
    setup.wait_for("Heater", TABS)
    assert not setup.find("Main", TABS)
    assert setup.shows_value("Degrees", "18")

    setup.enter_value("Degrees", "21")
    setup.activate("Done")
    setup.wait_for("Save configuration and exit?")
    setup.machine.press("ret")
    setup.machine.wait_for_log("sender: status 0, 21 degrees")
