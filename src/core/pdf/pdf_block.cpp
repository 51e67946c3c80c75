/*
 * Moves, measures and cuts blocks of positioned items. Both ways of cutting first choose a height
 * that no text or picture crosses, then leave it to one shared step to deal the items out between
 * an upper and a lower block. Comparisons allow for the tolerance, so items that merely touch the
 * cut do not count as crossing it.
 */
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

// Leaves height alone: the caller adds what the placed items take up. The other block must not be
// this one, as items grows while it is read.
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
        if (const double bottom = itemBottom(item); bottom > tolerance && bottom <= maxHeight + tolerance)
            cuts.push_back(bottom);
    std::sort(cuts.begin(), cuts.end(), std::greater<>());

    for (const double cut : cuts) {
        if (std::none_of(items.begin(), items.end(), [cut](const PdfItem& item) { return crosses(item, cut); }))
            return cutAt(std::min(cut, maxHeight));
    }
    return std::nullopt;
}

std::optional<std::pair<PdfBlock, PdfBlock>> PdfBlock::cutThrough(double maxHeight) const
{
    double cut = maxHeight;
    // Moving the cut up may make it cross an item already passed, so the items are gone through
    // again until nothing moves. A line from 28 to 42 brings a cut at 30 up to 28.
    for (bool moved = true; moved;) {
        moved = false;
        for (const PdfItem& item : items) {
            if (!std::holds_alternative<PdfBoxItem>(item) && crosses(item, cut)) {
                if (itemTop(item) <= tolerance)
                    return std::nullopt;
                cut = itemTop(item);
                moved = true;
            }
        }
    }
    return cutAt(cut);
}

bool PdfBlock::crosses(const PdfItem& item, double cut)
{
    return itemTop(item) < cut - tolerance && itemBottom(item) > cut + tolerance;
}

std::pair<PdfBlock, PdfBlock> PdfBlock::cutAt(double cut) const
{
    std::pair<PdfBlock, PdfBlock> parts { { cut, {} }, { height - cut, {} } };
    for (PdfItem item : items) {
        if (itemBottom(item) <= cut + tolerance) {
            parts.first.items.push_back(std::move(item));
        } else if (itemTop(item) >= cut - tolerance) {
            moveItem(item, 0, -cut);
            parts.second.items.push_back(std::move(item));
        } else if (auto* box = std::get_if<PdfBoxItem>(&item)) {
            // Copied while the box still has its full height: a box of 42 from the top, cut at 28,
            // leaves 28 above and 14 below.
            PdfBoxItem lower = *box;
            box->height = cut - box->top;
            lower.top = 0;
            lower.height -= box->height;
            parts.first.items.push_back(*box);
            parts.second.items.push_back(lower);
        }
    }
    return parts;
}
