/*
 * Writes one building as CSV at the chosen path, then tells how it went. run() returns a
 * BuildingExport whose failure stays empty on success, and conclude() picks the red or the plain
 * notice from that alone.
 */
#include "export_building_job.h"

#include "building/building_csv.h"
#include "building/resolved_building.h"
#include "utils/durable_file.h"

#include <QDir>
#include <QFileInfo>

ExportBuildingJob::ExportBuildingJob(Building building, QString path, QObject* parent)
    : SavedJobOf(parent)
    , m_building(std::move(building))
    , m_path(std::move(path))
{
}

ExportBuildingJob::~ExportBuildingJob() = default;

ExportBuildingJob::Ran ExportBuildingJob::run(const Known& known) const
{
    BuildingExport done { m_path, std::nullopt };
    const QString folder = QFileInfo(m_path).absolutePath();
    // For /a/b/c.csv, /a/b must exist and be a folder; otherwise run() ends here with its own
    // message and nothing is written.
    if (!QFileInfo(folder).isDir()) {
        done.failure = QStringLiteral("le dossier %1 n'existe pas.").arg(QDir::toNativeSeparators(folder));
        return { std::move(done), std::nullopt };
    }
    // An empty answer means written; a text is the reason conclude() appends to its notice.
    done.failure = DurableFile::write(m_path, BuildingCsv::bytes(ResolvedBuilding(m_building, known.contents.records)),
                                      QStringLiteral("exportez de nouveau"));
    return { std::move(done), std::nullopt };
}

void ExportBuildingJob::conclude(SavedProjects&)
{
    if (const std::optional<QString>& failure = result().failure)
        tell(QStringLiteral("Le fichier n'a pas pu être enregistré : ") + *failure, NoticeTone::Red);
    else
        tell(QStringLiteral("Le fichier est enregistré dans : ") + QDir::toNativeSeparators(result().path),
             NoticeTone::Plain);
}
