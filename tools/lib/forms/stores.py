"""Store declarations, and the default images of their variables."""

import functools

from . import ifr, layout
from .ifr import Op, Opcode, u16, u32
from .model import Special, Store, StoreKind
from .syntax import Kind, dispatch

_DEFAULT_ATTRIBUTES = 7
_MAX_NAME_LENGTH = 39
_FIELD_TYPES = {**layout.SCALARS, "date": layout.DATE, "time": layout.TIME, "ref": layout.REF}
# Flags of the engine's variable record.
_RECORD_FLAGS = {"never_written": 0x2, "memory_only": 0x4}
# Flags of a special store.
_BY_KIND, _LAUNCH_FILE, _LAUNCH_PATHS, _NOTIFY = 0x1, 0x2, 0x4, 0x8


class _StoreReader:
    def __init__(self, scope, statement):
        self._scope = scope
        formset = scope.formset
        identifier = statement.name()
        scope.check_new(statement, identifier, formset.stores)
        imported = not statement.at_end()
        if imported:
            struct = scope.cpp.types.get(statement.name())
            if not isinstance(struct, layout.Struct):
                raise statement.error("no imported header has that struct in a readable form")
        else:
            struct = layout.Struct(f"{identifier}Store", packed=True)
        self.store = Store(
            identifier,
            StoreKind(statement.keyword),
            struct,
            imported,
            name=struct.constants.get("kName", identifier),
            guid=struct.constants.get("kGuid", formset.guid),
            attributes=struct.constants.get("kAttributes", _DEFAULT_ATTRIBUTES),
            id=len(formset.stores) + 1,
            where=statement.where,
        )
        dispatch(statement.block, self._handlers(), "a store")

    def _handlers(self):
        scope = self._scope

        def assign(attribute, read):
            return lambda statement: setattr(self.store, attribute, read(statement))

        handlers = {
            "id": assign("id", scope.word),
            "number": assign("number", scope.word),
            "created_by_driver": assign("created_by_driver", lambda statement: True),
            "initial": self._initial,
            "special": self._special,
            **dict.fromkeys(_RECORD_FLAGS, self._record_flag),
        }
        if not self.store.imported:
            handlers["name"] = assign("name", lambda statement: statement.next(Kind.STRING).value)
            handlers["guid"] = assign("guid", scope.guid)
            handlers["attributes"] = assign("attributes", scope.word)
            handlers.update(dict.fromkeys(_FIELD_TYPES, self._field))
        return handlers

    def _field(self, statement):
        name, dimensions = statement.name(), []
        self._scope.check_new(statement, name, self.store.struct.fields)
        while statement.accept("["):
            dimensions.append(self._scope.word(statement))
            statement.expect("]")
        self.store.struct.add(name, _FIELD_TYPES[statement.keyword], dimensions)

    def _record_flag(self, statement):
        self.store.record_flags |= _RECORD_FLAGS[statement.keyword]

    def _initial(self, statement):
        field = self._scope.member(statement, self.store)
        scalar = getattr(field.type, "element", field.type)
        if not isinstance(scalar, layout.Scalar):
            raise statement.error(f"{field} is neither a number nor an array of numbers")
        statement.expect("=")
        values = statement.separated(functools.partial(self._scope.value, statement, scalar))
        if len(values) * scalar.size != field.type.size:
            raise statement.error(f"{field} takes {field.type.size // scalar.size} values")
        self.store.initial_values.append((field.offset, b"".join(map(scalar.encode, values))))

    def _special(self, statement):
        special = self.store.special = Special()
        while not statement.at_end():
            if statement.accept("launch_file"):
                special.flags |= _LAUNCH_FILE
            elif statement.accept("launch_paths"):
                special.flags |= _LAUNCH_PATHS
                special.paths = statement.next(Kind.STRING).value
            elif statement.accept("notify"):
                special.flags |= _NOTIFY
            else:
                special.flags |= _BY_KIND
                special.kind = self._scope.word(statement)
        if len(special.paths) > _MAX_NAME_LENGTH:
            raise statement.error(f"the paths take at most {_MAX_NAME_LENGTH} characters")


def read_store(scope, statement):
    store = _StoreReader(scope, statement).store
    if len(store.name) > _MAX_NAME_LENGTH or not store.name.isascii():
        raise statement.error(f"a store's name is at most {_MAX_NAME_LENGTH} ASCII characters")
    for other in scope.formset.stores.values():
        if store.id == other.id or (store.number is not None and store.number == other.number):
            raise statement.error(f"{other.identifier} has the same id or number")
    scope.formset.stores[store.identifier] = store

    size, name = u16(store.struct.size), store.name.encode() + b"\0"
    if store.kind is StoreKind.BUFFER:
        return Op(Opcode.VARSTORE, store.guid, store, size, name)
    if store.kind is StoreKind.EFI:
        return Op(Opcode.VARSTORE_EFI, store, store.guid, u32(store.attributes), size, name)
    return Op(Opcode.VARSTORE_NAME_VALUE, store, store.guid)


def default_image(formset, store, default_store):
    """The store's bytes with every default applied; the standard one serves where none is given."""
    image = bytearray(store.struct.size)
    values = list(store.initial_values)
    for question in formset.questions:
        if question.field and question.field.store is store:
            value = question.default_value(default_store)
            value = value or question.default_value(ifr.STANDARD_DEFAULTS)
            values.append((question.field.offset, value))
    for offset, value in values:
        image[offset : offset + len(value)] = value
    return bytes(image)
