"""The QEMU Machine Protocol: JSON lines on a socket."""

import json
import socket


class Qmp:
    def __init__(self, path):
        self._socket = socket.socket(socket.AF_UNIX)
        self._socket.settimeout(60)
        try:
            self._socket.connect(str(path))
        except OSError:
            self._socket.close()
            raise
        self._lines = self._socket.makefile()
        self._lines.readline()  # The greeting.
        self.events = []
        self.call("qmp_capabilities")

    def call(self, name, **arguments):
        self._socket.sendall(json.dumps({"execute": name, "arguments": arguments}).encode())
        for line in self._lines:
            message = json.loads(line)
            if "event" in message:
                self.events.append(message["event"])
            elif "error" in message:
                raise RuntimeError(f"{name}: {message['error']['desc']}")
            else:
                return message["return"]
        raise ConnectionError("QEMU has ended")

    def close(self):
        self._lines.close()
        self._socket.close()
