"""Runs the guest program net_client."""

import struct

JOB_GUID = "F43B7AC1-F230-4037-B208-095D64858CB6"


WIRED, PPPOE, FIXED = range(3)


def start_download(machine, network, path, account=None, password="", compare=False, fixed=(),
                   usb=()):
    """By DHCP; with an account over PPPoE; or with `fixed` addresses: station, mask, gateway and
    name server, as texts. With `usb` sticks the image is copied to them, when it is signed: when
    it begins with "SIGNED"."""
    link = FIXED if fixed else PPPOE if account is not None else WIRED
    texts = b"".join(struct.pack("<32s", text.encode("utf-16-le")) for text in fixed or [""] * 4)
    job = struct.pack("<B??41s41s128sx", link, compare, bool(usb), (account or "").encode(),
                      password.encode(), path.encode()) + texts
    machine.variables.set("NetJob", JOB_GUID, job)
    machine.start(guest="net_client", network=network.netdev, usb=usb)


def outcome(machine, timeout=300):
    """The last step, and the low 32 bits of its status."""
    match = machine.wait_for_log(r"^net: (\w+) ended with (\d+)", timeout)
    return match[1], int(match[2])
