#include "engine/forms/text_mode/controls/date_control.h"
#include "engine/forms/text_mode/controls/numeric_control.h"
#include "engine/forms/text_mode/controls/time_control.h"
#include "engine/forms/ui/popup_edit_control.h"

RewritableMethods RewritableControlMethods = {
    .DateControlMethods = {CreateControl<DateControl>},
    .TimeControlMethods = {CreateControl<TimeControl>},
    .NumericControlMethods = {CreateControl<NumericControl>},
    .PopupEditControlMethods = {CreateControl<PopupEditControl>},
};
