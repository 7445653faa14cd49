"""Runs the guest program net_client."""

import struct

JOB_GUID = "F43B7AC1-F230-4037-B208-095D64858CB6"


def start_download(machine, network, path, account=None, password="", compare=False):
    """Over a wired link, or with an account over PPPoE."""
    job = struct.pack("<??41s41s128s", account is not None, compare, (account or "").encode(),
                      password.encode(), path.encode())
    machine.variables.set("NetJob", JOB_GUID, job)
    machine.start(guest="net_client", network=network.netdev)


def outcome(machine, timeout=300):
    """The last step, and the low 32 bits of its status."""
    match = machine.wait_for_log(r"^net: (\w+) ended with (\d+)", timeout)
    return match[1], int(match[2])
