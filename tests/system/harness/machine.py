"""One virtual machine, started through tools/vm."""

import re
import subprocess
import time

from PIL import Image, ImageChops

from harness.qmp import Qmp
from harness.variables import Variables
from lib.machine_state import BUILD, ROOT, MachineState, mtools

# Only a failing test waits this long; a busy computer can make a passing one slow.
TIMEOUT = 120
TABLET_RANGE = 0x7FFF
SCREEN_SIZE = (1024, 768)

PLAIN_KEYS = {" ": "spc", "\n": "ret", "-": "minus", "=": "equal", ".": "dot", ",": "comma",
              "/": "slash", "\\": "backslash", ";": "semicolon", "'": "apostrophe"}
SHIFTED_KEYS = {"_": "minus", "+": "equal", ":": "semicolon", "?": "slash",
                **dict(zip("!@#$%^&*()", "1234567890"))}


def key_of(character):
    if character in SHIFTED_KEYS:
        return f"shift-{SHIFTED_KEYS[character]}"
    if character.isupper():
        return f"shift-{character.lower()}"
    return PLAIN_KEYS.get(character, character)


def same_picture(first, second):
    return first.size == second.size and ImageChops.difference(first, second).getbbox() is None


class Machine:
    """Its state exists from the start, so a test can arrange it before start()."""

    def __init__(self, folder):
        self.folder = folder
        self.state = MachineState(folder / "state")
        self.state.prepare()
        self.variables = Variables(self.state.variables)
        self.log_path = folder / "debug.log"
        self.qmp = None
        self._process = None
        self._log_position = 0

    # Power

    def start(self, guest=None, board=None, usb=(), network=None, qemu=()):
        """`guest` names a folder of tests/system/guests to run in place of the board's loader;
        `board` is a dictionary of board settings."""
        self.stop()
        socket_path = self.folder / "qmp"
        socket_path.unlink(missing_ok=True)
        self.log_path.write_bytes(b"")
        self._log_position = 0

        command = [ROOT / "tools" / "vm", "--state", self.state.folder, "--display", "none",
                   "--qmp", socket_path, "--log", self.log_path]
        if guest:
            command += ["--loader", BUILD / "guests" / f"{guest}.efi"]
        if network:
            command += ["--network", network]
        for name, value in (board or {}).items():
            command += ["--board", f"{name}={int(value) if isinstance(value, bool) else value}"]
        for image in usb:
            command += ["--usb", image]
        # A test's network comes as a descriptor to inherit.
        self._process = subprocess.Popen([*command, "--", *qemu], stdin=subprocess.DEVNULL,
                                         close_fds=False)

        def connect():
            try:
                return Qmp(socket_path)
            except OSError:
                return None

        self.qmp = self.wait_until(connect, "QEMU's monitor")
        return self

    def stop(self):
        if self.qmp:
            self.qmp.close()
        if self._process:
            self._process.terminate()
            self._process.wait()
        self.qmp = self._process = None

    def reset(self):
        self._log_position = len(self.log())
        self.qmp.call("system_reset")

    # Waiting

    def wait_until(self, condition, what, timeout=TIMEOUT):
        """Returns the condition's first true result."""
        deadline = time.monotonic() + timeout
        while not (result := condition()):
            assert self._process.poll() is None, f"QEMU ended while waiting for {what}"
            assert time.monotonic() < deadline, f"timed out waiting for {what}"
            time.sleep(0.02)
        return result

    def log(self):
        return self.log_path.read_bytes().decode("latin-1")

    def find_in_log(self, pattern):
        """Searches the whole lines that came after the last match, and moves past a match."""
        log = self.log()
        match = re.compile(pattern, re.M).search(log, self._log_position, log.rfind("\n") + 1)
        if match:
            self._log_position = match.end()
        return match

    def wait_for_log(self, pattern, timeout=TIMEOUT):
        return self.wait_until(lambda: self.find_in_log(pattern), f"/{pattern}/ in the log", timeout)

    def wait_for_screen(self, condition, what, timeout=TIMEOUT):
        """Returns the first screenshot for which the condition holds."""
        def look():
            screen = self.screenshot()
            return screen if condition(screen) else None

        return self.wait_until(look, what, timeout)

    # Keyboard and pointer

    def _send(self, *events):
        self.qmp.call("input-send-event", events=[{"type": t, "data": d} for t, d in events])

    def press(self, *keys):
        """Keys have QEMU's names: "ret", "esc", "f10", "delete", "shift-tab", "ctrl-alt-delete"."""
        for chord in keys:
            names = chord.split("-")
            for down, order in (True, names), (False, reversed(names)):
                self._send(*(("key", {"down": down, "key": {"type": "qcode", "data": name}})
                             for name in order))

    def type(self, text):
        self.press(*map(key_of, text))

    def press_seen(self, *keys, timeout=10):
        """Presses each key once the one before has shown on the screen. A text prompt drops keys
        that arrive together, and a busy computer brings them together. A key that changes nothing
        costs the timeout."""
        for key in keys:
            before = self.screenshot()
            self.press(key)
            deadline = time.monotonic() + timeout
            while same_picture(self.screenshot(), before) and time.monotonic() < deadline:
                time.sleep(0.02)

    def type_seen(self, text):
        self.press_seen(*map(key_of, text))

    def wait_until_still(self, seconds=0.5):
        """Until the screen has held still for so long, such as a prompt that is being drawn."""
        def still():
            first = self.screenshot()
            time.sleep(seconds)
            return same_picture(first, self.screenshot())

        self.wait_until(still, "the screen to hold still")

    @staticmethod
    def _place(x, y):
        return [("abs", {"axis": axis, "value": int((position + 0.5) * TABLET_RANGE / size)})
                for axis, position, size in zip("xy", (x, y), SCREEN_SIZE)]

    def move_pointer(self, x, y):
        self._send(*self._place(x, y))

    def button(self, down, button="left"):
        self._send(("btn", {"down": down, "button": button}))

    def release_at(self, x, y, button="left"):
        """Moves and lets go in one event list, which the tablet reports as one change."""
        self._send(*self._place(x, y), ("btn", {"down": False, "button": button}))

    def click(self, x, y, button="left"):
        """Buttons are "left", "right", "middle", "wheel-up" and "wheel-down"."""
        self.move_pointer(x, y)
        self.button(True, button)
        self.button(False, button)

    # What the machine shows and stores

    def screenshot(self):
        path = self.folder / "screen.ppm"
        self.qmp.call("screendump", filename=str(path))
        with Image.open(path) as image:
            return image.convert("RGB")

    def stick_files(self, image=None):
        """The paths of all the files on a USB stick, such as "/EFI/BOOT/BOOTX64.EFI"."""
        listing = mtools("mdir", image or self.state.stick, "-/", "-b", "::").decode()
        return [line.removeprefix("::") for line in listing.splitlines() if not line.endswith("/")]

    def read_stick(self, path, image=None):
        return mtools("mcopy", image or self.state.stick, f"::{path}", "-")

    def write_stick(self, path, data, image=None):
        source = self.folder / "file"
        source.write_bytes(data)
        mtools("mcopy", image or self.state.stick, "-o", source, f"::{path}")
