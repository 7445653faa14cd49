"""The habits that every build tool has."""

import pathlib
import sys


class SourceError(Exception):
    """A fault in an input file; its text is all that the user needs to see."""


def run(main):
    """Calls main with the command line's arguments and turns a SourceError into an exit."""
    try:
        main(*sys.argv[1:])
    except SourceError as error:
        sys.exit(f"{pathlib.Path(sys.argv[0]).name}: {error}")


def write_if_changed(path, data):
    """Leaves an equal file untouched, so that what depends on it is not built again."""
    path = pathlib.Path(path)
    data = data.encode() if isinstance(data, str) else data
    if not path.exists() or path.read_bytes() != data:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)


def id_header(namespace, type_name, ids):
    """A C++ header that names the numbers of a {name: number} dictionary."""
    lines = "".join(f"inline constexpr {type_name} {name} = {n};\n" for name, n in ids.items())
    return ('// Generated; do not edit.\n#pragma once\n\n#include "platform/uefi/types.h"\n\n'
            f"namespace {namespace} {{\n{lines}}}  // namespace {namespace}\n")
