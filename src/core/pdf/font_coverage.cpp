#include "font_coverage.h"

#include <QFile>

namespace {

// Big-endian fields of a font file; nothing when they would lie beyond its end.
struct Reader {
    QByteArrayView data;

    [[nodiscard]] std::optional<quint16> u16(qsizetype at) const
    {
        if (at < 0 || at + 2 > data.size())
            return std::nullopt;
        return quint16((quint8(data[at]) << 8) | quint8(data[at + 1]));
    }
    [[nodiscard]] std::optional<quint32> u32(qsizetype at) const
    {
        const auto high = u16(at);
        const auto low = u16(at + 2);
        if (!high || !low)
            return std::nullopt;
        return (quint32(*high) << 16) | *low;
    }
};

// Where one of the font's tables starts.
std::optional<qsizetype> table(const Reader& font, quint32 wanted)
{
    const auto tables = font.u16(4);
    if (!tables)
        return std::nullopt;
    for (qsizetype i = 0; i < *tables; ++i) {
        const qsizetype record = 12 + 16 * i;
        const auto tag = font.u32(record);
        const auto offset = font.u32(record + 8);
        if (!tag || !offset)
            return std::nullopt;
        if (*tag == wanted)
            return qsizetype(*offset);
    }
    return std::nullopt;
}

// libharu divides by the font's units per em without looking: a font that says 0 would bring
// the program down. The format allows 16 to 16,384.
bool hasUnitsPerEm(const Reader& font)
{
    const std::optional<qsizetype> head = table(font, 0x68656164); // "head"
    const auto units = head ? font.u16(*head + 18) : std::nullopt;
    return units && *units >= 16 && *units <= 16384;
}

// Where the Windows Unicode map (platform 3, encoding 1) starts.
std::optional<qsizetype> windowsUnicodeMap(const Reader& font, qsizetype cmap)
{
    const auto maps = font.u16(cmap + 2);
    if (!maps)
        return std::nullopt;
    for (qsizetype i = 0; i < *maps; ++i) {
        const qsizetype record = cmap + 4 + 8 * i;
        const auto platform = font.u16(record);
        const auto encoding = font.u16(record + 2);
        const auto offset = font.u32(record + 4);
        if (!platform || !encoding || !offset)
            return std::nullopt;
        if (*platform == 3 && *encoding == 1)
            return cmap + qsizetype(*offset);
    }
    return std::nullopt;
}

}

std::optional<FontCoverage> FontCoverage::fromData(QByteArrayView data)
{
    const Reader font { data };
    const std::optional<qsizetype> cmap = table(font, 0x636D6170); // "cmap"
    const std::optional<qsizetype> map = cmap ? windowsUnicodeMap(font, *cmap) : std::nullopt;
    if (!map || font.u16(*map) != 4 || !hasUnitsPerEm(font))
        return std::nullopt;

    // Format 4: segments of consecutive characters, each with its end, its start, a delta and
    // the offset of its glyph numbers, in four parallel arrays.
    const auto segmentsTimesTwo = font.u16(*map + 6);
    if (!segmentsTimesTwo)
        return std::nullopt;
    const qsizetype segments = *segmentsTimesTwo / 2;
    const qsizetype ends = *map + 14;
    const qsizetype starts = ends + 2 * segments + 2;
    const qsizetype deltas = starts + 2 * segments;
    const qsizetype rangeOffsets = deltas + 2 * segments;

    FontCoverage coverage;
    for (qsizetype s = 0; s < segments; ++s) {
        const auto end = font.u16(ends + 2 * s);
        const auto start = font.u16(starts + 2 * s);
        const auto delta = font.u16(deltas + 2 * s);
        const qsizetype rangeOffsetAt = rangeOffsets + 2 * s;
        const auto rangeOffset = font.u16(rangeOffsetAt);
        if (!end || !start || !delta || !rangeOffset)
            return std::nullopt;
        for (quint32 c = *start; c <= *end; ++c) {
            quint16 glyph = 0;
            if (*rangeOffset == 0) {
                glyph = quint16(c + *delta);
            } else {
                const auto fromArray = font.u16(rangeOffsetAt + *rangeOffset + 2 * (c - *start));
                if (!fromArray)
                    return std::nullopt;
                glyph = *fromArray == 0 ? 0 : quint16(*fromArray + *delta);
            }
            coverage.m_glyphs[c] = glyph != 0;
        }
    }
    return coverage;
}

std::optional<FontCoverage> FontCoverage::fromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray data = file.readAll();
    return fromData(data);
}
