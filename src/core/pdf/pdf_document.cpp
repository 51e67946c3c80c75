#include "pdf_document.h"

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
