"""The graphics kit and the board's pointer driver on the real firmware."""

import re


def test_the_kit_works_on_the_firmware_runtime(machine):
    machine.start(guest="kit_probe").wait_for_log("kit: done")
    log = machine.log()
    assert "3 fonts, the embedded one too" in log
    assert "half a picture is refused" in log

    took = {name: int(us) for name, us in re.findall(r"kit: (.+) takes (\d+) us", log)}
    for cheap in "fill", "clear layer", "frame":
        assert took[cheap] < took["fade"], f"{cheap} has lost its fast path"


def test_the_tablet_reports_corners_buttons_and_wheel(machine):
    machine.start(guest="pointer_probe").wait_for_log("pointer: 512 384 code 0")
    for x, y in (0, 0), (1023, 767):
        machine.move_pointer(x, y)
        machine.wait_for_log(f"pointer: {x} {y} code 0")
    for button, code in ("left", 6), ("right", 1), ("middle", 4), ("wheel-up", 7), ("wheel-down", 10):
        machine.click(300, 200, button)
        machine.wait_for_log(f"pointer: 300 200 code {code}")
        machine.wait_for_log("pointer: 300 200 code 0")


def test_a_release_with_a_move_is_one_change(machine):
    machine.start(guest="pointer_probe").wait_for_log("pointer: 512 384 code 0")
    machine.move_pointer(300, 200)
    machine.wait_for_log("pointer: 300 200 code 0")
    machine.button(True)
    machine.wait_for_log("pointer: 300 200 code 6")
    machine.release_at(320, 200)
    # Held at the new place, the press would have moved before its release.
    assert machine.wait_for_log(r"^pointer: .*$").group() == "pointer: 320 200 code 0"


def test_a_mouse_can_come_and_go(machine):
    machine.start(guest="pointer_probe").wait_for_log("pointer: 512 384 code 0")
    machine.qmp.call("device_add", driver="usb-mouse", id="mouse")

    def nudged():
        machine.qmp.call("input-send-event", events=[{"type": "rel", "data": {"axis": "y", "value": -1}}])
        return machine.find_in_log(r"pointer: 512 \d+ code 0")

    machine.wait_until(nudged, "the mouse's first move")
    machine.button(True)
    machine.wait_for_log("code 6")
    machine.qmp.call("device_del", id="mouse")
    machine.wait_for_log("code 0")
    machine.move_pointer(7, 9)
    machine.wait_for_log("pointer: 7 9 code 0")
