"""An access concentrator in the test's own process: PPPoE discovery, PPP (LCP, PAP or CHAP, IPCP)
and a name server that knows no names, spoken in raw Ethernet frames on the machine's socket cable.

It behaves as a plain concentrator does, so that the machine's link comes up and the machine's
first look-up is answered, quickly, with no address. A test makes it hostile by overriding one of
its steps; every step returns the frames to send, and `send` puts others on the cable at any time.
"""

import hashlib
import os
import select
import socket
import struct
import threading
import traceback

from harness.socket_cable import FrameReader, SocketCable, send_frame

DISCOVERY, SESSION = 0x8863, 0x8864
PADI, PADO, PADR, PADS, PADT = 0x09, 0x07, 0x19, 0x65, 0xA7
SERVICE_NAME, AC_NAME, HOST_UNIQ, AC_COOKIE = 0x0101, 0x0102, 0x0103, 0x0104
IP, IPCP, LCP, PAP, CHAP = 0x0021, 0x8021, 0xC021, 0xC023, 0xC223
(CONFIGURE_REQUEST, CONFIGURE_ACK, CONFIGURE_NAK, CONFIGURE_REJECT, TERMINATE_REQUEST,
 TERMINATE_ACK, CODE_REJECT, PROTOCOL_REJECT, ECHO_REQUEST, ECHO_REPLY) = range(1, 11)
# PAP's and CHAP's own codes.
AUTHENTICATE_REQUEST, AUTHENTICATE_ACK, AUTHENTICATE_NAK = 1, 2, 3
CHALLENGE, RESPONSE, SUCCESS, FAILURE = 1, 2, 3, 4
MRU, AUTHENTICATION, MAGIC_NUMBER = 1, 3, 5
IP_ADDRESS, PRIMARY_DNS, SECONDARY_DNS = 3, 129, 131
CHAP_MD5 = 5
BROADCAST = b"\xff" * 6

CONCENTRATOR_MAC = bytes.fromhex("525400ac0002")
SESSION_ID = 0x2A17
SERVICE = b"BIOS"
ASSIGNED, GATEWAY = bytes([10, 0, 9, 7]), bytes([10, 0, 9, 1])
DNS_PORT = 53


def tags(*pairs):
    return b"".join(struct.pack("!HH", kind, len(value)) + value for kind, value in pairs)


def read_tags(payload):
    """[(type, value)] of a discovery payload, as far as it is well formed."""
    found, at = [], 0
    while at + 4 <= len(payload):
        kind, size = struct.unpack_from("!HH", payload, at)
        found.append((kind, payload[at + 4:at + 4 + size]))
        at += 4 + size
    return found


def pppoe(destination, source, ether_type, code, session, payload, length=None):
    """A PPPoE frame; `length` puts another number in the header's length field."""
    header = struct.pack("!HBBHH", ether_type, 0x11, code, session,
                         len(payload) if length is None else length)
    return destination + source + header + payload


def ppp(protocol, code, identifier, data, length=None):
    """A protocol number and its control packet; `length` lies about the packet's length."""
    size = 4 + len(data) if length is None else length
    return struct.pack("!HBBH", protocol, code, identifier, size) + data


def option(kind, value):
    return bytes([kind, 2 + len(value)]) + value


def read_options(data):
    found, at = [], 0
    while at + 2 <= len(data) and data[at + 1] >= 2:
        found.append((data[at], data[at + 2:at + data[at + 1]]))
        at += data[at + 1]
    return found


def checksum(data):
    data += b"\0" * (len(data) % 2)
    total = sum(struct.unpack(f"!{len(data) // 2}H", data))
    while total > 0xFFFF:
        total = (total & 0xFFFF) + (total >> 16)
    return ~total & 0xFFFF


class Peer(SocketCable):
    """Use as a context manager; give `netdev` to the machine. `authentication` is "pap" or
    "chap"; `account` the name and password that it takes."""

    def __init__(self, account, authentication="pap", lifetime=600):
        super().__init__(lifetime)
        self.account = account
        self.authentication = authentication
        self.cookie = b"scripted-cookie"
        self.client = None  # The machine's MAC address, from its first frame.
        self.received = []  # Every frame from the machine, as it came.
        self.notes = []  # What the peer saw go wrong on the machine's side.
        self._lock = threading.Lock()
        self._identifier = 0
        # Our LCP request acknowledged by the machine, and the machine's by us.
        self._lcp_acked = self._machine_acked = False
        self._challenge = b""
        self._challenge_identifier = None

    # The cable

    def send(self, *frames):
        with self._lock:
            for frame in frames:
                try:
                    send_frame(self._near, frame)
                except OSError:
                    return  # The machine has gone.

    def _run(self):
        reader = FrameReader()
        while self.serving():
            readable, _, _ = select.select([self._near], [], [], 0.1)
            if not readable:
                self.idle()
                continue
            data = self._near.recv(65536)
            if not data:
                return
            for frame in reader.feed(data):
                self.received.append(frame)
                try:
                    self.send(*self.on_frame(frame))
                except Exception:  # A fault of the script, which the test must hear of.
                    self.notes.append(traceback.format_exc())
                    raise

    def idle(self):
        """Called when nothing came for a tenth of a second."""

    # Helpers for the steps

    def next_identifier(self):
        self._identifier = (self._identifier + 1) & 0xFF
        return self._identifier

    def discovery(self, code, payload, session=0, source=CONCENTRATOR_MAC, **header):
        return pppoe(self.client, source, DISCOVERY, code, session, payload, **header)

    def session(self, payload, session=SESSION_ID, source=CONCENTRATOR_MAC, **header):
        return pppoe(self.client, source, SESSION, 0, session, payload, **header)

    def control(self, protocol, code, identifier, data, **packet):
        return self.session(ppp(protocol, code, identifier, data, **packet))

    def sent_by_machine(self, ether_type=None, code=None, protocol=None):
        """The frames of the machine of one kind: by ethertype and PPPoE code, or by PPP protocol
        and code."""
        found = []
        for frame in list(self.received):
            kind = struct.unpack_from("!H", frame, 12)[0] if len(frame) >= 14 else None
            if protocol is not None:
                if kind == SESSION and len(frame) >= 23 and \
                        struct.unpack_from("!H", frame, 20)[0] == protocol and \
                        (code is None or frame[22] == code):
                    found.append(frame)
            elif kind == ether_type and (code is None or (len(frame) > 15 and frame[15] == code)):
                found.append(frame)
        return found

    def malformed(self):
        """The machine's PPPoE frames that are not whole: a length that is not the payload's, a
        control packet whose length is not its own, or options that do not fill it exactly."""
        found = []
        for frame in list(self.received):
            if len(frame) < 20 or struct.unpack_from("!H", frame, 12)[0] not in (DISCOVERY, SESSION):
                continue
            ether_type, _, code, _, length = struct.unpack_from("!HBBHH", frame, 12)
            payload = frame[20:20 + length]
            if len(payload) != length:
                found.append(f"PPPoE length {length} in a frame of {len(frame)} bytes")
            elif ether_type == DISCOVERY:
                if sum(4 + len(value) for _, value in read_tags(payload)) != length:
                    found.append(f"the tags of a discovery frame of code {code:#x}")
            elif len(payload) < 6:
                found.append(f"a session payload of {len(payload)} bytes")
            elif struct.unpack_from("!H", payload)[0] != IP:
                protocol, code, _, size = struct.unpack_from("!HBBH", payload)
                if size != len(payload) - 2:
                    found.append(f"{protocol:#06x} code {code}: length {size} of {len(payload) - 2}")
                elif protocol in (LCP, IPCP) and code <= CONFIGURE_REJECT and \
                        sum(2 + len(value) for _, value in read_options(payload[6:])) != size - 4:
                    found.append(f"{protocol:#06x} code {code}: options that do not fill it")
        return found

    # The steps of a plain concentrator

    def on_frame(self, frame):
        if len(frame) < 20:
            return []
        ether_type, _, code, session, length = struct.unpack_from("!HBBHH", frame, 12)
        self.client = self.client or frame[6:12]
        if frame[0:6] not in (BROADCAST, CONCENTRATOR_MAC):
            return []  # For another concentrator on the cable.
        payload = frame[20:20 + length]
        if ether_type == DISCOVERY and code == PADI:
            return self.on_padi(dict(read_tags(payload)))
        if ether_type == DISCOVERY and code == PADR:
            return self.on_padr(dict(read_tags(payload)))
        if ether_type == DISCOVERY and code == PADT:
            return self.on_padt()
        if ether_type == SESSION and len(payload) >= 2:
            protocol = struct.unpack_from("!H", payload)[0]
            if protocol == IP:
                return self.on_ip(payload[2:])
            if len(payload) >= 6:
                code, identifier, size = struct.unpack_from("!BBH", payload, 2)
                return self.on_control(protocol, code, identifier, payload[6:2 + size])
        return []

    def offer(self, host_uniq, changes=None):
        """A PADO; `changes` replaces the values of tags, and leaves out those that it gives None."""
        values = {SERVICE_NAME: SERVICE, AC_NAME: b"scripted", HOST_UNIQ: host_uniq,
                  AC_COOKIE: self.cookie} | (changes or {})
        return self.discovery(PADO, tags(*[(kind, value) for kind, value in values.items()
                                           if value is not None]))

    def on_padi(self, padi):
        return [self.offer(padi.get(HOST_UNIQ, b""))]

    def on_padr(self, padr):
        if padr.get(AC_COOKIE) != self.cookie:
            self.notes.append(f"PADR with the cookie {padr.get(AC_COOKIE)!r}")
            return []
        confirmation = tags((SERVICE_NAME, SERVICE), (HOST_UNIQ, padr.get(HOST_UNIQ, b"")))
        return [self.discovery(PADS, confirmation, SESSION_ID), self.lcp_request()]

    def on_padt(self):
        return []

    def lcp_request(self):
        asked = struct.pack("!H", PAP) if self.authentication == "pap" else \
            struct.pack("!HB", CHAP, CHAP_MD5)
        options = option(MRU, struct.pack("!H", 1492)) + option(AUTHENTICATION, asked) + \
            option(MAGIC_NUMBER, b"\x5c\x3a\x91\x07")
        return self.control(LCP, CONFIGURE_REQUEST, self.next_identifier(), options)

    def on_control(self, protocol, code, identifier, data):
        handler = {LCP: self.on_lcp, PAP: self.on_pap, CHAP: self.on_chap, IPCP: self.on_ipcp}
        return handler[protocol](code, identifier, data) if protocol in handler else []

    def on_lcp(self, code, identifier, data):
        opened = self._lcp_acked and self._machine_acked
        if code == CONFIGURE_REQUEST:
            self._machine_acked = True
            answer = [self.control(LCP, CONFIGURE_ACK, identifier, data)]
        elif code == CONFIGURE_ACK:
            self._lcp_acked = True
            answer = []
        elif code == ECHO_REQUEST:
            return [self.control(LCP, ECHO_REPLY, identifier, b"\x5c\x3a\x91\x07" + data[4:])]
        elif code == TERMINATE_REQUEST:
            return [self.control(LCP, TERMINATE_ACK, identifier, b"")]
        else:
            return []
        if not opened and self._lcp_acked and self._machine_acked:
            answer += self.lcp_opened()
        return answer

    def lcp_opened(self):
        """Both requests were acknowledged: CHAP challenges now; PAP waits to be asked."""
        if self.authentication != "chap":
            return []
        return [self.challenge(os.urandom(16))]

    def challenge(self, value, **packet):
        self._challenge = value
        self._challenge_identifier = self.next_identifier()
        return self.control(CHAP, CHALLENGE, self._challenge_identifier,
                            bytes([len(value) & 0xFF]) + value + b"scripted", **packet)

    def on_pap(self, code, identifier, data):
        if code != AUTHENTICATE_REQUEST or self.authentication != "pap":
            return []
        name = data[1:1 + data[0]]
        password = data[2 + data[0]:2 + data[0] + data[1 + data[0]]]
        accepted = (name.decode(errors="replace"), password.decode(errors="replace")) == self.account
        return self.authenticated(PAP, AUTHENTICATE_ACK if accepted else AUTHENTICATE_NAK,
                                  identifier, accepted)

    def on_chap(self, code, identifier, data):
        if code != RESPONSE or self.authentication != "chap" or not data:
            return []
        digest = data[1:1 + data[0]]
        name = data[1 + data[0]:]
        expected = hashlib.md5(bytes([identifier]) + self.account[1].encode() +
                               self._challenge).digest()
        accepted = identifier == self._challenge_identifier and digest == expected and \
            name.decode(errors="replace") == self.account[0]
        return self.authenticated(CHAP, SUCCESS if accepted else FAILURE, identifier, accepted)

    def authenticated(self, protocol, code, identifier, accepted):
        answer = [self.control(protocol, code, identifier, b"")]
        if not accepted:
            self.notes.append("credentials refused")
            return answer
        return answer + [self.ipcp_request()]

    def ipcp_request(self):
        return self.control(IPCP, CONFIGURE_REQUEST, self.next_identifier(),
                            option(IP_ADDRESS, GATEWAY))

    def on_ipcp(self, code, identifier, data):
        if code != CONFIGURE_REQUEST:
            return []
        wanted = {IP_ADDRESS: ASSIGNED, PRIMARY_DNS: GATEWAY, SECONDARY_DNS: GATEWAY}
        offered = read_options(data)
        if all(wanted.get(kind) == value for kind, value in offered):
            return [self.control(IPCP, CONFIGURE_ACK, identifier, data)]
        suggested = b"".join(option(kind, wanted[kind]) for kind, _ in offered if kind in wanted)
        return [self.control(IPCP, CONFIGURE_NAK, identifier, suggested)]

    def on_ip(self, packet):
        """Answers a look-up, from any name server address, with no address at all."""
        if len(packet) < 28 or packet[9] != socket.IPPROTO_UDP:
            return []
        header = (packet[0] & 0x0F) * 4
        source_port, destination_port = struct.unpack_from("!HH", packet, header)
        if destination_port != DNS_PORT:
            return []
        query = packet[header + 8:]
        # Response, recursion desired and available, no error; the question back, no answers.
        answer = query[:2] + struct.pack("!HHHHH", 0x8180, 1, 0, 0, 0) + query[12:]
        udp = struct.pack("!HHHH", DNS_PORT, source_port, 8 + len(answer), 0) + answer
        ip = bytearray(struct.pack("!BBHHHBBH4s4s", 0x45, 0, 20 + len(udp), 0, 0, 64,
                                   socket.IPPROTO_UDP, 0, packet[16:20], packet[12:16]))
        struct.pack_into("!H", ip, 10, checksum(bytes(ip)))
        return [self.session(struct.pack("!H", IP) + bytes(ip) + udp)]
