#pragma once

#include <QString>

// The checks of a new project's header. Each returns the message to show under the field, or
// an empty text when the field is valid.
class ProjectHeaderRules {
public:
    // The client's name and the project's title: not blank, and at least 3 characters long,
    // blanks around the text included.
    [[nodiscard]] static QString text(const QString& text);

    // The date: not blank, and picked in the date picker (a date typed by hand does not count).
    [[nodiscard]] static QString date(const QString& text, bool picked);
};
