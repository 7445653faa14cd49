"""A tap on the cable between the machine and the concentrator, which can lose or add frames.

QEMU's socket network sends each frame behind its length, as four bytes in network order. The tap
sits between two socket pairs, so every frame passes through `judge`, which returns the frames to
deliver to the far side (none loses it) and may put others on the way back.
"""

import os
import select
import socket
import struct
import threading
import time

PPPOE_DISCOVERY, PPPOE_SESSION = 0x8863, 0x8864
PADT = 0xA7
LCP, PAP, IPCP = 0xC021, 0xC023, 0x8021
CONFIGURE_REQUEST = 1


def ppp_packet(frame):
    """(protocol, code) of a PPPoE session frame, or None."""
    if len(frame) < 24 or struct.unpack_from("!H", frame, 12)[0] != PPPOE_SESSION:
        return None
    return struct.unpack_from("!H", frame, 20)[0], frame[22]


def padt(session_frame):
    """The PADT that the concentrator would send for the session of a frame that the machine sent."""
    machine, concentrator, session = session_frame[6:12], session_frame[0:6], session_frame[16:18]
    frame = machine + concentrator + struct.pack("!HBB", PPPOE_DISCOVERY, 0x11, PADT) + session
    return (frame + b"\0\0").ljust(60, b"\0")  # No tags; padded to Ethernet's shortest frame.


class CableTap:
    """Use as a context manager; give `netdev` to the machine in place of the concentrator's."""

    def __init__(self, concentrator, judge, lifetime=600):
        self._far = concentrator.machine_end
        self._near, self._machine_end = socket.socketpair()
        os.set_inheritable(self._machine_end.fileno(), True)
        self._judge = judge
        self._deadline = time.monotonic() + lifetime
        self._stopping = threading.Event()
        self._thread = threading.Thread(target=self._run, daemon=True)

    @property
    def netdev(self):
        return f"socket,fd={self._machine_end.fileno()}"

    def __enter__(self):
        self._thread.start()
        return self

    def __exit__(self, *_):
        self._stopping.set()
        self._thread.join(5)
        for end in self._near, self._machine_end:
            end.close()

    @staticmethod
    def _send(end, frame):
        end.sendall(struct.pack("!I", len(frame)) + frame)

    def _run(self):
        pending = {self._near: b"", self._far: b""}
        other = {self._near: self._far, self._far: self._near}
        while not self._stopping.is_set() and time.monotonic() < self._deadline:
            readable, _, _ = select.select(list(pending), [], [], 0.1)
            for end in readable:
                data = end.recv(65536)
                if not data:
                    return
                pending[end] += data
                while len(pending[end]) >= 4:
                    size = struct.unpack_from("!I", pending[end])[0]
                    if len(pending[end]) < 4 + size:
                        break
                    frame, pending[end] = pending[end][4:4 + size], pending[end][4 + size:]
                    onward, back = self._judge(frame, from_machine=end is self._near)
                    for piece in onward:
                        self._send(other[end], piece)
                    for piece in back:
                        self._send(end, piece)
