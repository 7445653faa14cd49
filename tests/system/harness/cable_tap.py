"""A tap on the cable between the machine and the concentrator, which can lose or add frames.

The tap sits between two socket cables, so every frame passes through `judge`, which returns the
frames to deliver to the far side (none loses it) and may put others on the way back.
"""

import select
import struct

from harness.socket_cable import FrameReader, SocketCable, send_frame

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


class CableTap(SocketCable):
    """Use as a context manager; give `netdev` to the machine in place of the concentrator's."""

    def __init__(self, concentrator, judge, lifetime=600):
        super().__init__(lifetime)
        self._far = concentrator.machine_end
        self._judge = judge

    def _run(self):
        readers = {self._near: FrameReader(), self._far: FrameReader()}
        other = {self._near: self._far, self._far: self._near}
        while self.serving():
            readable, _, _ = select.select(list(readers), [], [], 0.1)
            for end in readable:
                data = end.recv(65536)
                if not data:
                    return
                for frame in readers[end].feed(data):
                    onward, back = self._judge(frame, from_machine=end is self._near)
                    for piece in onward:
                        send_frame(other[end], piece)
                    for piece in back:
                        send_frame(end, piece)
