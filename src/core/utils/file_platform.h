#pragma once

#include <QString>

#include <system_error>

// What replacing a file takes on each system. On Windows a file that another program holds open
// (a second copy of Brisaven reading the store, an antivirus, a backup tool, a PDF viewer showing
// the sheet) cannot be replaced while it is open.
namespace FilePlatform {

// Gives the file at from the name to in one step, replacing the file there, and returns the
// failure. On Windows the replacement reaches the disk before it returns, and a target held open
// elsewhere is tried again for up to two seconds; if it is still held, the failure is
// std::errc::device_or_resource_busy.
[[nodiscard]] std::error_code replace(const QString& from, const QString& to);

// Whether another program holds the file open so that it cannot be replaced (always false but on
// Windows).
[[nodiscard]] bool heldOpenElsewhere(const QString& path);

} // namespace FilePlatform
