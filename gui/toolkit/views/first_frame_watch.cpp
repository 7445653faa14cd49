#include "gui/toolkit/views/first_frame_watch.h"

#include <algorithm>

#include "engine/core/lib/print.h"
#include "engine/core/lib/speed_marks.h"
#include "gui/toolkit/runtime/clock.h"
#include "gui/toolkit/text/label.h"
#include "gui/toolkit/views/view.h"

namespace {

// Enough of a text to tell one line from another.
constexpr size_t kMostTextCharacters = 40;

const char* ReasonText(FirstFrameWatch::EndReason reason) {
  switch (reason) {
    case FirstFrameWatch::EndReason::kTimeOver:
      return "time over";
    case FirstFrameWatch::EndReason::kUserInput:
      return "user input";
    case FirstFrameWatch::EndReason::kScreenChanged:
      return "screen changed";
  }
  return "";
}

// The first text of the view or, depth first, of a view below it.
std::u16string_view FirstText(const CView& view) {
  if (CComponent* component = view.GetComponent()) {
    if (auto* label = component->As<CLabel>(); label && !label->GetShownText().empty()) {
      return label->GetShownText();
    }
  }
  for (const CView* child : view.GetChildren()) {
    if (std::u16string_view text = FirstText(*child); !text.empty()) return text;
  }
  return {};
}

}  // namespace

std::u16string DescribeView(const CView& view) {
  const CComponent* component = view.GetComponent();
  const ClassId* class_id = component ? component->GetClassId() : nullptr;
  std::u16string name = class_id ? class_id->name : component ? u"component" : u"view";
  if (std::u16string_view text = FirstText(view); !text.empty()) {
    name += u" \"";
    name += text.substr(0, kMostTextCharacters);
    if (text.size() > kMostTextCharacters) name += u"...";
    name += u"\"";
  }
  name += LibFormat(u" at %d,%d %dx%d", view.GetScreenX(), view.GetScreenY(), view.GetWidth(),
                    view.GetHeight());
  return name;
}

void FirstFrameWatch::Start() {
  drawn_.clear();
  watching_ = true;
  started_ms_ = GuiNowMs();
  // Looked at on each tick: a loop that was held up serves the ticks that it owes all at once.
  timer_.Start(1, [this] {
    if (GuiNowMs() - started_ms_ >= kWatchMs) End(EndReason::kTimeOver);
  });
}

void FirstFrameWatch::NoteDrawn(CView& view, const kit::IntRect& area) {
  if (!watching_ || area.IsEmpty() || view.IsWithinLive()) return;
  const auto same = [&view](const Sighting& sighting) { return sighting.view == &view; };
  if (std::ranges::any_of(drawn_, same)) return;
  drawn_.push_back({&view, DescribeView(view), GuiNowMs() - started_ms_});
}

void FirstFrameWatch::End(EndReason reason) {
  if (!std::exchange(watching_, false)) return;
  timer_.Stop();
  for (size_t i = 0; i < drawn_.size() && i < kMostNames; ++i) {
    const Sighting& sighting = drawn_[i];
    const std::u16string name = sighting.view ? DescribeView(*sighting.view) : sighting.name;
    SpeedMarkDrawnAfterFirstFrame(name, sighting.after_ms);
  }
  SpeedMarkFirstFrameWatchEnded(drawn_.size(), GuiNowMs() - started_ms_, ReasonText(reason));
  drawn_.clear();
}
