#pragma once

#include <string>
#include <vector>

#include "gui/toolkit/items/setup_item.h"

// A bare focusable item that writes down what reaches it, and reports clicks and Enter.
class ProbeItem : public CSetupItem {
 public:
  explicit ProbeItem(CView* parent) : CSetupItem(parent) { SetFocusable(true); }

  std::function<void()> on_activated;
  void NotifyActivated() { CSetupItem::NotifyActivated(on_activated); }

  // What happened since the last call, such as "enter down up click".
  std::string TakeLog() { return std::exchange(log_, {}); }

  CView* GetChildHostView() override { return GetView(); }

  void OnPointerDown(const PointerEvent& event) override {
    Note("down", event);
    CSetupItem::OnPointerDown(event);
  }
  void OnPointerUp(const PointerEvent& event) override {
    Note("up", event);
    CSetupItem::OnPointerUp(event);
  }
  void OnPointerEnter(const PointerEvent& event) override {
    if (!IsHovered()) Note("enter", event);
    CSetupItem::OnPointerEnter(event);
  }
  void OnPointerLeave(const PointerEvent& event) override {
    Note("leave", event);
    CSetupItem::OnPointerLeave(event);
  }
  void OnClick(const PointerEvent& event) override {
    NotifyActivated();
    Note("click", event);
  }
  void OnPointerUpOutside(const PointerEvent& event) override { Note("outside", event); }
  void OnPointerDrag(const PointerEvent& event) override { Note("drag", event); }
  void OnTertiaryDown(const PointerEvent& event) override { Note("tertiary", event); }
  void OnTimer(uint32_t) override { Note("timer"); }

  bool OnKey(ActionCode code) override {
    last_key = code;
    if (code != ActionCode::kSelect) return CSetupItem::OnKey(code);
    NotifyActivated();
    Note("select");
    return true;
  }
  void OnFocusGained() override {
    Note("focus");
    CSetupItem::OnFocusGained();
  }
  void OnFocusLost() override {
    Note("blur");
    CSetupItem::OnFocusLost();
  }

  ActionCode last_key = ActionCode::kNone;
  MotionPoint last_position;

 protected:
  bool HasTypedCallbacks() const override {
    return on_activated || CSetupItem::HasTypedCallbacks();
  }

 private:
  void Note(const char* what) { log_ += (log_.empty() ? "" : " ") + std::string(what); }
  void Note(const char* what, const PointerEvent& event) {
    Note(what);
    last_position = {event.x, event.y};
  }

  std::string log_;
};
