import pathlib
import re
import shutil
import tempfile

import pytest

from harness.concentrator import Concentrator
from harness.machine import Machine
from harness.setup_user import SetupUser
from lib.machine_state import ROOT
from lib.update_server import UpdateServer

FAILURES = ROOT / "build" / "failures"


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item):
    """Keeps a failed test's last screen and log in build/failures."""
    report = (yield).get_result()
    machine = getattr(item, "machine", None)
    if not report.failed or not machine or not machine.log_path.exists():
        return
    FAILURES.mkdir(parents=True, exist_ok=True)
    stem = FAILURES / re.sub(r"\W+", "_", item.name)
    shutil.copyfile(machine.log_path, f"{stem}.log")
    tail = "\n".join(machine.log().splitlines()[-30:])
    report.sections.append((f"the end of {stem}.log", tail))
    try:
        if machine.qmp:
            machine.screenshot().save(f"{stem}.png")
    except OSError:
        pass  # QEMU has ended, and its screen with it.


@pytest.fixture
def machine(request):
    """A factory-new machine that is still switched off."""
    # Not tmp_path: the path of a Unix socket must be short.
    with tempfile.TemporaryDirectory(prefix="vorn-") as folder:
        request.node.machine = Machine(pathlib.Path(folder))
        yield request.node.machine
        request.node.machine.stop()
        del request.node.machine


@pytest.fixture
def server(tmp_path):
    """A private network on which nothing runs yet; give its `netdev` to the machine."""
    with UpdateServer(tmp_path) as network:
        yield network


@pytest.fixture
def concentrator(tmp_path):
    """A PPPoE server that is still switched off; give its `netdev` to the machine."""
    provider = Concentrator(tmp_path)
    yield provider
    print(provider.console())
    provider.stop()


@pytest.fixture
def setup(machine):
    """Somebody in front of that machine who knows their way around the setup program."""
    return SetupUser(machine)
