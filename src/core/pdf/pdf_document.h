#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <hpdf.h>

#include <optional>

// Owns one libharu document. libharu reports errors through a callback: the first one is kept,
// the calls go on harmlessly, and save() then refuses to hand out the bytes.
class PdfDocument {
public:
    PdfDocument();
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    [[nodiscard]] HPDF_Doc handle() const { return m_doc; }
    [[nodiscard]] bool failed() const { return m_doc == nullptr || m_error != HPDF_OK; }
    [[nodiscard]] HPDF_STATUS error() const { return m_error; }

    // A picture as raw pixels, with its transparency as a soft mask when it has any.
    [[nodiscard]] HPDF_Image addImage(const QImage& picture);

    // A TrueType font, embedded, that takes its text in UTF-8. A file that libharu cannot read
    // gives nothing and leaves the document as it was, able to go on without it.
    [[nodiscard]] HPDF_Font addUnicodeFont(const QString& path);

    // The whole file; nothing if anything went wrong while building it.
    [[nodiscard]] std::optional<QByteArray> save();

private:
    static void HPDF_STDCALL onError(HPDF_STATUS error, HPDF_STATUS detail, void* self);

    HPDF_Doc m_doc = nullptr;
    HPDF_STATUS m_error = HPDF_OK;
    bool m_utf8 = false; // libharu's UTF-8 encoder is set up
};
