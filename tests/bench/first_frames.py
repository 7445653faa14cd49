#!/usr/bin/python3 -B
"""What the screen shows, frame by frame, after the setup key.

Starts the machine, presses Del while the logo is up, and takes QEMU's screendumps one after the
other for a while after the firmware has logged setup's first frame. The frames go into a folder,
numbered, with an index that gives each one's host time since the first Del and the box of the
pixels that changed since the frame before; the speed lines that the firmware logged meanwhile are
listed beside the frame that followed them.

A screendump holds QEMU's lock while it copies and writes the picture, and the guest's processor
stands still at its next port or timer access until the dump is done. Dumped back to back, the
guest gets about one millisecond in eight: setup takes up to two or three times as long to reach
its first frame as without them (the index gives the guest's own count, which `make bench` takes
without dumps), and the time between two frames is the least that a change can seem to take.
Worse, setup measures its millisecond clock once, against a Stall of one millisecond; a dump that
lands on all three tries makes that clock run several times too slow for the rest of the run, and
then the fans turn slowly and the watch after the first frame outlasts the look. `--gap` leaves
the guest that many milliseconds between two dumps.

    tests/bench/first_frames.py [--out FOLDER] [--seconds 3.5] [--gap 0]
"""

import argparse
import pathlib
import re
import statistics
import sys
import tempfile
import time

from PIL import Image, ImageChops

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
sys.path[:0] = [str(ROOT / "tools"), str(ROOT / "tests" / "system")]

from harness.machine import Machine  # noqa: E402

FIRST_FRAME = re.compile(r"^speed: setup key to first frame (\d+)$", re.M)
LOADER = re.compile(r"^speed: loader at (\d+)$", re.M)
SPEED_LINE = re.compile(r"^speed: .*$", re.M)
# The machine takes Del only once the logo's key check runs; until setup's first frame is logged,
# it is pressed again at this pace, and setup makes nothing of the presses that come late.
PRESS_PERIOD = 0.1


def dump(machine, path):
    """Returns the host times at which the dump was asked for and at which it was written."""
    asked = time.monotonic()
    machine.qmp.call("screendump", filename=str(path))
    return asked, time.monotonic()


def take_frames(machine, folder, seconds, gap):
    """Dumps as fast as they come from the first Del until `seconds` after the first frame's line.
    Returns (path, asked, written, speed lines logged before it) of each frame and the time of the
    first Del."""
    frames = []
    first_press = last_press = time.monotonic()
    machine.press("delete")
    entered_at = None
    seen = 0
    while entered_at is None or time.monotonic() < entered_at + seconds:
        now = time.monotonic()
        if entered_at is None and now - last_press >= PRESS_PERIOD:
            machine.press("delete")
            last_press = now
        path = folder / f"{len(frames):04d}.ppm"
        asked, written = dump(machine, path)
        log = machine.log()
        lines = SPEED_LINE.findall(log, seen, log.rfind("\n") + 1)
        seen = log.rfind("\n") + 1
        frames.append((path, asked, written, lines))
        if entered_at is None and FIRST_FRAME.search(log):
            entered_at = time.monotonic()
        time.sleep(gap)
    return frames, first_press


def index(frames, first_press, out, log):
    """Writes the frames as PNG files and the index; returns the index's lines."""
    lines = []
    before = None
    for number, (path, asked, written, speed_lines) in enumerate(frames):
        with Image.open(path) as picture:
            frame = picture.convert("RGB")
        frame.save(out / f"{number:04d}.png")
        path.unlink()
        box = ImageChops.difference(before, frame).getbbox() if before else (0, 0, *frame.size)
        moment = (asked + written) / 2 - first_press
        change = "no change" if box is None else (
            f"changed {box[0]},{box[1]} to {box[2]},{box[3]} "
            f"({box[2] - box[0]}x{box[3] - box[1]})")
        lines.append(f"{number:04d}  {moment:+7.3f} s  dump {1000 * (written - asked):4.0f} ms  "
                     f"{change}")
        lines += [f"      log: {line}" for line in speed_lines]
        before = frame
    durations = [written - asked for _, asked, written, _ in frames]
    lines.append(f"{len(frames)} frames; a dump took {1000 * statistics.median(durations):.0f} ms "
                 f"by its median and {1000 * max(durations):.0f} ms at worst, the guest standing "
                 f"still meanwhile")
    first_frame, start_up = FIRST_FRAME.search(log), LOADER.search(log)
    if first_frame and start_up:
        lines.append(f"the guest's own count from Del to the first frame: "
                     f"{int(first_frame.group(1)) / int(start_up.group(1)):.3f} x start-up "
                     f"(make bench measures it without dumps)")
    (out / "index.txt").write_text("\n".join(lines) + "\n")
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=pathlib.Path, default=ROOT / "build" / "first-frames",
                        help="the folder for the frames and their index (emptied first)")
    parser.add_argument("--seconds", type=float, default=3.5,
                        help="how long to look after the first frame is logged")
    parser.add_argument("--gap", type=float, default=0,
                        help="milliseconds between the end of one dump and the next")
    arguments = parser.parse_args()

    out = arguments.out
    out.mkdir(parents=True, exist_ok=True)
    for old in out.glob("*.png"):
        old.unlink()
    with tempfile.TemporaryDirectory(prefix="vorn-") as folder:
        machine = Machine(pathlib.Path(folder))
        try:
            machine.start()
            machine.wait_for_log("board: hand-off")
            frames, first_press = take_frames(machine, out, arguments.seconds,
                                              arguments.gap / 1000)
        finally:
            machine.stop()
        lines = index(frames, first_press, out, machine.log())
    # The frames that changed nothing are only in the index.
    print("\n".join(line for line in lines if "no change" not in line))
    print(f"frames and index.txt in {out}")


if __name__ == "__main__":
    main()
