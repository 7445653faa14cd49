import pytest

from lib import strings
from lib.command import SourceError


def read(tmp_path, text):
    path = tmp_path / "topic.strings"
    path.write_text(text)
    parsed = strings.parse(path)
    strings.check(parsed)
    return parsed


def test_texts_are_unescaped_and_joined(tmp_path):
    path = tmp_path / "topic.strings"
    path.write_text('kA = 0x10  # note\n  en-US "a\\n\\"#"\n        "\\e\\u00e9"\n')
    (string,) = strings.parse(path)
    assert (string.id, string.texts) == (16, {"en-US": 'a\n"#\x1b\u00e9'})


@pytest.mark.parametrize("text, complaint", [
    ('kA = 2\n en-US "a"\nkB = 2\n en-US "b"', "is taken"),
    ('kA = 2\n fr-FR "a"', "no English text"),
    ('kA = 2\n en-US "%d of %s"\n fr-FR "%s sur %d"', "must take"),
    ('kA = 2\n en-GB "a"', "unknown or repeated"),
    ('kA = 2\n en-US "a"\n fr-FR "b"', "has no text in zh-cht, chs"),
    ('kA = 2\n en-US "open', "topic.strings:2"),
])
def test_faults_are_refused(tmp_path, text, complaint):
    with pytest.raises(SourceError, match=complaint):
        read(tmp_path, text)
