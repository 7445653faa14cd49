"""Signed firmware capsules: a capsule header, a firmware volume, a signature and its trailer."""

import pathlib
import struct
import subprocess
import tempfile
import uuid

from lib import volume
from lib.command import SourceError

CAPSULE_GUID = "4A3CA68B-7723-48FB-803D-578CC1FEC44D"
IDENTITY_FILE = "8E2F6B31-D05A-47C9-A1E8-7C43B9F2065D"
# GUID, header size, flags, capsule size, image offset, reserved.
CAPSULE_HEADER = struct.Struct("<16sIIIHH")
SIGNATURE_TRAILER = struct.Struct("<II8s")
SIGNATURE_MAGIC = b"VORNSIG1"
KEY_BITS = 2048


def openssl(*arguments, data=None):
    result = subprocess.run(["openssl", *arguments], input=data, capture_output=True)
    if result.returncode != 0:
        raise SourceError(f"openssl {arguments[0]}: {result.stderr.decode().strip()}")
    return result.stdout


def make_key(private, public):
    """Makes a key pair unless the private key exists, and (re)writes its public half."""
    private, public = pathlib.Path(private), pathlib.Path(public)
    if not private.exists():
        private.parent.mkdir(parents=True, exist_ok=True)
        openssl("genrsa", "-out", str(private), str(KEY_BITS))
    public.write_bytes(openssl("rsa", "-in", str(private), "-pubout"))


def public_numbers(public):
    """The modulus and the exponent of a public key in PEM, as big-endian bytes."""
    text = openssl("rsa", "-pubin", "-in", str(public), "-noout", "-text").decode()
    modulus = openssl("rsa", "-pubin", "-in", str(public), "-noout", "-modulus").decode()
    exponent = int(text.split("Exponent:")[1].split()[0])
    modulus_bytes = bytes.fromhex(modulus.strip().split("=", 1)[1])
    return modulus_bytes, exponent.to_bytes((exponent.bit_length() + 7) // 8, "big")


def wrap(image):
    """The image behind a firmware capsule header."""
    size = CAPSULE_HEADER.size + len(image)
    header = CAPSULE_HEADER.pack(uuid.UUID(CAPSULE_GUID).bytes_le, CAPSULE_HEADER.size, 0, size,
                                 CAPSULE_HEADER.size, 0)
    return header + image


def sign(content, private):
    """The content, its signature over its size and itself, and the trailer."""
    message = struct.pack("<Q", len(content)) + content
    with tempfile.NamedTemporaryFile() as file:
        file.write(message)
        file.flush()
        signature = openssl("dgst", "-sha256", "-sign", str(private), file.name)
    return content + signature + SIGNATURE_TRAILER.pack(len(signature), 0, SIGNATURE_MAGIC)


def volume_of_release(manifest, version, date):
    """The firmware volume that a manifest lists, as the release `version` of `date`."""
    if len(version) != 4 or len(date) != 10:
        raise SourceError("a version has four digits and a date is MM/DD/YYYY")
    files = volume.read_manifest(manifest)
    identity = files.get(IDENTITY_FILE)
    if not identity:
        raise SourceError(f"{manifest}: no file says which firmware it is")
    identity.sections = [volume.section(volume.SECTION_RAW, (version + date).encode())]
    return volume.pack(files.values())


def signed_content(signed):
    """What a signed file holds without its signature and trailer."""
    signature_size, _, magic = SIGNATURE_TRAILER.unpack(signed[-SIGNATURE_TRAILER.size:])
    if magic != SIGNATURE_MAGIC:
        raise SourceError("the file is not signed")
    return signed[: len(signed) - SIGNATURE_TRAILER.size - signature_size]
