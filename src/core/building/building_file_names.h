#pragma once

#include <QString>

// The names under which a building's files are offered: its name, made a name that Windows and
// Linux both take. Characters that Windows refuses in a name become "_", control characters and
// runs of blanks one blank; dots and blanks at either end go (Windows drops them at the end, Linux
// hides a name that starts with a dot); a name that Windows keeps for a device (CON, NUL, COM1…)
// takes a "_" after it; a long name is cut to 120 bytes of UTF-8, between two characters as the
// reader sees them. Nothing left gives "Bâtiment". Never "Brisaven", whatever its case: that is
// the project sheet's name, which a building's sheet must not replace.
namespace BuildingFileNames {

// The name without an extension.
[[nodiscard]] QString stem(const QString& buildingName);

// The spreadsheet export's name offered in the save dialog: "<stem>.csv".
[[nodiscard]] QString csv(const QString& buildingName);

// The summary sheet's name in the documents folder: "<stem>.pdf".
[[nodiscard]] QString sheet(const QString& buildingName);

} // namespace BuildingFileNames
