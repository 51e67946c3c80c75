#pragma once

#include <QString>
#include <QStringList>

// What the user could not be told because the window was gone (a save that failed while the
// application was closing), kept in the user's application data until the next start tells it.
class LaterNotices {
public:
    // "later-notices.txt" in the folder where Qt keeps the application's data for the user.
    [[nodiscard]] static QString fileName();

    // Adds one notice; returns whether it is kept on disk.
    static bool keep(const QString& text);

    // Every notice kept, oldest first, and forgets them.
    [[nodiscard]] static QStringList takeAll();
};
