"""An update server for the virtual machine: dnsmasq and nginx on a network of their own.

They run in a network namespace whose only interface is a tap device. QEMU, which stays outside, is
handed that device's file descriptor, so no packet can reach anything else.
"""

import io
import os
import pathlib
import socket
import subprocess
import sys
import time
import zipfile

from lib import debian
from lib.command import SourceError

HOST = "download.vorn.example"
SERVER, RESOLVER, LEASE, NETMASK = "10.0.2.2", "10.0.2.3", "10.0.2.15", "255.255.255.0"
INDEX = "/pub/VORN/mb/idx/Z2/KAL-Z990M-ACE-SERIES.idx"
ARCHIVES = "/pub/VORN/mb/releases"

# The name is an alias, as that of a real download server is.
NAME_SERVER_OPTIONS = ["--no-resolv", "--no-hosts", "--local=/example/",
                       f"--host-record=mirror.vorn.example,{SERVER}",
                       f"--cname={HOST},mirror.vorn.example"]

# Runs in the new namespace: makes the tap device, passes it out, and keeps the namespace alive.
HOLDER = f"""
import fcntl, os, socket, struct, subprocess
TUNSETIFF, TAP_WITHOUT_HEADER = 0x400454CA, 0x1002
tap = os.open("/dev/net/tun", os.O_RDWR)
fcntl.ioctl(tap, TUNSETIFF, struct.pack("16sH", b"lan", TAP_WITHOUT_HEADER))
subprocess.run(["ip", "-batch", "-"], check=True, text=True, input="link set lan up\\n"
               "address add {SERVER}/24 dev lan\\naddress add {RESOLVER}/24 dev lan\\n")
parent = socket.socket(fileno=0)
socket.send_fds(parent, [b"tap"], [tap])
os.close(tap)
parent.recv(1)
"""


def nginx_configuration(root, folder, options=""):
    temporary = "".join(f"{kind}_temp_path {folder};"
                        for kind in ("client_body", "proxy", "fastcgi", "uwsgi", "scgi"))
    return (f"daemon off; master_process off; user root root; pid {folder}/nginx.pid; events {{}}\n"
            f"http {{ access_log {folder}/access.log; {temporary}\n"
            f"  server {{ listen 80; root {root}; {options} }} }}\n")


def zip_archive(name, data):
    archive = io.BytesIO()
    with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED) as writer:
        writer.writestr(name, data)
    return archive.getvalue()


class Site:
    """The files that the server offers."""

    def __init__(self, root):
        self.root = pathlib.Path(root)

    def put(self, path, data):
        file = self.root / path.lstrip("/")
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_bytes(data)

    def release(self, version, capsule):
        """Makes a capsule the newest release, and returns the path of its archive."""
        path = f"{ARCHIVES}/K{version}.zip"
        self.put(path, zip_archive(f"K{version}.CAP", capsule))
        lines = [f"<version> {version}", "<release-date> " + time.strftime("%d/%m/%Y"),
                 "<path> " + path.replace("/", "\\")]
        self.put(INDEX, "".join(line + "\r\n" for line in lines).encode())
        return path


class UpdateServer:
    """A context manager for the empty network; start the services that are wanted on it."""

    def __init__(self, folder):
        self.folder = pathlib.Path(folder)
        self.site = Site(self.folder / "www")
        self._services = {}

    def __enter__(self):
        self.site.root.mkdir(parents=True, exist_ok=True)
        self._as_root = os.geteuid() == 0
        self._link, theirs = socket.socketpair()
        with theirs:
            self._holder = subprocess.Popen(
                ["unshare", "--net", *([] if self._as_root else ["--map-root-user"]),
                 sys.executable, "-c", HOLDER], stdin=theirs)
        descriptors = socket.recv_fds(self._link, 16, 1)[1]
        if not descriptors:
            raise SourceError("cannot make a network namespace with a tap device")
        self._tap = descriptors[0]
        os.set_inheritable(self._tap, True)
        return self

    def __exit__(self, *_):
        for name in list(self._services):
            self.stop(name)
        os.close(self._tap)
        self._link.close()
        self._holder.wait()

    @property
    def netdev(self):
        """For tools/vm --network, in a process that inherits our descriptors."""
        return f"tap,fd={self._tap}"

    def _start(self, name, port, *command):
        enter = ["nsenter", "--target", str(self._holder.pid), "--net"]
        if not self._as_root:
            enter += ["--user", "--preserve-credentials"]
        log = self.folder / f"{name}.log"
        with open(log, "w") as output:
            service = subprocess.Popen([*enter, *command], stdout=output, stderr=output)
        self._services[name] = service
        sockets = pathlib.Path(f"/proc/{self._holder.pid}/net/{'tcp' if name == 'http' else 'udp'}")
        while f":{port:04X} 00000000:0000" not in sockets.read_text():
            if service.poll() is not None:
                raise SourceError(f"{name} did not start:\n{log.read_text()}")
            time.sleep(0.02)

    def _dnsmasq(self, name, port, *options):
        self._start(name, port, "/usr/sbin/dnsmasq", "--no-daemon", "--conf-file=/dev/null", *options)

    def start_dhcp(self):
        self._dnsmasq("dhcp", 67, "--port=0", "--no-ping", "--leasefile-ro",
                      f"--dhcp-range={LEASE},{LEASE},{NETMASK}")

    def start_dns(self):
        self._dnsmasq("dns", 53, "--log-queries", *NAME_SERVER_OPTIONS)

    def start_http(self, options=""):
        """`options` are further lines of nginx's server block."""
        configuration = self.folder / "nginx.conf"
        configuration.write_text(nginx_configuration(self.site.root, self.folder, options))
        self._start("http", 80, debian.unpacked("nginx") / "usr/sbin/nginx", "-e", "stderr",
                    "-c", configuration)

    def start_web_server(self, *command):
        """Another program in nginx's place, which listens on port 80 of the network."""
        self._start("http", 80, *command)

    def start_all(self):
        self.start_dhcp()
        self.start_dns()
        self.start_http()
        return self

    def stop(self, name):
        """Kills "dhcp", "dns" or "http"."""
        service = self._services.pop(name)
        service.kill()
        service.wait()

    def signal(self, name, number):
        """SIGSTOP makes a service that is there, and silent."""
        self._services[name].send_signal(number)
