#include "pictures.h"

#include <future>
#include <map>
#include <mutex>

namespace {

std::shared_future<QImage> request(const QString& resource, std::launch policy)
{
    static std::mutex mutex;
    static std::map<QString, std::shared_future<QImage>> pictures;

    const std::lock_guard lock(mutex);
    auto found = pictures.find(resource);
    if (found == pictures.end())
        found = pictures.emplace(resource, std::async(policy, [resource] { return QImage(resource); }).share()).first;
    return found->second;
}

}

void Pictures::preload(std::initializer_list<QString> resources)
{
    for (const QString& resource : resources)
        (void)request(resource, std::launch::async);
}

QImage Pictures::get(const QString& resource)
{
    return request(resource, std::launch::deferred).get();
}
