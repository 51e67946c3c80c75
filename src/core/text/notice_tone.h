#pragma once

// How a notice speaks: plainly, or in red for a failure the user must not miss. A red notice
// that the window cannot show is kept for the next start.
enum class NoticeTone { Plain, Red };
