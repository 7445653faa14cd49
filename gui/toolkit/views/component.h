#pragma once

#include <cstdint>
#include <utility>

#include "gui/toolkit/views/events.h"

namespace kit {
class Canvas;
}

// Names a component class. Two records are the same class only when they are the same object.
struct ClassId {
  const char16_t* name;
};

// The behaviour behind a view: it draws the view's content and receives its events. Pointer events
// that a component does not take travel on to the parent view.
//
// A component starts with two references, its creator's and its view's; `CreateComponent` drops the
// first. An event handler may remove its own view: see `CView` for what stays valid.
class CComponent {
 public:
  CComponent() = default;
  CComponent(const CComponent&) = delete;
  CComponent& operator=(const CComponent&) = delete;

  void AddRef() { ++references_; }
  void Release();

  CView* GetView() const { return view_; }
  // Called by the view. Null gives up the view's reference.
  void SetView(CView* view);

  void SetClassId(const ClassId* class_id) { class_id_ = class_id; }
  const ClassId* GetClassId() const { return class_id_; }
  bool IsClass(const ClassId* class_id) const { return class_id_ && class_id_ == class_id; }
  // This component as a `T`, when it carries `T::kClassId`.
  template <typename T>
  T* As() {
    return IsClass(&T::kClassId) ? static_cast<T*>(this) : nullptr;
  }

  // Draws into the view's own surface, in view coordinates.
  virtual void Draw(kit::Canvas&) {}

  virtual void OnPointerDown(const PointerEvent& event);
  virtual void OnPointerUp(const PointerEvent& event);
  // Sent to the focused view when a press on another view is released.
  virtual void OnPointerUpOutside(const PointerEvent& event);
  virtual void OnClick(const PointerEvent& event);
  virtual void OnSecondaryDown(const PointerEvent&) {}
  virtual void OnSecondaryUp(const PointerEvent&) {}
  virtual void OnTertiaryDown(const PointerEvent& event);
  virtual void OnPointerDrag(const PointerEvent&) {}
  // Sent for every move over the view, not only the first.
  virtual void OnPointerEnter(const PointerEvent& event);
  virtual void OnPointerLeave(const PointerEvent& event);

  // Returns whether the key was used; if not, it is offered to the parent views.
  virtual bool OnKey(ActionCode) { return false; }
  virtual void OnFocusGained() {}
  virtual void OnFocusLost() {}

  virtual void OnXChanged() {}
  virtual void OnYChanged() {}
  virtual void OnWidthChanged() {}
  virtual void OnHeightChanged() {}

  virtual void OnTimer(uint32_t /*timer_id*/) {}
  virtual void OnCommand(GuiCommand) {}
  virtual void OnActiveMarkChanged() {}

  // A private channel between the front end and components of its own.
  virtual uint64_t CustomQueryA(uint64_t, uint64_t, uint64_t) { return 0; }
  virtual void CustomNotifyA(uint64_t, uint64_t, uint64_t) {}
  virtual uint64_t CustomQueryB(uint64_t, uint64_t, uint64_t) { return 0; }
  virtual void CustomNotifyB(uint64_t, uint64_t, uint64_t) {}

 protected:
  virtual ~CComponent() = default;

  // Makes this component's view under `parent` (which may be null) and tells the parent's layout.
  CView* CreateView(CView* parent);

 private:
  void PassToParent(void (CView::*handler)(const PointerEvent&), const PointerEvent& event);

  const ClassId* class_id_ = nullptr;
  CView* view_ = nullptr;
  uint32_t references_ = 2;
};

// Makes a component that belongs to its view alone. The pointer is good for as long as that view.
template <typename T, typename... Arguments>
T* CreateComponent(Arguments&&... arguments) {
  T* component = new T(std::forward<Arguments>(arguments)...);
  component->Release();
  return component;
}
