"""One end of a cable that QEMU's socket network plugs into.

QEMU sends each frame behind its length, as four bytes in network order. A cable is a socket pair:
the machine gets one end (`netdev`), a thread of the test serves the other until the cable is
closed or its lifetime ends.
"""

import os
import socket
import struct
import threading
import time


class FrameReader:
    """Cuts a byte stream into the frames that it carries."""

    def __init__(self):
        self._pending = b""

    def feed(self, data):
        """The frames that are whole once `data` has come."""
        self._pending += data
        frames = []
        while len(self._pending) >= 4:
            size = struct.unpack_from("!I", self._pending)[0]
            if len(self._pending) < 4 + size:
                break
            frames.append(self._pending[4:4 + size])
            self._pending = self._pending[4 + size:]
        return frames


def send_frame(end, frame):
    end.sendall(struct.pack("!I", len(frame)) + frame)


class SocketCable:
    """Use as a context manager. Subclasses serve `self._near` in `_run`, which returns once
    `serving()` turns false."""

    def __init__(self, lifetime):
        self._near, self._machine_end = socket.socketpair()
        os.set_inheritable(self._machine_end.fileno(), True)
        self._deadline = time.monotonic() + lifetime
        self._stopping = threading.Event()
        self._thread = threading.Thread(target=self._run, daemon=True)

    @property
    def netdev(self):
        return f"socket,fd={self._machine_end.fileno()}"

    def serving(self):
        return not self._stopping.is_set() and time.monotonic() < self._deadline

    def __enter__(self):
        self._thread.start()
        return self

    def __exit__(self, *_):
        self._stopping.set()
        self._thread.join(5)
        for end in self._near, self._machine_end:
            end.close()

    def _run(self):
        raise NotImplementedError
