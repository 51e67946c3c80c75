// Generating and writing the technical sheet of one project, of one whose names need the embedded
// Unicode font, and of one with a very long client name, against a minimal libharu document
// holding the same logo and one line of text, written the same way.
#include "pdf/pdf_api.h"
#include "pdf/pdf_document.h"
#include "pdf/pdf_paragraph_api.h"
#include "pdf/project_sheet.h"
#include "ratio_reporter.h"
#include "utils/pictures.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

ProjetRecord sample()
{
    return ProjetRecord::make({ 270, 0.30000000000000004, 0, 297, 336, 0.020000000000000004, 2400, 12 },
                              QStringLiteral("climatiseur murale"), QStringLiteral("Zoé Ndiaye"),
                              QStringLiteral("Bureau du directeur"), QDate(2023, 6, 5));
}

void minimalDocument(benchmark::State& state)
{
    const QImage logo = Pictures::get(QStringLiteral(":/assets/brisaven1.png"));
    for (auto _ : state) {
        PdfDocument document;
        HPDF_Image image = document.addImage(logo);
        HPDF_Page page = HPDF_AddPage(document.handle());
        HPDF_Page_SetSize(page, HPDF_PAGE_SIZE_A4, HPDF_PAGE_PORTRAIT);
        HPDF_Page_DrawImage(page, image, 100, 400, 198.43f, 198.43f);
        HPDF_Page_BeginText(page);
        HPDF_Page_SetFontAndSize(page, HPDF_GetFont(document.handle(), "Helvetica", "WinAnsiEncoding"), 12);
        HPDF_Page_TextOut(page, 57, 780, "Fiche Technique BRISAVEN");
        HPDF_Page_EndText(page);
        if (!PdfApi::saveDocument(document, QLatin1StringView(ProjectSheet::fileName)))
            state.SkipWithError("not written");
    }
}

void technicalSheet(benchmark::State& state)
{
    const ProjetRecord record = sample();
    for (auto _ : state)
        if (!PdfParagraphApi::generate(record))
            state.SkipWithError("not written");
    const auto bytes = PdfParagraphApi::document(record)->save();
    state.counters["bytes"] = bytes ? double(bytes->size()) : 0;
}

// A client and a title that WinAnsi cannot hold: DejaVu Sans is read, measured and embedded.
void unicodeNameSheet(benchmark::State& state)
{
    ProjetRecord record = sample();
    record.name = QStringLiteral("Ωμέγα Ɓaldé Ŋom");
    record.projet = QStringLiteral("Ɛsi Mɔkɔ, Пётр Ильич");
    for (auto _ : state)
        if (!PdfParagraphApi::generate(record))
            state.SkipWithError("not written");
    const auto bytes = PdfParagraphApi::document(record)->save();
    state.counters["bytes"] = bytes ? double(bytes->size()) : 0;
}

// A client name of 100,000 characters, flowing over many pages.
void longNameSheet(benchmark::State& state)
{
    ProjetRecord record = sample();
    record.name = QStringLiteral("abcdefgh ").repeated(11112).left(100'000);
    for (auto _ : state)
        if (!PdfParagraphApi::generate(record))
            state.SkipWithError("not written");
}

}

BENCHMARK(minimalDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(technicalSheet)->Unit(benchmark::kMillisecond);
BENCHMARK(unicodeNameSheet)->Unit(benchmark::kMillisecond);
BENCHMARK(longNameSheet)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir documents;
    PdfApi::setDocumentsDirectory([&documents] { return documents.path(); });
    return runWithRatios(argc, argv, { { "technicalSheet", "minimalDocument" }, { "unicodeNameSheet", "minimalDocument" },
                                               { "longNameSheet", "minimalDocument" } });
}
