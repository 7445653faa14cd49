"""What a virtual machine keeps between runs: its variables, its flash chip and its USB stick."""

import hashlib
import os
import pathlib
import shutil
import subprocess

from lib.command import SourceError

ROOT = pathlib.Path(__file__).resolve().parents[2]
# VORN_BUILD names another firmware build, such as one made with other settings.
BUILD = pathlib.Path(os.environ.get("VORN_BUILD", ROOT / "build" / "firmware")).resolve()
STOCK_CODE = pathlib.Path("/usr/share/OVMF/OVMF_CODE_4M.fd")
STOCK_VARIABLES = pathlib.Path("/usr/share/OVMF/OVMF_VARS_4M.fd")

MIB = 1 << 20
FLASH_SIZE = 16 * MIB
STICK_SIZE = 64 * MIB


def mtools(tool, image, *arguments):
    """Runs one of the mtools on a FAT image and returns what it printed."""
    result = subprocess.run([tool, "-i", image, *arguments], capture_output=True,
                            env={**os.environ, "MTOOLS_SKIP_CHECK": "1"})
    if result.returncode != 0:
        raise SourceError(f"{tool} {image}: {result.stderr.decode().strip()}")
    return result.stdout


def make_stick(image, folder=None, size=STICK_SIZE, label="VORN USB"):
    """An unpartitioned FAT image with the contents of `folder`."""
    with open(image, "wb") as file:
        file.truncate(size)
    mtools("mformat", image, "-T", str(size // 512), "-h", "16", "-s", "32", "-v", label, "::")
    if folder and (entries := sorted(pathlib.Path(folder).glob("*"))):
        mtools("mcopy", image, "-s", *entries, "::/")


def write_flash(image, volume):
    pathlib.Path(image).write_bytes(volume.ljust(FLASH_SIZE, b"\xff"))


class MachineState:
    def __init__(self, folder):
        self.folder = pathlib.Path(folder).resolve()
        self.variables = self.folder / "vars.fd"
        self.flash = self.folder / "flash.img"
        self.stick = self.folder / "usb0.img"
        self._flash_origin = self.folder / "flash.origin"

    def prepare(self):
        """Makes what is missing. The flash, which the firmware may have updated, is kept until
        there is a build other than the one that it was made from."""
        built = BUILD / "VornSetup.fv"
        if not built.exists():
            raise SourceError("the firmware is not built; run make")
        if not STOCK_VARIABLES.exists():
            raise SourceError("Debian's ovmf package is missing; run tools/install-packages")
        self.folder.mkdir(parents=True, exist_ok=True)
        if not self.variables.exists():
            shutil.copyfile(STOCK_VARIABLES, self.variables)
        if not self.stick.exists():
            make_stick(self.stick, BUILD / "stick")

        volume = built.read_bytes()
        origin = hashlib.sha256(volume).hexdigest()
        known = self._flash_origin.read_text() if self._flash_origin.exists() else None
        if origin != known or not self.flash.exists():
            write_flash(self.flash, volume)
            self._flash_origin.write_text(origin)


def built_version():
    """The firmware version that the build wrote into the volume."""
    return (BUILD / "generated" / "firmware_identity").read_bytes()[:4].decode()
