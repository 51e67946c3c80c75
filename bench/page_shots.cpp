// Pictures of every page and dialog, for comparing two builds pixel by pixel:
//   page_shots FOLDER WIDTH HEIGHT
// writes FOLDER/<state>.png for the window at WIDTH x HEIGHT (set QT_SCALE_FACTOR for a scale).
// Run it with XDG_CONFIG_HOME and XDG_DATA_HOME in an empty temporary folder: it writes a small
// store there. The caret does not blink, so two runs of one build give the same pictures.
// Last, it adds a building of four rooms named in a few alphabets and shows its summary
// (building-summary.png); its summary sheet is written as building-sheet.pdf, and its first page
// drawn as building-sheet.png by poppler's pdftoppm at 60 dpi, when pdftoppm is installed.
// The offscreen platform's screen is 800 x 800, smaller than a window of 1366 x 800: take such
// pictures on a larger one, as xvfb-run -a -s "-screen 0 1920x1080x24" page_shots FOLDER 1366 800.
#include "page_parts.h"
#include "building/building.h"
#include "building/building_list.h"
#include "building/buildings_file.h"
#include "building/resolved_building.h"
#include "pdf/building_sheet.h"
#include "pdf/pdf_api.h"
#include "projects/projet_store.h"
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
#include <QProcess>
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

const QString buildingName = QStringLiteral("Résidence Ɓaldé");

// The building of the summary's picture: four rooms after the store's projects, named in Latin
// letters (French and African ones), Greek and Cyrillic, of two air-conditioner types. Made once:
// a second run on the same store finds it.
std::optional<Building> addBuilding(const QString& store)
{
    const ProjetStore projects(store);
    const BuildingsFile file(projects);
    for (const Building& building : file.read().buildings)
        if (building.name() == buildingName)
            return building;
    const QDateTime savedAt(QDate(2026, 3, 2), QTime(9, 30), Qt::UTC);
    const QList<ProjetRecord> rooms {
        ProjetRecord::make({ 270, 120.5, 0, 297, 336, 42, 2400, 12 }, QStringLiteral("climatiseur murale"),
                           QStringLiteral("Aminata Ɓaldé"), QStringLiteral("Salon, rez-de-chaussée"), QDate(2026, 3, 2), savedAt),
        ProjetRecord::make({ 180, 64.25, 0, 150, 210, 18, 1200, 8 }, QStringLiteral("climatiseur murale"),
                           QStringLiteral("Ɛsi Mɔkɔ Ŋom"), QStringLiteral("Chambre des enfants"), QDate(2026, 3, 2), savedAt),
        ProjetRecord::make({ 150, 48, 0, 120, 160, 12, 900, 6 }, QStringLiteral("climatiseur murale"),
                           QStringLiteral("Νίκος Παπαδόπουλος"), QStringLiteral("Υπνοδωμάτιο, όροφος"), QDate(2026, 3, 3), savedAt),
        ProjetRecord::make({ 420, 210.75, 35, 480, 520, 60, 3600, 24 }, QStringLiteral("climatiseur cassette"),
                           QStringLiteral("Пётр Ильич"), QStringLiteral("Кабинет директора"), QDate(2026, 3, 4), savedAt),
    };
    for (const ProjetRecord& room : rooms)
        if (projects.append(room))
            return std::nullopt;
    const QList<ProjetRecord> records = projects.read().records;
    QList<RoomRef> refs;
    for (qsizetype i = records.size() - rooms.size(); i >= 0 && i < records.size(); ++i)
        if (const std::optional<RoomRef> ref = RoomRef::of(i, records.at(i)))
            refs.append(*ref);
    const std::optional<Building> building = Building::make(Building::newId(), buildingName, refs);
    if (!building || file.change([&](const QList<Building>& list) { return BuildingList::create(list, *building); }).failure)
        return std::nullopt;
    return building;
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

    const std::optional<Building> building = addBuilding(store);
    if (!building) {
        std::fprintf(stderr, "the building could not be kept\n");
        return 1;
    }
    shell->select(2);
    auto* withBuilding = qobject_cast<ProjetsSiulation*>(shell->page());
    const auto buildingButton = [withBuilding] {
        for (auto* button : withBuilding->findChildren<QPushButton*>(QStringLiteral("buildingButton")))
            if (button->isVisible() && button->text().startsWith(buildingName))
                return button;
        return static_cast<QPushButton*>(nullptr);
    };
    if (!QTest::qWaitFor([&] { return !withBuilding->isLoading() && buildingButton(); }, 5000))
        std::fprintf(stderr, "the building is not listed\n");
    settle(600);
    if (QPushButton* open = buildingButton()) {
        QTest::mouseClick(open, Qt::LeftButton);
        settle(300);
        shot("building-summary");
        shownWindow->pop();
    }

    // The summary sheet, printed on a day of its own so that two runs give the same picture.
    PdfApi::setDocumentsDirectory([] { return folder; });
    const ResolvedBuilding resolved(*building, ProjetStore(store).read().records);
    if (!BuildingSheet::generate(resolved, QDate(2026, 3, 4), QStringLiteral("building-sheet.pdf"))) {
        std::fprintf(stderr, "the summary sheet could not be written\n");
        return 1;
    }
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (!pdftoppm.isEmpty())
        QProcess::execute(pdftoppm, { QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                      QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                      QStringLiteral("-singlefile"), folder + QStringLiteral("/building-sheet.pdf"),
                                      folder + QStringLiteral("/building-sheet") });
    return 0;
}
