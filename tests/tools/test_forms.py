"""The forms compiler: what it encodes, and the mistakes that it refuses."""

import struct

import pytest
from lib.command import SourceError
from lib.forms import formset, stores

HEADER = """
constexpr size_t kPorts = 2;
enum class Mode : uint8_t { kSlow = 0, kFast = 5 };
struct Port { uint8_t on; uint32_t speed; };
struct Board {
  static constexpr char16_t kName[] = u"Board";
  Mode mode;  // struct Ignored { }
  Port port[kPorts];
  int16_t offset;
};
"""


@pytest.fixture
def compile_form(tmp_path):
    def run(body, declarations=""):
        (tmp_path / "board.h").write_text(HEADER)
        source = tmp_path / "test.forms"
        source.write_text(
            'import "board.h"; formset "00000000-0000-0000-0000-000000000001" "Set" {'
            f'efi_store B Board; {declarations}; form F "Form" {{\n{body}\n}} }}'
        )
        return formset.compile_file(source, tmp_path)

    return run


def form_bytes(compiled):
    """The opcodes inside the first form."""
    return compiled.package[compiled.forms["F"].op.children[0].offset : -4]


@pytest.mark.parametrize(
    "expression, encoded",
    [
        ("true", "4602"),
        ("Q == Mode::kFast", "1206 0700 0500"),
        ("Q != 1", "1286 0700 0100  1702 2902"),
        ("Q in (1, 2)", "140a 0700 0200 0100 0200"),
        ("Q == 0x10000", "4084 0700  4406 00000100  2f02 2902"),
        ("1 + 2 * 3", "4283 01  4203 02  4203 03  3c02 3a02 2902"),
        ("8 - 2 - 1", "4283 08  4203 02  3b02  4203 01  3b02 2902"),
        ("true ? 1 : 2", "4682  4203 02  4203 01  5002 2902"),
        ("map(Q, 1: 2)", "4084 0700  2282 4203 01 4203 02 2902  2902"),
    ],
)
def test_expressions_become_postfix(compile_form, expression, encoded):
    compiled = compile_form(f'suppress_if {expression} {{ numeric B.mode "" as Q=7 }}')
    assert form_bytes(compiled).startswith(bytes.fromhex("0a82" + encoded + "0711"))


def test_only_a_special_item_uses_the_comparison_that_marks_one(compile_form):
    compiled = compile_form(
        'suppress_if L.count == 0 { text "" }; for_each L.count { text "" }',
        "efi_store L { special 1; uint16_t count }",
    )
    ordinary, template, hidden = compiled.forms["F"].op.children
    assert compiled.package[ordinary.offset + 2] == 0x40
    assert compiled.package[template.offset + 2 :][:6] == bytes.fromhex("1206 0001 ffff")
    assert len(hidden.children) == 2  # `true`, and one question for both tests


def test_defaults_land_where_the_cpp_compiler_puts_the_fields(compile_form):
    compiled = compile_form(
        """one_of B.mode "" { option "" Mode::kSlow; option "" Mode::kFast default }
        for n in 0..1 { numeric B.port[n].speed "" { default 100 + n; default manufacturing 7 } }
        numeric B.offset "" { default -2 }"""
    )
    board = struct.Struct("<B3x 4xI 4xI h2x")
    images = [stores.default_image(compiled, compiled.stores["B"], store) for store in (0, 1)]
    assert images == [board.pack(5, 100, 101, -2), board.pack(5, 7, 7, -2)]


def test_given_ids_step_round_pinned_ones(compile_form):
    compiled = compile_form(
        'text "Pinned"@3 Run[2]; text "Form"; action "" as A; action "" as P=0x100',
        'label Run[3] "-"; translate "Form" { de-DE "Formular" }',
    )
    languages = compiled.texts.by_language()
    assert [languages["en-US"][i] for i in (3, 4, 5, 6)] == ["Pinned", "-", "-", "-"]
    # A label is in every language that the formset has, so that the driver can write it in each.
    assert languages["de-DE"] == {compiled.forms["F"].title.id: "Formular", 4: "-", 5: "-", 6: "-"}
    assert compiled.named_questions["A"].id == 0x101


EVERY_LANGUAGE = "{ " + "; ".join(f"{language} \"F\"" for language in ("fr-FR", "zh-cht", "chs", "ja-JP", "de-DE", "es-ES", "ru-RU", "ko-KR")) + " }"


@pytest.mark.parametrize(
    "declarations, message",
    [
        # Without every_language a text may stay English; a translation must still fit its text.
        ('translate "Nowhere" { de-DE "Nirgends" }', 'no form shows "Nowhere"'),
        ('translate "%d left" { de-DE "noch" }', r"the de-DE text of \"%d left\" must take \['%d'\]"),
        ('keep "Form"; translate "Form" { de-DE "Formular" }', '"Form" is both kept and translated'),
        ('keep "Set", "Nowhere"', 'no form shows "Nowhere"'),
        # With it, every shown text is in every language or kept.
        ('every_language; translate "Form" { de-DE "Formular" }', '"Form" has no text in fr-FR, zh-cht'),
        ("every_language", 'not translated: "%d left", "Form", "Set"'),
        (f'every_language; keep "Set"; translate "Form" {EVERY_LANGUAGE}', 'not translated: "%d left"$'),
    ],
)
def test_translations_take_their_text_and_every_language_when_asked(
    compile_form, declarations, message
):
    with pytest.raises(SourceError, match=message):
        compile_form('text "%d left"', declarations)


def test_every_language_is_met_by_translations_and_kept_names(compile_form):
    compiled = compile_form(
        'text "%d left"; text "42"; text ":--:"',
        f'every_language; keep "Set", "%d left"; translate "Form" {EVERY_LANGUAGE}',
    )
    assert compiled.texts.by_language()["ko-KR"] == {compiled.forms["F"].title.id: "F"}


def test_a_label_may_read_otherwise_than_its_text_does_elsewhere(compile_form):
    compiled = compile_form(
        'text "Slot" Empty; text "Empty"',
        'every_language; keep "Set", "Slot"; translate "Form" ' + EVERY_LANGUAGE + "\n"
        'translate "Empty" ' + EVERY_LANGUAGE.replace('"F"', '"Leer"') + "\n"
        'label Empty "Empty" ' + EVERY_LANGUAGE.replace('"F"', '"Frei"'),
    )
    german = compiled.texts.by_language()["de-DE"]
    label = compiled.texts.named["Empty"][0].id
    literal = next(id for id, text in compiled.texts.by_language()["en-US"].items()
                   if text == "Empty" and id != label)
    assert (german[label], german[literal]) == ("Frei", "Leer")


@pytest.mark.parametrize(
    "declarations, message",
    [
        ('every_language; keep "Set", "Slot"; translate "Form" ' + EVERY_LANGUAGE + "\n"
         'label L "L %d" { de-DE "L %d" }', "L has no text in fr-FR"),
        ('label L "L %d" { de-DE "L" }', r"the de-DE text of L must take \['%d'\]"),
        ('label L "L" { en-US "L" }', "cannot translate into 'en-US'"),
    ],
)
def test_a_label_s_own_translations_are_checked_as_the_others(compile_form, declarations, message):
    with pytest.raises(SourceError, match=message):
        compile_form('text "Slot" L', declarations)


@pytest.mark.parametrize(
    "body, message",
    [
        ('numeric B.mod ""', "B has no field 'mod'"),
        ('numeric B.port[2].on ""', "index 2 is outside 0..1"),
        ('checkbox B.offset ""', "B.offset cannot hold a checkbox"),
        ('one_of B.mode "" { option "" 256 }', "256 does not fit Mode"),
        ('one_of B.mode "" { option "" 1; default 2 }', "no option above has the value 2"),
        ('numeric B.mode "" { range 1..5; default 6 }', "6 is outside the range"),
        ('numeric B.mode "" { length 1..2 }', "'length' has no meaning in a numeric"),
        ('text "a"@9; text "b"@9', "string id 9 is taken"),
        ('action "" as A=9; action "" as C=9', "question id 9 is taken"),
        ("link Nowhere", "there is no form 'Nowhere'"),
        ('gray_if Nobody == 1 { text "" }', "there is no question 'Nobody'"),
        ('for_each B.mode { text "" }', "B is not a special store"),
        ("template T { T }; T", "refers to itself"),
        ('text "a" "b" "c"', "unexpected 'c'"),
    ],
)
def test_mistakes_are_reported_with_their_line(compile_form, body, message):
    with pytest.raises(SourceError, match=rf"test\.forms:2: .*{message}"):
        compile_form(body)
