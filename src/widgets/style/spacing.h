#pragma once

class QSpacerItem;

// Fixed gaps for box layouts; the layout that receives one takes ownership of it.
[[nodiscard]] QSpacerItem* Hspace();
[[nodiscard]] QSpacerItem* Wspace(double width);
[[nodiscard]] QSpacerItem* spacerheight(int height);
