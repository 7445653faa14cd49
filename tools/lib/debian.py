"""Debian packages that are unpacked into a cache, and not installed: installing a server would
start it, and installing a kernel would change how this computer boots."""

import fcntl
import os
import pathlib
import subprocess
import tempfile

from lib.command import SourceError

CACHE = pathlib.Path(os.environ.get("XDG_CACHE_HOME") or pathlib.Path.home() / ".cache")
CACHE = CACHE / "vorn-setup" / "packages"


def _run(*command, folder):
    result = subprocess.run(command, cwd=folder, capture_output=True, text=True)
    if result.returncode != 0:
        raise SourceError(f"{' '.join(map(str, command))} failed:\n{result.stderr}")
    return result.stdout


def _download(name, work):
    """With a package index of its own, because the system's may be stale or missing."""
    (work / "lists" / "partial").mkdir(parents=True)
    options = ["-o", f"Dir::State::Lists={work}/lists", "-o", f"Dir::Cache={work}",
               "-o", "APT::Sandbox::User=root", "-o", "Acquire::Retries=3"]
    subprocess.run(["apt-get", *options, "update"], capture_output=True)
    if name == "linux-image-amd64":  # It only names the current kernel's package.
        name = _run("apt-cache", *options, "depends", name, folder=work).split()[2]
    _run("apt-get", *options, "download", name, folder=work)
    return next(work.glob("*.deb"))


def unpacked(name):
    """The folder that holds the package's files."""
    CACHE.mkdir(parents=True, exist_ok=True)
    with open(CACHE / f".{name}.lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if not (CACHE / name).exists():
            with tempfile.TemporaryDirectory(dir=CACHE) as work:
                _run("dpkg-deb", "-x", _download(name, pathlib.Path(work)), "files", folder=work)
                os.rename(f"{work}/files", CACHE / name)
    return CACHE / name
