#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <type_traits>

#include "engine/core/post/action_code.h"
#include "gui/toolkit/input/listeners.h"
#include "gui/toolkit/items/item_callback.h"
#include "gui/toolkit/items/item_look.h"
#include "gui/toolkit/items/item_options.h"
#include "gui/toolkit/items/item_value.h"
#include "gui/toolkit/items/layout_property.h"
#include "gui/toolkit/motion/eased_animation.h"
#include "gui/toolkit/runtime/reaper.h"
#include "gui/toolkit/views/control.h"

enum class ItemState : uint32_t { kNormal = 0, kDisabled = 1, kHidden = 2 };

enum class ScrollAxis : uint32_t { kVertical = 0, kHorizontal = 1 };
enum class ScrollEdge : uint32_t { kNear = 1, kFar = 2 };

// The containers' layout properties as given, not yet scaled to the screen.
struct ContainerParameters {
  ContainerDirection direction = ContainerDirection::kUnset;
  int32_t extra_cross_size = 0;
  int32_t left = 0;
  int32_t top = 0;
  int32_t column_spacing = 0;
  int32_t row_spacing = 0;
  int32_t start_offset = 0;
  int32_t spacing = 0;
};

// The base of every control and container of the setup screens. It holds its value and tells its
// owner what the user did through the typed callbacks that the owner binds when it builds it:
//
//   list->on_activated = [this](size_t row) { OnDriveChosen(row); };
//   list->on_cancelled = [this] { Leave(); };
//
// Every event has a typed callback, on the class that reports it; an event whose callback the owner
// left unbound goes nowhere. A callback may destroy the control or bind it anew.
class CSetupItem : public CControl, public CAnimationTarget {
 public:
  explicit CSetupItem(CView* parent);

  // Esc, or whatever else gives up what the control was offering.
  std::function<void()> on_cancelled;
  // True when the control gained the focus, false when it lost it.
  std::function<void(bool)> on_focus_changed;

  // Binding, in the order in which the front end does it.
  // Overrides call this first and then look for their own properties.
  virtual void ApplyLayoutProperties(LayoutProperties properties);
  virtual void SetValueKind(ItemValueKind kind) { value_kind_ = kind; }
  virtual void SetOptionData(ItemOptionRecord record) { option_data_ = std::move(record); }
  virtual void SetValueType(ItemValueType type) { value_type_ = type; }
  // `size` is the value's size as its source gave it; a progress bar reads it as the maximum.
  virtual void SetValue(ItemValue value, size_t size = 0);
  virtual void SetFocusable(bool focusable) { GetView()->SetFocusable(focusable); }
  virtual void SetState(ItemState state);
  // Enters a focusable item into the focus chain, enabled only in the normal state.
  virtual void RegisterFocusable();

  ItemValueKind GetValueKind() const { return value_kind_; }
  ItemValueType GetValueType() const { return value_type_; }
  const ItemValue& GetValue() const { return value_; }
  const ItemOptionRecord& GetOptionData() const { return option_data_; }
  // The option record, when it is a `Record`.
  template <typename Record>
  const Record* GetOptionData() const {
    return std::get_if<Record>(&option_data_);
  }

  ItemState GetState() const { return state_; }
  // Neither disabled nor hidden.
  bool IsInteractive() const { return state_ == ItemState::kNormal; }
  bool IsHovered() const { return hovered_; }
  bool HasFocus() const { return focused_; }
  // An item that is shown disabled keeps working.
  bool IsShownDisabled() const { return shown_disabled_; }
  void SetShownDisabled(bool shown_disabled) { shown_disabled_ = shown_disabled; }

  // The view under which the items inside this one are placed, if it takes any.
  virtual CView* GetChildHostView() { return nullptr; }
  virtual void Activate() {}

  // Appearance.
  ItemLook& GetLook(Look look) { return looks_[static_cast<size_t>(look)]; }
  const ItemLook& GetLook(Look look) const { return looks_[static_cast<size_t>(look)]; }
  // By state, hover and focus, in that order of precedence.
  Look GetCurrentLook() const;
  // Takes the fill and frame colours of the current look, where it has them.
  virtual void UpdateAppearance();
  void SetNormalImage(const EFI_GUID& source, uint16_t id);
  void SetFocusImage(const EFI_GUID& source, uint16_t id);
  void SetHoverImage(const EFI_GUID& source, uint16_t id);
  // Property 308, kept as the table gave it; no item reads it.
  const std::optional<EFI_GUID>& GetName() const { return name_; }
  const std::optional<EFI_GUID>& GetFont() const { return font_; }
  void SetFontName(const EFI_GUID& font_file) { font_ = font_file; }
  // 0 leaves the size to the item's class.
  int32_t GetFontSize() const { return font_size_; }
  void SetFontSize(int32_t size) { font_size_ = size; }

  // Moves `moved`, the content of `viewport`, until `child` is `margin` inside the given edge.
  void ScrollIntoView(CView* moved, CView* child, CView* viewport, int32_t margin, ScrollAxis axis,
                      ScrollEdge edge);
  // The same vertically and without animation.
  void ScrollIntoViewImmediate(CView* moved, CView* child, CView* viewport, int32_t margin,
                               ScrollEdge edge);

  // Turns the navigation keys into commands for the containers.
  bool OnKey(ActionCode code) override;
  // These four keep the flags and tell the container. They leave the appearance alone.
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  void OnFocusGained() override;
  void OnFocusLost() override;
  void OnCommand(GuiCommand command) override;
  void OnAnimationProgress(uint32_t id, double p) override;

 protected:
  // Whether an owner listens to this control: it bound at least one of its callbacks.
  virtual bool HasTypedCallbacks() const { return on_cancelled || on_focus_changed; }
  // Whether the item has an owner and a focusable view; the pointer shows that it answers.
  bool Answers() const { return HasTypedCallbacks() && GetView()->GetFocusable(); }
  // Most events are reported only by an item whose view can take the focus.
  bool ReportsEvents() const { return GetView()->GetFocusable(); }
  // Calls a typed callback, if it is bound and the item has not been destroyed.
  template <typename... Args>
  void Notify(const std::function<void(Args...)>& callback, std::type_identity_t<Args>... args);
  // Calls a typed callback that answers, as `Notify` does; `otherwise` when it cannot be called.
  template <typename Result, typename... Args>
  Result Ask(const std::function<Result(Args...)>& callback, Result otherwise,
             std::type_identity_t<Args>... args);
  // Reports an activation without argument through `on_activated`, if `ReportsEvents`.
  void NotifyActivated(const std::function<void()>& on_activated);

  // A container's answer to `GuiCommand::kFocusGained`: the item that sent it becomes the active
  // child, and the command travels on in the container's name.
  void AdoptFocusedChild();
  // Has the parent's layout put its children back in order, and passes that command on.
  void RestoreItemOrder();
  // Gives a layout the margins and spacings of the container parameters, scaled to the screen.
  void ApplyMarginsAndSpacings(CLayout& layout) const;
  // Leaves the content where the running `ScrollIntoView` would have put it.
  void FinishScrolling();

  // The key that is being handled.
  static char16_t GetKeyChar();
  static uint16_t GetKeyScanCode();
  // With `key_code_only`, null unless it came through the key-code protocol.
  static const ActionKeyData* GetLastKey(bool key_code_only = false);

  // The focus chain. Views are removed from behind this item's own entry.
  static CView* FindFocusable(FocusDirection direction);
  static void ReorderFocusables(std::span<CView* const> views);
  static void InsertFocusables(CView* after, std::span<CView* const> views);
  void RemoveFocusables(std::span<CView* const> views);

  bool hovered_ = false;
  bool focused_ = false;
  ContainerParameters container_;
  uint32_t horizontal_align_ = 0;
  uint32_t active_mark_text_color_ = 0;

 private:
  void ApplyItemProperty(const LayoutProperty& property);
  void ApplyLookProperty(const LayoutProperty& property);
  // Forgets the name, the font and the picture files, which do not outlast the next list.
  void FreeLayoutStrings();

  ItemValueType value_type_ = ItemValueType::kNone;
  ItemValueKind value_kind_ = ItemValueKind::kNone;
  ItemValue value_;
  ItemOptionRecord option_data_;
  ItemState state_ = ItemState::kNormal;
  bool shown_disabled_ = false;

  std::array<ItemLook, kLookCount> looks_;
  std::optional<EFI_GUID> name_;
  std::optional<EFI_GUID> font_;
  int32_t font_size_ = 0;

  CEasedAnimation move_animation_;
  WeakView moved_view_;
  MotionPoint move_start_;
  MotionPoint move_end_;
};

template <typename... Args>
void CSetupItem::Notify(const std::function<void(Args...)>& callback,
                        std::type_identity_t<Args>... args) {
  if (!callback || GetView()->IsDestroyed()) return;
  const Reaper::Hold hold;
  const std::function<void(Args...)> call = callback;  // The owner may bind the item anew.
  call(args...);
}

template <typename Result, typename... Args>
Result CSetupItem::Ask(const std::function<Result(Args...)>& callback, Result otherwise,
                       std::type_identity_t<Args>... args) {
  if (!callback || GetView()->IsDestroyed()) return otherwise;
  const Reaper::Hold hold;
  const std::function<Result(Args...)> call = callback;  // The owner may bind the item anew.
  return call(args...);
}
