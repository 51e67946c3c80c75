#pragma once

#include "pdf_block.h"

#include <optional>
#include <vector>

// Rows laid out one under the other, each a block, under an optional header row.
struct PdfTable {
    std::optional<PdfBlock> header;
    std::vector<PdfBlock> rows;
};
