#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

// The characters of the Basic Multilingual Plane that a TrueType font has a glyph for, read from
// its Windows Unicode character map (format 4), the one libharu draws through.
class FontCoverage {
public:
    // Nothing when the data holds no such map or is not a TrueType font that libharu can take
    // safely.
    [[nodiscard]] static std::optional<FontCoverage> fromData(QByteArrayView font);
    [[nodiscard]] static std::optional<FontCoverage> fromFile(const QString& path);

    [[nodiscard]] bool has(char32_t c) const { return c < m_glyphs.size() && m_glyphs[c]; }

private:
    std::vector<bool> m_glyphs = std::vector<bool>(0x10000);
};
