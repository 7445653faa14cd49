"""The picture renderer: a pack that the board's image store reads, and the drawings of a picture
that holds words in every language."""

import pathlib
import struct
import subprocess

import pytest
from lib import hii

RENDERER = pathlib.Path(__file__).parents[2] / "tools" / "render-pictures"
SVG = ('<svg xmlns="http://www.w3.org/2000/svg" width="60" height="19">'
       '<text y="15" font-size="16">{}</text></svg>')
MODE = "kMode = 7\n" + "".join(
    f'  {language} "{name}"\n'
    for language, name in zip(hii.LANGUAGES, ["Mode", "Mode", "模式", "模式", "モード", "Modus",
                                               "Modo", "Режим", "모드"]))


def render(folder, manifest, pictures, words=MODE):
    for name, text in pictures.items():
        (folder / name).write_text(SVG.format(text))
    (folder / "manifest.txt").write_text(manifest)
    (folder / "words.strings").write_text(words)
    return subprocess.run([RENDERER, folder / "manifest.txt", folder / "out", folder / "words.strings"],
                          capture_output=True, text=True)


def read_pack(path):
    pack = path.read_bytes()
    (count,) = struct.unpack_from("<I", pack)
    index = [struct.unpack_from("<III", pack, 4 + 12 * n) for n in range(count)]
    return {picture_id: pack[offset:offset + size] for picture_id, offset, size in index}


def test_a_picture_with_words_is_drawn_in_each_language(tmp_path):
    result = render(tmp_path, "3 kPlain plain.svg\n5 kTitle title.svg\n",
                    {"plain.svg": "Fixed", "title.svg": "– {kMode}"})
    assert result.returncode == 0, result.stderr

    pack = read_pack(tmp_path / "out" / "pictures.pack")
    pngs = read_pack(tmp_path / "out" / "pictures-png.pack")
    assert sorted(pack) == sorted(pngs) == [3, 5, *range(0xF000, 0xF008)]
    assert all(png.startswith(b"\x89PNG") for png in pngs.values())
    # Each is kept decoded, as runs of the picture's size.
    assert all(runs.startswith(b"\x89RUN\r\n\x1a\n") for runs in pack.values())
    assert all(struct.unpack_from("<II", runs, 8) == (60, 19) for runs in pack.values())
    # Languages that read alike share their drawing; English and French do, German does not.
    assert pack[0xF000] == pack[5] and pack[0xF004] != pack[5]
    header = (tmp_path / "out" / "pictures.h").read_text()
    assert "inline constexpr uint16_t kTitle = 5;" in header
    assert '{5, "fr-FR", 0xf000},' in header and '{5, "ko-KR", 0xf007},' in header
    assert '{3, ' not in header


@pytest.mark.parametrize("manifest, picture, words, complaint", [
    ("5 kTitle title.svg\n", "{kNoSuch}", MODE, "no string is named kNoSuch"),
    ("5 kTitle title.svg\n", "{kMode}", 'kMode = 7\n  en-US "Mode"\n', "has no text in fr-FR"),
    ("0xF000 kTitle title.svg\n", "Title", MODE, "ids run from 1 to 0xefff"),
    ("5 kTitle title.svg\n", '{kMode}</text><image href="x.png"/><text>', MODE, "refers to no file"),
])
def test_faults_are_refused(tmp_path, manifest, picture, words, complaint):
    result = render(tmp_path, manifest, {"title.svg": picture}, words)
    assert result.returncode != 0 and complaint in result.stderr
