// Where the dialog's one setting lands, read the system's own way: the INI file
// on Linux, the registry on Windows.
#pragma once

#include <optional>
#include <string>

// Removes the stored setting, as on a machine where the program never ran.
void ForgetStoredSetting();

// The value stored in section "Open" under `entry` ("File", the open-when-done
// option, "Length"), when it is there in the expected form (an INI file with just
// that section and its entries; a REG_DWORD).
std::optional<int> StoredOpenValue(const wchar_t* entry);
// The same for a text ("ConversionKey"): an INI entry, a REG_SZ.
std::optional<std::wstring> StoredOpenText(const wchar_t* entry);
// Stores `value` under `entry` of section "Open" as the setting's only value, as
// an earlier version left it (a REG_DWORD on Windows).
void StoreOpenValue(const wchar_t* entry, int value);
