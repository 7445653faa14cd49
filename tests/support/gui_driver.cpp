#include "tests/support/gui_driver.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "board/pointer/pointer.h"
#include "gui/toolkit/input/input_manager.h"
#include "gui/toolkit/text/label.h"
#include "gui/toolkit/views/desktop.h"
#include "gui/toolkit/views/view.h"
#include "tests/fake/machine.h"

namespace {

// Enough for the board's pointer driver to hand over a move, a press and a release.
constexpr int kPassesPerInput = 3;
constexpr int kPassesToSettle = 3;
constexpr int kMostPassesToSettle = 20;

constexpr uint64_t kPassCostUs = 1;
constexpr uint64_t kUsualPollCostUs = 1000;
constexpr uint64_t kSliceMs = 20;
constexpr uint64_t kPatienceMs = 60'000;

kit::IntRect DisplayBounds() {
  return kit::IntRect::FromSize(fake::Display().Width(), fake::Display().Height());
}

void CollectLabels(CView* view, kit::IntRect clip, std::vector<CView*>& labels) {
  const kit::IntRect shown = view->GetPixelBounds().Intersection(clip);
  if (!view->GetVisible() || view->GetPixelBounds().IsEmpty()) return;
  if (view->GetComponent() && view->GetComponent()->As<CLabel>() && !shown.IsEmpty()) {
    labels.push_back(view);
  }
  for (CView* child : view->GetChildren()) {
    CollectLabels(child, view->GetClipChildren() ? shown : clip, labels);
  }
}

const std::u16string& TextOf(const CView* label) {
  return label->GetComponent()->As<CLabel>()->GetText();
}

}  // namespace

Spot::Spot(const CView* view)
    : Spot(view, view ? view->GetWidth() / 2 : 0, view ? view->GetHeight() / 2 : 0) {}

Spot::Spot(const CView* view, int32_t x, int32_t y) : MotionPoint{x, y} {
  if (!view) {
    ADD_FAILURE() << "there is no such view";
    return;
  }
  this->x += view->GetScreenX();
  this->y += view->GetScreenY();
}

GuiDriver::GuiDriver() {
  CInputManager::Instance().AddNotifier(this, LoopNotifyKind::kAnimation, 0);
}

// The input manager outlives the test, and must not call a driver that is gone.
GuiDriver::~GuiDriver() { CInputManager::Instance().RemoveNotifier(this); }

void GuiDriver::Launch(std::function<void()> program) {
  ASSERT_FALSE(IsRunning());
  CInputManager::Instance().RequestNotify(LoopNotifyKind::kAnimation);
  task_.emplace(std::move(program));
  Settle();
}

void GuiDriver::RunWhile(std::function<bool()> go_on) {
  go_on_ = std::move(go_on);
  for (uint64_t waited_ms = 0; go_on_ && IsRunning() && waited_ms < kPatienceMs;) {
    const uint64_t passes_before = passes_;
    task_->RunFor(kSliceMs);
    if (passes_ != passes_before) continue;
    // The program waits for something elsewhere, which at a microsecond a poll would take too long.
    fake::SetPollCostUs(kUsualPollCostUs);
    waited_ms += kSliceMs;
  }
  go_on_ = nullptr;
}

void GuiDriver::OnLoopNotify(LoopNotifyKind, uint32_t) {
  CInputManager::Instance().RequestNotify(LoopNotifyKind::kAnimation);
  if (!go_on_) return;  // The test runs a loop, or the task, by itself.
  ++passes_;
  fake::SetPollCostUs(kPassCostUs);
  if (go_on_()) return;

  go_on_ = nullptr;
  fake::Task::Pause();
  if (const auto action = std::exchange(action_, nullptr)) action();
}

void GuiDriver::Do(std::function<void()> action) {
  action_ = std::move(action);
  Settle();
}

void GuiDriver::RunPasses(int count) {
  RunWhile([&count] { return --count > 0; });
}

void GuiDriver::Settle() {
  int passes = 0;
  RunWhile([&passes] {
    const CInputManager& input = CInputManager::Instance();
    const bool stale = input.IsNotifyPending(LoopNotifyKind::kRender) ||
                       input.IsNotifyPending(LoopNotifyKind::kComposite);
    ++passes;
    return passes < kPassesToSettle || (stale && passes < kMostPassesToSettle);
  });
}

void GuiDriver::Advance(uint32_t ms, uint32_t step_ms) {
  while (ms > 0) {
    const uint32_t step = std::min(ms, step_ms);
    ms -= step;
    fake::AdvanceMs(step);
    RunPasses(1);
  }
  Settle();
}

bool GuiDriver::AdvanceUntil(const std::function<bool()>& condition, uint32_t limit_ms) {
  const uint64_t limit = fake::NowMs() + limit_ms;
  while (!condition()) {
    if (fake::NowMs() >= limit) return false;
    Advance(kSliceMs);
  }
  return true;
}

void GuiDriver::Press(const Key& key, int times) {
  for (int i = 0; i < times; ++i) {
    if (key.scan_code != SCAN_NULL) {
      fake::Keyboard().Press(key.scan_code, key.shift_state);
    } else {
      fake::Keyboard().PressChar(key.character, key.shift_state);
    }
    Settle();
  }
}

void GuiDriver::Type(std::u16string_view text) {
  for (const char16_t character : text) Press({.character = character});
}

void GuiDriver::SubmitPointer(const PointerState& state) {
  const kit::IntRect screen = DisplayBounds();
  board::SubmitPointerReport({.x = {state.x, screen.Width()},
                              .y = {state.y, screen.Height()},
                              .primary = state.primary,
                              .secondary = state.secondary,
                              .middle = state.tertiary,
                              .wheel = state.wheel_up - state.wheel_down});
}

void GuiDriver::SendPointer(const PointerState& state) {
  SubmitPointer(state);
  RunPasses(kPassesPerInput);
  Settle();
}

void GuiDriver::MovePointer(Spot spot) {
  pointer_.x = spot.x;
  pointer_.y = spot.y;
  SendPointer(pointer_);
}

void GuiDriver::PressButton(PointerButton button) {
  pointer_.primary = button == PointerButton::kPrimary;
  pointer_.secondary = button == PointerButton::kSecondary;
  pointer_.tertiary = button == PointerButton::kTertiary;
  SendPointer(pointer_);
}

void GuiDriver::ReleaseButton() {
  pointer_ = {.x = pointer_.x, .y = pointer_.y};
  SendPointer(pointer_);
}

void GuiDriver::ReleaseButtonAt(Spot spot) {
  pointer_ = {.x = spot.x, .y = spot.y};
  SendPointer(pointer_);
}

void GuiDriver::Click(Spot spot, PointerButton button) {
  MovePointer(spot);
  PressButton(button);
  ReleaseButton();
}

void GuiDriver::Drag(Spot from, Spot to, int steps, uint32_t step_ms) {
  MovePointer(from);
  PressButton();
  for (int step = 1; step <= steps; ++step) {
    fake::AdvanceMs(step_ms);
    MovePointer({from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps});
  }
  ReleaseButton();
}

void GuiDriver::Wheel(int notches) {
  PointerState turned = pointer_;
  (notches > 0 ? turned.wheel_up : turned.wheel_down) = true;
  for (int i = 0; i < std::abs(notches); ++i) SendPointer(turned);
}

kit::Color GuiDriver::ColorAt(Spot spot) {
  return fake::Display().Pixel(spot.x, spot.y) | kit::kBlack;
}

void GuiDriver::SaveScreenshot(const std::string& name) {
  const std::string folder = VORN_BUILD_DIR "/screenshots/";
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  EXPECT_TRUE(fake::Display().SavePng(folder + name + ".png"));
}

std::vector<CView*> GuiDriver::ShownLabels(CView* root) {
  if (const CView* desktop = CDesktop::Instance().GetView(); !root && desktop) {
    root = desktop->GetLastChild();
    while (root && !root->GetVisible()) root = root->GetPrevSibling();
  }
  std::vector<CView*> labels;
  if (root) CollectLabels(root, DisplayBounds(), labels);
  return labels;
}

std::vector<std::u16string> GuiDriver::ShownTexts(CView* root) {
  std::vector<std::u16string> texts;
  for (const CView* label : ShownLabels(root)) {
    if (!TextOf(label).empty()) texts.push_back(TextOf(label));
  }
  return texts;
}

CView* GuiDriver::FindText(std::u16string_view text, CView* root) {
  CView* found = nullptr;
  for (CView* label : ShownLabels(root)) {
    if (TextOf(label).find(text) != std::u16string::npos) found = label;
  }
  return found;
}
