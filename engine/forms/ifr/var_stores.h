// Binding the stores and questions of a formset to engine variables.
#pragma once

#include <optional>
#include <vector>

#include "engine/forms/ifr/formset_package.h"

class VarStoreBinder {
 public:
  // Binds varstore id 0 to the "Setup" variable of the formset's GUID, and every store that the
  // formset declares to a variable, adding those that the table lacks.
  explicit VarStoreBinder(FormSetPackage& package);

  // Sets the variable and the offset of a question whose defaults are already known.
  void BindQuestion(ControlRecord& question);

 private:
  struct VarStoreIdNode {
    uint16_t varstore_id;
    uint32_t variable;
    bool one_variable_per_name;  // Its questions give names instead of offsets.
  };

  void IfrParseVarStore(const IfrOp& op);
  // The variable behind a store of the formset; for a store whose questions name their values, the
  // one of this question's name, added when it is new. None for a store that the formset lacks.
  std::optional<uint32_t> VarStoreIdToVarIndex(uint16_t varstore_id, const ControlRecord& question);
  const VarStoreIdNode* FindStore(uint16_t varstore_id) const;
  uint32_t BindNamedValue(const VarStoreIdNode& store, const ControlRecord& question);

  FormSetPackage& package_;
  std::vector<VarStoreIdNode> stores_;
};

// Whether a question that has a value declares no place to keep it.
bool QuestionLacksStorage(const IfrOp& question);

// Gives such a question a place of its own in a cache-only variable of its formset.
void QuestionBindTemporary(FormSetPackage& package, ControlRecord& question);
