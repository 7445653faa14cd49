#!/usr/bin/python3 -B
"""How long the machine takes from QEMU's start to the booted payload, against the stock firmware.

Both machines are the same QEMU with the same OVMF, devices and USB stick, whose payload logs
"speed: payload at N" when it starts. Ours starts the board's loader, which starts the setup
driver, whose power-on flow boots the payload with a time-out of 0. The stock one starts without
the loader: the platform's own boot manager makes a boot option for the stick and boots it. With
--stick-first QEMU tells it to boot the stick before anything else, and it then connects little
more than the stick.

The runs are interleaved in pairs, the order of each pair alternating, so that what the computer
is doing meanwhile weighs on both alike. Two figures per run:

- wall: seconds from starting QEMU to the payload's line in the debug log, as a person waits;
- guest: the time-stamp counter at the payload's start, which counts from the reset, as a ratio
  of ours to the stock firmware's in the same pair.

It prints the medians; a busy computer makes both slower, and the ratio is what to compare.
"""

import argparse
import pathlib
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
sys.path[:0] = [str(ROOT / "tools"), str(ROOT / "tests" / "system")]

from harness.load_options import words  # noqa: E402
from harness.variables import Variables  # noqa: E402
from lib.machine_state import MachineState  # noqa: E402

SETUP_GUID = "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"
PAYLOAD = re.compile(rb"^speed: payload at (\d+)$", re.M)
TIMEOUT = 120
POLL = 0.005
DEFAULT_PAIRS = 7
# QEMU's boot order, which the stock boot manager follows.
STICK_FIRST = ["--", "-global", "usb-storage.bootindex=0"]


def prepare(folder, ours):
    state = MachineState(folder)
    state.prepare()
    if ours:
        Variables(state.variables).set("BootTimeout", SETUP_GUID, words(0))
    return state


def boot_once(state, ours, stick_first=False):
    """(wall seconds, payload's counter) of one start of the machine, from a copy of its state."""
    log = state.folder / "debug.log"
    log.write_bytes(b"")
    command = [ROOT / "tools" / "vm", "--state", state.folder, "--display", "none", "--log", log]
    if not ours:
        command += ["--loader", "none", *(STICK_FIRST if stick_first else [])]
    started = time.monotonic()
    process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
    try:
        while not (match := PAYLOAD.search(log.read_bytes())):
            if process.poll() is not None:
                raise SystemExit(f"QEMU ended before the payload started; see {log}")
            if time.monotonic() - started > TIMEOUT:
                raise SystemExit(f"the payload did not start; see {log}")
            time.sleep(POLL)
        wall = time.monotonic() - started
    finally:
        process.terminate()
        process.wait()
    return wall, int(match.group(1))


def fresh_copy(origin, folder):
    """The state as it was prepared, so that no run finds what an earlier one stored."""
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(origin, folder)
    return MachineState(folder)


def measure(pairs, work, stick_first):
    origins = {ours: prepare(work / f"origin-{ours}", ours).folder for ours in (True, False)}
    # The first start of a new state writes the board's variables; what is measured is a start
    # like every later one.
    for ours in True, False:
        boot_once(MachineState(origins[ours]), ours, stick_first)
    runs = {True: [], False: []}
    for pair in range(pairs):
        for ours in (True, False) if pair % 2 == 0 else (False, True):
            state = fresh_copy(origins[ours], work / "run")
            runs[ours].append(boot_once(state, ours, stick_first))
    return runs


def report(runs):
    ours, stock = runs[True], runs[False]
    print(f"{'run':>4}  {'ours s':>8}  {'stock s':>8}  {'ratio':>6}  {'guest ratio':>11}")
    for number, ((wall, counter), (stock_wall, stock_counter)) in enumerate(zip(ours, stock)):
        print(f"{number + 1:>4}  {wall:8.2f}  {stock_wall:8.2f}  {wall / stock_wall:6.3f}  "
              f"{counter / stock_counter:11.3f}")
    wall = statistics.median(w for w, _ in ours)
    stock_wall = statistics.median(w for w, _ in stock)
    guest = statistics.median(c / s for (_, c), (_, s) in zip(ours, stock))
    print(f"median: ours {wall:.2f} s, stock {stock_wall:.2f} s, ratio {wall / stock_wall:.3f}; "
          f"guest counter ratio {guest:.3f}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--pairs", type=int, default=DEFAULT_PAIRS)
    parser.add_argument("--stick-first", action="store_true",
                        help="the stock firmware boots the stick first by QEMU's boot order")
    options = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="boot-speed-") as work:
        report(measure(options.pairs, pathlib.Path(work), options.stick_first))


if __name__ == "__main__":
    main()
