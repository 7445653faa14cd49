"""The network client alone, on the stock network stack, against servers that others wrote."""

import os
import random
import re
import signal
import time
import zlib

import pytest

from harness.cable_tap import CONFIGURE_REQUEST, IPCP, LCP, PAP, CableTap, padt, ppp_packet
from harness.concentrator import ACCOUNT, ASSIGNED_ADDRESS, PASSWORD
from harness.net_job import outcome, start_download
from lib import capsule, update_server
from lib.machine_state import BUILD, make_stick
from lib.update_server import zip_archive

INVALID_PARAMETER, UNSUPPORTED, TIMEOUT, CRC_ERROR = 2, 3, 18, 27
CONNECTION_FIN, REQUEST_FAILED = 104, 0xFFFFFFFF
DONE = ("disconnect", 0)
IMAGE = random.Random(1).randbytes(300_000)
IMAGE_LINE = f"net: image {zlib.crc32(IMAGE):08x}"
# Station, mask, gateway and name server, as typed; not the address that DHCP would lease.
FIXED = ("10.0.2.20", "255.255.255.0", update_server.SERVER, update_server.RESOLVER)


def timed_outcome(machine, timeout, started=None):
    """The outcome, which must come within `timeout` seconds of the client's first step, or of
    `started`."""
    if started is None:
        machine.wait_for_log(r"^net: start", 120)
        started = time.monotonic()
    result = outcome(machine, timeout + 30)
    took = time.monotonic() - started
    assert took < timeout, f"{result} took {took:.1f} s"
    return result


@pytest.mark.parametrize("fixed", [(), FIXED], ids=["dhcp", "fixed"])
def test_download_through_an_alias(machine, server, fixed):
    image = random.Random(4).randbytes(4 << 20)  # Large enough for the progress to be seen moving.
    path = server.site.release(1900, image)
    if not fixed:
        server.start_dhcp()
    server.start_dns()
    server.start_http()
    start_download(machine, server, path, fixed=fixed)
    assert outcome(machine) == DONE
    log = machine.log()
    assert f"net: image {zlib.crc32(image):08x}" in log
    assert f"RemoteIP = {update_server.SERVER}" in log
    assert ("Cable_Init start success" in log) != bool(fixed)
    # A progress box would have moved, towards the size of the archive.
    readings, expected, step = map(int, re.search(
        r"net: progress (\d+) readings of (\d+), steps up to (\d+)", log).groups())
    archive = server.site.root.joinpath(path[1:]).stat().st_size
    assert readings >= 2 and expected == archive and 0 < step < archive


@pytest.mark.parametrize("signed", [True, False], ids=["signed", "unsigned"])
def test_a_signed_image_is_copied_to_every_stick_under_its_base_name(machine, server, tmp_path,
                                                                     signed):
    # Signed as the board's own releases are; the other one only claims to be.
    image = capsule.sign(IMAGE, BUILD / "keys" / "capsule.pem") if signed else b"SIGNED" + IMAGE
    path = server.site.release(1900, image)
    # A member name that would choose a folder on the stick, and a long one at that.
    server.site.put(path, zip_archive("../EFI/BOOT/KAL-Z990M-ACE-1900.CAP", image))
    (tmp_path / "files").mkdir()
    (tmp_path / "files" / "KEEP.TXT").write_bytes(b"mine")
    sticks = [tmp_path / f"stick{number}.img" for number in range(2)]
    for stick in sticks:
        make_stick(stick, tmp_path / "files")
    server.start_all()
    start_download(machine, server, path, usb=sticks)
    assert outcome(machine) == DONE
    for stick in sticks:
        files = sorted(machine.stick_files(stick))
        assert files == (["/KAL-Z990M-A.CAP", "/KEEP.TXT"] if signed else ["/KEEP.TXT"])
        if signed:
            assert machine.read_stick(files[0], stick) == image
    assert ("The image is not signed" in machine.log()) != signed


def flipped(archive):
    damaged = bytearray(archive)
    damaged[len(damaged) // 2] ^= 0x10
    return bytes(damaged)


# Each failure ends its step with its status, within a time that the step's own limits set (eleven
# seconds for a lease, ten for each of the two look-ups), with room for a busy host.
@pytest.mark.parametrize("case, expected, limit", [
    ("no DHCP server", ("dhcp", TIMEOUT), 30),
    ("silent resolver", ("dns", TIMEOUT), 45),
    ("missing file", ("download", REQUEST_FAILED), 30),
    ("flipped byte", ("download", CRC_ERROR), 30),
])
def test_a_failure_ends_in_bounded_time(machine, server, case, expected, limit):
    path = server.site.release(1900, IMAGE)
    if case == "flipped byte":
        server.site.put(path, flipped(server.site.root.joinpath(path[1:]).read_bytes()))
    if case == "missing file":
        path += ".gone"
    if case != "no DHCP server":
        server.start_dhcp()
    server.start_dns()
    server.start_http()
    if case == "silent resolver":
        server.signal("dns", signal.SIGSTOP)
    start_download(machine, server, path)
    assert timed_outcome(machine, limit) == expected
    assert "net: image" not in machine.log()
    if case == "flipped byte":
        # What came out of the damaged data, then what the archive recorded.
        assert re.search(rf"Check CRC32 error: [0-9a-f]+ != {zlib.crc32(IMAGE):x}\n", machine.log())


def test_a_connection_cut_in_the_body_fails_the_download(machine, server):
    path = server.site.release(1900, random.Random(2).randbytes(4 << 20))
    server.start_dhcp()
    server.start_dns()
    server.start_http("limit_rate 256k;")
    start_download(machine, server, path)
    machine.wait_for_log("Download_File", 120)
    time.sleep(2)
    server.stop("http")
    step, status = timed_outcome(machine, 30, time.monotonic())
    assert step == "download" and status in (CONNECTION_FIN, REQUEST_FAILED)
    assert "net: image" not in machine.log()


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
    assert timed_outcome(machine, 30) == ("session", INVALID_PARAMETER)
    assert f"{authentication.upper()}_FAIL" in machine.log()


def test_discovery_gives_up_without_a_concentrator(machine, server):
    start_download(machine, server, "/", ACCOUNT, PASSWORD)
    assert timed_outcome(machine, 15) == ("discovery", UNSUPPORTED)  # Six PADIs, half a second apart.
    assert machine.log().count("PPPOE PADI\n") == 6


def test_the_link_comes_up_though_each_first_request_is_lost(machine, concentrator):
    path = concentrator.site.release(1900, IMAGE)
    concentrator.start("pap")
    lost = []

    def lose_first_requests(frame, from_machine):
        packet = ppp_packet(frame)
        if from_machine and packet and packet[1] == CONFIGURE_REQUEST and packet[0] not in lost:
            lost.append(packet[0])
            return [], []
        return [frame], []

    with CableTap(concentrator, lose_first_requests) as tap:
        start_download(machine, tap, path, ACCOUNT, PASSWORD)
        assert timed_outcome(machine, 90) == DONE
    assert sorted(lost) == sorted([LCP, PAP, IPCP]) and IMAGE_LINE in machine.log()


def test_a_padt_in_the_negotiation_ends_the_session(machine, concentrator):
    concentrator.start("pap")
    sent = []

    def end_after_first_request(frame, from_machine):
        if from_machine and ppp_packet(frame) == (LCP, CONFIGURE_REQUEST) and not sent:
            sent.append(padt(frame))
            return [frame], sent
        return [frame], []

    with CableTap(concentrator, end_after_first_request) as tap:
        start_download(machine, tap, "/", ACCOUNT, PASSWORD)
        assert timed_outcome(machine, 20) == ("session", UNSUPPORTED)
    assert "PPPOEReceivePADT" in machine.log()


@pytest.mark.skipif(not os.environ.get("VORN_BENCH"), reason="a benchmark, which make bench runs")
def test_a_download_keeps_up_with_bare_tcp(machine, server):
    """A 16 MiB archive through the client, then the same bytes through TCP4 alone, in four rounds."""
    path = server.site.release(1900, random.Random(3).randbytes(16 << 20))
    server.start_all()
    start_download(machine, server, path, compare=True)
    assert outcome(machine) == DONE
    rounds = [tuple(map(int, pair)) for pair in
              re.findall(r"net: download (\d+) bare (\d+)", machine.log())]
    for download, bare in rounds:
        print(f"\n16 MiB: client {download} ticks, bare TCP4 {bare} ticks, "
              f"ratio {download / bare:.3f}")
    # The best of each, as what the code costs when the host leaves the machine alone.
    download, bare = min(pair[0] for pair in rounds), min(pair[1] for pair in rounds)
    print(f"best: ratio {download / bare:.3f}")
    assert len(rounds) == 4 and download <= 1.25 * bare
