/*
 * Passes each call on unchanged to ProjectSheet or PdfSheet, optional pointers included, so that
 * callers depend on this class alone and no sheet logic lives here.
 */
#include "pdf_paragraph_api.h"

#include "pdf_document.h"
#include "pdf_sheet.h"
#include "project_sheet.h"

std::optional<QString> PdfParagraphApi::generate(const ProjetRecord& record, QString* failure,
                                                 QString* notice)
{
    return ProjectSheet::generate(record, failure, notice);
}

std::unique_ptr<PdfDocument> PdfParagraphApi::document(const ProjetRecord& record, bool* unprinted)
{
    return ProjectSheet::document(record, unprinted);
}

QString PdfParagraphApi::unprintedNotice()
{
    return PdfSheet::unprintedNotice();
}
