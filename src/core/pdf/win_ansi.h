#pragma once

#include <QByteArray>
#include <QStringView>

// Text in the WinAnsi (CP1252) encoding of the standard PDF fonts. A character that WinAnsi
// cannot show, a control character among them, becomes "?".
[[nodiscard]] QByteArray toWinAnsi(QStringView text);
