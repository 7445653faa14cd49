// Engine variable n is the n-th record of the variable table. These numbers have a fixed role, so
// the compiled setup data must list its variables in this order.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/vendor/password_variables.h"

using VarIndex = uint32_t;

inline constexpr VarIndex EngineVarSetup = 0;
inline constexpr VarIndex EngineVarLanguage = 1;  // Cached as a code, edited as a u16 list index.
inline constexpr VarIndex EngineVarTimeout = 2;   // Seconds, u16.
inline constexpr VarIndex EngineVarSnapshot = 3;  // The user's defaults.
inline constexpr VarIndex EngineVarCallbackList = 4;
inline constexpr VarIndex EngineVarPassword = 5;       // ZANKUVSetup.
inline constexpr VarIndex EngineVarDriveSecurity = 6;  // IDESecDev.
inline constexpr VarIndex EngineVarBootOrder = 7;
inline constexpr VarIndex EngineVarLegacyDevOrder = 8;
inline constexpr VarIndex EngineVarDeleteBootOption = 9;
inline constexpr VarIndex EngineVarAddBootOption = 10;
inline constexpr VarIndex EngineVarBootManager = 11;
inline constexpr VarIndex EngineVarBootNowCount = 12;
inline constexpr VarIndex EngineVarLegacyDev = 13;
inline constexpr VarIndex EngineVarLegacyGroup = 14;
inline constexpr VarIndex EngineVarBbsGroupDevices = 15;
inline constexpr VarIndex EngineVarDynamicPageCount = 18;
inline constexpr VarIndex EngineVarHealthControllers = 20;  // DrvHealthCtrlCnt.
inline constexpr VarIndex EngineVarDriverManager = 22;
inline constexpr VarIndex EngineVarDriverOrder = 23;
inline constexpr VarIndex EngineVarAddDriverOption = 24;
inline constexpr VarIndex EngineVarDeleteDriverOption = 25;

// The variable with this varstore id tells the forms that a reset is pending.
inline constexpr uint32_t kResetPendingVarStoreId = 0xF017;

// ZANKUVSetup: the user's and the administrator's password, then the logo mode.
inline constexpr size_t kPasswordFieldSize = sizeof(ZankuvSetupVariable::user_password);
inline constexpr size_t kPasswordFieldsSize = offsetof(ZankuvSetupVariable, logo_mode);
inline constexpr size_t kPasswordVariableSize = sizeof(ZankuvSetupVariable);
