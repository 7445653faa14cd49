"""The C++ face of a compiled formset: a header of ids, and a source file with the bytes."""

from lib import hii

from . import ifr, layout, setup_data, stores
from .model import StoreKind

_BYTES_PER_LINE = 32

_HEADER = """\
// Generated from {source}; do not edit.
#pragma once

#include "platform/base/bytes.h"
#include "platform/uefi/types.h"
{imports}
namespace {namespace} {{

inline constexpr EFI_GUID kFormSetGuid = {guid};

{ids}
#pragma pack(push, 1)
{structs}#pragma pack(pop)

// A variable that the driver creates, with every default applied.
struct FactoryDefault {{
  const char16_t* name;
  EFI_GUID guid;
  uint32_t attributes;
  ByteView standard;
  ByteView manufacturing;
}};

std::span<const FactoryDefault> FactoryDefaults();

// The HII package list: the form package, then a string package for each language.
ByteView PackageList();
ByteView FormPackage();

// The engine's tables for this formset.
ByteView SetupData();

}}  // namespace {namespace}
"""

_SOURCE = """\
// Generated from {source}; do not edit.
#include "{source}.h"

#include <array>
#include <cstddef>

// The layouts that the forms were compiled against.
{assertions}
namespace {namespace} {{
namespace {{

{arrays}
constexpr std::array<FactoryDefault, {default_count}> kFactoryDefaults = {{{{
{defaults}}}}};

}}  // namespace

std::span<const FactoryDefault> FactoryDefaults() {{ return kFactoryDefaults; }}
ByteView PackageList() {{ return kPackageList; }}
ByteView FormPackage() {{ return PackageList().subspan({package_offset}, {package_size}); }}
ByteView SetupData() {{ return kSetupData; }}

}}  // namespace {namespace}
"""


def _guid(guid):
    return f'"{str(guid).upper()}"_guid'


def _constants(namespace, type_name, values):
    lines = [f"inline constexpr {type_name} k{name} = {value};\n" for name, value in values.items()]
    return f"namespace {namespace} {{\n{''.join(lines)}}}  // namespace {namespace}\n"


def _labels(texts):
    values = {}
    for name, run in texts.named.items():
        values[name] = run[0].id
        if len(run) > 1:
            values[f"{name}Count"] = len(run)
    return values


def _struct(store):
    lines = [
        f'static constexpr char16_t kName[] = u"{store.name}"',
        f"static constexpr EFI_GUID kGuid = {_guid(store.guid)}",
        f"static constexpr uint32_t kAttributes = {store.attributes}",
    ]
    for name, (_, field_type) in store.struct.fields.items():
        while isinstance(field_type, layout.Array):
            name, field_type = f"{name}[{field_type.count}]", field_type.element
        lines.append(f"{field_type.name} {name}")
    return f"struct {store.struct.name} {{\n" + "".join(f"  {line};\n" for line in lines) + "};\n"


def _assertions(store):
    name = store.struct.name
    yield f"static_assert(sizeof({name}) == {store.struct.size});\n"
    for field in store.used_fields.values():
        yield f"static_assert(offsetof({name}, {field.path}) == {field.offset});\n"


def _array(name, data):
    starts = range(0, len(data), _BYTES_PER_LINE)
    lines = [",".join(map(str, data[start : start + _BYTES_PER_LINE])) + ",\n" for start in starts]
    return f"alignas(8) constexpr uint8_t {name}[] = {{\n{''.join(lines)}}};\n"


def header(formset, source, namespace):
    def ids(table):
        return {name: entry.id for name, entry in table.items()}

    numbers = setup_data.VariableTable(formset).store_numbers()
    groups = [
        _constants("Form", "uint16_t", ids(formset.forms)),
        _constants("Question", "uint16_t", ids(formset.named_questions)),
        _constants("Label", "StringId", _labels(formset.texts)),
        _constants("StoreId", "uint16_t", ids(formset.stores)),
        _constants("VariableNumber", "uint32_t", {s.identifier: n for s, n in numbers.items()}),
    ]
    return _HEADER.format(
        source=source,
        namespace=namespace,
        imports="".join(f'#include "{name}"\n' for name in formset.imports),
        guid=_guid(formset.guid),
        ids="\n".join(groups),
        structs="\n".join(_struct(s) for s in formset.stores.values() if not s.imported),
    )


def source_file(formset, source, namespace, compiled_data):
    package_list = hii.package_list(str(formset.guid), [formset.package, *formset.texts.packages()])
    arrays = [_array("kPackageList", package_list), _array("kSetupData", compiled_data)]
    defaults = []
    for store in formset.stores.values():
        if store.created_by_driver and store.kind is not StoreKind.NAME_VALUE:
            names = [f"k{store.identifier}Standard", f"k{store.identifier}Manufacturing"]
            for name, kind in zip(names, (ifr.STANDARD_DEFAULTS, ifr.MANUFACTURING_DEFAULTS)):
                arrays.append(_array(name, stores.default_image(formset, store, kind)))
            fields = [f'u"{store.name}"', _guid(store.guid), str(store.attributes), *names]
            defaults.append(f"    {{{', '.join(fields)}}},\n")
    imported = [store for store in formset.stores.values() if store.imported]
    return _SOURCE.format(
        source=source,
        namespace=namespace,
        assertions="".join(line for store in imported for line in _assertions(store)),
        arrays="\n".join(arrays),
        default_count=len(defaults),
        defaults="".join(defaults),
        package_offset=package_list.index(formset.package),
        package_size=len(formset.package),
    )
