"""Source text to a tree of statements.

A statement is a line of tokens, optionally followed by a block in braces. What the tokens mean is
left to the modules that know each keyword.
"""

import dataclasses
import enum
import re
from pathlib import Path

from lib.command import SourceError


class FormsError(SourceError):
    """A fault in the source; `where` is its "file:line"."""

    def __init__(self, where, message):
        super().__init__(f"{where}: {message}")


class Kind(enum.Enum):
    NAME = "a name"
    NUMBER = "a number"
    STRING = "a text"
    SYMBOL = "a symbol"
    END = "the end of the statement"


@dataclasses.dataclass(frozen=True)
class Token:
    kind: Kind
    value: str | int
    where: str
    pinned_id: int | None = None  # of a text written as "..."@id

    def matches(self, spelling):
        return self.kind in (Kind.NAME, Kind.SYMBOL) and self.value == spelling


_TOKEN = re.compile(
    r"""(?P<blank>[ \t]+|\#[^\n]*)
      | (?P<end>[\n;])
      | (?P<number>0x[0-9A-Fa-f]+|\d+)
      | (?P<name>[A-Za-z_]\w*(?:::\w+|-[A-Za-z]{2,3}(?=\ +"))?)
      | "(?P<string>(?:[^"\\\n]|\\.)*)"(?:@(?P<pin>\d+))?
      | (?P<symbol>\.\.|==|!=|<=|>=|<<|>>|&&|\|\||[-+*/%&|~!<>=?:.,()\[\]{}])""",
    re.VERBOSE,
)
_ESCAPES = {"n": "\n", "r": "\r", "e": "\x1b", '"': '"', "\\": "\\"}
# A line that ends in one of these goes on in the next.
_CONTINUES = (",", "(", "&&", "||", "if")


def _unescape(text, where):
    def replace(match):
        if match[1] not in _ESCAPES:
            raise FormsError(where, f"unknown escape {match[0]}")
        return _ESCAPES[match[1]]

    return re.sub(r"\\(.)", replace, text)


def _append_string(tokens, token):
    """A text that starts a line continues the text that ended the line before."""
    if len(tokens) > 1 and tokens[-1].value == "\n" and tokens[-2].kind is Kind.STRING:
        tokens.pop()
        first = tokens.pop()
        token = dataclasses.replace(token, value=first.value + token.value, where=first.where)
    tokens.append(token)


def tokenize(text, file_name):
    tokens, position, line = [], 0, 1
    while position < len(text):
        where = f"{file_name}:{line}"
        match = _TOKEN.match(text, position)
        if not match:
            raise FormsError(where, f"unexpected {text[position]!r}")
        position = match.end()
        line += match[0] == "\n"
        if match["end"]:
            if tokens and not any(tokens[-1].matches(word) for word in _CONTINUES):
                tokens.append(Token(Kind.END, match["end"], where))
        elif match["number"]:
            base = 16 if match["number"].startswith("0x") else 10
            tokens.append(Token(Kind.NUMBER, int(match["number"], base), where))
        elif match["name"]:
            tokens.append(Token(Kind.NAME, match["name"], where))
        elif match["symbol"]:
            tokens.append(Token(Kind.SYMBOL, match["symbol"], where))
        elif match["string"] is not None:
            value = _unescape(match["string"], where)
            pinned_id = int(match["pin"]) if match["pin"] else None
            _append_string(tokens, Token(Kind.STRING, value, where, pinned_id))
    return tokens


class Statement:
    """A keyword, a cursor over the tokens behind it, and the statements of its block."""

    def __init__(self, tokens, block=()):
        if tokens[0].kind is not Kind.NAME:
            raise FormsError(tokens[0].where, "a statement starts with a keyword")
        self.tokens = tokens
        self.block = list(block)
        self.keyword = tokens[0].value
        self.where = tokens[0].where
        self._position = 1

    def error(self, message):
        return FormsError(self.where, message)

    def peek(self):
        if self._position < len(self.tokens):
            return self.tokens[self._position]
        return Token(Kind.END, "", self.where)

    def at_end(self):
        return self.peek().kind is Kind.END

    def next(self, kind=None):
        token = self.peek()
        if token.kind is Kind.END or kind not in (None, token.kind):
            wanted = kind.value if kind else "more"
            raise self.error(f"expected {wanted} in this '{self.keyword}'")
        self._position += 1
        return token

    def name(self):
        return self.next(Kind.NAME).value

    def accept(self, spelling):
        found = self.peek().matches(spelling)
        self._position += found
        return found

    def expect(self, spelling):
        if not self.accept(spelling):
            raise self.error(f"expected '{spelling}' in this '{self.keyword}'")

    def separated(self, read):
        """One or more items with commas between them."""
        items = [read()]
        while self.accept(","):
            items.append(read())
        return items

    def finish(self):
        if not self.at_end():
            raise self.error(f"unexpected '{self.peek().value}'")


def _parse_block(tokens, opened_at=None):
    statements, line = [], []
    for token in tokens:
        if token.matches("{"):
            statements.append(Statement(line or [token], _parse_block(tokens, token.where)))
            line = []
        elif token.kind is Kind.END or token.matches("}"):
            if line:
                statements.append(Statement(line))
            line = []
            if token.matches("}"):
                if not opened_at:
                    raise FormsError(token.where, "unexpected '}'")
                return statements
        else:
            line.append(token)
    if opened_at:
        raise FormsError(opened_at, "this block is never closed")
    return statements


def parse_file(path: Path):
    return _parse_block(iter(tokenize(path.read_text(encoding="utf-8") + "\n", path)))


def dispatch(statements, handlers, context):
    """Runs `handlers[keyword]` on each statement and returns what they give, but for None."""
    results = []
    for statement in statements:
        if statement.keyword not in handlers:
            raise statement.error(f"'{statement.keyword}' has no meaning in {context}")
        result = handlers[statement.keyword](statement)
        statement.finish()
        if result is not None:
            results.append(result)
    return results
