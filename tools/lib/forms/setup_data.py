"""The compiled setup data: the tables that the engine would build by parsing the form package.

Page 0 is the engine's root page; the forms follow in source order. Opcodes and conditions are
given as offsets into the form package, which the engine finds again by its GUID and length.
"""

import dataclasses
import struct
import uuid

from . import ifr, layout
from .ifr import Opcode, u16, u32
from .model import Control, ControlFlag, ControlType, Fixed, Store, StoreKind
from .texts import NO_TEXT

_SIGNATURE = b"VORN setup data"
_ROOT_FORMSET_GUID = uuid.UUID("5D1E7A3C-42B9-4F60-9C8E-0B6F21D7A4E5")
_ROOT_FORMSET, _OWN_FORMSET = 0, 1
# Where the engine writes its first link in the package that it makes up for the root page.
_FIRST_ROOT_LINK_OFFSET = 27

_HEADER = struct.Struct("<20s16s4x7I")
_SCREEN = struct.Struct("<8xHH")
_PAGE = struct.Struct("<8xHH2xHHHI4xI")
_CONTROL = struct.Struct("<8xIHHBxHHHH2xIH2xH2xQQHHH2x")
_VARIABLE = struct.Struct("<16s80sIIIH2x8xH6x")
_FORMSET = struct.Struct("<16sHH")
_SPECIAL = struct.Struct("<16s80sII")

_TITLE_STRING, _VERSION_STRING = 3, 4
_PAGE_NOT_A_TAB, _PAGE_MODAL, _PAGE_STANDARD_MAP = 0x01, 0x10, 0x40
_NO_PAGE = 0xFFFF
_PERIODIC_ACTION_KEY = 11
_STORE_FLAGS = {StoreKind.BUFFER: 0, StoreKind.EFI: 0x1000, StoreKind.NAME_VALUE: 0x2000}
# An unused number: in memory only, and never written.
_UNUSED_VARIABLE = _VARIABLE.pack(b"", b"", 0, 0, 0x6, 0, 0)
_CONDITIONS = (Opcode.SUPPRESS_IF, Opcode.GRAY_OUT_IF, Opcode.DISABLE_IF)
_CHECKS = (Opcode.INCONSISTENT_IF, Opcode.NO_SUBMIT_IF)


@dataclasses.dataclass
class _Placed:
    """A control, and where its opcode and its outermost condition lie."""

    control: Control
    opcode: int
    condition: int


def _mark_periodic_actions(condition):
    """The engine calls back on every tick for an action under `suppress_if question == 11`."""
    test, *items = condition.children
    if condition.opcode == Opcode.SUPPRESS_IF and test.opcode == Opcode.EQ_ID_VAL:
        for op in items:
            if op.opcode == Opcode.ACTION and test.operands[1] == u16(_PERIODIC_ACTION_KEY):
                op.control.refresh_period = op.control.refresh_period or 1


def _controls(ops, condition):
    for op in ops:
        if op.opcode in _CONDITIONS:
            _mark_periodic_actions(op)
            yield from _controls(op.children, condition or op.offset)
        elif op.opcode in _CHECKS:
            yield _Placed(op.control, 0, op.offset)
        elif op.opcode == Opcode.RULE:
            yield _Placed(op.control, op.offset, op.children[0].offset)
        elif op.control:
            yield _Placed(op.control, op.offset, condition)
            checks = [child for child in op.children or () if child.opcode in _CHECKS]
            yield from _controls(checks, 0)


def _form_conditions(ops, condition=0):
    """The condition outside any form that encloses each form's opcode."""
    for op in ops:
        if op.opcode in _CONDITIONS:
            yield from _form_conditions(op.children, condition or op.offset)
        else:
            yield op, condition


def _table(records, base=0, head=b""):
    """A count, the offsets of the records (from the table's start, plus `base`), the records."""
    offset, offsets = base + 4 + len(head) + 4 * len(records), []
    for record in records:
        offsets.append(u32(offset))
        offset += len(record)
    return b"".join([u32(len(records)), head, *offsets, *records])


class VariableTable:
    def __init__(self, formset):
        self._records = {}
        self._numbers = {}  # store, or a name/value store's field -> number
        stores = formset.stores.values()
        for store in sorted(stores, key=lambda store: store.number is None):
            if store.kind is StoreKind.NAME_VALUE:
                for field in store.used_fields.values():
                    self._add(field, store, field.path, field.type.size, None)
            else:
                self._add(store, store, store.name, store.struct.size, store.number)
        self._count = max(formset.variable_count, self._next_number())

    def _next_number(self):
        return max(self._records, default=-1) + 1

    def _add(self, key, store, name, size, number):
        number = self._numbers[key] = self._next_number() if number is None else number
        self._records[number] = _VARIABLE.pack(
            store.guid.bytes_le,
            name.encode("utf-16-le"),
            store.attributes if store.kind is StoreKind.EFI else 0,
            store.id,
            _STORE_FLAGS[store.kind] | store.record_flags,
            0,
            size,
        )

    def number(self, field):
        return self._numbers.get(field, self._numbers.get(field.store)) if field else 0

    def store_numbers(self):
        return {key: number for key, number in self._numbers.items() if isinstance(key, Store)}

    def encode(self):
        return _table([self._records.get(n, _UNUSED_VARIABLE) for n in range(self._count)])


class _Pages:
    def __init__(self, formset, variables):
        self.control_data = bytearray()
        self._variables = variables
        self._forms = list(formset.forms.values())
        self._page_ids = {form.id: page for page, form in enumerate(self._forms, start=1)}
        conditions = dict(_form_conditions(formset.op.children))
        self._controls = {
            form: list(_controls(form.op.children, conditions[form.op])) for form in self._forms
        }
        self._parents = self._find_parents()
        self.records = [self._root_page(), *map(self._page, self._forms)]

    def _target(self, control):
        if control.type is not ControlType.LINK:
            return _NO_PAGE
        return self._page_ids.get(control.target_form.id, 0) if control.target_form else 0

    def _find_parents(self):
        """As in a parsed formset, the last link to a form makes its parent; else the first form."""
        first = 1
        parents = {page: first for page in self._page_ids.values()}
        for form in self._forms:
            page = self._page_ids[form.id]
            for placed in self._controls[form]:
                target = self._target(placed.control)
                if target in parents and target != page:
                    parents[target] = page
        parents[first] = 0
        for page in parents:
            seen, ancestor = set(), page
            while ancestor and ancestor not in seen:
                seen.add(ancestor)
                ancestor = parents[ancestor]
            if ancestor:
                parents[page] = first
        return parents

    def _root_page(self):
        link = Control(ControlType.LINK, "", target_form=Fixed(self._forms[0].id))
        offset = self._add_control(_Placed(link, _FIRST_ROOT_LINK_OFFSET, 0), 0, 0, link.flags)
        return _PAGE.pack(_ROOT_FORMSET, 0, NO_TEXT.id, 0, 0, _PAGE_NOT_A_TAB, 1) + u32(offset)

    def _page(self, form):
        page = self._page_ids[form.id]
        page_flags = _PAGE_STANDARD_MAP if form.is_standard_map else 0
        markers = {op.control: op.opcode for op in form.op.children if op.control}
        offsets, locked = [], 0
        for key, placed in enumerate(self._controls[form]):
            if markers.get(placed.control) == Opcode.LOCKED:
                locked = ControlFlag.READ_ONLY
            elif markers.get(placed.control) == Opcode.MODAL_TAG:
                page_flags |= _PAGE_MODAL
            flags = int(placed.control.flags | locked)
            if not form.is_standard_map:
                flags &= ~int(ControlFlag.VALUE_EXPRESSIONS)
            offsets.append(u32(self._add_control(placed, page, key, flags)))
        fields = [form.id, form.title.id, page, self._parents[page], page_flags, len(offsets)]
        return _PAGE.pack(_OWN_FORMSET, *fields) + b"".join(offsets)

    def _add_control(self, placed, page, key, flags):
        control, offset = placed.control, len(self.control_data)
        usual = (ifr.MANUFACTURING_DEFAULTS, ifr.STANDARD_DEFAULTS)
        extra = [store for store in control.defaults if store not in usual]
        width = max((len(control.default_value(store)) for store in control.defaults), default=0)
        record = _CONTROL.pack(
            self._variables.number(control.field),
            control.id,
            control.device_path.id,
            len(extra),
            control.target_question.id if control.target_question else 0,
            control.type,
            page,
            self._target(control),
            int(flags) | control.refresh_period << 8,
            control.help.id,
            key,
            placed.opcode,
            placed.condition,
            width,
            width,
            control.prompt.id,
        )
        for store in usual:
            record += control.default_value(store).ljust(width, b"\0")
        for store in extra:
            record += u16(store) + control.default_value(store)
        self.control_data += record.ljust(layout.align(len(record), 8), b"\0")
        return offset


def _special_list(formset):
    def entry(store):
        special = store.special
        paths = special.paths.encode("utf-16-le")
        return _SPECIAL.pack(store.guid.bytes_le, paths, special.flags, special.kind)

    return _table([entry(store) for store in formset.stores.values() if store.special])


def _formset_table(formset):
    records = [
        _FORMSET.pack(_ROOT_FORMSET_GUID.bytes_le, 0, 0),
        _FORMSET.pack(formset.guid.bytes_le, formset.class_id, formset.subclass_id),
    ]
    first_record = 8 + 4 * len(records)
    return _table(records, head=u32(first_record))


def encode(formset):
    variables = VariableTable(formset)
    pages = _Pages(formset, variables)
    data, offsets = bytearray(_HEADER.size), []

    def add(make_table):
        data.extend(bytes(-len(data) % 8))
        offsets.append(len(data))
        data.extend(make_table())

    add(lambda: _SCREEN.pack(_TITLE_STRING, _VERSION_STRING))
    add(lambda: _table(pages.records, base=len(data)))
    add(lambda: pages.control_data)
    add(variables.encode)
    add(lambda: struct.pack("<QQ", 0, len(formset.package)))
    add(lambda: _special_list(formset))
    add(lambda: _formset_table(formset))
    _HEADER.pack_into(data, 0, _SIGNATURE, _ROOT_FORMSET_GUID.bytes_le, *offsets)
    return bytes(data)
