"""A web server that serves the site's files as nginx would, but for one path, which it answers as an
attacker or a broken server might: its header or its body one byte a second, for ever.

It runs in the update server's network namespace in nginx's place (`start`), and writes what it saw
of each connection to a log that the test reads: the requests, and how each connection ended.

    python3 hostile_web.py ROOT LOG MODE PATH
"""

import pathlib
import select
import socket
import sys
import threading
import time

HEADER_DRIP, BODY_DRIP = "header-drip", "body-drip"
DRIP_SECONDS = 1.0
REQUEST_END = b"\r\n\r\n"


def start(server, mode, path):
    """In place of nginx on `server`'s network; returns the path of the server's log."""
    log = server.folder / "hostile_web.log"
    server.start_web_server(sys.executable, __file__, str(server.site.root), str(log), mode, path)
    return log


def connection_ends(log):
    """How the connections ended, as the log says: "closed by the client" or "reset"."""
    if not log.exists():
        return []
    return [line.split(": ", 1)[1] for line in log.read_text().splitlines()
            if line.startswith("end: ")]


class Server:
    def __init__(self, root, log, mode, path):
        self.root = pathlib.Path(root)
        self.mode, self.path = mode, path
        self._log = open(log, "a", buffering=1)
        self._lock = threading.Lock()

    def note(self, line):
        with self._lock:
            self._log.write(f"{line}\n")

    def serve(self, port=80):
        listener = socket.create_server(("", port), reuse_port=True)
        while True:
            peer, _ = listener.accept()
            threading.Thread(target=self.converse, args=(peer,), daemon=True).start()

    def converse(self, peer):
        """Requests on one kept connection, until the client ends it."""
        pending = b""
        with peer:
            try:
                while True:
                    while REQUEST_END not in pending:
                        data = peer.recv(4096)
                        if not data:
                            return self.note("end: closed by the client")
                        pending += data
                    request, pending = pending.split(REQUEST_END, 1)
                    path = request.split(b" ")[1].decode("latin-1") if b" " in request else "/"
                    self.note(f"request: {path}")
                    if path == self.path:
                        return self.misbehave(peer, path)
                    self.answer(peer, path)
            except (ConnectionResetError, BrokenPipeError):
                self.note("end: reset")

    def answer(self, peer, path):
        file = self.root / path.lstrip("/")
        if not file.is_file():
            peer.sendall(b"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n")
            return
        body = file.read_bytes()
        peer.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\n\r\n" % len(body) + body)

    def misbehave(self, peer, path):
        """Sends a byte a second until the client gives up, and notes how it did."""
        if self.mode == HEADER_DRIP:
            head, drip = b"HTTP/1.1 200 OK\r\nX-Padding: ", iter(lambda: b"a", None)
        else:
            body = (self.root / path.lstrip("/")).read_bytes()
            head = b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\n\r\n" % len(body)
            drip = (body[i:i + 1] for i in range(len(body)))
        peer.sendall(head)
        for byte in drip:
            deadline = time.monotonic() + DRIP_SECONDS
            while (left := deadline - time.monotonic()) > 0:
                readable, _, _ = select.select([peer], [], [], left)
                if readable and not peer.recv(4096):
                    return self.note("end: closed by the client")
            peer.sendall(byte)
        self.note("end: the whole body was sent")


if __name__ == "__main__":
    root, log, mode, path = sys.argv[1:5]
    Server(root, log, mode, path).serve()
