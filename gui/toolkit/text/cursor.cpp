#include "gui/toolkit/text/cursor.h"

#include "gui/toolkit/views/view.h"
#include "pictures.h"
#include "platform/vendor/image_resource.h"

namespace {

class Cursor final : public CComponent {
 public:
  explicit Cursor(CView* parent) {
    CView* view = CreateView(parent);
    view->SetSize(kSide, kSide);
    view->SetImageResource(kGuiImagePackageGuid, Pic::kCursor);
    view->SetShowImage(true);
  }

 private:
  static constexpr int kSide = 32;
};

}  // namespace

Ref<CComponent> GuiInitCursorComponent(CView* parent) { return CreateComponent<Cursor>(parent); }
