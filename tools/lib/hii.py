"""HII string packages and package lists."""

import struct
import uuid

ENGLISH = "en-US"

# Each language with its own name for itself, which is string 1 of its package.
LANGUAGES = {
    ENGLISH: "English",
    "fr-FR": "Français",
    "zh-cht": "繁體中文",
    "chs": "简体中文",
    "ja-JP": "日本語",
    "de-DE": "Deutsch",
    "es-ES": "Español",
    "ru-RU": "Русский",
    "ko-KR": "한국어",
}
LANGUAGE_NAME_ID = 1

PACKAGE_FORMS = 0x02
PACKAGE_STRINGS = 0x04
PACKAGE_END = 0xDF

BLOCK_END = 0x00
BLOCK_STRING_UCS2 = 0x14
BLOCK_SKIP2 = 0x21


def package(kind, body):
    return struct.pack("<I", (4 + len(body)) | kind << 24) + body


def string_package(language, strings):
    """The package of one language, from {id: text}. Ids may have gaps."""
    strings = {LANGUAGE_NAME_ID: LANGUAGES[language], **strings}
    blocks = bytearray()
    next_id = 1
    for string_id, text in sorted(strings.items()):
        if string_id != next_id:
            blocks += struct.pack("<BH", BLOCK_SKIP2, string_id - next_id)
        blocks += bytes([BLOCK_STRING_UCS2]) + (text + "\0").encode("utf-16-le")
        next_id = string_id + 1
    blocks.append(BLOCK_END)

    code = language.encode() + b"\0"
    fields = struct.Struct("<II32xH")
    header_size = 4 + fields.size + len(code)
    header = fields.pack(header_size, header_size, LANGUAGE_NAME_ID) + code
    return package(PACKAGE_STRINGS, header + blocks)


def package_list(guid, packages):
    body = b"".join(packages) + package(PACKAGE_END, b"")
    return uuid.UUID(guid).bytes_le + struct.pack("<I", 20 + len(body)) + body
