#pragma once

#include <QByteArray>
#include <QStringView>

// Whether the WinAnsi (CP1252) encoding of the standard PDF fonts has the character; control
// characters it has not.
[[nodiscard]] bool isWinAnsi(char32_t c);

// Text in the WinAnsi encoding. A character that WinAnsi cannot show, a control character among
// them, becomes "?".
[[nodiscard]] QByteArray toWinAnsi(QStringView text);
