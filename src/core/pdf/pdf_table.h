#pragma once

#include "pdf_block.h"

#include <optional>
#include <vector>

// Rows laid out one under the other, each a block, under an optional header row. The page flow
// keeps the header row with the first row and draws it again at the top of every page that the
// rows run onto.
struct PdfTable {
    std::optional<PdfBlock> header;
    std::vector<PdfBlock> rows;
};
