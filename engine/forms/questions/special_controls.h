// Special controls: menu actions, boot entries and the templates of dynamic lists.
//
// They have no opcode of their own. A control is special when a suppress-if or gray-out-if around
// it begins by comparing a question of a variable in SpecialGuidList; the constant is its key.
#pragma once

#include <optional>

#include "engine/forms/records.h"

inline constexpr uint16_t kNotSpecial = 0xFFFE;
inline constexpr uint16_t kListTemplateKey = 0xFFFF;

struct SpecialControl {
  const IfrOp* test;  // The EQ_ID_VAL or EQ_ID_VAL_LIST.
  uint32_t variable;  // The variable that it tests.
  const SpecialGuidEntry* entry;
  uint16_t key;
};

std::optional<SpecialControl> ControlFindSpecialEq(const ControlRecord& control);

// Where in such a test the key lies.
size_t SpecialKeyOffset(const IfrOp& test);

// The control's key, or kNotSpecial; `entry` is set for a special control only.
uint16_t ControlGetSpecialValue(const ControlRecord& control,
                                const SpecialGuidEntry** entry = nullptr);

// The variable of the question that the control's outermost condition compares, or 0.
uint32_t CondGetRefVarIndex(const ControlRecord& control);

// The constant of the first EQ_ID_VAL in the innermost suppress-if around `op`, provided that
// `condition` is a suppress-if that encloses `op`.
std::optional<uint16_t> SuppressIfGetEqValue(const IfrOp* condition, const IfrOp* op);

// An action inside a suppress-if that compares with this has its callback run periodically.
inline constexpr uint16_t kPeriodicActionKey = 11;
