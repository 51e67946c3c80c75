#pragma once

#include <QDate>
#include <QString>

// Small services shared by the pages.
class Utils {
public:
    // "M/d/y" as in the United States, whatever the system's language: 3/15/2024.
    [[nodiscard]] static QString formatDate(QDate date);
};
