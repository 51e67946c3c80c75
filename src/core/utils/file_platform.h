#pragma once

#include <QString>

#include <system_error>

// What replacing a file takes on each system. On Windows a file that another program holds open
// (a second copy of Brisaven reading the store, an antivirus, a backup tool, a PDF viewer showing
// the sheet) cannot be replaced while it is open.
namespace FilePlatform {

// Gives the file at from the name to in one step, replacing the file there, and returns the
// failure. On Windows the replacement reaches the disk before it returns, and a target held open
// elsewhere, whatever it shares, is tried again for up to two seconds; if it is still held, the
// failure is std::errc::device_or_resource_busy. A target that is read-only or not ours to
// replace is refused at once, as permission_denied.
[[nodiscard]] std::error_code replace(const QString& from, const QString& to);

// Whether another program holds the file open so that it cannot be replaced, or read (always false
// but on Windows). A holder that shares deletion too is found only by a replacement that fails.
[[nodiscard]] bool heldOpenElsewhere(const QString& path);

// Waits up to two seconds while another program holds the file open without sharing its reading
// (on Windows; elsewhere it returns at once). The reading that follows tells what came of it.
void waitForReading(const QString& path);

} // namespace FilePlatform
