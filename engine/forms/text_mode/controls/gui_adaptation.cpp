#include "engine/forms/text_mode/controls/gui_adaptation.h"

#include "engine/forms/text_mode/controls/date_control.h"
#include "engine/forms/text_mode/controls/numeric_control.h"
#include "engine/forms/text_mode/controls/time_control.h"

void DateTimeAdaptForGui() {
  RewritableControlMethods.DateControlMethods.Draw = StubReturnUnsupported;
  RewritableControlMethods.DateControlMethods.HandleAction =
      DateControl::DateControlHandleActionGui;
  RewritableControlMethods.TimeControlMethods.HandleAction =
      TimeControl::TimeControlHandleActionGui;
  RewritableControlMethods.NumericControlMethods.Draw = StubReturnUnsupported;
  RewritableControlMethods.NumericControlMethods.HandleAction =
      NumericControl::NumericControlRefreshOnly;
}
