/*
 * Collects blocks and tables in order, then lays them all out in one go into a libharu document.
 * Adding draws nothing: the page flow runs in finish(), which write() calls before it saves. A
 * successful finish() gives the document away, so a later call finds m_document empty and returns
 * null.
 */
#include "pdf_sheet.h"

#include "pdf_api.h"
#include "pdf_document.h"
#include "pdf_fonts.h"
#include "utils/pictures.h"

// Members are initialised in the order of their declaration, and each of the last three needs the
// one before: the fonts take the document, the blocks' makers take the fonts. Keep that order in
// the header.
PdfSheet::PdfSheet(PdfPageFormat format)
    : m_format(format)
    , m_logo(Pictures::get(QStringLiteral(":/assets/brisaven1.png")))
    , m_document(std::make_unique<PdfDocument>())
    , m_fonts(std::make_unique<PdfFonts>(*m_document))
    , m_blocks(*m_fonts, format.contentWidth())
{
}

// Defined here, where PdfDocument and PdfFonts are complete types, as the unique_ptr members need
// to delete them.
PdfSheet::~PdfSheet() = default;

void PdfSheet::add(PdfBlock block)
{
    m_flowables.emplace_back(std::move(block));
}

void PdfSheet::add(PdfTable table)
{
    m_flowables.emplace_back(std::move(table));
}

std::unique_ptr<PdfDocument> PdfSheet::finish(bool* unprinted)
{
    if (m_logo.isNull() || !m_document || m_document->failed())
        return nullptr;
    // The logo goes into the file after the fonts that the texts have called in.
    PdfPageFlow(m_document->handle(), *m_fonts, m_document->addImage(m_logo), m_format).render(m_flowables);
    // The layout itself can make the document fail, hence a second test; unprinted is then left
    // untouched.
    if (m_document->failed())
        return nullptr;
    if (unprinted)
        *unprinted = m_fonts->replacedCharacters();
    return std::move(m_document);
}

std::optional<QString> PdfSheet::write(const QString& fileName, QString* failure, QString* notice)
{
    bool unprinted = false;
    const std::unique_ptr<PdfDocument> document = finish(&unprinted);
    if (!document) {
        if (failure)
            *failure = QStringLiteral("le document n'a pas pu être construit.");
        return std::nullopt;
    }
    std::optional<QString> file = PdfApi::saveDocument(*document, fileName, failure);
    if (file && notice)
        *notice = unprinted ? unprintedNotice() : QString();
    return file;
}

QString PdfSheet::unprintedNotice()
{
    return QStringLiteral("Certains caractères n'ont pas pu être imprimés sur la fiche.");
}
