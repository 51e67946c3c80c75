// Pictures of every page and dialog, for comparing two builds pixel by pixel:
//   page_shots FOLDER WIDTH HEIGHT
// writes FOLDER/<state>.png for the window at WIDTH x HEIGHT (set QT_SCALE_FACTOR for a scale).
// Run it with XDG_CONFIG_HOME and XDG_DATA_HOME in an empty temporary folder: it writes a small
// store there. The caret does not blink, so two runs of one build give the same pictures.
#include "page_parts.h"
#include "home/application.h"
#include "my_app.h"
#include "nouveau/date_picker_dialog.h"
#include "nouveau/heat_gain_step_view.h"
#include "nouveau/nouvell_simulation.h"
#include "nouveau/step_header.h"
#include "nouveau/step_list.h"
#include "projets/projet_grid.h"
#include "projets/projets_siulation.h"
#include "result/bar_chart_sample7.h"
#include "sample_store.h"
#include "shell/main_window.h"
#include "shell/side_bar.h"
#include "simulations/simulation_page.h"
#include "fields/form_field.h"
#include "buttons/icon_button.h"
#include "fields/input2.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTest>

#include <cstdio>

namespace {

QString folder;
MainWindow* shownWindow = nullptr;

void settle(int ms = 120)
{
    QTest::qWait(ms);
}

void shot(const char* name)
{
    settle();
    shownWindow->grab().save(folder + QLatin1Char('/') + QLatin1StringView(name) + QStringLiteral(".png"));
}

void type(QWidget* field, const QString& text)
{
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(field, text);
}

QPushButton* buttonNamed(QWidget* in, const QString& text)
{
    for (auto* button : in->findChildren<QPushButton*>())
        if (button->isVisible() && button->text() == text)
            return button;
    return nullptr;
}

}

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: page_shots FOLDER WIDTH HEIGHT\n");
        return 2;
    }
    QApplication application(argc, argv);
    QApplication::setCursorFlashTime(0);
    folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    const QString store = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Brisaven/Brisaven.ini");
    if (!QFile::exists(store))
        writeSampleStore(store, 5);

    MyApp root;
    Application* shell = root.createHome();
    root.window().setRootPage(shell);
    root.show();
    shownWindow = &root.window();
    shownWindow->resize(QString::fromLatin1(argv[2]).toInt(), QString::fromLatin1(argv[3]).toInt());
    shownWindow->activateWindow();
    settle(400);
    shot("wizard");
    // From here on the focus is shown as after a key press, as Tab and the arrows show it.
    shownWindow->setAttribute(Qt::WA_KeyboardFocusChange);

    auto* wizard = qobject_cast<NouvellSimulation*>(shell->page());
    type(wizard->nameField()->lineEdit(), QStringLiteral("Societe Kaba"));
    type(wizard->projetField()->lineEdit(), QStringLiteral("Bureau"));
    type(wizard->stepView(0)->inputs(0).at(0), QStringLiteral("35"));
    type(wizard->stepView(0)->inputs(0).at(1), QStringLiteral("12.5"));
    shot("wizard-typed");

    wizard->dateField()->lineEdit()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(wizard->dateField()->lineEdit(), Qt::Key_Space);
    settle();
    if (auto* picker = shownWindow->findChild<DatePickerDialog*>())
        picker->grab().save(folder + QStringLiteral("/date-picker.png"));
    if (auto* picker = shownWindow->findChild<DatePickerDialog*>())
        QTest::mouseClick(picker->okButton(), Qt::LeftButton);
    shot("wizard-dated");

    QTest::mouseClick(wizard->stepList()->header(1), Qt::LeftButton);
    settle();
    wizard->scrollArea()->ensureWidgetVisible(wizard->stepList()->continueButton(), 0, 0);
    shot("wizard-step2");
    wizard->stepList()->continueButton()->setFocus(Qt::TabFocusReason);
    shot("wizard-continue-focus");
    wizard->stepList()->cancelButton()->setFocus(Qt::TabFocusReason);
    shot("wizard-cancel-focus");
    wizard->suivantButton()->setFocus(Qt::TabFocusReason);
    shot("wizard-suivant-focus");

    QTest::mouseClick(wizard->suivantButton(), Qt::LeftButton);
    settle(300);
    shot("result");
    auto* result = qobject_cast<BarChartSample7*>(shownWindow->topPage());
    if (result) {
        partOf<QPushButton>(*result, "typeButton")->setFocus(Qt::TabFocusReason);
        shot("result-type-focus");
        QTest::mouseClick(partOf<QPushButton>(*result, "typeButton"), Qt::LeftButton);
        shot("type-dialog");
        if (auto* choice = shownWindow->findChild<QRadioButton*>())
            QTest::mouseClick(choice, Qt::LeftButton);
        if (QPushButton* first = buttonNamed(shownWindow, QStringLiteral("Valider")))
            first->setFocus(Qt::TabFocusReason);
        shot("type-dialog-focus");
        if (QPushButton* valider = buttonNamed(shownWindow, QStringLiteral("Valider")))
            QTest::mouseClick(valider, Qt::LeftButton);
        shot("result-typed");
        shownWindow->pop();
    }

    shell->select(1);
    auto* simulation = qobject_cast<SimulationPage*>(shell->page());
    type(simulation->puissanceEdit(), QStringLiteral("1500"));
    type(simulation->heuresEdit(), QStringLiteral("8"));
    shot("simulator");

    shell->select(2);
    settle(600);
    shot("projects");
    auto* projects = qobject_cast<ProjetsSiulation*>(shell->page());
    QTest::mouseClick(projects->searchButton(), Qt::LeftButton);
    QTest::keyClicks(projects->searchField(), QStringLiteral("cli"));
    settle(400); // the clear button fades in
    shot("search");
    QTest::mouseClick(projects->grid()->viewport(), Qt::LeftButton, {}, projects->grid()->cellRect(0).center());
    settle(300);
    shot("project-view");
    shownWindow->pop();

    shell->select(3);
    shot("about");

    shell->select(0);
    settle(300);
    shot("draft-offer");
    return 0;
}
