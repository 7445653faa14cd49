// The modal message box. Each of these returns when the user has answered.
#pragma once

#include <cstdint>
#include <string_view>

#include "gui/setup/screens/confirm_box.h"
#include "platform/vendor/post_services.h"

class CEditBox;

// `MessageBoxType::kOk` has one button, `kYesNo` has "Yes" and "No", all others "Ok" and "Cancel".
BoxAnswer GuiMessageBox(std::u16string_view title, std::u16string_view text,
                        MessageBoxType type = MessageBoxType::kOk);
BoxAnswer GuiMessageBox(const MsgBoxText& texts, MessageBoxType type = MessageBoxType::kOk);
BoxAnswer GuiMessageBoxIds(StringId title, StringId text,
                           MessageBoxType type = MessageBoxType::kOk);
BoxAnswer GuiMessageBoxText(StringId title, std::u16string_view text,
                            MessageBoxType type = MessageBoxType::kOk);

// The message box of the POST services while the graphical setup runs. `answer` may be null.
EFI_STATUS GuiMessageBoxStrings(const char16_t* title, const char16_t* text, MessageBoxType type,
                                uint8_t* answer);

// Tells that a number is out of range, and returns to its edit box, which may be on a popup.
void GuiShowInvalidRange(const CEditBox& edit_box);
