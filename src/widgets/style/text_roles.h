#pragma once

#include <QFont>

class QLabel;
class QString;
class QWidget;

namespace Theme {

// Every text of the application by its role. A role gives a text its size, weight and spacing,
// and some a colour; everything else (the family first) comes from the text around it.
enum class TextRole {
    Label,        // 15 semi-bold: a field's label and text, a button, a short statement
    QuietLabel,   // the same in the secondary grey
    Heading,      // 18 extra-bold: a dialog's heading and answers, a project's name and load
    Title,        // 35 extra-bold: a page's title
    SpacedTitle,  // the same, spaced out: the greeting and the simulator's title
    ViewTitle,    // 25 extra-bold: the title of a saved project
    Lead,         // 20 extra-bold: the sentence that opens the wizard
    Figure,       // 35 bold: the simulator's cost
    SubFigure,    // 17 bold: the figure under it
    Mark,         // 17 bold in white: the mark on the blue header
    Notice,       // 14 in white: a notice on its dark bar
    Error,        // 12 in red: what is wrong with a field, under it
    Banner,       // 14 regular: a banner's message
    BannerDetail, // 12 regular in the secondary grey: what the banner is about
    BannerAction, // 14 medium: a banner's action
    Action,       // medium: the stepper's and the date picker's actions
    Caption,      // 12 medium: the line over the picked date
    PickedDate,   // 28 medium: the picked date
    Strong,       // bold: the month and the year of the month grid
    Thin,         // thin: the version
    ThinTitle,    // 25 thin: the page about the application
    ThinHeading,  // 20 thin: the heading over the result's chart
    StepTitle,    // 15 medium: a step's title beside its number
    StepNumber,   // 12: the number in a step's circle
    ChartLabel,   // 12: the figures on a chart's axis
    ChartValue,   // 18 bold: the figure over a bar under the pointer
    CardTitle,    // 17 bold: a project card's title
    CardName,     // 15 regular: its client
    CardDate,     // 15 bold: its date
};

// Gives the widget the role's font and, where the role has one, its colour, once: the widget's
// children take them as they would from any parent.
void setTextRole(QWidget* widget, TextRole role);

// A label of the text, in the role.
[[nodiscard]] QLabel* label(const QString& text, TextRole role, QWidget* parent = nullptr);

// The role's font for painting and measuring: what the role sets, the rest as in base.
[[nodiscard]] QFont font(TextRole role, const QFont& base);

} // namespace Theme
