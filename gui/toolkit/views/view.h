#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "gui/toolkit/runtime/screen_surface.h"
#include "gui/toolkit/views/component.h"
#include "gui/toolkit/views/events.h"
#include "gui/toolkit/views/layout.h"
#include "gui/toolkit/views/weak_view.h"
#include "platform/base/bytes.h"
#include "platform/kit/bitmap.h"
#include "platform/kit/paint.h"
#include "platform/uefi/types.h"

class CEventDelegate;
class CViewSurface;

// Where a view sits in its parent along one axis. The near and far edges keep the view's margin.
enum class ViewAlign : int32_t { kNear = 0, kCentre = 1, kFar = 2, kNone = 3 };

// The counted-reference root of the views.
class CViewBase {
 public:
  CViewBase(const CViewBase&) = delete;
  CViewBase& operator=(const CViewBase&) = delete;

  void AddRef() { ++references_; }
  virtual void Release() = 0;

 protected:
  CViewBase() = default;
  virtual ~CViewBase() = default;

  uint32_t references_ = 1;
};

// A node of the tree of everything on screen. It has a place, a surface with its own content, and
// optionally a component that draws that content and a layout that places the children.
//
// A view belongs to its parent, or to its creator when it has none. Its last release destroys it
// and its subtree at once: they leave the screen, every `WeakView` of them turns null, and their
// observers and item callbacks fall silent. The memory of these views and of their components is
// only reclaimed between two passes of the outermost loop, so a handler that removed its own view
// may go on using it, and the views below it, until it returns.
class CView : public CViewBase {
 public:
  // Iterates over the children from the bottom of the z-order to the top.
  class Children {
   public:
    explicit Children(CView* view) : view_(view) {}
    Children begin() const { return *this; }
    Children end() const { return Children(nullptr); }
    CView* operator*() const { return view_; }
    void operator++() { view_ = view_->next_sibling_; }
    bool operator==(const Children&) const = default;

   private:
    CView* view_;
  };

  // Makes a view on top of `parent`'s children. The parent's layout hears of it by `ChildAdded`.
  static CView* Create(CView* parent) { return new CView(parent); }

  void Release() override;
  bool IsDestroyed() const { return destroyed_; }

  // The tree.
  CView* GetParent() const { return parent_; }
  CView* GetFirstChild() const { return first_child_; }
  CView* GetLastChild() const { return last_child_; }
  CView* GetNextSibling() const { return next_sibling_; }
  CView* GetPrevSibling() const { return previous_sibling_; }
  Children GetChildren() const { return Children(first_child_); }
  bool IsDescendantOf(const CView* ancestor) const;
  // The nearest view above this one that has a component.
  CView* GetComponentAncestor() const;
  // This view or, depth first, a descendant.
  CView* FindById(uint32_t id);

  CView* AddChild(CView* child);
  void ChildAdded(CView* child);
  void RemoveChild(CView* child);
  // Takes the view out of its parent, which normally destroys it.
  void RemoveFromParent();
  void RaiseChild(CView* child);
  void LowerChild(CView* child);
  // Relinks the listed children in the given order, above those that are not listed.
  void ReorderChildren(std::span<CView* const> order);
  void BringToFront();
  void SendToBack();

  // Raw links. They repaint nothing and check nothing; `ReorderChildren` does both.
  void SetParent(CView* parent);
  void SetFirstChild(CView* child) { first_child_ = child; }
  void SetLastChild(CView* child) { last_child_ = child; }
  void SetNextSibling(CView* sibling) { next_sibling_ = sibling; }
  void SetPrevSibling(CView* sibling) { previous_sibling_ = sibling; }

  CComponent* GetComponent() const { return component_; }
  void SetComponent(CComponent* component);

  // Place and size. x and y count from the origin view, which is normally the parent.
  int32_t GetX() const { return x_; }
  int32_t GetY() const { return y_; }
  int32_t GetWidth() const { return width_; }
  int32_t GetHeight() const { return height_; }
  int32_t GetScreenX() const { return screen_x_; }
  int32_t GetScreenY() const { return screen_y_; }
  int32_t GetScreenRight() const { return screen_x_ + width_; }
  int32_t GetScreenBottom() const { return screen_y_ + height_; }
  int32_t OffsetXTo(const CView* other) const { return other->screen_x_ - screen_x_; }
  int32_t OffsetYTo(const CView* other) const { return other->screen_y_ - screen_y_; }
  GuiRect GetBounds() const { return kit::ToRect(GetPixelBounds()); }
  kit::IntRect GetPixelBounds() const {
    return {screen_x_, screen_y_, GetScreenRight(), GetScreenBottom()};
  }
  bool ContainsPoint(int32_t screen_x, int32_t screen_y) const;
  bool IntersectsScreen() const;

  void SetX(int32_t x);
  void SetY(int32_t y);
  void SetWidth(int32_t width);
  void SetHeight(int32_t height);
  void SetPosition(int32_t x, int32_t y);
  void SetSize(int32_t width, int32_t height);

  CView* GetOrigin() const { return origin_; }
  void SetOrigin(CView* origin);
  CView* GetChildOrigin() const { return child_origin_; }
  void SetChildOrigin(CView* origin) { child_origin_ = origin; }
  bool GetIgnoreChildOrigin() const { return ignore_child_origin_; }
  void SetIgnoreChildOrigin(bool ignore) { ignore_child_origin_ = ignore; }

  ViewAlign GetHorizontalAlign() const { return horizontal_align_; }
  void SetHorizontalAlign(ViewAlign align);
  ViewAlign GetVerticalAlign() const { return vertical_align_; }
  void SetVerticalAlign(ViewAlign align);
  int32_t GetMarginX() const { return margin_x_; }
  void SetMarginX(int32_t margin) { margin_x_ = margin; }
  int32_t GetMarginY() const { return margin_y_; }
  void SetMarginY(int32_t margin) { margin_y_ = margin; }

  // The nearest ancestor that clips its children, or else the screen.
  CView* GetClipAncestor() const;
  void KeepInsideClip();
  bool GetKeepInsideClip() const { return keep_inside_clip_; }
  void SetKeepInsideClip(bool keep) { keep_inside_clip_ = keep; }

  // Layout of the children. A floating view moves and grows without disturbing its siblings.
  CLayout* GetLayout() const { return layout_; }
  void SetLayout(CLayout* layout);
  template <typename T, typename... Arguments>
  T* CreateLayout(Arguments&&... arguments) {
    T* layout = new T(std::forward<Arguments>(arguments)...);
    SetLayout(layout);
    layout->Release();
    return layout;
  }
  // Runs the layout, if any, and folds the changes that it causes into one round of resizing.
  void ArrangeChildren();
  void LayoutChanged();
  void ChildGeometryChanged(bool relayout);
  void SizeToChildren();

  bool GetFloating() const { return floating_; }
  void SetFloating(bool floating) { floating_ = floating; }
  bool GetAutoSize() const { return auto_size_; }
  void SetAutoSize(bool on) { auto_size_ = on; }
  bool GetAutoWidth() const { return auto_width_; }
  void SetAutoWidth(bool on) { auto_width_ = on; }
  bool GetAutoHeight() const { return auto_height_; }
  void SetAutoHeight(bool on) { auto_height_ = on; }
  int32_t GetLeadingPad() const { return leading_pad_; }
  void SetLeadingPad(int32_t pad) { leading_pad_ = pad; }
  int32_t GetTrailingPad() const { return trailing_pad_; }
  void SetTrailingPad(int32_t pad) { trailing_pad_ = pad; }

  // The view's own content: background, then image, then what the component draws.
  bool GetHasContent() const { return has_content_; }
  void SetHasContent(bool has_content) { has_content_ = has_content; }
  uint32_t GetBackgroundColor() const { return background_color_; }
  void SetBackgroundColor(uint32_t argb);
  uint32_t GetForegroundColor() const { return foreground_color_; }
  void SetForegroundColor(uint32_t argb);
  bool GetShadow() const { return shadow_; }
  void SetShadow(bool on) { SetContentFlag(shadow_, on); }
  bool GetFilled() const { return filled_; }
  void SetFilled(bool on) { SetContentFlag(filled_, on); }
  bool GetBordered() const { return bordered_; }
  void SetBordered(bool on) { SetContentFlag(bordered_, on); }
  kit::BlurStyle GetGlowStyle() const { return glow_style_; }
  void SetGlowStyle(kit::BlurStyle style) { glow_style_ = style; }
  float GetContentScale() const { return content_scale_; }
  void SetContentScale(float scale);
  bool GetKeepContent() const { return keep_content_; }
  void SetKeepContent(bool keep) { keep_content_ = keep; }
  bool GetOpaque() const { return opaque_; }
  void SetOpaque(bool opaque) { opaque_ = opaque; }
  // A live view changes by itself while its screen stands (a clock, a reading, an animation), and
  // so do the views below it; the others change only when the user does something.
  bool GetLive() const { return live_; }
  void SetLive(bool live) { live_ = live; }
  // This view or one above it is live.
  bool IsWithinLive() const;

  // The image belongs to the image cache and is stretched over the view.
  bool GetShowImage() const { return show_image_; }
  void SetShowImage(bool show) { SetContentFlag(show_image_, show); }
  const kit::Bitmap* GetImage() const { return image_; }
  void SetImageFile(std::string_view path);
  // Image `id` of a package or, with id 0, the firmware file that the GUID names.
  void SetImageResource(const EFI_GUID& source, uint16_t id);
  // Rows of 32-bit pixels of the view's present size.
  void SetImageFromMemory(ByteView pixels, const EFI_GUID& key);

  CViewSurface* GetSurface() const { return surface_.get(); }
  // The surface's pixels for drawing by hand; empty when the view has no area.
  std::span<kit::Pixel> GetPixels();

  // How the view and its subtree are put on the screen.
  bool GetVisible() const { return visible_; }
  void SetVisible(bool visible);
  uint8_t GetAlpha() const { return alpha_; }
  void SetAlpha(uint8_t alpha);
  uint8_t GetEffectiveAlpha() const;
  bool GetClipChildren() const { return clip_children_; }
  void SetClipChildren(bool clip);
  int32_t GetRotation() const { return rotation_; }
  void SetRotation(int32_t degrees) { SetPaintProperty(rotation_, degrees); }
  int32_t GetPivotX() const { return pivot_x_; }
  void SetPivotX(int32_t x) { SetPaintProperty(pivot_x_, x); }
  int32_t GetPivotY() const { return pivot_y_; }
  void SetPivotY(int32_t y) { SetPaintProperty(pivot_y_, y); }
  // The outset widens the area that is repainted when the view changes.
  bool GetOutsetEnabled() const { return outset_enabled_; }
  void SetOutsetEnabled(bool on) { SetPaintProperty(outset_enabled_, on); }
  int32_t GetOutset() const { return outset_; }
  void SetOutset(int32_t pixels) { SetPaintProperty(outset_, pixels); }
  bool GetCacheComposite() const { return cache_composite_; }
  void SetCacheComposite(bool on);
  bool GetBlurBehind() const { return blur_behind_; }
  void SetBlurBehind(bool on);
  bool GetUseColorMatrix() const { return use_color_matrix_; }
  void SetUseColorMatrix(bool use);
  void SetColorMatrix(const kit::ColorMatrix& matrix);

  // Asks for the view's area to be composited again.
  void Invalidate();
  // Asks for the view's content to be drawn again.
  void MarkDirty();
  bool IsDirty() const { return dirty_; }
  void ContentChanged();
  // Draws the changed content of the subtree into the views' surfaces.
  void Render();
  // Puts the surfaces of the subtree together on `canvas`, inside the rectangles, which must not
  // overlap. The canvas's top left corner lies at (offset_x, offset_y) of the screen.
  void Composite(kit::Canvas& canvas, std::span<const GuiRect> rectangles, const GuiRect& clip,
                 int32_t offset_x = 0, int32_t offset_y = 0);
  // Invalidates the composite caches of this view and its ancestors.
  void ClearCache();
  void ReleaseSurfaces();
  bool ReleaseIfHidden();

  // Observers run at the end of the loop pass in which a change in their `ViewChange` mask was
  // made.
  void AddObserver(CEventDelegate* observer, uint64_t change_mask);
  // Observes with a `CMemberCall` that lives as long as this view.
  void Observe(uint64_t change_mask, std::function<void()> call);
  void RemoveObserver(CEventDelegate* observer);
  void NotifyObservers(uint64_t change);

  // Input.
  bool GetAcceptsPointer() const { return accepts_pointer_; }
  void SetAcceptsPointer(bool accepts) { accepts_pointer_ = accepts; }
  // The topmost view at a point of the screen. With `pointer_only`, descendants that do not accept
  // the pointer are passed over.
  CView* HitTest(int32_t screen_x, int32_t screen_y, bool pointer_only);

  bool OnKey(ActionCode code);
  void OnPointerDown(const PointerEvent& event);
  void OnPointerUp(const PointerEvent& event);
  void OnPointerUpOutside(const PointerEvent& event);
  void OnPointerEnter(const PointerEvent& event);
  void OnPointerLeave(const PointerEvent& event);
  void OnClick(const PointerEvent& event);
  void OnTertiaryDown(const PointerEvent& event);
  void OnPointerDrag(const PointerEvent& event);
  // Views make nothing of the secondary button.
  void OnSecondaryDown(const PointerEvent&) {}
  void OnSecondaryUp(const PointerEvent&) {}
  void OnTimer(uint32_t timer_id);

  void SendCommand(GuiCommand command);
  void SendCommandToAncestor(GuiCommand command);
  void BroadcastCommand(GuiCommand command);

  uint64_t CustomQueryA(uint64_t a, uint64_t b, uint64_t c);
  void CustomNotifyA(uint64_t a, uint64_t b, uint64_t c);
  uint64_t CustomQueryB(uint64_t a, uint64_t b, uint64_t c);
  void CustomNotifyB(uint64_t a, uint64_t b, uint64_t c);

  // Focus.
  bool GetFocusable() const { return focusable_; }
  void SetFocusable(bool focusable) { focusable_ = focusable; }
  bool GetEnabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool GetForwardKeysToNext() const { return forward_keys_to_next_; }
  void SetForwardKeysToNext(bool forward) { forward_keys_to_next_ = forward; }
  void FocusGained();
  void FocusLost();
  // The first view that can take the focus in `start` (which may be null), its subtree and then its
  // following or preceding siblings. A container leads to its active child first.
  static CView* FindNextFocusable(CView* start);
  static CView* FindPrevFocusable(CView* start);

  // The active child is the item inside this view through which the focus last came.
  CView* GetActiveChild() const { return active_child_; }
  void SetActiveChild(CView* child) { active_child_ = child; }
  // Moves the active-leaf mark to the end of the chain of active children.
  void MarkActiveLeaf();
  CView* GetMarkedLeaf() const { return marked_leaf_; }
  void SetMarkedLeaf(CView* leaf) { marked_leaf_ = leaf; }
  bool GetTracksActiveLeaf() const { return tracks_active_leaf_; }
  void SetTracksActiveLeaf(bool tracks) { tracks_active_leaf_ = tracks; }
  bool GetIsActiveLeaf() const { return is_active_leaf_; }
  void SetIsActiveLeaf(bool is_leaf) { is_active_leaf_ = is_leaf; }

  // Values that the view only keeps for its owner.
  uint32_t GetId() const { return id_; }
  void SetId(uint32_t id) { id_ = id; }
  bool GetSpareFlag() const { return spare_flag_; }
  void SetSpareFlag(bool flag) { spare_flag_ = flag; }
  bool GetSpareFlagB() const { return spare_flag_b_; }
  void SetSpareFlagB(bool flag) { spare_flag_b_ = flag; }
  float GetSpareFloat() const { return spare_float_; }
  void SetSpareFloat(float value);

 protected:
  explicit CView(CView* parent);
  ~CView() override;

 private:
  friend class CWindowManager;
  friend class ViewCompositor;
  friend class WeakView;

  // The reaper's reference to a destroyed view: dropping it frees the view once nothing else
  // counts it, without destroying it a second time.
  struct DropReapedReference {
    void operator()(CView* view) const;
  };

  struct Observer {
    CEventDelegate* delegate;
    uint64_t mask;
  };

  void Destroy();
  void LinkChild(CView* child, CView* before);
  void UnlinkChild(CView* child);

  CComponent* GetLiveComponent() const { return destroyed_ ? nullptr : component_; }
  void SendOrPassUp(void (CComponent::*handler)(const PointerEvent&), const PointerEvent& event);
  static CView* FindFocusable(CView* start, CView* CView::* sibling, CView* CView::* child);

  void Reposition();
  void UpdateScreenPosition();
  void FinishMove(ViewChange change, void (CComponent::*handler)(), bool changed);
  void Resize(int32_t& extent, int32_t value, ViewChange change, void (CComponent::*handler)());
  void ApplyAlignment();

  void SetContentFlag(bool& flag, bool on);
  void SetImage(const kit::Bitmap* image);
  void RenderContent();
  // Whether the view's content is its picture and nothing else, pixel for pixel, so that its
  // surface can show the image cache's bitmap instead of a copy.
  bool ShowsPictureAsItIs() const;
  void DrawContent(kit::Canvas& canvas);
  bool EnsureWholeSurface();
  void DropSurfaces();
  bool IsShown() const;
  bool SubtreeBlursBehind() const;

  // Repaints all that the view and its subtree cover.
  void InvalidateSubtree();
  void InvalidateArea(const kit::IntRect& area);
  void InvalidateThroughAncestors(kit::IntRect area_in_parent);
  kit::IntRect GetOwnArea() const;
  kit::IntRect GetSubtreeArea() const;
  kit::IntRect AreaInParent(kit::IntRect area) const;
  template <typename T>
  void SetPaintProperty(T& property, T value) {
    if (property == value) return;
    InvalidateSubtree();
    property = value;
    InvalidateSubtree();
  }

  // Until a view asks for a blur, the tree need not be searched for one.
  static inline bool blur_in_use_ = false;

  CView* parent_ = nullptr;
  CView* first_child_ = nullptr;
  CView* last_child_ = nullptr;
  CView* next_sibling_ = nullptr;
  CView* previous_sibling_ = nullptr;
  CComponent* component_ = nullptr;
  CLayout* layout_ = nullptr;
  std::vector<Observer> observers_;
  WeakView* first_watcher_ = nullptr;
  WeakView origin_;
  WeakView child_origin_;
  WeakView active_child_;
  WeakView marked_leaf_;

  std::unique_ptr<CViewSurface> surface_;
  std::unique_ptr<CViewSurface> cache_;
  kit::IntRect cached_part_;  // What was on the screen when the cache was built.
  std::unique_ptr<kit::ColorMatrix> color_matrix_;
  const kit::Bitmap* image_ = nullptr;

  uint32_t id_ = 0;
  int32_t x_ = 0;
  int32_t y_ = 0;
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t screen_x_ = 0;
  int32_t screen_y_ = 0;
  int32_t margin_x_ = 0;
  int32_t margin_y_ = 0;
  int32_t leading_pad_ = 0;
  int32_t trailing_pad_ = 0;
  ViewAlign horizontal_align_ = ViewAlign::kNone;
  ViewAlign vertical_align_ = ViewAlign::kNone;
  int32_t rotation_ = 0;
  int32_t pivot_x_ = 0;
  int32_t pivot_y_ = 0;
  int32_t outset_ = 0;
  kit::BlurStyle glow_style_ = kit::BlurStyle::kNormal;
  uint32_t background_color_ = 0;
  uint32_t foreground_color_ = 0;
  float content_scale_ = 1.0f;
  float spare_float_ = 0.0f;
  uint8_t alpha_ = 255;

  bool visible_ = true;
  bool filled_ = true;
  bool bordered_ = true;
  bool shadow_ = false;
  bool has_content_ = false;
  bool show_image_ = false;
  bool keep_content_ = false;
  bool opaque_ = false;
  bool live_ = false;
  bool clip_children_ = false;
  bool outset_enabled_ = false;
  bool cache_composite_ = false;
  bool blur_behind_ = false;
  bool use_color_matrix_ = false;
  bool floating_ = false;
  bool auto_size_ = false;
  bool auto_width_ = false;
  bool auto_height_ = false;
  bool keep_inside_clip_ = false;
  bool ignore_child_origin_ = false;
  bool accepts_pointer_ = false;
  bool focusable_ = false;
  bool enabled_ = false;
  bool forward_keys_to_next_ = false;
  bool tracks_active_leaf_ = false;
  bool is_active_leaf_ = false;
  bool spare_flag_ = false;
  bool spare_flag_b_ = false;

  bool destroyed_ = false;
  bool dirty_ = false;
  bool cache_valid_ = false;
  bool may_hold_surfaces_ = false;  // This view or one below it.
  bool arranging_ = false;
  bool arrange_again_ = false;
  bool resize_after_arranging_ = false;
};
