"""Expands `include`, `template` and `for`, which only ever stand for other statements."""

import dataclasses
from pathlib import Path

from .syntax import Kind, Statement, Token, parse_file

_MAX_DEPTH = 40


def _substitute_token(token, bindings):
    if token.kind is Kind.NAME and token.value in bindings:
        return bindings[token.value]
    if token.kind is Kind.STRING:
        text = token.value
        for name, argument in bindings.items():
            text = text.replace(f"{{{name}}}", "".join(str(part.value) for part in argument))
        return [dataclasses.replace(token, value=text)]
    return [token]


def _substitute(statements, bindings):
    """Copies the statements with every bound name, and every {name} in a text, replaced."""
    copies = []
    for statement in statements:
        tokens = statement.tokens[:1]
        for token in statement.tokens[1:]:
            is_field = tokens[-1].matches(".")
            tokens += [token] if is_field else _substitute_token(token, bindings)
        copies.append(Statement(tokens, _substitute(statement.block, bindings)))
    return copies


def _arguments(statement):
    """The token lists between the commas of `(a, b, c)`; none without parentheses."""
    if not statement.accept("("):
        return []
    arguments, depth = [[]], 0
    while not ((token := statement.next()).matches(")") and depth == 0):
        depth += token.matches("(") - token.matches(")")
        if token.matches(",") and depth == 0:
            arguments.append([])
        else:
            arguments[-1].append(token)
    return arguments


def _nest_conditions(statements):
    """A condition without a block of its own governs the rest of the block that it stands in."""
    for index, statement in enumerate(statements):
        if statement.keyword.endswith("_if") and not statement.block:
            statement.block = _nest_conditions(statements[index + 1 :])
            return statements[: index + 1]
    return statements


class Expander:
    def __init__(self):
        self.files = []
        self._templates = {}

    def expand_file(self, path: Path, depth=0):
        self.files.append(path)
        return self._expand(parse_file(path), path.parent, depth)

    def _expand(self, statements, folder, depth):
        expanded = []
        for statement in statements:
            if depth > _MAX_DEPTH:
                raise statement.error("an include or a template refers to itself")
            if statement.keyword == "include":
                path = folder / statement.next(Kind.STRING).value
                if not path.is_file():
                    raise statement.error(f"cannot read {path}")
                expanded += self.expand_file(path, depth + 1)
            elif statement.keyword == "template":
                self._define(statement)
            elif statement.keyword == "for":
                expanded += self._expand(self._unroll(statement), folder, depth + 1)
            elif statement.keyword in self._templates:
                expanded += self._expand(self._instantiate(statement), folder, depth + 1)
            else:
                statement.block = _nest_conditions(self._expand(statement.block, folder, depth))
                expanded.append(statement)
                continue
            statement.finish()
        return expanded

    def _define(self, statement):
        name = statement.name()
        if name in self._templates:
            raise statement.error(f"template '{name}' is defined twice")
        parameters = [tokens[0].value for tokens in _arguments(statement) if tokens]
        self._templates[name] = (parameters, statement.block)

    def _instantiate(self, statement):
        parameters, body = self._templates[statement.keyword]
        arguments = _arguments(statement)
        if len(arguments) != len(parameters) or statement.block:
            raise statement.error(f"'{statement.keyword}' takes {len(parameters)} arguments")
        return _substitute(body, dict(zip(parameters, arguments)))

    @staticmethod
    def _unroll(statement):
        name = statement.name()
        statement.expect("in")
        first = statement.next(Kind.NUMBER).value
        statement.expect("..")
        last = statement.next(Kind.NUMBER).value
        copies = []
        for number in range(first, last + 1):
            token = Token(Kind.NUMBER, number, statement.where)
            copies += _substitute(statement.block, {name: [token]})
        return copies
