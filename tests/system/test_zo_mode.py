"""ZO Mode, the screen that setup opens in, on the real firmware: its mode switch, its boot list
and the fan page behind it."""

import pathlib
import struct
import time

import numpy

from harness.load_options import file_node, load_option, words
from harness.setup_user import DIALOG
from harness.variables import GLOBAL

SETUP_GUID = "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"
HIDDEN = 8
SHOTS = pathlib.Path(__file__).resolve().parents[2] / "build" / "screenshots"


def keep(setup, name):
    SHOTS.mkdir(parents=True, exist_ok=True)
    setup.machine.screenshot().save(SHOTS / f"system_{name}.png")


def boot_order(machine):
    data = machine.variables.get("BootOrder", GLOBAL)
    return list(struct.unpack(f"<{len(data) // 2}H", data))


def drag(machine, start, end, steps=8):
    machine.move_pointer(*start)
    machine.button(True)
    for step in range(1, steps + 1):
        machine.move_pointer(start[0] + (end[0] - start[0]) * step // steps,
                             start[1] + (end[1] - start[1]) * step // steps)
        time.sleep(0.05)
    machine.button(False)


def test_setup_opens_in_zo_mode_and_f7_goes_both_ways(setup):
    setup.enter()
    setup.wait_for("Advanced Mode(F7)")
    setup.wait_for("SATA Information")
    time.sleep(6)  # a round of readings
    keep(setup, "zo_mode")
    setup.press("f7")
    setup.wait_for("ZoMode(F7)")
    setup.press("f7")
    setup.wait_for("Advanced Mode(F7)")


def test_a_release_near_the_press_clicks_also_in_the_report_that_moves(setup):
    setup.enter()
    machine = setup.machine
    for offset, switches in (21, False), (20, True):
        x, y = setup.wait_for("Advanced Mode(F7)").centre
        machine.move_pointer(x, y)
        time.sleep(0.3)
        machine.button(True)
        time.sleep(0.3)
        machine.release_at(x + offset, y)
        time.sleep(2)
        setup.wait_until_settled()
        assert bool(setup.find("ZoMode(F7)")) == switches, f"released {offset} pixels away"
        setup.put_pointer_away()


LIGHTING_BUTTON = "NIMB ON/OFF(F4)"
# The popup's left edge is the button's, and its top 3 pixels below the button: its first option
# starts a little left of the button's text, whose icon stands before it, and just below it.
TEXT_BEHIND_ICON = range(1, 21)
BELOW_BUTTON = range(1, 25)


def check_lighting_popup_opens_under_its_button(setup, mode):
    """By F4 and by a click, in the mode that is on the screen."""
    button = setup.wait_for(LIGHTING_BUTTON)  # Found before it has the focus, which lights it.
    for way, open_popup in [("key", lambda: setup.press("f4")),
                            ("click", lambda: setup.click(*button.centre))]:
        open_popup()
        first = setup.wait_for("OFF")
        keep(setup, f"{mode}_lighting_popup_by_{way}")
        assert button.left - first.left in TEXT_BEHIND_ICON, (way, button, first)
        assert first.top - button.bottom in BELOW_BUTTON, (way, button, first)
        assert setup.find("ON", (first.left - 20, first.bottom, button.right, first.bottom + 40))
        setup.press("esc")
        setup.wait_until_gone("OFF")


def test_lighting_popup_opens_under_its_button_by_key_and_by_click(setup):
    setup.enter()
    setup.wait_for("Advanced Mode(F7)")
    check_lighting_popup_opens_under_its_button(setup, "zo_mode")


def test_dragged_boot_entry_keeps_every_option_in_the_order_once(setup):
    machine = setup.machine
    numbers = list(range(1, 13))
    for number in numbers:
        attributes = {3: 1 | HIDDEN, 5: 0}.get(number, 1)
        machine.variables.set(f"Boot{number:04X}", GLOBAL,
                              load_option(f"Disk {number}", file_node(f"\\disk{number}.efi"),
                                          attributes=attributes))
    machine.variables.set("BootOrder", GLOBAL, words(*numbers))
    setup.enter()
    first = setup.wait_for("Disk 1")
    second = setup.find("Disk 2")
    assert not setup.find("Disk 3") and not setup.find("Disk 5")
    before = boot_order(machine)

    drag(machine, second.centre, (first.centre[0], first.centre[1] - 20))
    time.sleep(1)
    keep(setup, "zo_mode_boot_list")
    setup.press("f10")
    setup.wait_for("Save configuration and reset?", DIALOG)
    setup.machine.press("ret")
    setup.enter_from_post()

    after = boot_order(machine)
    assert len(set(after)) == len(after), "every option once"
    expected = [{1: 2, 2: 1}.get(number, number) for number in before]
    # The firmware may have found another device meanwhile; the others keep their places.
    assert [number for number in after if number in before] == expected


def curve_points(picture):
    """The middles of the chart's draggable points, left to right: red discs inside the chart."""
    pixels = numpy.asarray(picture)[244:510, 325:840].astype(int)
    red = (pixels[:, :, 0] > 230) & (pixels[:, :, 1] < 40) & (abs(pixels[:, :, 2] - 55) < 30)
    ys, xs = numpy.nonzero(red)
    points = []
    for x in sorted(set(xs)):
        if points and x - points[-1][-1][0] <= 2:
            points[-1].append((x, int(numpy.median(ys[xs == x]))))
        else:
            points.append([(x, int(numpy.median(ys[xs == x])))])
    return [(325 + group[len(group) // 2][0], 244 + group[len(group) // 2][1])
            for group in points if len(group) >= 6]


def test_dragged_fan_point_is_programmed_and_stays_after_the_reset(setup):
    setup.enter()
    setup.wait_for("Advanced Mode(F7)")
    setup.press("f6")
    setup.click_text("Manual")
    time.sleep(0.5)
    machine = setup.machine
    points = curve_points(machine.screenshot())
    assert len(points) == 3, points
    before = machine.variables.get("XiFan", SETUP_GUID)
    drag(machine, points[1], (points[1][0], points[1][1] - 40))
    time.sleep(0.5)
    keep(setup, "xifan_drag")
    setup.click_text("Apply")
    machine.wait_for_log("fans: 0:64 = ")
    setup.click_text("Exit (ESC)")
    setup.wait_for("Advanced Mode(F7)")
    setup.press("f10")
    setup.wait_for("Save configuration and reset?", DIALOG)
    machine.press("ret")
    setup.enter_from_post()
    after = machine.variables.get("XiFan", SETUP_GUID)
    assert after[1] == 3, "the CPU fan runs its manual curve"
    assert after[9] > (before[9] if before else 0), "point 2 of the first profile is higher"


def test_fan_page_programs_the_controller_and_the_curve_stays(setup):
    setup.enter()
    setup.wait_for("Advanced Mode(F7)")
    setup.press("f6")
    setup.wait_for("Optimize All")
    setup.click_text("Full Speed")
    machine = setup.machine
    machine.wait_for_log("fans: 0:63 = FF")
    keep(setup, "xifan")
    setup.click_text("Exit (ESC)")
    setup.wait_for("Advanced Mode(F7)")
    setup.press("f10")
    setup.wait_for("Save configuration and reset?", DIALOG)
    machine.press("ret")
    setup.enter_from_post()
    assert machine.variables.get("XiFan", SETUP_GUID)[0] == 0  # control off: full speed
