// Control codes for DeviceIoControl and KernelIoControl: Win32's CTL_CODE and
// its methods and access bits (the base one folder on: the host's, or the
// Win32 SDK's), and the device type of the OEM adaptation layer, which only
// CE has.
#ifndef CE_WINIOCTL_H
#define CE_WINIOCTL_H

#include_next <winioctl.h>

#ifndef FILE_DEVICE_HAL
#define FILE_DEVICE_HAL 0x00000101
#endif

#endif
