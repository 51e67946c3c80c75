#pragma once

#include "chart/category_chart.h"
#include "sheet/sheet_button.h"
#include "page_parts.h"
#include "fields/form_field.h"
#include "fields/input2.h"
#include "nouveau/date_picker_dialog.h"
#include "nouveau/heat_gain_step_view.h"
#include "nouveau/nouvell_simulation.h"
#include "nouveau/step_list.h"
#include "result/bar_chart_sample7.h"
#include "shell/main_window.h"
#include "shell/modal_overlay.h"
#include "my_app.h"

#include <QCalendarWidget>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <bit>

// Typing into the real wizard as a user does, and what the wizard then shows and holds, for the
// tests of its drafts and of the projects taken up again.
namespace WizardTyping {

// Opens the field's step, selects its text and types over it.
inline void type(NouvellSimulation& wizard, int step, int row, int input, const QString& text)
{
    wizard.stepList()->setCurrentStep(step);
    QLineEdit* field = wizard.stepView(step)->inputs(row).at(input)->field();
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
}

inline void clear(NouvellSimulation& wizard, int step, int row, int input)
{
    wizard.stepList()->setCurrentStep(step);
    QLineEdit* field = wizard.stepView(step)->inputs(row).at(input)->field();
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
}

inline void pickDate(NouvellSimulation& wizard, QDate date)
{
    wizard.openDatePicker();
    auto* picker = wizard.window()->findChild<DatePickerDialog*>();
    QVERIFY(picker);
    picker->calendar()->setSelectedDate(date);
    QTest::mouseClick(picker->okButton(), Qt::LeftButton);
}

inline const QDate projectDate { 2031, 6, 5 };

// A whole project: a number of its own in every field of the eight steps, so that a field lost
// on the way shows, and what a text alone does not tell: a field emptied after a number (the
// number stays), a text that is not a number (the one before stays), "3." and ".5", a number too
// long for a plain text, and totals that are not round.
inline void typeProject(NouvellSimulation& wizard)
{
    wizard.nameField()->lineEdit()->insert(QStringLiteral("Société Kéba")); // keyClicks types ASCII only
    wizard.projetField()->lineEdit()->insert(QStringLiteral("Villa \"Océan\""));
    pickDate(wizard, projectDate);
    int typed = 0;
    for (int step = 0; step < 8; ++step) {
        wizard.stepList()->setCurrentStep(step);
        const HeatGainStepView* view = wizard.stepView(step);
        for (int row = 0; row < view->rowCount(); ++row)
            for (int input = 0; input < view->inputs(row).size(); ++input)
                type(wizard, step, row, input, QString::number(++typed) + QStringLiteral(".25"));
    }
    const struct {
        int step;
        int row;
        QStringList texts;
    } rows[] {
        { 0, 0, { "35", "26", "3", "5", "2" } },
        { 0, 1, { "12", "20", "2", "4", "1" } },
        { 1, 0, { "0.1", "0.2", "0.3", "3." } },
        { 2, 3, { ".5", "7", "1.5.", "2" } },
        { 3, 0, { "123456789012345678901234567890", "0.1", "0.2" } },
    };
    for (const auto& row : rows)
        for (int input = 0; input < row.texts.size(); ++input)
            type(wizard, row.step, row.row, input, row.texts[input]);
    clear(wizard, 0, 1, 0);
    wizard.stepList()->setCurrentStep(0);
}

inline QString bits(double value)
{
    return QString::number(std::bit_cast<quint64>(value), 16);
}

inline std::array<double, 8> totals(MyApp& app)
{
    return { app.accumulators().read<DataProviderQ>().somme(),   app.accumulators().read<Apport2Provider>().somme(),
             app.accumulators().read<Apport3Provider>().somme(), app.accumulators().read<Apport4Provider>().somme(),
             app.accumulators().read<Apport5Provider>().somme(), app.accumulators().read<Apport6Provider>().somme(),
             app.accumulators().read<Apport7Provider>().somme(), app.accumulators().read<Apport8Provider>().somme() };
}

// The header, every field's text as shown, every record's numbers and every total, the numbers to
// the last bit. Builds every step's fields.
inline QJsonObject state(MyApp& app, NouvellSimulation& wizard)
{
    QJsonArray steps;
    for (int s = 0; s < 8; ++s) {
        const HeatGainStepView* view = wizard.stepView(s);
        const HeatGainStep& step = wizard.steppList()[std::size_t(s)];
        QJsonArray rows;
        for (int r = 0; r < view->rowCount(); ++r) {
            QJsonArray texts;
            QJsonArray values;
            for (Input2* input : view->inputs(r))
                texts.append(input->text());
            for (const HeatGainInput& input : step.rows[std::size_t(r)].inputs)
                values.append(bits(*input.value));
            rows.append(QJsonObject { { "texts", texts }, { "values", values }, { "result", view->result(r)->text() } });
        }
        steps.append(rows);
    }
    QJsonArray sums;
    for (const double total : totals(app))
        sums.append(bits(total));
    const std::optional<QDate> date = wizard.selectedDate();
    return { { "name", wizard.nameField()->text() },
             { "projet", wizard.projetField()->text() },
             { "dateText", wizard.dateField()->text() },
             { "date", date ? date->toString(Qt::ISODate) : QString() },
             { "steps", steps },
             { "totals", sums } };
}

// The dialog open in the window, if any: one that has closed may wait to be deleted.
inline ModalOverlay* openDialog(const QWidget& window)
{
    for (ModalOverlay* overlay : window.findChildren<ModalOverlay*>())
        if (overlay->isVisible())
            return overlay;
    return nullptr;
}

// From the wizard's "Suivant" to a press of "Générer la fiche" with the type chosen; returns the
// result page.
inline BarChartSample7* generateSheet(MyApp& app, NouvellSimulation& wizard, const QString& type)
{
    QTest::mouseClick(wizard.suivantButton(), Qt::LeftButton);
    auto* page = qobject_cast<BarChartSample7*>(app.window().topPage());
    if (!page)
        return nullptr;
    QTest::mouseClick(partOf<QPushButton>(*page, "typeButton"), Qt::LeftButton);
    ModalOverlay* const overlay = openDialog(app.window());
    if (!overlay)
        return nullptr;
    for (QRadioButton* choice : overlay->findChildren<QRadioButton*>())
        if (choice->text() == type)
            QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(10, choice->height() / 2));
    QTest::mouseClick(overlay->findChild<QPushButton*>(QStringLiteral("validerButton")), Qt::LeftButton);
    QTest::mouseClick(page->sheetButton(), Qt::LeftButton);
    return page;
}

} // namespace WizardTyping
