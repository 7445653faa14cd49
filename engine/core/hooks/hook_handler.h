// Fits an ordinary routine to the one signature that the hook table holds. The routine gets as
// many of the hook's two arguments as it has parameters, each converted to the parameter's type.
#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/hooks/hook_table.h"

// An object travels through a hook as its address.
template <typename T>
uintptr_t HookArgument(T* object) {
  return reinterpret_cast<uintptr_t>(object);
}

namespace hook_detail {

template <typename Parameter>
Parameter Convert(uintptr_t argument) {
  if constexpr (std::is_reference_v<Parameter>) {
    return *reinterpret_cast<std::remove_reference_t<Parameter>*>(argument);
  } else if constexpr (std::is_pointer_v<Parameter>) {
    return reinterpret_cast<Parameter>(argument);
  } else {
    return static_cast<Parameter>(argument);
  }
}

template <typename Result>
Result Call(Result (*routine)(), uintptr_t, uintptr_t) {
  return routine();
}

template <typename Result, typename A>
Result Call(Result (*routine)(A), uintptr_t a, uintptr_t) {
  return routine(Convert<A>(a));
}

template <typename Result, typename A, typename B>
Result Call(Result (*routine)(A, B), uintptr_t a, uintptr_t b) {
  return routine(Convert<A>(a), Convert<B>(b));
}

}  // namespace hook_detail

// A routine without a result counts as returning 0.
template <auto kRoutine>
uint64_t AsHookHandler(uintptr_t a, uintptr_t b) {
  if constexpr (std::is_void_v<decltype(hook_detail::Call(kRoutine, a, b))>) {
    hook_detail::Call(kRoutine, a, b);
    return 0;
  } else {
    return static_cast<uint64_t>(hook_detail::Call(kRoutine, a, b));
  }
}
