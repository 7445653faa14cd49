"""Variables stored as no well-behaved writer would: of size 0, or larger than the services take.

Variables.set deletes a variable given empty data; a record of size 0 is written here instead, in
the same store, for a test that has to show what a reader makes of it."""

import uuid

from harness.variables import ADDED, DELETED, HEADER, NON_VOLATILE_RUNTIME, START_MARK


def store(variables, name, guid, data, attributes=NON_VOLATILE_RUNTIME):
    """Replaces the variable by a record that holds exactly `data`, empty or not."""
    if data:
        variables.set(name, guid, data, attributes)
        return
    image, live, free = variables._scan()
    if old := live.get((name, guid.upper())):
        image[old[0] + 2] = DELETED
    encoded = (name + "\0").encode("utf-16-le")
    record = HEADER.pack(START_MARK, ADDED, attributes, len(encoded), 0,
                         uuid.UUID(guid).bytes_le) + encoded
    image[free:free + len(record)] = record
    variables.path.write_bytes(image)
