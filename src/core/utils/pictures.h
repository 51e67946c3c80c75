#pragma once

#include <QImage>
#include <QString>

#include <initializer_list>

// The pictures of the resource bundle, each decoded once for the whole run. preload() starts
// decoding them in the background, on Qt Concurrent's shared pool, so that they are ready when
// the first frame needs them.
class Pictures {
public:
    static void preload(std::initializer_list<QString> resources);

    // Waits for a preload under way, or decodes here; a null image when the resource is missing.
    [[nodiscard]] static QImage get(const QString& resource);
};
