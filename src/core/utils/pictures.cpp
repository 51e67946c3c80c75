#include "pictures.h"

#include <QFuture>
#include <QHash>
#include <QMutex>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// Each picture's decoding, started by the first who asks: on the shared pool for a preload, here
// and now for a get().
QFuture<QImage> request(const QString& resource, bool inBackground)
{
    static QMutex mutex;
    static QHash<QString, QFuture<QImage>> pictures;

    const QMutexLocker lock(&mutex);
    auto found = pictures.find(resource);
    if (found == pictures.end()) {
        const QFuture<QImage> decoding = inBackground ? QtConcurrent::run([resource] { return QImage(resource); })
                                                      : QtFuture::makeReadyFuture(QImage(resource));
        found = pictures.insert(resource, decoding);
    }
    return *found;
}

}

void Pictures::preload(std::initializer_list<QString> resources)
{
    for (const QString& resource : resources)
        (void)request(resource, true);
}

QImage Pictures::get(const QString& resource)
{
    return request(resource, false).result();
}
