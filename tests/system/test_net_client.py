"""The network client alone, on the stock network stack, against servers that others wrote."""

import random
import signal
import zlib

import pytest

from harness.concentrator import ACCOUNT, ASSIGNED_ADDRESS, PASSWORD
from harness.net_job import outcome, start_download

INVALID_PARAMETER, UNSUPPORTED = 2, 3
DONE = ("disconnect", 0)
IMAGE = random.Random(1).randbytes(300_000)
IMAGE_LINE = f"net: image {zlib.crc32(IMAGE):08x}"


def test_a_closed_connection_is_opened_once_more(machine, server):
    path = server.site.release(1900, IMAGE)
    server.start_all()
    # The first nginx takes the connection and never answers; a second one takes its place.
    server.signal("http", signal.SIGSTOP)
    start_download(machine, server, path)
    machine.wait_for_log("Download_File")
    machine.qmp.call("stop")
    server.stop("http")
    server.start_http()
    machine.qmp.call("cont")
    assert outcome(machine) == DONE
    assert IMAGE_LINE in machine.log()


@pytest.mark.parametrize("authentication", ["pap", "chap", None])
def test_download_over_pppoe(machine, concentrator, authentication):
    path = concentrator.site.release(1900, IMAGE)
    concentrator.start(authentication)
    start_download(machine, concentrator, path, ACCOUNT, PASSWORD)
    assert outcome(machine) == DONE
    log = machine.log()
    assert IMAGE_LINE in log and f"IpConfig!! {ASSIGNED_ADDRESS}" in log
    assert PASSWORD not in log and PASSWORD.encode().hex() not in log.replace(" ", "").lower()


@pytest.mark.parametrize("authentication", ["pap", "chap"])
def test_a_wrong_password_is_refused(machine, concentrator, authentication):
    concentrator.start(authentication)
    start_download(machine, concentrator, "/", ACCOUNT, "guess")
    assert outcome(machine) == ("session", INVALID_PARAMETER)
    assert f"{authentication.upper()}_FAIL" in machine.log()


def test_discovery_gives_up_without_a_concentrator(machine, server):
    start_download(machine, server, "/", ACCOUNT, PASSWORD)
    assert outcome(machine) == ("discovery", UNSUPPORTED)
    assert machine.log().count("PPPOE PADI\n") == 6
