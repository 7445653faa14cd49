"""F12 saves the screen as a BMP file on a USB drive, or says why it cannot."""

import io

from PIL import Image, ImageChops

from harness.setup_user import DIALOG
from lib.machine_state import MIB, make_stick

ENTER_ZO_UPDATE = ("EnterZoUpdate", "96569704-FCF8-4D11-9972-95C0E1FF65B7")
# A screen that holds still: no clock and no readings on it.
STILL_SCREEN = "VORN ZO Flash 3 Utility v03.00"
FAILED = "Screen Capture Failed"
# Where the pointer covers part of the screen, away from the edge.
MIDDLE = (500, 400)


def open_still_screen(setup, **start):
    setup.machine.variables.set(*ENTER_ZO_UPDATE, b"\x01")
    setup.machine.start(**start)
    setup.wait_for(STILL_SCREEN)
    setup.wait_for("Please select the BIOS update method.", DIALOG)
    setup.click_text("via Storage Devices(s)", DIALOG)
    setup.press("ret")  # The same choice again confirms it.
    setup.wait_until_gone("Please select the BIOS update method.", DIALOG)
    setup.put_pointer_away()


def save_on_the_only_stick(setup):
    setup.press("f12")
    setup.wait_for("Please select the USB flash drive", DIALOG)
    setup.click_text("fs0:\\ [USB", DIALOG, whole=False)


def test_the_file_is_a_bmp_of_the_screen_without_the_pointer(setup):
    open_still_screen(setup)
    screen = setup.machine.screenshot()
    setup.move_pointer(*MIDDLE)
    pointed = setup.machine.screenshot()
    assert ImageChops.difference(pointed, screen).getbbox(), "the pointer shows in the middle"
    save_on_the_only_stick(setup)
    setup.wait_for("Screen Capture Successfully", DIALOG)
    assert setup.find("Image saved in fs1:\\", DIALOG, whole=False)
    setup.press("ret")
    setup.wait_until_gone("Screen Capture Successfully", DIALOG)
    setup.machine.stop()

    (name,) = [path for path in setup.machine.stick_files() if path.endswith(".BMP")]
    assert len(name) == len("/240305090702.BMP")
    picture = Image.open(io.BytesIO(setup.machine.read_stick(name)))
    assert picture.format == "BMP" and picture.size == screen.size
    # The pointer is drawn over the screen, not into it: the picture is the screen as it was with
    # the pointer at the edge, but for the pointer there.
    difference = ImageChops.difference(picture.convert("RGB"), screen).getbbox()
    assert difference is None or difference[1] < 40 and difference[0] > 980, difference


def test_without_a_stick_it_says_to_plug_one_in(setup):
    open_still_screen(setup, usb=["none"])
    setup.press("f12")
    setup.wait_for(FAILED, DIALOG)
    assert setup.find("Please ensure that USB flash drive with available", DIALOG, whole=False)
    setup.press("f12")  # Ignored while the message is up.
    setup.press("ret")
    setup.wait_until_gone(FAILED, DIALOG)
    assert setup.find(STILL_SCREEN)


def test_a_full_stick_is_out_of_resources(setup, tmp_path):
    small, files = tmp_path / "small.img", tmp_path / "files"
    files.mkdir()
    (files / "KEEP.TXT").write_text("kept\n")
    make_stick(small, files, size=2 * MIB)
    open_still_screen(setup, usb=[small])
    save_on_the_only_stick(setup)
    setup.wait_for(FAILED, DIALOG)
    assert setup.find("USB flash drive is out of resources.", DIALOG)
    setup.press("ret")
    setup.machine.stop()
    assert setup.machine.stick_files(small) == ["/KEEP.TXT"]
