// The roles and state bits of the skinned buttons as Active Accessibility
// names them (ROLE_SYSTEM_..., STATE_SYSTEM_...), for what a screen reader is
// told; the models decide them without the system's headers.
#pragma once

constexpr int kAccessibleRolePushButton = 0x2B;
constexpr int kAccessibleRoleCheckButton = 0x2C;
constexpr int kAccessibleRoleRadioButton = 0x2D;

constexpr unsigned kAccessibleUnavailable = 0x1;
constexpr unsigned kAccessiblePressed = 0x8;
constexpr unsigned kAccessibleChecked = 0x10;
constexpr unsigned kAccessibleReadOnly = 0x40;
