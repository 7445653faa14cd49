// The check that every screen's texts fit: each fault that it names, shown on a few items.

#include <gmock/gmock.h>

#include "gui/toolkit/text/label.h"
#include "pictures.h"
#include "tests/support/controls_rig.h"
#include "tests/support/screen_fit.h"

namespace {

class TextFitTest : public ControlsRig {
 protected:
  CLabel* AddLabel(std::u16string_view text, kit::IntRect box, bool one_line = false) {
    CLabel* label = CreateComponent<CLabel>(screen_->GetChildHostView());
    label->SetFontSize(14);
    if (one_line) {
      label->SetMultiLine(false);
      label->SetWordWrap(false);
    }
    label->GetView()->SetPosition(box.left, box.top);
    label->GetView()->SetSize(box.Width(), box.Height());
    label->SetText(text);
    return label;
  }

  CButton* AddFramedButton(std::u16string_view text) {
    CButton* button = AddButton(screen_, text, Box(100, 100, 84, 30));
    button->GetView()->SetBordered(true);
    return button;
  }

  static std::vector<std::string> Faults() {
    std::vector<std::string> found;
    for (const TextFault& fault : FindTextFaults()) found.push_back(fault.what);
    return found;
  }
};

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

TEST_F(TextFitTest, FindsNothingOnTextsThatFit) {
  AddLabel(u"Boot priority", Box(10, 10, 200, 24));
  AddLabel(u"Two lines of text that wrap in their box", Box(10, 40, 150, 60));
  AddFramedButton(u"Switch all");
  Settle();
  EXPECT_THAT(Faults(), IsEmpty()) << DescribeTextFaults(FindTextFaults());
}

TEST_F(TextFitTest, NamesATextThatItsBoxCuts) {
  AddLabel(u"Overclocking profile", Box(10, 10, 60, 24), /*one_line=*/true);
  Settle();
  EXPECT_THAT(Faults(), Contains(HasSubstr("cut")));
}

TEST_F(TextFitTest, NamesTextsThatLieOverEachOtherUnlessAPanelHidesThem) {
  AddLabel(u"Fan speed", Box(10, 10, 200, 24));
  AddLabel(u"Voltage", Box(30, 12, 200, 24));
  Settle();
  EXPECT_THAT(Faults(), ElementsAre("over \"Fan speed\""));

  CView* panel = CView::Create(screen_->GetChildHostView());
  panel->SetPosition(0, 0);
  panel->SetSize(300, 60);
  panel->SetBackgroundColor(kTestPanel);
  AddLabel(u"Voltage", Box(30, 12, 200, 24));
  Settle();
  EXPECT_THAT(Faults(), IsEmpty()) << DescribeTextFaults(FindTextFaults());
}

TEST_F(TextFitTest, NamesACharacterThatTheFontLacks) {
  AddLabel(u"Ventilateur \u0E01", Box(10, 10, 200, 24));
  Settle();
  EXPECT_THAT(Faults(), ElementsAre(HasSubstr("no glyph")));
}

TEST_F(TextFitTest, AFramedTileKeepsItsTextOffTheFrameBelow) {
  CButton* tile = Place<CButton>(screen_, Box(100, 100, 160, 100),
                                 {{Prop::kHorizontalAlign, ViewAlign::kCentre},
                                  {Prop::kVerticalAlign, ViewAlign::kCentre},
                                  {Prop::kFontSize, 16},
                                  {Prop::kIconSize, 80},
                                  {Prop::kButtonWidth, 160},
                                  {Prop::kIconPlacement, IconPlacement::kAbove},
                                  {Prop::kIcon, Pic::kFanStopped}});
  tile->GetView()->SetBordered(true);
  SetText(tile, u"Configuración");
  Settle();
  EXPECT_THAT(Faults(), IsEmpty()) << DescribeTextFaults(FindTextFaults());
}

TEST_F(TextFitTest, NamesAButtonTextThatTouchesItsFrame) {
  AddFramedButton(u"Umschalten alle");
  Settle();
  EXPECT_THAT(Faults(), Contains("touches its button's frame"));
}

}  // namespace
