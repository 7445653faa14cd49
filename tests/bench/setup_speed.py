#!/usr/bin/python3 -B
"""How quickly setup answers and how much it takes, in the virtual machine.

The firmware stamps its moments with the processor's time-stamp counter and logs them ("speed:
..."). The counter's rate does not matter: every time here is a ratio of two counts of one run of
the machine. Two units: the platform's start-up, from the reset to the start of the board's
loader, and the floor, what blending one whole screen and copying it to the display cost.

- from the driver's entry to the payload that it boots, with no time-out and the logo shown,
  at most a fiftieth of the start-up, by the median of five starts that follow the machine's
  first (which writes the board's variables, as only a new machine does);
- from the setup key to the first whole frame, at most a twentieth of the start-up, by the median
  of five entries, each on a start of its own;
- ZO Mode is whole in that first frame: in the three seconds after it, until a key, nothing is
  drawn again but its live views (the clock, the readings, the turning fans), which the firmware
  reports by name ("speed: drawn after first frame: ...");
- a focus move reaches the screen within 5 floors by its median and 15 at worst, of 100;
- a page that was built before reaches the screen within 30 floors;
- the driver's image is at most 2 MiB and the whole firmware volume at most 6 MiB;
- setup holds at most 128 MiB of the pool at once while it is walked through every screen.

It prints a table of the figures beside their bounds, each start's share, and the views that were
drawn after the first frame. The host's other work can slow one start of the guest against its own
start-up, which is why the two shares are medians; a busy computer can still fail it, so no test run
includes it.
"""

import pathlib
import re
import statistics
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
sys.path[:0] = [str(ROOT / "tools"), str(ROOT / "tests" / "system")]

from harness.load_options import words  # noqa: E402
from harness.machine import Machine  # noqa: E402
from harness.setup_user import DIALOG, SetupUser  # noqa: E402
from lib.machine_state import BUILD  # noqa: E402

MIB = 1 << 20
SETUP_GUID = "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"

BOOT_SHARE = 0.02
FIRST_FRAME_SHARE = 0.05
DRAWN_LATE_VIEWS = 0
FOCUS_MOVE_MEDIAN_FLOORS = 5
FOCUS_MOVE_WORST_FLOORS = 15
BUILT_PAGE_FLOORS = 30
IMAGE_BYTES = 2 * MIB
VOLUME_BYTES = 6 * MIB
POOL_BYTES = 128 * MIB

BOOTS = 5
ENTRIES = 5
FOCUS_MOVES = 100
PAGE_VISITS = 5
# The tabs of Advanced Mode from left to right.
TABS = ["My Favorites", "Main", "Tuning", "Advanced", "Monitor", "Boot", "Tool", "Exit"]

KEY_SHOWN = r"^speed: key 0x[0-9a-f]+ shown after (\d+)$"
POOL_PEAK = r"^speed: peak pool (\d+) bytes$"
DRAWN_LATE = r"^speed: drawn after first frame: (.*)$"
WATCH_ENDED = r"^speed: first frame watch ended after (\d+) ms \((.*)\), (\d+) views drawn$"


def count(machine, pattern):
    """The first such figure in the whole log, whatever was read of it before."""
    search = re.compile(pattern, re.M).search
    return int(machine.wait_until(lambda: search(machine.log()), f"/{pattern}/").group(1))


def last_count(machine, pattern):
    return int(re.findall(pattern, machine.log(), re.M)[-1])


def key_figure(setup, key):
    """Presses a key and returns what it took to show, in counts. Nothing looks at the screen
    until the figure is in the log: a screenshot stops the machine while it is taken."""
    machine = setup.machine
    while machine.find_in_log(KEY_SHOWN):  # Moves past what came before.
        pass
    machine.press(key)
    figure = int(machine.wait_for_log(KEY_SHOWN).group(1))
    setup.wait_until_settled()
    return figure


def measure_boot(folder):
    """A machine that shows the logo and boots the stick's payload at once: each later start's
    share of the start-up, from the driver's entry to the payload."""
    machine = Machine(folder)
    machine.variables.set("BootTimeout", SETUP_GUID, words(0))
    shares = []
    for start in range(BOOTS + 1):
        try:
            machine.start()
            payload = count(machine, r"^speed: payload at (\d+)$")
            entry = count(machine, r"^speed: driver entry at (\d+)$")
            start_up = count(machine, r"^speed: loader at (\d+)$")
        finally:
            machine.stop()
        if start > 0:
            shares.append((payload - entry) / start_up)
    return shares


def enter_setup(machine):
    """Starts the machine and presses Del until setup shows its first frame; that frame's share of
    the start-up."""
    machine.start()
    machine.wait_for_log("board: hand-off")

    def has_entered():
        machine.press("delete")
        time.sleep(0.1)
        return machine.find_in_log(r"^speed: setup key to first frame (\d+)$")

    first_frame = int(machine.wait_until(has_entered, "setup to be entered").group(1))
    return first_frame / count(machine, r"^speed: loader at (\d+)$")


def tour(setup):
    """Every screen once, from ZO Mode, where setup opens, through every tab of Advanced Mode and
    its tools, and back."""
    setup.press("f7")
    setup.wait_for("Advanced Mode(F7)")
    setup.press("f6")
    setup.wait_for("Optimize All")
    setup.press("esc")
    setup.press("f8")
    setup.wait_for("Boot Menu", DIALOG)
    setup.click_text("Cancel", DIALOG)
    setup.to_advanced_mode()
    for tab in TABS:
        setup.open_tab(tab)
    setup.open_tab("Main")
    setup.activate("Security")
    setup.press("esc")
    setup.open_tab("Advanced")
    for page in "CPU Configuration", "SATA Configuration":
        setup.activate(page)
        setup.press("esc")
    setup.open_tab("Tool")
    setup.activate("ZO Flash")
    setup.wait_for("Please select the BIOS update method.", DIALOG)
    setup.click_text("via Storage Devices(s)", DIALOG)
    setup.click_text("Next", DIALOG)
    setup.wait_until_gone("Please select the BIOS update method.", DIALOG)
    setup.click_text("fs1:\\ [63 MB]")
    setup.wait_for("Z990M-ACE-VORN-1900.CAP")
    setup.press("esc")
    setup.wait_for("Do you want to leave ZO Flash 3?", DIALOG)
    setup.press("ret")
    setup.press("f3")
    setup.wait_for("Setup Tree Map")
    setup.press("esc")
    setup.press("f9")
    setup.wait_for("Search")
    setup.type("cpu")
    setup.press("ret")
    setup.press("esc")
    setup.press("f7")
    setup.wait_for("Advanced Mode(F7)")


def measure_setup(folder):
    machine = Machine(folder)
    setup = SetupUser(machine)
    first_frames = []
    for _ in range(ENTRIES - 1):
        try:
            first_frames.append(enter_setup(machine))
        finally:
            machine.stop()
    try:
        # The first frame is in the log before anything looks at the screen, and the watch after
        # it ends before anything is pointed at.
        first_frames.append(enter_setup(machine))
        watch = machine.wait_for_log(WATCH_ENDED)
        drawn_late = re.findall(DRAWN_LATE, machine.log()[:watch.start()], re.M)
        setup.wait_for("Search on FAQ")
        setup.put_pointer_away()
        floor = count(machine, r"^speed: floor (\d+)$")
        setup.to_advanced_mode()

        setup.open_tab("Main")
        moves = [key_figure(setup, "down" if i % 2 == 0 else "up") for i in range(FOCUS_MOVES)]

        setup.open_tab("Advanced")
        pages = []
        for _ in range(PAGE_VISITS):
            pages.append(key_figure(setup, "left"))
            pages.append(key_figure(setup, "right"))

        tour(setup)
        pool = last_count(machine, POOL_PEAK)
    finally:
        machine.stop()
    return {
        "floor": floor,
        "first frames": first_frames,
        "drawn late": {"count": int(watch.group(3)), "names": drawn_late,
                       "watched": f"{watch.group(1)} ms, until {watch.group(2)}"},
        "moves": [figure / floor for figure in moves],
        "pages": [figure / floor for figure in pages],
        "pool": pool,
    }


def rows(boot, setup):
    """(figure, measured, bound, unit) of each line of the table."""
    moves, pages, frames = setup["moves"], setup["pages"], setup["first frames"]
    image = (BUILD / "VornSetup.efi").stat().st_size
    volume = (BUILD / "VornSetup.fv").stat().st_size
    return [
        (f"driver entry to booted payload, time-out 0, median of {len(boot)}",
         statistics.median(boot), BOOT_SHARE, "x start-up"),
        (f"Del to the first whole frame, median of {len(frames)}", statistics.median(frames),
         FIRST_FRAME_SHARE, "x start-up"),
        ("ZO Mode views drawn after its first frame", setup["drawn late"]["count"],
         DRAWN_LATE_VIEWS, "views"),
        (f"focus move, median of {len(moves)}", statistics.median(moves),
         FOCUS_MOVE_MEDIAN_FLOORS, "floors"),
        (f"focus move, worst of {len(moves)}", max(moves), FOCUS_MOVE_WORST_FLOORS, "floors"),
        (f"page already built, median of {len(pages)}", statistics.median(pages),
         BUILT_PAGE_FLOORS, "floors"),
        (f"page already built, worst of {len(pages)}", max(pages), BUILT_PAGE_FLOORS, "floors"),
        ("driver image VornSetup.efi", image / MIB, IMAGE_BYTES / MIB, "MiB"),
        ("whole volume VornSetup.fv", volume / MIB, VOLUME_BYTES / MIB, "MiB"),
        ("peak pool over a tour of all screens", setup["pool"] / MIB, POOL_BYTES / MIB, "MiB"),
    ]


def report(table, boot, setup):
    floor, drawn_late = setup["floor"], setup["drawn late"]
    print(f"floor (one full-screen blend and Blt): {floor} counts")
    print("each start, x start-up: boot " + ", ".join(f"{share:.3f}" for share in boot) +
          "; Del " + ", ".join(f"{share:.3f}" for share in setup["first frames"]))
    print(f"watched after the first frame: {drawn_late['watched']}")
    print(f"{'figure':<60} {'measured':>9} {'at most':>8}  {'unit':<11} verdict")
    verdicts = []
    for figure, measured, bound, unit in table:
        verdicts.append(measured <= bound)
        shown = f"{measured:>9}" if isinstance(measured, int) else f"{measured:>9.3f}"
        print(f"{figure:<60} {shown} {bound:>8.2f}  {unit:<11} "
              f"{'pass' if verdicts[-1] else 'FAIL'}")
    if drawn_late["names"]:
        print("drawn after the first frame, besides the live views:")
        print("\n".join(f"  {name}" for name in drawn_late["names"]))
    return all(verdicts)


def main():
    with tempfile.TemporaryDirectory(prefix="vorn-") as folder:
        boot = measure_boot(pathlib.Path(folder) / "boot")
        setup = measure_setup(pathlib.Path(folder) / "setup")
    return 0 if report(rows(boot, setup), boot, setup) else 1


if __name__ == "__main__":
    sys.exit(main())
