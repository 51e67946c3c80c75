#pragma once

#include <QString>

#include <functional>

namespace NoticeText {

// The notice in lines, joined by '\n', each of which fits (as fits() tells). Prose breaks at its
// blanks, which a line then drops at its end; a path (a word that starts with a separator or a
// drive) breaks only after its separators, never after its root alone, and goes on over a blank
// as long as the next word still holds a separator. A piece wider than a whole line, which no
// notice of ours holds, is cut between two characters. Nothing is added to the text.
[[nodiscard]] QString wrapped(const QString& text, const std::function<bool(const QString&)>& fits);

} // namespace NoticeText
