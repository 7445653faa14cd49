"""The internet page over PPPoE against a concentrator that lies, floods or stalls: a scripted one on
the machine's socket cable. Each case ends in the page's message within its bound, with setup still
answering, the flash as it was and the password nowhere in the log.

A case whose link must come up anyway ends as quickly: the scripted concentrator answers the look-up
of the update server with no address, which proves that IP went through the session both ways."""

import re
import struct
import time

import pytest

from harness import pppoe_peer as wire
from harness.concentrator import ACCOUNT, PASSWORD
from harness.pppoe_peer import Peer
from test_zo_flash_internet import PAGE, TITLE, open_page, screenshot, type_fields

MESSAGE = "Please check your network connection and try again."
LINK_UP = "!!PPP Connect IpConfig!! 10.0.9.7"
NO_ADDRESS = "no IP answer!"
OTHER_MAC = bytes.fromhex("525400ee0066")
# The largest frame that Ethernet carries, without its checksum.
LARGEST_FRAME = 1514
# The client's own limits: RFC 1661's Max-Configure requests and Max-Failure refusals.
MOST_REQUESTS, MOST_REFUSALS = 10, 5


def host_uniq(padi):
    return padi.get(wire.HOST_UNIQ, b"")


class SecondOfferStrikesBack(Peer):
    """A second concentrator offers after the first, confirms a session of its own, and then ends
    the first one's and rejects its LCP."""

    def on_padi(self, padi):
        return [self.offer(host_uniq(padi)),
                self.discovery(wire.PADO, self.offer(host_uniq(padi))[20:], source=OTHER_MAC)]

    def on_padr(self, padr):
        forged = wire.tags((wire.SERVICE_NAME, wire.SERVICE), (wire.HOST_UNIQ, host_uniq(padr)))
        confirmation, request = super().on_padr(padr)
        code_reject = wire.ppp(wire.LCP, wire.CODE_REJECT, 9, request[22:])
        return [self.discovery(wire.PADS, forged, 0x0BAD, source=OTHER_MAC), confirmation, request,
                self.discovery(wire.PADT, b"", wire.SESSION_ID, source=OTHER_MAC),
                self.session(code_reject, source=OTHER_MAC)]


class FirstOfferFallsSilent(Peer):
    """The quicker concentrator offers, and never confirms."""

    def on_padi(self, padi):
        hostile = self.discovery(wire.PADO, self.offer(host_uniq(padi))[20:], source=OTHER_MAC)
        return [hostile, self.offer(host_uniq(padi))]


class OffersThatMustBeRefused(Peer):
    """Every way an offer can be wrong, before the one right offer."""

    def on_padi(self, padi):
        uniq = host_uniq(padi)
        wrong = [
            self.offer(struct.pack("<I", (struct.unpack("<I", uniq)[0] + 7) & 0xFFFFFFFF)),
            self.offer(uniq + b"\0\0"),
            self.offer(None),
            self.offer(uniq, {wire.SERVICE_NAME: b"OTHER"}),
            self.offer(uniq, {wire.AC_NAME: None}),
            self.discovery(wire.PADO, self.offer(uniq)[20:] + wire.tags((0x0203, b"x"))),
            self.discovery(wire.PADO, self.offer(uniq)[20:], session=0x0101),
            # Tags that run past the payload, and an End-Of-List that has a length.
            self.discovery(wire.PADO, self.offer(uniq)[20:] + b"\x01\x01\x00\x40BI"),
            self.discovery(wire.PADO, b"\0\0\0\x02ab" + self.offer(uniq)[20:]),
        ]
        return wrong + [self.offer(uniq)]


class UnreturnableCookie(Peer):
    """A cookie so long that a PADR cannot carry it beside its other tags, in a legal frame."""

    def __init__(self, account):
        super().__init__(account)
        self.cookie = bytes(range(256)) * 5 + bytes(190)

    def on_padi(self, padi):
        return [self.offer(host_uniq(padi), {wire.AC_NAME: b""})]


class OversizedFrames(Peer):
    """Frames far past the MTU: a PADO of 3000 bytes, an LCP request of 4000."""

    def on_padi(self, padi):
        jumbo = self.offer(host_uniq(padi), {wire.AC_COOKIE: bytes(3000)})
        return [jumbo, self.offer(host_uniq(padi))]

    def on_padr(self, padr):
        confirmation, request = super().on_padr(padr)
        options = b"".join(wire.option(0x60 + n, bytes(198)) for n in range(20))
        jumbo = self.control(wire.LCP, wire.CONFIGURE_REQUEST, self.next_identifier(), options)
        return [confirmation, jumbo, request]


class PadtStormInDiscovery(Peer):
    """PADTs for every session before each offer and each confirmation."""

    def storm(self):
        return [self.discovery(wire.PADT, b"", session) for session in (0, wire.SESSION_ID, 1)
                for _ in range(100)]

    def on_padi(self, padi):
        return self.storm() + super().on_padi(padi)

    def on_padr(self, padr):
        return self.storm() + super().on_padr(padr)


class PadtStormOfOtherSessions(Peer):
    """While LCP negotiates, PADTs for other sessions and for ours from a stranger."""

    def on_lcp(self, code, identifier, data):
        storm = [self.discovery(wire.PADT, b"", session) for session in range(1, 200)] + \
            [self.discovery(wire.PADT, b"", wire.SESSION_ID, source=OTHER_MAC)] * 50
        return storm + super().on_lcp(code, identifier, data)


class PadtOnceUp(Peer):
    """Ends the session at the machine's first IP packet, and from then on carries nothing."""

    def on_ip(self, packet):
        if self.notes:
            return []
        self.notes.append("ended")
        return [self.discovery(wire.PADT, b"", wire.SESSION_ID)] * 20


class NoiseInTheSession(Peer):
    """Truncated headers, lying lengths, other sessions and strangers before the plain LCP. Each
    Code-Reject would stop LCP if it were taken."""

    def on_padr(self, padr):
        confirmation, request = super().on_padr(padr)
        reject = wire.ppp(wire.LCP, wire.CODE_REJECT, 9, request[22:])
        noise = [
            confirmation[:13], confirmation[:14], confirmation[:19],
            self.session(b"\xc0"), self.session(wire.ppp(wire.LCP, 1, 1, b"", length=2)),
            self.session(wire.ppp(wire.LCP, 1, 1, b"\x01\x04", length=200)),
            self.session(reject, length=1400), self.session(reject, session=wire.SESSION_ID + 1),
            self.session(reject, session=0), self.session(reject, source=OTHER_MAC),
            wire.pppoe(self.client, wire.CONCENTRATOR_MAC, wire.SESSION, wire.PADS,
                       wire.SESSION_ID, reject),
            wire.pppoe(self.client, wire.CONCENTRATOR_MAC, wire.DISCOVERY, 0, wire.SESSION_ID,
                       reject),
            self.session(wire.ppp(wire.LCP, 1, 1, b"\x01\x00\x05\x01")),
            self.session(wire.ppp(wire.IPCP, 1, 1, b"\x03\x00")),
        ]
        return [confirmation, *noise, request]


class RequestFlood(Peer):
    """LCP Configure-Requests without end, two for each of the machine's answers, and never an
    acknowledgement of the machine's own."""

    def on_lcp(self, code, identifier, data):
        if code in (wire.CONFIGURE_REQUEST, wire.CONFIGURE_ACK, wire.CONFIGURE_NAK):
            return [self.lcp_request(), self.lcp_request()]
        return []


class RefusedAuthenticationFlood(Peer):
    """Asks for an authentication protocol that the machine does not speak, over and over."""

    def lcp_request(self):
        options = wire.option(wire.AUTHENTICATION, b"\xc2\x27") + \
            wire.option(wire.MAGIC_NUMBER, b"\x11\x22\x33\x44")
        return self.control(wire.LCP, wire.CONFIGURE_REQUEST, self.next_identifier(), options)

    def on_lcp(self, code, identifier, data):
        return [self.lcp_request() for _ in range(3)] if code == wire.CONFIGURE_NAK else \
            super().on_lcp(code, identifier, data)


class EndlessLcpNaks(Peer):
    """Naks every LCP request of the machine, asking for an MRU of 1280."""

    def on_lcp(self, code, identifier, data):
        if code == wire.CONFIGURE_REQUEST:
            return [self.control(wire.LCP, wire.CONFIGURE_NAK, identifier,
                                 wire.option(wire.MRU, b"\x05\x00")), self.lcp_request()]
        return super().on_lcp(code, identifier, data)


class EndlessIpcpNaks(Peer):
    """Naks every IPCP request of the machine with another address."""

    def on_ipcp(self, code, identifier, data):
        if code != wire.CONFIGURE_REQUEST:
            return super().on_ipcp(code, identifier, data)
        address = bytes([10, 0, 9, identifier])
        return [self.control(wire.IPCP, wire.CONFIGURE_NAK, identifier,
                             wire.option(wire.IP_ADDRESS, address))]


class OddChallenge(Peer):
    """A CHAP challenge of an odd shape, then, if it is not one to answer, a plain one."""

    def __init__(self, account, value, claimed=None, length=None):
        super().__init__(account, "chap")
        self.value, self.claimed, self.length = value, claimed, length

    def lcp_opened(self):
        odd = self.challenge(self.value)
        if self.claimed is not None:
            odd = odd[:22 + 4] + bytes([self.claimed]) + odd[27:]
        if self.length is not None:
            odd = odd[:24] + struct.pack("!H", self.length) + odd[26:]
        self.odd_identifier = self._challenge_identifier
        if self.claimed is None and self.length is None:
            return [odd]
        return [odd, self.challenge(b"plain challenge!")]

    def on_chap(self, code, identifier, data):
        if code == wire.RESPONSE and identifier == self.odd_identifier and \
                (self.claimed, self.length) != (None, None):
            self.notes.append("answered a challenge that runs past its packet")
        return super().on_chap(code, identifier, data)


def chap(value, claimed=None, length=None):
    return lambda account: OddChallenge(account, value, claimed, length)


def lcp_requests(peer):
    return len(peer.sent_by_machine(protocol=wire.LCP, code=wire.CONFIGURE_REQUEST))


def refusals(peer):
    return len(peer.sent_by_machine(protocol=wire.LCP, code=wire.CONFIGURE_NAK)) + \
        len(peer.sent_by_machine(protocol=wire.LCP, code=wire.CONFIGURE_REJECT))


def padrs_without_the_cookie(peer):
    return [frame for frame in peer.sent_by_machine(wire.DISCOVERY, wire.PADR)
            if peer.cookie not in frame]


# How a case ends: the link came up and carried the look-up; it came up and was then cut; it never
# came up.
UP, CUT, DOWN = "up", "cut", "down"

# Each case: the scripted concentrator, how it ends, the seconds from OK to the message, and a check
# of what the machine sent. The bounds are the client's own limits (six PADIs and six PADRs half a
# second apart, fifteen seconds for a phase of PPP, three look-ups of ten seconds once a session
# that ended carries nothing) with room for a busy host, and for a flood that keeps the machine
# busy too.
CASES = {
    "a plain concentrator": (Peer, UP, 40, None),
    "a second offer's PADS, PADT and Code-Reject": (SecondOfferStrikesBack, UP, 40, None),
    "the first offer falls silent": (FirstOfferFallsSilent, DOWN, 40,
                                     lambda peer: len(peer.sent_by_machine(wire.DISCOVERY,
                                                                           wire.PADR)) <= 6),
    "offers that lie": (OffersThatMustBeRefused, UP, 40, None),
    "a cookie too long to return": (UnreturnableCookie, DOWN, 40,
                                    lambda peer: not padrs_without_the_cookie(peer)),
    "frames past the MTU": (OversizedFrames, UP, 40,
                            lambda peer: max(map(len, peer.received)) <= LARGEST_FRAME),
    "a PADT storm in discovery": (PadtStormInDiscovery, UP, 40, None),
    "PADTs of other sessions in LCP": (PadtStormOfOtherSessions, UP, 40, None),
    "a PADT once the link is up": (PadtOnceUp, CUT, 75, None),
    "noise in the session": (NoiseInTheSession, UP, 40, None),
    "Configure-Requests without end": (RequestFlood, DOWN, 60,
                                       lambda peer: lcp_requests(peer) <= MOST_REQUESTS),
    "an authentication it cannot speak, asked without end":
        (RefusedAuthenticationFlood, DOWN, 40, lambda peer: refusals(peer) <= MOST_REFUSALS),
    "LCP Naks without end": (EndlessLcpNaks, DOWN, 40,
                             lambda peer: lcp_requests(peer) <= MOST_REQUESTS),
    "IPCP Naks without end": (EndlessIpcpNaks, DOWN, 40,
                              lambda peer: len(peer.sent_by_machine(
                                  protocol=wire.IPCP, code=wire.CONFIGURE_REQUEST)) <= MOST_REQUESTS),
    "an empty CHAP challenge": (chap(b""), UP, 40, None),
    "a CHAP challenge of 255 bytes": (chap(bytes(range(255))), UP, 40, None),
    "a CHAP value size past the packet": (chap(b"short", claimed=255), UP, 40, None),
    "a CHAP length past the frame": (chap(b"sixteen byte val", length=1000), UP, 40, None),
}


def connect(setup, peer):
    """Opens the page, chooses PPPoE, types the account and presses OK; returns when it did."""
    open_page(setup, peer)
    setup.press("down", "ret", "ret")
    setup.wait_for("Please enter your PPPoE account and password", PAGE)
    type_fields(setup, [ACCOUNT, PASSWORD])
    setup.press("tab")  # Past "Back" to "OK".
    started = time.monotonic()
    setup.press("ret")
    return started


def leave_unharmed(setup, message, flash, stick):
    """Setup still answers and goes back to the tool; the machine runs, the password is nowhere in
    the log, and nothing was written."""
    setup.press("ret")
    setup.wait_until_gone(message, whole=False)
    assert setup.find(TITLE)
    machine = setup.machine
    assert machine.qmp.call("query-status")["status"] == "running"
    log = machine.log()
    assert PASSWORD not in log and PASSWORD.encode().hex() not in log.replace(" ", "").lower()
    machine.stop()
    assert machine.state.flash.read_bytes() == flash
    assert machine.stick_files() == stick


@pytest.mark.parametrize("case", CASES)
def test_a_hostile_concentrator_ends_in_the_message(setup, case):
    make_peer, ending, bound, check = CASES[case]
    machine = setup.machine
    flash = machine.state.flash.read_bytes()
    stick = machine.stick_files()
    with make_peer((ACCOUNT, PASSWORD)) as peer:
        started = connect(setup, peer)
        setup.wait_for(MESSAGE, whole=False)
        took = time.monotonic() - started
        print(f"{case}: the message after {took:.1f} s")
        screenshot(setup, "zo_flash_hostile_" + re.sub(r"\W+", "_", case).strip("_"))
        log = machine.log()
        assert took < bound, f"{case} took {took:.1f} s"
        assert (LINK_UP in log) == (ending != DOWN)
        assert (NO_ADDRESS in log) == (ending == UP)
        assert not [note for note in peer.notes if note != "ended"], peer.notes
        assert not peer.malformed()
        if check:
            assert check(peer), f"{case}: {len(peer.received)} frames from the machine"
        leave_unharmed(setup, MESSAGE, flash, stick)


class UnansweredAuthentication(Peer):
    """Opens LCP, and never answers the machine's PAP request."""

    def on_pap(self, code, identifier, data):
        return []


class SilentLcp(Peer):
    """Confirms a session, and then says nothing at all."""

    def on_padr(self, padr):
        return super().on_padr(padr)[:1]

    def on_lcp(self, code, identifier, data):
        return []


CANCELLED = "Cancelled."
CLOSED = "The connection to the update server was closed."
# The longest from Esc to the message. The wait looks for keys every 50 ms, but on a busy computer a
# key takes seconds to reach the machine.
ESCAPE_BOUND = 10

# Each case: the scripted concentrator, what the machine has sent when Esc is pressed, and a check
# of what it sent by the time that the message shows. Left alone, each would end in the message of
# a failed link fifteen seconds after that, when its phase of PPP runs out. (Discovery ends by
# itself three seconds after the first PADR, sooner than a key may come through.)
ESCAPES = {
    "a silent LCP": (SilentLcp,
                     lambda peer: peer.sent_by_machine(protocol=wire.LCP,
                                                       code=wire.CONFIGURE_REQUEST)),
    "an unanswered PAP request": (UnansweredAuthentication,
                                  lambda peer: peer.sent_by_machine(protocol=wire.PAP)),
}


@pytest.mark.parametrize("case", ESCAPES)
def test_esc_gives_the_link_up(setup, case):
    make_peer, ready = ESCAPES[case]
    machine = setup.machine
    flash = machine.state.flash.read_bytes()
    stick = machine.stick_files()
    with make_peer((ACCOUNT, PASSWORD)) as peer:
        connect(setup, peer)
        machine.wait_until(lambda: ready(peer), f"{case}: the machine to wait", timeout=30)
        machine.press("esc")
        started = time.monotonic()
        setup.wait_for(CANCELLED, whole=False)
        took = time.monotonic() - started
        print(f"{case}: cancelled after {took:.1f} s")
        assert setup.find(CLOSED, whole=False)
        screenshot(setup, "zo_flash_hostile_esc_" + re.sub(r"\W+", "_", case).strip("_"))
        assert took < ESCAPE_BOUND, f"{case} took {took:.1f} s"
        assert LINK_UP not in machine.log()
        # The session that was given up is ended on the cable.
        machine.wait_until(lambda: peer.sent_by_machine(wire.DISCOVERY, wire.PADT),
                           f"{case}: the PADT", timeout=5)
        assert not peer.notes, peer.notes
        assert not peer.malformed()
        leave_unharmed(setup, CANCELLED, flash, stick)
