#include "pdf_document.h"

#include <QFile>

#include <algorithm>

namespace {

// The text of a stream libharu has built, as far as it goes.
QByteArray streamText(HPDF_Stream stream)
{
    QByteArray text(HPDF_Stream_Size(stream), Qt::Uninitialized);
    auto size = static_cast<HPDF_UINT>(text.size());
    if (HPDF_Stream_Seek(stream, 0, HPDF_SEEK_SET) != HPDF_OK
        || HPDF_Stream_Read(stream, reinterpret_cast<HPDF_BYTE*>(text.data()), &size) != HPDF_OK)
        return {};
    text.truncate(size);
    return text;
}

// The characters of the Basic Multilingual Plane as themselves, for a font whose codes are the
// characters' own numbers; the surrogates are no characters. A range may not cross a change of
// its codes' first byte, and a block holds at most 100 ranges.
QByteArray identityToUnicode()
{
    QByteArray ranges;
    int count = 0;
    for (int high = 0; high < 0x100; ++high) {
        if (high >= 0xD8 && high <= 0xDF)
            continue;
        if (count % 100 == 0) {
            if (count > 0)
                ranges += "endbfrange\n";
            ranges += QByteArray::number(std::min(100, 0x100 - 8 - count)) + " beginbfrange\n";
        }
        const QByteArray start = QByteArray::number(high, 16).rightJustified(2, '0').toUpper();
        ranges += '<' + start + "00> <" + start + "FF> <" + start + "00>\n";
        ++count;
    }
    ranges += "endbfrange\n";
    return "/CIDInit /ProcSet findresource begin\n"
           "12 dict begin\n"
           "begincmap\n"
           "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
           "/CMapName /Adobe-Identity-UCS def\n"
           "/CMapType 2 def\n"
           "1 begincodespacerange\n"
           "<0000> <FFFF>\n"
           "endcodespacerange\n"
        + ranges
        + "endcmap\n"
          "CMapName currentdict /CMap defineresource pop\n"
          "end\n"
          "end\n";
}

// libharu 2.3 gives a UTF-8 TrueType font, whose codes are the characters themselves, its
// code-to-CID map as the map from codes to characters. Readers expect character ranges there,
// not CID ranges: poppler warns at every reading, others may copy wrong text. That map alone,
// recognised by its one CID range over all codes, is written again as the same identity in the
// form readers expect.
void repairToUnicode(HPDF_Font font)
{
    const auto encoding = static_cast<HPDF_Name>(HPDF_Dict_GetItem(font, "Encoding", HPDF_OCLASS_NAME));
    const auto map = static_cast<HPDF_Dict>(HPDF_Dict_GetItem(font, "ToUnicode", HPDF_OCLASS_DICT));
    if (!encoding || !map || !map->stream || qstrcmp(HPDF_Name_GetValue(encoding), "Identity-H") != 0)
        return;
    const QByteArray old = streamText(map->stream);
    if (!old.contains("1 begincidrange") || !old.contains("<0000> <FFFF> 0"))
        return;
    HPDF_MemStream_FreeData(map->stream);
    HPDF_Stream_WriteStr(map->stream, identityToUnicode().constData());
    map->filter = HPDF_STREAM_FILTER_FLATE_DECODE;
}

}

PdfDocument::PdfDocument()
{
    m_doc = HPDF_New(&PdfDocument::onError, this);
    if (m_doc)
        HPDF_SetCompressionMode(m_doc, HPDF_COMP_ALL);
}

PdfDocument::~PdfDocument()
{
    if (m_doc)
        HPDF_Free(m_doc);
}

void HPDF_STDCALL PdfDocument::onError(HPDF_STATUS error, HPDF_STATUS, void* self)
{
    auto* document = static_cast<PdfDocument*>(self);
    // The end of the output stream is reported through here too; it is not a failure.
    if (document->m_error == HPDF_OK && error != HPDF_STREAM_EOF)
        document->m_error = error;
}

HPDF_Image PdfDocument::addImage(const QImage& picture)
{
    if (failed() || picture.isNull())
        return nullptr;
    const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
    const auto width = static_cast<HPDF_UINT>(rgba.width());
    const auto height = static_cast<HPDF_UINT>(rgba.height());

    QByteArray colour(qsizetype(width) * height * 3, Qt::Uninitialized);
    QByteArray alpha(qsizetype(width) * height, Qt::Uninitialized);
    bool opaque = true;
    char* c = colour.data();
    char* a = alpha.data();
    for (int y = 0; y < rgba.height(); ++y) {
        const uchar* pixel = rgba.constScanLine(y);
        for (HPDF_UINT x = 0; x < width; ++x, pixel += 4) {
            *c++ = static_cast<char>(pixel[0]);
            *c++ = static_cast<char>(pixel[1]);
            *c++ = static_cast<char>(pixel[2]);
            *a++ = static_cast<char>(pixel[3]);
            opaque = opaque && pixel[3] == 0xFF;
        }
    }

    HPDF_Image image = HPDF_LoadRawImageFromMem(m_doc, reinterpret_cast<const HPDF_BYTE*>(colour.constData()),
                                                width, height, HPDF_CS_DEVICE_RGB, 8);
    if (image && !opaque) {
        HPDF_Image mask = HPDF_LoadRawImageFromMem(m_doc, reinterpret_cast<const HPDF_BYTE*>(alpha.constData()),
                                                   width, height, HPDF_CS_DEVICE_GRAY, 8);
        if (mask)
            HPDF_Image_AddSMask(image, mask);
    }
    return failed() ? nullptr : image;
}

HPDF_Font PdfDocument::addUnicodeFont(const QString& path)
{
    if (failed())
        return nullptr;
    if (!m_utf8 && HPDF_UseUTFEncodings(m_doc) == HPDF_OK)
        m_utf8 = true;
#ifdef Q_OS_WIN
    // The libharu built for Windows opens file names as UTF-8 (scripts/windows-libharu-patches/):
    // the ANSI code page cannot name the folder of a user called Ŋoné.
    const QByteArray file = path.toUtf8();
#else
    const QByteArray file = QFile::encodeName(path);
#endif
    const char* name = m_utf8 ? HPDF_LoadTTFontFromFile(m_doc, file.constData(), HPDF_TRUE) : nullptr;
    HPDF_Font font = name ? HPDF_GetFont(m_doc, name, "UTF-8") : nullptr;
    // Any error here is the font's alone: the document goes on without it, or without the repair.
    const auto forgetError = [this] {
        HPDF_ResetError(m_doc);
        m_error = HPDF_OK;
    };
    if (!font || failed()) {
        forgetError();
        return nullptr;
    }
    repairToUnicode(font);
    if (failed())
        forgetError();
    return font;
}

std::optional<QByteArray> PdfDocument::save()
{
    if (failed() || HPDF_SaveToStream(m_doc) != HPDF_OK || failed())
        return std::nullopt;
    QByteArray bytes(HPDF_GetStreamSize(m_doc), Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        auto size = static_cast<HPDF_UINT32>(bytes.size() - filled);
        const HPDF_STATUS status
            = HPDF_ReadFromStream(m_doc, reinterpret_cast<HPDF_BYTE*>(bytes.data() + filled), &size);
        filled += size;
        if (status == HPDF_STREAM_EOF || size == 0)
            break;
        if (status != HPDF_OK)
            return std::nullopt;
    }
    if (failed() || filled != bytes.size())
        return std::nullopt;
    return bytes;
}
