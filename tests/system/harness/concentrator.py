"""A DSL provider in a second virtual machine: Debian's kernel, pppoe-server and pppd, with dnsmasq
and nginx behind them. A socket pair is the cable."""

import os
import pathlib
import re
import socket
import subprocess
import time

from lib import debian, update_server

ACCOUNT, PASSWORD = "subscriber", "s3cret-Passw0rd"
ASSIGNED_ADDRESS = "10.0.9.7"
MODULES = ["e1000", "slhc", "ppp_generic", "ppp_async"]
READY = "concentrator ready"

INIT = f"""#!/bin/busybox sh
/bin/busybox --install -s /bin
mount -t proc proc /proc; mount -t devtmpfs dev /dev; mkdir /dev/pts; mount -t devpts pts /dev/pts
for module in {' '.join(MODULES)}; do insmod /modules/$module.ko; done
ip link set lo up; ip link set eth0 up
for address in {update_server.SERVER} {update_server.RESOLVER}; do ip address add $address/32 dev lo; done
/usr/sbin/dnsmasq --user=root --group=root {' '.join(update_server.NAME_SERVER_OPTIONS)}
/usr/sbin/nginx -e stderr -c /etc/nginx.conf &
/usr/sbin/pppoe-server -F -I eth0 -S BIOS -N 1 -L {update_server.SERVER} -R {ASSIGNED_ADDRESS} &
until netstat -ltn | grep -q :80 && grep -q 8863 /proc/net/packet &&
  ip link show eth0 | grep -q LOWER_UP; do sleep 0.1; done
echo {READY}
wait
"""


def cpio_archive(files):
    """An initial RAM disk from {path: bytes}; folders are implied, and None makes an empty one."""
    entries = {str(folder): None for path in files
               for folder in reversed(pathlib.PurePath(path).parents[:-1])} | files
    archive = bytearray()
    for number, (path, data) in enumerate([*entries.items(), ("TRAILER!!!", b"")], 1):
        name = path.lstrip("/").encode() + b"\0"
        mode = 0o040755 if data is None else 0o100700
        fields = [number, mode, 0, 0, 1, 0, len(data or b""), 0, 0, 0, 0, len(name), 0]
        for piece in b"070701" + b"".join(b"%08X" % f for f in fields) + name, data or b"":
            archive += piece + bytes(-len(piece) % 4)
    return archive


def programs():
    """The guest's programs, and the shared libraries of this computer that they need."""
    found = {"/bin/busybox": debian.unpacked("busybox-static") / "bin/busybox",
             "/usr/sbin/pppd": debian.unpacked("ppp") / "usr/sbin/pppd",
             "/usr/sbin/pppoe": debian.unpacked("pppoe") / "usr/sbin/pppoe",
             "/usr/sbin/pppoe-server": debian.unpacked("pppoe") / "usr/sbin/pppoe-server",
             "/usr/sbin/nginx": debian.unpacked("nginx") / "usr/sbin/nginx",
             "/usr/sbin/dnsmasq": "/usr/sbin/dnsmasq"}
    needs = subprocess.run(["ldd", *found.values()], capture_output=True, text=True).stdout
    found |= {library: library for library in re.findall(r"(/\S+) \(0x", needs)}
    return {path: pathlib.Path(source).read_bytes() for path, source in found.items()}


class Concentrator:
    def __init__(self, folder):
        self.folder = folder
        self.site = update_server.Site(folder / "www")
        self._process = None
        self._cable = socket.socketpair()
        os.set_inheritable(self._cable[0].fileno(), True)

    @property
    def netdev(self):
        return f"socket,fd={self._cable[0].fileno()}"

    @property
    def machine_end(self):
        """The machine's end of the cable, for a tap that sits in between."""
        return self._cable[0]

    def console(self):
        path = self.folder / "console.log"
        return path.read_text(errors="replace") if path.exists() else ""

    def start(self, authentication):
        """`authentication` is "pap", "chap" or None. The site must be complete by now."""
        kernel = debian.unpacked("linux-image-amd64")
        secrets = f'{ACCOUNT} * "{PASSWORD}" *\n'
        texts = {
            "/init": INIT,
            "/etc/passwd": "root:x:0:0::/:/bin/sh\n",
            "/etc/group": "root:x:0:\n",
            "/etc/nginx.conf": update_server.nginx_configuration("/www", "/tmp"),
            "/etc/ppp/pap-secrets": secrets,
            "/etc/ppp/chap-secrets": secrets,
            "/etc/ppp/options": "",
            "/etc/ppp/pppoe-server-options":
                f"{f'require-{authentication}' if authentication else 'noauth'}\n"
                f"ms-dns {update_server.SERVER}\nlcp-echo-interval 1\nlcp-echo-failure 30\n"
                "debug\nlogfile /dev/console\n",
        }
        files = dict.fromkeys(["/dev", "/proc", "/tmp", "/var/run"]) | programs()
        files |= {path: text.encode() for path, text in texts.items()}
        files |= {f"/modules/{module}.ko": next(kernel.glob(f"lib/**/{module}.ko")).read_bytes()
                  for module in MODULES}
        files |= {f"/www/{file.relative_to(self.site.root)}": file.read_bytes()
                  for file in self.site.root.rglob("*") if file.is_file()}
        (self.folder / "initrd").write_bytes(cpio_archive(files))

        cable = self._cable[1].fileno()
        self._process = subprocess.Popen(
            ["qemu-system-x86_64", "-nodefaults", "-display", "none", "-m", "384", "-no-reboot",
             "-kernel", next(kernel.glob("boot/vmlinuz-*")), "-initrd", self.folder / "initrd",
             "-append", "console=ttyS0 quiet panic=-1 mitigations=off no_timer_check",
             "-serial", f"file:{self.folder / 'console.log'}",
             "-netdev", f"socket,id=dsl,fd={cable}",
             "-device", "e1000,netdev=dsl,mac=52:54:00:AC:00:01,romfile="],
            pass_fds=[cable], stdin=subprocess.DEVNULL)
        deadline = time.monotonic() + 300
        while READY not in self.console():
            assert self._process.poll() is None and time.monotonic() < deadline, self.console()
            time.sleep(0.1)

    def stop(self):
        if self._process:
            self._process.kill()
            self._process.wait()
        for end in self._cable:
            end.close()
