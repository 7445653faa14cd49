/*
 * Fills the global `settings` from text: ParseSettings splits it into words, and Apply looks up
 * the field by name and hands the value to the Parse overload for that field's type.
 */
#include "board/settings.h"

#include <charconv>
#include <vector>

namespace board {
namespace {

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> words;
  while (!text.empty()) {
    const std::string_view word = text.substr(0, text.find(separator));
    if (!word.empty()) words.push_back(word);
    // The last word has no separator after it, so its size plus one would run past the end of the
    // text.
    text.remove_prefix(std::min(word.size() + 1, text.size()));
  }
  return words;
}

bool Parse(std::string_view text, std::string& field) {
  field = text;
  return true;
}

// Numbers, flags and enumerations are written in decimal.
template <typename T>
bool Parse(std::string_view text, T& field) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
  field = static_cast<T>(value);
  // The whole text has to be a number: "12x" stops at the x and fails, as does an empty value.
  return error == std::errc() && end == text.end();
}

struct Field {
  std::string_view name;
  bool (*parse)(std::string_view);
};

#define FIELD(name) {#name, [](std::string_view text) { return Parse(text, settings.name); }}

constexpr Field kFields[] = {
    FIELD(absent),          FIELD(legacy_bios),
    FIELD(memory_profiles), FIELD(processor_generation),
    FIELD(memory_slots),    FIELD(steady_sensors),
    FIELD(cpu_temperature), FIELD(boot_mode),
    FIELD(flash_capsule),   FIELD(storage_health),
};

#undef FIELD

bool Apply(std::string_view word) {
  const std::string_view name = word.substr(0, word.find('='));
  for (const Field& field : kFields) {
    // A word without '=' equals its own name and is refused, since substr would throw for it.
    // "absent=" passes with an empty value.
    if (field.name == name && name != word) return field.parse(word.substr(name.size() + 1));
  }
  return false;
}

}  // namespace

bool Settings::Lacks(std::string_view part) const {
  for (const std::string_view name : Split(absent, ',')) {
    if (name == part) return true;
  }
  return false;
}

bool ParseSettings(std::string_view text) {
  for (const std::string_view word : Split(text, ' ')) {
    // Words before the refused one have already taken effect.
    if (!Apply(word)) return false;
  }
  return true;
}

}  // namespace board
