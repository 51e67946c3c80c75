/*
 * Generates a record's sheet on the worker, then turns what came of it into notices once the job
 * ends. The path decides between the two ways out: without one only the failure is told, with one
 * the generator's own notice comes last.
 */
#include "sheet_outcome.h"

#include "pdf/pdf_api.h"
#include "pdf/pdf_paragraph_api.h"
#include "saved_projects.h"

#include <QDir>

SheetOutcome SheetOutcome::write(const ProjetRecord& record)
{
    SheetOutcome outcome;
    outcome.path = PdfParagraphApi::generate(record, &outcome.failure, &outcome.notice);
    return outcome;
}

QList<SavedJob::Notice> SheetOutcome::show(const SavedProjects& owner, bool stored) const
{
    QList<SavedJob::Notice> told;
    if (!path) {
        // A sheet written again stores nothing, and says nothing of the store.
        told.append({ QStringLiteral("La fiche n'a pas pu être générée : ") + failure
                          + (stored ? QStringLiteral(" Le projet est bien enregistré.") : QString()),
                      NoticeTone::Red });
        return told;
    }
    // With opening turned off, the viewer is not tried and the path is not told either.
    if (owner.opensSheets() && !PdfApi::openFile(*path))
        told.append({ QStringLiteral("La fiche est enregistrée dans : ") + QDir::toNativeSeparators(*path), NoticeTone::Plain });
    if (!notice.isEmpty())
        told.append({ notice, NoticeTone::Plain });
    return told;
}
