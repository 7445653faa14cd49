"""The forms engine on formsets and drivers that nobody here wrote."""

import re

EXPECTED_FORMSETS = ["Setup", "Secure Boot", "RAM Disk", "Tls", "iSCSI", "VLAN", "IPv4", "IPv6",
                     "HTTP Boot"]
EDITED = {"POST Delay Time": "7", "Asset Tag": "Bench 12", "iSCSI Initiator Name": "iqn.2026-01.a:b"}


def last_run(machine):
    assert machine.wait_for_log(r"^forms: done, status (\d+)")[1] == "0"
    return machine.log().rpartition("board: power on")[2]


def values(log):
    return dict(re.findall(r"^forms: value (.*) = (.*)$", log, re.M))


def test_every_formset_loads_and_edits_survive_a_reset(machine):
    machine.start(guest="forms_probe", network="user")
    log = last_run(machine)

    formsets = re.findall(r"^forms: formset (.*): (\d+) of (\d+) forms$", log, re.M)
    assert [title for title, pages, forms in formsets if not 0 < int(pages) == int(forms)] == []
    for name in EXPECTED_FORMSETS:
        assert any(title.startswith(name) for title, _, _ in formsets), name
    assert not values(log).items() & EDITED.items()
    assert re.search(r"^forms: listed VLAN ID: *42\b", log, re.M), "the driver's new form is missing"

    machine.reset()
    assert values(last_run(machine)) == EDITED
