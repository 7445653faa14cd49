// `Setup`, the board's main settings variable.
//
// The forms compiler reads this header, and the other variable headers beside it, for names, GUIDs,
// field offsets and option values; docs/forms.md says which C++ it understands.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/types.h"
#include "platform/uefi/variables.h"

// The GUID of `Setup` and of the board's other settings variables.
constexpr EFI_GUID kSetupGuid = "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"_guid;
// The formset that holds the board's own pages.
constexpr EFI_GUID kMainFormSetGuid = "7B59104A-C00D-4158-87FF-F04D6396A915"_guid;

// How much of USB is started on a fast boot.
enum class FastBootUsb : uint8_t { kNone = 0, kPartial = 1, kFull = 2 };
enum class SataMode : uint8_t { kAhci = 0, kRaid = 1 };
// The failure that the last power-on self test ended with.
enum class PostError : uint8_t { kNone = 0, kTuningFailed = 11 };
// The compatibility support module. `kAuto` is a choice only, never the state in effect.
enum class CsmMode : uint8_t { kAuto = 0, kEnabled = 1, kDisabled = 2 };
enum class BootDeviceControl : uint8_t { kUefiAndLegacy = 0, kLegacyOnly = 1, kUefiOnly = 2 };
// Which option ROM of a device class is started.
enum class RomPolicy : uint8_t { kIgnore = 0, kLegacyOnly = 5, kUefiFirst = 6 };
enum class VideoRomPolicy : uint8_t { kUefi = 1, kLegacy = 2 };
// ZO System Tuning.
enum class TuningPreset : uint8_t { kPowerSaving = 0, kNormal = 1, kOptimal = 2, kCustom = 3 };

constexpr size_t kPcrBankCount = 5;
constexpr size_t kSataPortCount = 8;
constexpr size_t kUsbPortCount = 8;
constexpr size_t kDramTimingCount = 64;

struct SetupVariable {
  static constexpr char16_t kName[] = u"Setup";
  static constexpr EFI_GUID kGuid = kSetupGuid;
  static constexpr uint32_t kAttributes = kNonVolatileRuntime;

  // Power-on.
  uint8_t num_lock;
  uint8_t option_rom_messages;
  uint8_t interrupt_19_capture;
  uint8_t boot_after_power_loss;
  uint8_t fast_boot;
  FastBootUsb fast_boot_usb;
  uint8_t fast_boot_sata;
  uint8_t fast_boot_network;
  uint8_t reserved_8;

  // Trusted platform module. All but `tpm_firmware` and `tpm_support` are copies of the TPM
  // driver's own state.
  uint8_t tpm_state;
  uint8_t tpm_hardware;
  uint8_t tpm_enabled_status;
  uint8_t tpm_active_status;
  uint8_t tpm_firmware;  // 1: the TPM lives in the firmware, so an update can lose its keys
  uint8_t tpm_owned_status;
  uint8_t tpm_error;
  uint8_t tpm_operation;
  uint8_t tpm_device_enabled;
  uint8_t tpm_absent;
  uint8_t tpm_hide_options;
  uint8_t tpm_20_device;
  uint8_t reserved_21[4];
  uint8_t tpm_device_type;
  uint8_t reserved_26[2];
  uint8_t tpm_supported_banks[kPcrBankCount];
  uint8_t tpm_active_banks[kPcrBankCount];
  uint8_t reserved_38[2];
  uint8_t tpm_support;
  uint8_t reserved_41[7];

  // Clocks and voltages. Voltages are in mV; 0 leaves a value to the board.
  uint16_t base_clock;        // MHz
  uint16_t memory_frequency;  // MT/s
  uint16_t cpu_voltage;
  uint16_t cpu_voltage_offset;
  uint16_t soc_voltage;
  uint16_t dram_voltage;
  uint16_t dram_termination_voltage;
  uint16_t dram_pump_voltage;
  uint16_t pll_voltage;
  uint16_t standby_voltage;
  uint16_t chipset_voltage;
  uint16_t chipset_io_voltage;
  uint8_t tuning_mode;
  uint8_t core_ratio;  // quarters
  uint8_t cpu_voltage_offset_sign;
  uint8_t cpu_load_line;
  uint8_t cpu_current_limit;
  uint8_t cpu_phase_control;
  uint8_t spread_spectrum;
  uint8_t reserved_79;
  uint16_t dram_timing[kDramTimingCount];
  uint8_t dram_termination[8];
  uint8_t reserved_216[8];

  // Processor.
  uint8_t cpu_boost;
  uint8_t cpu_idle_states;
  uint8_t cpu_threads;
  uint8_t cpu_virtualization;
  uint8_t cpu_no_execute;
  uint8_t cpu_active_cores;
  uint8_t iommu;
  int8_t cpu_thermal_offset;  // degrees
  uint8_t reserved_232[18];

  // Storage.
  uint8_t sata_controller;
  SataMode sata_mode;  // in RAID mode the drives are not listed by port
  uint8_t sata_smart;
  uint8_t sata_port[kSataPortCount];
  uint8_t sata_hot_plug[kSataPortCount];
  uint8_t reserved_269[11];

  // USB.
  uint8_t usb_legacy;
  uint8_t usb_xhci_hand_off;
  uint8_t usb_mass_storage;
  uint8_t usb_port[kUsbPortCount];
  uint8_t reserved_291[9];

  // Power management.
  uint8_t deep_sleep;
  uint8_t power_loss_action;
  uint8_t wake_on_keyboard;
  uint8_t wake_on_pcie;
  uint8_t wake_on_alarm;
  uint8_t alarm_day;  // 0: every day
  uint8_t alarm_hour;
  uint8_t alarm_minute;
  uint8_t alarm_second;
  uint8_t reserved_309[11];

  // PCI Express.
  uint8_t primary_display;
  uint8_t above_4g_decoding;
  uint8_t resizable_bar;
  uint8_t sr_iov;
  uint8_t pcie_link_speed[3];
  uint8_t reserved_327[13];

  // Hardware monitor: 1 ignores a reading.
  uint8_t ignore_temperature[2];
  uint8_t ignore_fan[3];
  uint8_t ignore_voltage[4];
  uint8_t chassis_intrusion;
  uint8_t reserved_350[14];

  // Self-test failures.
  PostError post_error;
  uint8_t wait_on_post_error;
  uint8_t reserved_366[70];

  // Compatibility support module.
  CsmMode csm_setting;
  CsmMode csm_state;  // derived from `csm_setting` when setup saves
  uint8_t reserved_438[4];
  BootDeviceControl boot_device_control;
  RomPolicy network_rom;
  RomPolicy storage_rom;
  VideoRomPolicy video_rom;
  RomPolicy other_rom;
  uint8_t reserved_447[3];

  // The setup program itself.
  uint8_t start_in_zo_mode;
  TuningPreset tuning_preset;
  uint8_t keep_page_scroll;  // 0: a page slides in from its top on every tab change
  uint8_t reserved_453;
};

static_assert(sizeof(SetupVariable) == 454);
static_assert(offsetof(SetupVariable, fast_boot) == 4);
static_assert(offsetof(SetupVariable, tpm_state) == 9);
static_assert(offsetof(SetupVariable, tpm_firmware) == 13);
static_assert(offsetof(SetupVariable, tpm_absent) == 18);
static_assert(offsetof(SetupVariable, tpm_device_type) == 25);
static_assert(offsetof(SetupVariable, tpm_supported_banks) == 28);
static_assert(offsetof(SetupVariable, tpm_support) == 40);
static_assert(offsetof(SetupVariable, sata_mode) == 251);
static_assert(offsetof(SetupVariable, post_error) == 364);
static_assert(offsetof(SetupVariable, csm_setting) == 436);
static_assert(offsetof(SetupVariable, boot_device_control) == 442);
static_assert(offsetof(SetupVariable, start_in_zo_mode) == 450);
