#include "engine/forms/text_mode/controls/gui_adaptation.h"

#include "engine/forms/text_mode/controls/date_control.h"
#include "engine/forms/text_mode/controls/numeric_control.h"
#include "engine/forms/text_mode/controls/time_control.h"

void DateTimeAdaptForGui() {
  DateControlMethods.Draw = StubReturnUnsupported;
  DateControlMethods.HandleAction = DateControl::DateControlHandleActionGui;
  TimeControlMethods.HandleAction = TimeControl::TimeControlHandleActionGui;
  NumericControlMethods.Draw = StubReturnUnsupported;
  NumericControlMethods.HandleAction = NumericControl::NumericControlRefreshOnly;
}
