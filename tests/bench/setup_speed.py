#!/usr/bin/python3 -B
"""How quickly setup answers, in the virtual machine.

The firmware stamps its moments with the processor's time-stamp counter and logs them ("speed:
..."). The counter's rate does not matter: every figure here is a ratio of two counts of one run.
The unit is the floor, what blending one whole screen and copying it to the display cost.

- a focus move reaches the screen within 5 floors;
- a page that was built before reaches the screen within 30 floors;
- from the setup key to the first whole frame takes at most a quarter of the time that the
  platform took to start, from the reset to the hand-off to the power-on flow.

The moves and page switches are judged by their median, as one that the host computer happened
to interrupt says nothing about setup; the worst is printed beside it. It prints its figures and
says whether they keep to those bounds; a busy computer can fail it, so no test run includes it.
"""

import pathlib
import re
import statistics
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
sys.path[:0] = [str(ROOT / "tools"), str(ROOT / "tests" / "system")]

from harness.machine import Machine  # noqa: E402
from harness.setup_user import SetupUser  # noqa: E402

FOCUS_MOVE_FLOORS = 5
BUILT_PAGE_FLOORS = 30
START_UP_SHARE = 0.25
FOCUS_MOVES = 12
PAGE_VISITS = 3
# The tabs walked to and fro; each page is built on the first visit and only shown after that.
TABS = ["Main", "Advanced"]

KEY_SHOWN = r"^speed: key 0x[0-9a-f]+ shown after (\d+)$"


def count(machine, pattern):
    """The first such figure in the whole log, whatever was read of it before."""
    search = re.compile(pattern, re.M).search
    return int(machine.wait_until(lambda: search(machine.log()), f"/{pattern}/").group(1))


def key_figure(setup, key):
    """Presses a key and returns what it took to show, in counts."""
    machine = setup.machine
    while machine.find_in_log(KEY_SHOWN):  # Moves past what came before.
        pass
    setup.press(key)
    return int(machine.wait_for_log(KEY_SHOWN).group(1))


def measure(setup):
    machine = setup.machine
    machine.start()
    setup.enter_from_post()
    hand_off = count(machine, r"^speed: hand-off at (\d+)$")
    setup_key = count(machine, r"^speed: setup key to first frame (\d+)$")
    floor = count(machine, r"^speed: floor (\d+)$")
    setup.to_advanced_mode()

    setup.open_tab(TABS[0])
    focus_moves = [key_figure(setup, "down" if i % 2 == 0 else "up") for i in range(FOCUS_MOVES)]

    setup.open_tab(TABS[1])
    built_pages = []
    for _ in range(PAGE_VISITS):
        built_pages.append(key_figure(setup, "left"))
        built_pages.append(key_figure(setup, "right"))

    return {
        "floor": floor,
        "focus move": [figure / floor for figure in focus_moves],
        "page already built": [figure / floor for figure in built_pages],
        "setup key to first frame": setup_key / hand_off,
    }


def report(figures):
    print(f"floor (one full-screen blend and Blt): {figures['floor']} counts")
    verdicts = []
    for name, bound in ("focus move", FOCUS_MOVE_FLOORS), ("page already built", BUILT_PAGE_FLOORS):
        ratios = figures[name]
        median = statistics.median(ratios)
        verdicts.append(median <= bound)
        print(f"{name}: median {median:.2f} floors (at most {bound}), worst {max(ratios):.2f} "
              f"{'pass' if verdicts[-1] else 'FAIL'}")
    share = figures["setup key to first frame"]
    verdicts.append(share <= START_UP_SHARE)
    print(f"setup key to first frame: {share:.3f} of the platform's start-up "
          f"(at most {START_UP_SHARE}) {'pass' if verdicts[-1] else 'FAIL'}")
    return all(verdicts)


def main():
    with tempfile.TemporaryDirectory(prefix="vorn-") as folder:
        machine = Machine(pathlib.Path(folder))
        try:
            figures = measure(SetupUser(machine))
        finally:
            machine.stop()
    return 0 if report(figures) else 1


if __name__ == "__main__":
    sys.exit(main())
