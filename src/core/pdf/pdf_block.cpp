#include "pdf_block.h"

#include <algorithm>

namespace {

void moveItem(PdfItem& item, double dx, double dy)
{
    std::visit(
        [&](auto& it) {
            it.x += dx;
            it.top += dy;
        },
        item);
}

}

double itemTop(const PdfItem& item)
{
    return std::visit([](const auto& it) { return it.top; }, item);
}

double itemBottom(const PdfItem& item)
{
    return std::visit([](const auto& it) { return it.top + it.height; }, item);
}

void PdfBlock::place(const PdfBlock& other, double dx, double dy)
{
    for (PdfItem item : other.items) {
        moveItem(item, dx, dy);
        items.push_back(std::move(item));
    }
}

double PdfBlock::contentWidth() const
{
    double right = 0;
    for (const PdfItem& item : items)
        right = std::max(right, std::visit([](const auto& it) { return it.x + it.width; }, item));
    return right;
}

std::optional<std::pair<PdfBlock, PdfBlock>> PdfBlock::split(double maxHeight) const
{
    std::vector<double> cuts;
    for (const PdfItem& item : items)
        if (const double bottom = itemBottom(item); bottom > 0 && bottom <= maxHeight)
            cuts.push_back(bottom);
    std::sort(cuts.begin(), cuts.end(), std::greater<>());

    for (const double cut : cuts) {
        const bool crosses = std::any_of(items.begin(), items.end(), [cut](const PdfItem& item) {
            return itemTop(item) < cut && itemBottom(item) > cut;
        });
        if (crosses)
            continue;
        std::pair<PdfBlock, PdfBlock> parts { { cut, {} }, { height - cut, {} } };
        for (PdfItem item : items) {
            if (itemBottom(item) <= cut) {
                parts.first.items.push_back(std::move(item));
            } else {
                moveItem(item, 0, -cut);
                parts.second.items.push_back(std::move(item));
            }
        }
        return parts;
    }
    return std::nullopt;
}
