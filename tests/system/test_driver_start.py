"""The setup driver, dispatched from its volume by the stock firmware."""

import struct

import pytest

from lib import nvar, volume

SETUP_DATA_GUID = "FE612B72-203C-47B1-8560-A66D946EB371"
DEFAULT_IMAGES_GUID = "4599D26F-1A11-49B8-B91F-858745CFF824"
SETUP_GUID = "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"
PAGE_TABLE_FIELD = 44


def test_driver_publishes_its_services_and_a_cached_write_survives_a_reset(machine):
    defaults = nvar.pack([("Ünrelated", DEFAULT_IMAGES_GUID, b"?"),
                          ("BootTimeout", SETUP_GUID, struct.pack("<H", 77))])
    machine.variables.set("StdDefaults", DEFAULT_IMAGES_GUID, defaults, attributes=3)
    machine.start(guest="engine_probe")

    machine.wait_for_log("probe: services=1 browsers=1 logos=1 one_handle=1")
    machine.wait_for_log("probe: string=General Help$")
    machine.wait_for_log("probe: added=Added$")
    machine.wait_for_log("probe: width=171 bitmap=72x19$")
    before = int(machine.wait_for_log(r"probe: timeout=(\d+) default=77$")[1])

    machine.reset()
    assert int(machine.wait_for_log(r"probe: timeout=(\d+)")[1]) == before + 1


def hide(flash, section):
    flash[section] ^= 0xFF


def point_the_pages_outside(flash, section):
    struct.pack_into("<I", flash, section + 16 + PAGE_TABLE_FIELD, 0x7FFFFFF0)


@pytest.mark.parametrize("damage, status", [(hide, "EFI_NOT_FOUND"),
                                            (point_the_pages_outside, "EFI_VOLUME_CORRUPTED")])
def test_driver_without_sound_setup_data_reports_it_and_leaves_no_protocol(machine, damage, status):
    flash = bytearray(machine.state.flash.read_bytes())
    start = bytes([volume.SECTION_FREEFORM_SUBTYPE_GUID]) + volume.guid_bytes(SETUP_DATA_GUID)
    damage(flash, flash.index(start + b"VORN setup data") + 1)
    machine.state.flash.write_bytes(flash)
    machine.start(guest="engine_probe")

    machine.wait_for_log(rf"setup: error: no usable setup data \({status}\)")
    machine.wait_for_log("probe: services=0 browsers=1 logos=0")
    machine.wait_for_log("probe: done")
