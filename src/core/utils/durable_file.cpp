#include "durable_file.h"

#include "file_platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryFile>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

bool syncHandle(int handle)
{
#ifdef Q_OS_WIN
    return ::_commit(handle) == 0;
#else
    return ::fsync(handle) == 0;
#endif
}

}

namespace DurableFile {

std::optional<QString> write(const QString& path, const QByteArray& bytes, const QString& again)
{
    const QString target = resolved(path);
    const QString folder = QFileInfo(target).absolutePath();
    const bool made = !QFileInfo::exists(folder);
    if (!QDir().mkpath(folder))
        return QStringLiteral("le dossier %1 ne peut pas être créé.").arg(shown(folder));
    // A folder made now is a name in the folder above it, which must reach the disk too.
    if (made)
        syncFolder(QFileInfo(folder).absolutePath());

    // Not QSaveFile: in Qt 6.4 its commit() reports success after a buffered write failed for
    // lack of room, and renames the short file over the target, so that a full disk empties the
    // file it was to replace. Here every step is checked, and the bytes are read back from the
    // file before it takes the target's name.
    const auto failed = [&] { return writeFailure(target, bytes.size() + 4096); };
    QString written;
    {
        QTemporaryFile file(target + QStringLiteral(".XXXXXX"));
        if (!file.open())
            return failed();
        if (file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError
            || !syncHandle(file.handle()))
            return failed();
        if (!file.seek(0) || file.readAll() != bytes)
            return failed();
        if (QFileInfo::exists(target))
            file.setPermissions(QFile::permissions(target));
        // Closed for good only when the object goes (its close() keeps the file open), and
        // Windows renames no file that is open.
        file.setAutoRemove(false);
        written = file.fileName();
    }
    if (const std::error_code error = replace(written, target)) {
        QFile::remove(written);
        if (error == std::errc::device_or_resource_busy)
            return heldFailure(target, again);
        return failed();
    }
    syncFolder(folder);
    return std::nullopt;
}

bool remove(const QString& path)
{
    if (!QFile::remove(path))
        return !QFileInfo::exists(path);
    syncFolder(QFileInfo(path).absolutePath());
    return true;
}

bool syncFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return false;
    return syncHandle(file.handle());
}

void syncFolder([[maybe_unused]] const QString& folder)
{
#ifndef Q_OS_WIN
    const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (handle >= 0) {
        ::fsync(handle);
        ::close(handle);
    }
#endif
}

std::error_code replace(const QString& from, const QString& to)
{
    return FilePlatform::replace(from, to);
}

QString resolved(const QString& path)
{
    // A file kept as a link (settings in a folder of dotfiles, or a synced one) is written where
    // the link leads, so that the link stays and the real file changes.
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

bool lacksRoom(const QString& folder, qint64 needed)
{
    const QStorageInfo volume(folder);
    return volume.isValid() && volume.bytesAvailable() < needed;
}

QString heldFailure(const QString& file, const QString& again)
{
    return QStringLiteral("le fichier %1 est ouvert dans un autre programme : fermez-le, puis %2.").arg(shown(file), again);
}

QString writeFailure(const QString& file, qint64 needed)
{
    const QString folder = QFileInfo(file).absolutePath();
    if (lacksRoom(folder, needed))
        return QStringLiteral("le fichier %1 ne peut pas être écrit : l'espace disque est insuffisant.").arg(shown(file));
    if (!QFileInfo(folder).isWritable())
        return QStringLiteral("l'écriture dans le dossier %1 n'est pas permise.").arg(shown(folder));
    return QStringLiteral("le fichier %1 ne peut pas être écrit.").arg(shown(file));
}

QString readFailure(const QString& file)
{
    const QFileInfo info(file);
    if (info.isDir())
        return QStringLiteral("%1 est un dossier, pas un fichier.").arg(shown(file));
    if (!info.isReadable())
        return QStringLiteral("la lecture du fichier %1 n'est pas permise.").arg(shown(file));
    if (FilePlatform::heldOpenElsewhere(file))
        return heldFailure(file, QStringLiteral("réessayez"));
    return QStringLiteral("le fichier %1 ne peut pas être ouvert.").arg(shown(file));
}

} // namespace DurableFile
