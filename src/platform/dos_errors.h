// SPDX-License-Identifier: MIT
#pragma once
// DOS error numbers and directory entry attributes: the one table every
// backend and test uses.

#include <cstdint>

namespace platform {

/// 0 for success, else the number DOS gives for the failure.
using DosError = std::uint16_t;

namespace dos_error {
inline constexpr DosError FileNotFound = 2;
inline constexpr DosError PathNotFound = 3;
inline constexpr DosError TooManyOpenFiles = 4;
inline constexpr DosError AccessDenied = 5;
inline constexpr DosError InvalidHandle = 6;
inline constexpr DosError NoMoreFiles = 18;
inline constexpr DosError SeekError = 25;
/// A device failure is reported as 150 + the device error code below.
inline constexpr DosError DeviceErrorBase = 150;
}  // namespace dos_error

/// Device error codes of the critical-error handler (interrupt 24h).
namespace device_error {
inline constexpr std::uint8_t WriteProtected = 0;
inline constexpr std::uint8_t DriveNotReady = 2;
inline constexpr std::uint8_t SeekError = 6;
inline constexpr std::uint8_t ReadFault = 11;
inline constexpr std::uint8_t GeneralFailure = 12;
}  // namespace device_error

/// The DOS error number for device error `code`.
constexpr DosError DeviceError(std::uint8_t code) {
  return static_cast<DosError>(dos_error::DeviceErrorBase + code);
}

/// Directory entry attribute bits.
namespace attribute {
inline constexpr std::uint8_t ReadOnly = 0x01;
inline constexpr std::uint8_t Hidden = 0x02;
inline constexpr std::uint8_t System = 0x04;
inline constexpr std::uint8_t VolumeLabel = 0x08;
inline constexpr std::uint8_t Directory = 0x10;
inline constexpr std::uint8_t Archive = 0x20;
/// Search attribute that matches every kind of entry, directories included.
inline constexpr std::uint8_t AnyEntry = 0x3F;
}  // namespace attribute

}  // namespace platform
