#include "app_sandbox.h"
#include "fields/form_field.h"
#include "fields/input2.h"
#include "shell/notice_bar.h"
#include "home/application.h"
#include "buttons/icon_button.h"
#include "nouveau/date_picker_dialog.h"
#include "nouveau/heat_gain_step_view.h"
#include "nouveau/nouvell_simulation.h"
#include "nouveau/step_header.h"
#include "nouveau/step_list.h"
#include "shell/main_window.h"
#include "my_app.h"
#include "shell/side_bar.h"
#include "text/number_text.h"

#include "style/theme.h"
#include "utils/utils.h"

#include <QAccessible>
#include <QCalendarWidget>
#include <QClipboard>
#include <QMenu>
#include <QSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTextCharFormat>
#include <QToolButton>
#include <QSignalSpy>
#include <QTest>

#include <map>
#include <memory>

namespace {

// One row of a step as the step shows it, with a number to type into each input and the row's
// value for those numbers. Each row of a step has a value of its own, so that a row handed to
// another row's slot shows in the step's total, and the numbers of a row differ from one another,
// so that an input bound to another field shows in the slot's record.
struct StepRow {
    int step; // 0 for the first step
    QString caption; // empty: the row has no caption line
    QStringList inputs;
    QString result;
    QStringList typed;
    double value;
};

const QStringList wall { "Oe", "Oi", "h", "l", "k" };
const QStringList sunOnWall { "Alpha", "F", "S", "Rm" };
const QStringList sunOnGlazing { "Alpha", "g", "S", "Rm" };
const QStringList machines { "N", "Cu", "Cs", "Cl" };

const std::vector<StepRow> stepRows {
    { 0, "Orientation Nord", wall, "Q1a", { "35", "26", "3", "5", "2" }, 270 },
    { 0, "Orientation Sud", wall, "Q1b", { "30", "20", "2", "4", "1" }, 80 },
    { 0, "Orientation Ouest", wall, "Q1c", { "28", "25", "3", "2", "6" }, 108 },
    { 0, "Orientation Est", wall, "Q1d", { "40", "38", "5", "3", "1" }, 30 },
    { 0, "Planché bas", wall, "Q1e", { "31", "27", "1", "7", "2" }, 56 },
    { 0, "Planché haut", wall, "Q1f", { "33", "26", "2", "1", "3" }, 42 },
    { 0, "Vitrage", wall, "Q1g", { "36", "30", "1", "2", "4" }, 48 },
    { 0, "Porte", wall, "Q1h", { "27", "21", "2", "0.5", "3" }, 18 },
    { 1, "Orientation nord", sunOnWall, "Q2a", { "0.5", "2", "10", "3" }, 30 },
    { 1, "Orientation Sud", sunOnWall, "Q2b", { "1", "3", "4", "5" }, 60 },
    { 1, "Orientation Est", sunOnWall, "Q2b", { "0.25", "8", "2", "7" }, 28 },
    { 1, "Orientation Ouest", sunOnWall, "Q2b", { "2", "1", "9", "3" }, 54 },
    { 2, "Vitrage nord", sunOnGlazing, "Q3a", { "1", "0.5", "4", "6" }, 12 },
    { 2, "Vitrage Sud", sunOnGlazing, "Q3a", { "2", "0.25", "8", "5" }, 20 },
    { 2, "Vitrage Est", sunOnGlazing, "Q3c", { "1", "0.75", "4", "3" }, 9 },
    { 2, "Vitrage Ouest", sunOnGlazing, "Q3d", { "4", "0.5", "1", "2" }, 4 },
    { 3, "", { "Oe", "Oi", "Qv" }, "Q4", { "35", "26", "100" }, 297 },
    { 4, "", { "We", "Wi", "Qv" }, "Q4", { "12", "8", "100" }, 336 },
    { 5, "", { "Délc / n", "Sp / P" }, "Q6a", { "12", "25" }, 300 },
    { 6, "", { "N", "Cocc", "Cs", " Cl" }, "Q7a", { "10", "2", "65", "55" }, 2400 },
    { 7, "", machines, "Q8", { "2", "0.5", "100", "0" }, 100 },
    { 7, "", machines, "Q8b", { "3", "1", "40", "20" }, 180 },
};

// The visible widgets of one kind inside a widget, as a reader meets them: line by line from
// the top, each line from the left.
template <class Widget>
QList<QList<Widget*>> readingOrder(const QWidget* area)
{
    std::map<int, std::map<int, Widget*>> byPlace;
    for (Widget* widget : area->findChildren<Widget*>())
        if (widget->isVisibleTo(area)) {
            const QPoint at = widget->mapTo(area, QPoint());
            byPlace[at.y()][at.x()] = widget;
        }
    QList<QList<Widget*>> lines;
    for (const auto& [y, line] : byPlace) {
        QList<Widget*>& widgets = lines.emplace_back();
        for (const auto& [x, widget] : line)
            widgets << widget;
    }
    return lines;
}

// The fields of each slot of an accumulator (A, B, ...), in the order given.
template <class Provider, class Record>
using SlotGetter = const std::shared_ptr<Record>& (Provider::*)() const;

template <class Provider, class Record>
QList<QList<double>> fieldsOfSlots(const Provider& provider,
                                   std::initializer_list<SlotGetter<Provider, Record>> slotGetters,
                                   std::initializer_list<double Record::*> fields)
{
    QList<QList<double>> result;
    for (const auto slot : slotGetters) {
        QList<double>& values = result.emplace_back();
        for (const auto field : fields)
            values << (*(provider.*slot)()).*field;
    }
    return result;
}

}

// Drives the real wizard inside the real window.
class TestWizard : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startTexts();
    void stepsShowTheirRows_data();
    void stepsShowTheirRows();
    void eachRowFeedsItsOwnSlot_data();
    void eachRowFeedsItsOwnSlot();
    void rowsOfAStepAddUp_data();
    void rowsOfAStepAddUp();
    void everyKeystrokeRunsTheHandler();
    void rowExamples_data();
    void rowExamples();
    void clearingKeepsTheLastValue();
    void badNumbersPostANotice();
    void anEditTouchesOnlyItsOwnRow();
    void resultFieldsTakeNoEdit();
    void qvOfStep4NeverReachesStep5();
    void headerRules_data();
    void headerRules();
    void datePicking();
    void stepNavigation();
    void aNewWizardStartsEveryTotalAtZero();
    void accessibleNames();
    void dateFieldKeys_data();
    void dateFieldKeys();
    void datePickerLook();
    void aClickPicksTheDayDrawnUnderIt_data();
    void aClickPicksTheDayDrawnUnderIt();
    void failingHeaderBringsItsFirstFieldIntoView();
    void resultFieldsShowTheirBeginning();
    void noStepIsMarked();
    void fitsWithoutHorizontalScrolling_data();
    void fitsWithoutHorizontalScrolling();
    void columnFollowsThePage();
    void tabWalksEachStepAfterItsHeader();

private:
    [[nodiscard]] Application& shell() const { return *m_app->window().findChild<Application*>(); }
    [[nodiscard]] NouvellSimulation& wizard() const { return *qobject_cast<NouvellSimulation*>(shell().page()); }
    [[nodiscard]] Input2* input(int step, int row, int index) const
    {
        return wizard().stepView(step)->inputs(row).at(index);
    }
    [[nodiscard]] Input2* result(int step, int row) const { return wizard().stepView(step)->result(row); }
    [[nodiscard]] double total(int step) const;
    [[nodiscard]] QList<QList<double>> slotFields(int step) const;
    [[nodiscard]] QWidget* openStep(int step) const;
    void type(Input2* field, const QString& text) const;
    void type(QLineEdit* field, const QString& text) const;
    void pickDate(QDate date) const;
    void resizeWindow(QSize size) const;

    AppSandbox m_sandbox;
    std::unique_ptr<MyApp> m_app;
};

void TestWizard::init()
{
    // No draft of an earlier test is offered above the form.
    QVERIFY(m_sandbox.renew());
    m_app = startApp();
    m_app->window().notices().setDisplayDuration(std::chrono::milliseconds(1));
    QVERIFY(QTest::qWaitForWindowExposed(&m_app->window()));
}

void TestWizard::cleanup()
{
    m_app.reset();
}

double TestWizard::total(int step) const
{
    switch (step) {
    case 0: return m_app->accumulators().read<DataProviderQ>().somme();
    case 1: return m_app->accumulators().read<Apport2Provider>().somme();
    case 2: return m_app->accumulators().read<Apport3Provider>().somme();
    case 3: return m_app->accumulators().read<Apport4Provider>().somme();
    case 4: return m_app->accumulators().read<Apport5Provider>().somme();
    case 5: return m_app->accumulators().read<Apport6Provider>().somme();
    case 6: return m_app->accumulators().read<Apport7Provider>().somme();
    default: return m_app->accumulators().read<Apport8Provider>().somme();
    }
}

// Each slot of the step's accumulator, with its record's fields in the order of the step's
// input labels.
QList<QList<double>> TestWizard::slotFields(int step) const
{
    switch (step) {
    case 0:
        return fieldsOfSlots<DataProviderQ, Trans>(
            m_app->accumulators().read<DataProviderQ>(),
            { &DataProviderQ::transA, &DataProviderQ::transB, &DataProviderQ::transC, &DataProviderQ::transD,
              &DataProviderQ::transE, &DataProviderQ::transF, &DataProviderQ::transG, &DataProviderQ::transH },
            { &Trans::oe, &Trans::oi, &Trans::h, &Trans::l, &Trans::k });
    case 1:
        return fieldsOfSlots<Apport2Provider, Trans2>(
            m_app->accumulators().read<Apport2Provider>(),
            { &Apport2Provider::transA, &Apport2Provider::transB, &Apport2Provider::transC, &Apport2Provider::transD },
            { &Trans2::alpha, &Trans2::f, &Trans2::s, &Trans2::rm });
    case 2:
        return fieldsOfSlots<Apport3Provider, Trans3>(
            m_app->accumulators().read<Apport3Provider>(),
            { &Apport3Provider::transA, &Apport3Provider::transB, &Apport3Provider::transC, &Apport3Provider::transD },
            { &Trans3::alpha, &Trans3::g, &Trans3::s, &Trans3::rm });
    case 3:
        return fieldsOfSlots<Apport4Provider, Trans4>(m_app->accumulators().read<Apport4Provider>(), { &Apport4Provider::transA },
                                                      { &Trans4::oe, &Trans4::oi, &Trans4::qv });
    case 4:
        return fieldsOfSlots<Apport5Provider, Trans5>(m_app->accumulators().read<Apport5Provider>(), { &Apport5Provider::trans },
                                                      { &Trans5::we, &Trans5::wi, &Trans5::qv });
    case 5:
        return fieldsOfSlots<Apport6Provider, Trans6>(m_app->accumulators().read<Apport6Provider>(), { &Apport6Provider::transA },
                                                      { &Trans6::delcN, &Trans6::spP });
    case 6:
        return fieldsOfSlots<Apport7Provider, Trans7>(m_app->accumulators().read<Apport7Provider>(), { &Apport7Provider::transA },
                                                      { &Trans7::n, &Trans7::cocc, &Trans7::cs, &Trans7::cl });
    default:
        return fieldsOfSlots<Apport8Provider, Trans8>(m_app->accumulators().read<Apport8Provider>(),
                                                      { &Apport8Provider::transA, &Apport8Provider::transB },
                                                      { &Trans8::n, &Trans8::cu, &Trans8::cs, &Trans8::cl });
    }
}

// Opens the step by a click on its title and returns its content.
QWidget* TestWizard::openStep(int step) const
{
    QTest::mouseClick(wizard().stepList()->header(step), Qt::LeftButton);
    auto* content = wizard().findChild<QWidget*>(QStringLiteral("step%1").arg(step + 1));
    Q_ASSERT(content && content->isVisible());
    return content;
}

// Opens the field's step, selects its text and types over it, as a user would.
void TestWizard::type(Input2* field, const QString& text) const
{
    for (int step = 0; step < 8; ++step)
        if (wizard().stepView(step)->isAncestorOf(field))
            wizard().stepList()->setCurrentStep(step);
    type(field->field(), text);
}

void TestWizard::type(QLineEdit* field, const QString& text) const
{
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
}

void TestWizard::pickDate(QDate date) const
{
    QTest::mouseClick(wizard().dateField()->lineEdit(), Qt::LeftButton);
    auto* picker = wizard().window()->findChild<DatePickerDialog*>();
    QVERIFY(picker);
    picker->calendar()->setSelectedDate(date);
    QTest::mouseClick(picker->okButton(), Qt::LeftButton);
}

void TestWizard::startTexts()
{
    const QList<bool> resultsAtZero { false, false, false, true, false, true, true, true };
    for (int step = 0; step < 8; ++step) {
        HeatGainStepView* view = wizard().stepView(step);
        for (int row = 0; row < view->rowCount(); ++row) {
            for (Input2* field : view->inputs(row))
                QCOMPARE(field->text(), QStringLiteral("0.0"));
            QCOMPARE(view->result(row)->text(), resultsAtZero[step] ? QStringLiteral("0.0") : QString());
            QCOMPARE(view->result(row)->field()->placeholderText(), QStringLiteral("resultat"));
        }
    }
    QCOMPARE(wizard().nameField()->text(), QString());
    QCOMPARE(wizard().projetField()->text(), QString());
    QCOMPARE(wizard().dateField()->text(), QString());
    QVERIFY(!wizard().selectedDate());
    QCOMPARE(wizard().currentStep(), 0);
    QCOMPARE(wizard().steppList().size(), std::size_t(8));
    QVERIFY(!m_app->window().notices().isShowing());

    const QStringList titles { "1- Apport thermique par transmission par les parois",
                               "2- Apport de chaleur par Rayonnement solaire a travers les parois",
                               "3- Apport de chaleur par Rayonnement solaire a travers les vitrages",
                               "4- Apport de chaleur  sensible par renouvellement  d'air ",
                               "5- Apport de chaleur  latente par renouvellement d air ",
                               "6- Apport de chaleur sensible par éclairage ",
                               "7- Apport de chaleur du au occupant",
                               "8- Apport de chaleur du au machines et appareils" };
    for (int step = 0; step < 8; ++step)
        QCOMPARE(wizard().stepList()->header(step)->text(), titles[step]);

    QStringList labels;
    for (int row = 0; row < 4; ++row) {
        for (Input2* field : wizard().stepView(1)->inputs(row))
            labels << field->label();
        labels << result(1, row)->label();
    }
    QCOMPARE(labels.join(','), QStringLiteral("Alpha,F,S,Rm,Q2a,Alpha,F,S,Rm,Q2b,Alpha,F,S,Rm,Q2b,Alpha,F,S,Rm,Q2b"));
    QCOMPARE(input(6, 0, 3)->label(), QStringLiteral(" Cl"));
    QCOMPARE(result(4, 0)->label(), QStringLiteral("Q4"));
}

void TestWizard::stepsShowTheirRows_data()
{
    QTest::addColumn<int>("step");
    for (int step = 0; step < 8; ++step)
        QTest::addRow("step %d", step + 1) << step;
}

// Every row reads as its caption line, then its input labels and its result label, left to
// right; its fields carry the same names for a screen reader.
void TestWizard::stepsShowTheirRows()
{
    QFETCH(int, step);
    QStringList text;
    QList<QStringList> fieldNames;
    for (const StepRow& row : stepRows)
        if (row.step == step) {
            if (!row.caption.isEmpty())
                text << row.caption;
            text << row.inputs << row.result;
            fieldNames << row.inputs + QStringList { row.result };
        }

    const QWidget* content = openStep(step);
    QStringList shown;
    for (const QList<QLabel*>& line : readingOrder<QLabel>(content))
        for (const QLabel* label : line)
            shown << label->text();
    QCOMPARE(shown, text);

    QList<QStringList> names;
    for (const QList<QLineEdit*>& line : readingOrder<QLineEdit>(content)) {
        QStringList& lineNames = names.emplace_back();
        for (const QLineEdit* field : line)
            lineNames << field->accessibleName();
    }
    QCOMPARE(names, fieldNames);
}

void TestWizard::eachRowFeedsItsOwnSlot_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("line");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<double>("value");
    QList<int> lines(8, 0);
    for (const StepRow& row : stepRows)
        QTest::addRow("step %d, %s", row.step + 1,
                      qPrintable(row.caption.isEmpty() ? row.result : row.caption))
            << row.step << lines[row.step]++ << row.typed << row.value;
}

// Typed into one row alone, the numbers reach that row's slot of its category's accumulator, and
// only that category's total changes, by the row's value, which the row's result field shows.
void TestWizard::eachRowFeedsItsOwnSlot()
{
    QFETCH(int, step);
    QFETCH(int, line);
    QFETCH(QStringList, typed);
    QFETCH(double, value);

    const QList<QLineEdit*> fields = readingOrder<QLineEdit>(openStep(step)).at(line);
    QCOMPARE(fields.size(), typed.size() + 1);
    for (int i = 0; i < typed.size(); ++i)
        type(fields[i], typed[i]);
    QCOMPARE(fields.last()->text(), QString::fromStdString(numberText(value)));
    QVERIFY(!m_app->window().notices().isShowing());

    QList<double> totals;
    QList<double> expectedTotals(8, 0.0);
    expectedTotals[step] = value;
    for (int category = 0; category < 8; ++category)
        totals << total(category);
    QCOMPARE(totals, expectedTotals);

    const QList<QList<double>> held = slotFields(step);
    QList<QList<double>> expectedSlots(held.size(), QList<double>(typed.size(), 0.0));
    for (int i = 0; i < typed.size(); ++i)
        expectedSlots[line][i] = typed[i].toDouble();
    QCOMPARE(held, expectedSlots);
}

void TestWizard::rowsOfAStepAddUp_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QList<QStringList>>("typed");
    QTest::addColumn<double>("total");

    for (int step : { 0, 1, 2, 7 }) {
        QList<QStringList> typed;
        double total = 0;
        for (const StepRow& row : stepRows)
            if (row.step == step) {
                typed << row.typed;
                total += row.value;
            }
        QTest::addRow("step %d, every row", step + 1) << step << typed << total;
    }
    QTest::newRow("two machines of 100")
        << 7 << QList<QStringList> { { "2", "0.5", "100", "0" }, { "1", "1", "50", "50" } } << 200.0;
}

void TestWizard::rowsOfAStepAddUp()
{
    QFETCH(int, step);
    QFETCH(QList<QStringList>, typed);
    QFETCH(double, total);

    const QList<QList<QLineEdit*>> lines = readingOrder<QLineEdit>(openStep(step));
    for (int line = 0; line < typed.size(); ++line)
        for (int i = 0; i < typed[line].size(); ++i)
            type(lines[line][i], typed[line][i]);
    QCOMPARE(this->total(step), total);
}

void TestWizard::everyKeystrokeRunsTheHandler()
{
    QSignalSpy notified(&m_app->accumulators().read<DataProviderQ>(), &Accumulator::changed);
    type(input(0, 0, 0), QStringLiteral("35"));
    QCOMPARE(notified.size(), 4); // two handler runs, two notifications each
    QCOMPARE(wizard().records().transA->oe, 35.0);
    QCOMPARE(total(0), 0.0);
    QCOMPARE(result(0, 0)->text(), QStringLiteral("0.0"));
}

void TestWizard::rowExamples_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("total");

    QTest::newRow("wall") << 0 << 0 << QStringList { "35", "26", "3", "5", "2" } << "270.0" << 270.0;
    QTest::newRow("wall, negative") << 0 << 7 << QStringList { "26", "35", "3", "5", "2" } << "-270.0" << -270.0;
    QTest::newRow("solar wall") << 1 << 0 << QStringList { "0.5", "2", "10", "3" } << "30.0" << 30.0;
    QTest::newRow("solar glazing, unrounded") << 2 << 3 << QStringList { "1", "0.1", "3", "1" }
                                              << "0.30000000000000004" << 0.30000000000000004;
    QTest::newRow("sensible air") << 3 << 0 << QStringList { "35", "26", "100" } << "297.0" << 297.0;
    QTest::newRow("sensible air, one") << 3 << 0 << QStringList { "35", "26", "1" } << "2.97" << 2.97;
    QTest::newRow("latent air") << 4 << 0 << QStringList { "12", "8", "100" } << "336.0" << 336.0;
    QTest::newRow("latent air, one") << 4 << 0 << QStringList { "12", "8", "1" } << "3.36" << 3.36;
    QTest::newRow("lighting") << 5 << 0 << QStringList { "12", "25" } << "300.0" << 300.0;
    QTest::newRow("lighting, unrounded") << 5 << 0 << QStringList { "0.1", "0.2" } << "0.020000000000000004"
                                         << 0.020000000000000004;
    QTest::newRow("occupants") << 6 << 0 << QStringList { "10", "2", "65", "55" } << "2400.0" << 2400.0;
    QTest::newRow("machines A") << 7 << 0 << QStringList { "2", "0.5", "100", "0" } << "100.0" << 100.0;
    QTest::newRow("machines B") << 7 << 1 << QStringList { "1", "1", "50", "50" } << "100.0" << 100.0;
    QTest::newRow("point last") << 5 << 0 << QStringList { "4.", "2." } << "8.0" << 8.0;
    // As a French keyboard types them: the comma is the decimal point.
    QTest::newRow("decimal commas") << 1 << 0 << QStringList { "0,5", "2", "10", "3" } << "30.0" << 30.0;
    QTest::newRow("comma last") << 5 << 0 << QStringList { "16,", "0,5" } << "8.0" << 8.0;
    QTest::newRow("lighting, commas unrounded") << 5 << 0 << QStringList { "0,1", "0,2" } << "0.020000000000000004"
                                                << 0.020000000000000004;
}

void TestWizard::rowExamples()
{
    QFETCH(int, step);
    QFETCH(int, row);
    QFETCH(QStringList, typed);
    QFETCH(QString, shown);
    QFETCH(double, total);

    for (int i = 0; i < typed.size(); ++i)
        type(input(step, row, i), typed[i]);
    QCOMPARE(result(step, row)->text(), shown);
    QCOMPARE(this->total(step), total);
    QVERIFY(!m_app->window().notices().isShowing());
    // The fields show, and so keep, the full stop that the numbers are read and stored with.
    for (int i = 0; i < typed.size(); ++i)
        QCOMPARE(input(step, row, i)->text(), QString(typed[i]).replace(u',', u'.'));
}

void TestWizard::clearingKeepsTheLastValue()
{
    for (const auto& [index, text] : { std::pair { 0, "35" }, { 1, "26" }, { 2, "3" }, { 3, "5" }, { 4, "2" } })
        type(input(0, 0, index), QString::fromLatin1(text));
    QTest::keyClick(input(0, 0, 4)->field(), Qt::Key_Backspace);
    QCOMPARE(input(0, 0, 4)->text(), QString());
    QCOMPARE(wizard().records().transA->k, 2.0);
    QCOMPARE(result(0, 0)->text(), QStringLiteral("270.0"));
    QCOMPARE(total(0), 270.0);
}

void TestWizard::badNumbersPostANotice()
{
    type(input(6, 0, 0), QStringLiteral("4"));
    NoticeBar& notices = m_app->window().notices();
    QSignalSpy shown(&notices, &NoticeBar::noticeShown);
    type(input(6, 0, 0), QStringLiteral("."));
    type(input(6, 0, 1), QStringLiteral("1.2.3"));
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().first().toString(), QStringLiteral("the value must be a number "));
    // "1." and "1.2" were numbers, "1.2." and "1.2.3" not: the same notice again, which is not
    // queued a second time.
    QCOMPARE(notices.pendingCount(), std::size_t(0));
    type(input(6, 0, 2), QStringLiteral("1..............."));
    QCOMPARE(shown.size(), 1);
    QCOMPARE(notices.pendingCount(), std::size_t(0));
    QCOMPARE(wizard().records().trans7->n, 4.0);
    QCOMPARE(wizard().records().trans7->cocc, 1.2);
}

void TestWizard::anEditTouchesOnlyItsOwnRow()
{
    type(input(1, 2, 0), QStringLiteral("1"));
    QStringList results;
    for (int row = 0; row < 4; ++row)
        results << result(1, row)->text();
    QCOMPARE(results, QStringList({ "", "", "0.0", "" }));
    for (int row = 0; row < 8; ++row)
        QCOMPARE(result(0, row)->text(), QString());
}

void TestWizard::resultFieldsTakeNoEdit()
{
    for (const auto& [index, text] : { std::pair { 0, "35" }, { 1, "26" }, { 2, "3" }, { 3, "5" }, { 4, "2" } })
        type(input(0, 0, index), QString::fromLatin1(text));
    QLineEdit* const shown = result(0, 0)->field();
    QCOMPARE(shown->text(), QStringLiteral("270.0"));
    QSignalSpy notified(&m_app->accumulators().read<DataProviderQ>(), &Accumulator::changed);

    // Typed, pasted, deleted, cut: the computed figure stays.
    QTest::mouseClick(shown, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), shown);
    shown->selectAll();
    QTest::keyClicks(shown, QStringLiteral("999"));
    QTest::keyClick(shown, Qt::Key_Backspace);
    QTest::keyClick(shown, Qt::Key_Delete);
    shown->selectAll();
    QTest::keySequence(shown, QKeySequence::Cut);
    QClipboard* const clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("12"));
    const bool hasClipboard = clipboard->text() == QStringLiteral("12");
    QTest::keySequence(shown, QKeySequence::Paste);
    QCOMPARE(shown->text(), QStringLiteral("270.0"));
    QCOMPARE(notified.size(), 0);
    QCOMPARE(total(0), 270.0);

    // It can still be selected and copied, and a screen reader reads it.
    if (hasClipboard) {
        shown->selectAll();
        QTest::keySequence(shown, QKeySequence::Copy);
        QCOMPARE(clipboard->text(), QStringLiteral("270.0"));
    }
    QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(shown);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("270.0"));
    QVERIFY(accessible->state().readOnly);
    QVERIFY(accessible->state().focusable);
}

void TestWizard::qvOfStep4NeverReachesStep5()
{
    type(input(4, 0, 0), QStringLiteral("12"));
    type(input(4, 0, 1), QStringLiteral("8"));
    type(input(4, 0, 2), QStringLiteral("100"));
    type(input(3, 0, 2), QStringLiteral("7"));
    QCOMPARE(input(4, 0, 2)->text(), QStringLiteral("100"));
    QCOMPARE(wizard().records().trans5->qv, 100.0);
    QCOMPARE(total(4), 336.0);
    QCOMPARE(result(4, 0)->text(), QStringLiteral("336.0"));
}

void TestWizard::headerRules_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("projet");
    QTest::addColumn<bool>("pick");
    QTest::addColumn<QString>("typedDate");
    QTest::addColumn<QStringList>("messages");

    const QString required = QStringLiteral("Champ obligatoire");
    const QString invalid = QStringLiteral("Valeur invalide");
    QTest::newRow("all empty") << "" << "" << false << "" << QStringList { required, required, required };
    QTest::newRow("two letters") << "ab" << "abc" << true << "" << QStringList { invalid, "", "" };
    QTest::newRow("blanks count") << "  a" << "Villa" << true << "" << QStringList { "", "", "" };
    QTest::newRow("three blanks") << "   " << "xy" << true << "" << QStringList { required, invalid, "" };
    QTest::newRow("date typed by hand") << "abc" << "abc" << false << "12/12/2030"
                                        << QStringList { "", "", required };
    QTest::newRow("date picked then erased") << "abc" << "abc" << true << "-" << QStringList { "", "", required };
    QTest::newRow("date picked then overtyped") << "abc" << "abc" << true << "1/1/2031" << QStringList { "", "", "" };
}

void TestWizard::headerRules()
{
    QFETCH(QString, name);
    QFETCH(QString, projet);
    QFETCH(bool, pick);
    QFETCH(QString, typedDate);
    QFETCH(QStringList, messages);

    QSignalSpy requested(&wizard(), &NouvellSimulation::resultRequested);
    QTest::keyClicks(wizard().nameField()->lineEdit(), name);
    QTest::keyClicks(wizard().projetField()->lineEdit(), projet);
    const QDate picked = QDate::currentDate().addDays(3);
    if (pick)
        pickDate(picked);
    if (typedDate == "-") {
        wizard().dateField()->lineEdit()->selectAll();
        QTest::keyClick(wizard().dateField()->lineEdit(), Qt::Key_Backspace);
    } else if (!typedDate.isEmpty()) {
        wizard().dateField()->lineEdit()->selectAll();
        QTest::keyClicks(wizard().dateField()->lineEdit(), typedDate);
    }

    // Nothing is checked while typing.
    QCOMPARE(wizard().nameField()->error(), QString());
    QTest::mouseClick(wizard().suivantButton(), Qt::LeftButton);
    QCOMPARE(QStringList({ wizard().nameField()->error(), wizard().projetField()->error(),
                           wizard().dateField()->error() }),
             messages);
    QCOMPARE(wizard().dateField()->lineEdit()->accessibleDescription(), messages[2]);

    const bool valid = messages.join(QString()).isEmpty();
    QCOMPARE(requested.size(), valid ? 1 : 0);
    if (valid) {
        const ProjectEntry* entry = requested.first().at(0).value<ProjectEntry*>();
        QCOMPARE(entry, &wizard().entry());
        QCOMPARE(entry->name(), name);
        QCOMPARE(entry->projet(), projet);
        QCOMPARE(entry->date(), picked);
    }

    // Enter in a header field does what "Suivant" does.
    QTest::keyClick(wizard().nameField()->lineEdit(), Qt::Key_Return);
    QCOMPARE(requested.size(), valid ? 2 : 0);
}

void TestWizard::datePicking()
{
    // Letters are dropped from the date field; typing never picks a date.
    QTest::keyClicks(wizard().dateField()->lineEdit(), QStringLiteral("1a2/-b3"));
    QCOMPARE(wizard().dateField()->text(), QStringLiteral("12/-3"));
    QVERIFY(!wizard().selectedDate());

    QTest::mouseClick(wizard().dateField()->lineEdit(), Qt::LeftButton);
    auto* picker = wizard().window()->findChild<DatePickerDialog*>();
    QVERIFY(picker);
    QVERIFY(!wizard().isEnabled()); // a dialog of the window: nothing beneath takes input
    QCOMPARE(picker->selectedDate(), QDate::currentDate());
    QCOMPARE(picker->calendar()->minimumDate(), QDate::currentDate());
    QCOMPARE(picker->calendar()->maximumDate(), QDate(2999, 1, 1));
    picker->calendar()->setSelectedDate(QDate::currentDate().addDays(-1));
    QCOMPARE(picker->selectedDate(), QDate::currentDate());
    picker->calendar()->setSelectedDate(QDate(3000, 1, 1));
    QCOMPARE(picker->selectedDate(), QDate(2999, 1, 1));

    // Cancelling changes nothing, and gives the focus back to the date field.
    QSignalSpy rejected(picker, &QDialog::rejected);
    QTest::mouseClick(picker->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY(!wizard().window()->findChild<DatePickerDialog*>());
    QCOMPARE(rejected.size(), 1);
    m_app->window().activateWindow();
    QTRY_VERIFY(wizard().dateField()->lineEdit()->hasFocus());
    QVERIFY(!wizard().selectedDate());
    QCOMPARE(wizard().dateField()->text(), QStringLiteral("12/-3"));

    pickDate(QDate(2999, 1, 1));
    QCOMPARE(wizard().selectedDate(), QDate(2999, 1, 1));
    QCOMPARE(wizard().dateField()->text(), QStringLiteral("1/1/2999"));
}

void TestWizard::stepNavigation()
{
    StepList* steps = wizard().stepList();
    auto isShown = [&](int step) { return wizard().stepView(step)->isVisible(); };
    QVERIFY(isShown(0) && !isShown(1));

    QTest::mouseClick(steps->cancelButton(), Qt::LeftButton);
    QCOMPARE(wizard().currentStep(), 0);

    QTest::mouseClick(steps->header(4), Qt::LeftButton);
    QCOMPARE(wizard().currentStep(), 4);
    QVERIFY(isShown(4) && !isShown(0));

    for (int i = 0; i < 5; ++i)
        QTest::mouseClick(steps->continueButton(), Qt::LeftButton);
    QCOMPARE(wizard().currentStep(), 7);
    QVERIFY(steps->continueButton()->isVisible());

    QTest::mouseClick(steps->cancelButton(), Qt::LeftButton);
    QCOMPARE(wizard().currentStep(), 6);

    // Opening other steps keeps every field's text.
    type(input(0, 0, 0), QStringLiteral("42"));
    QTest::mouseClick(steps->header(7), Qt::LeftButton);
    QCOMPARE(input(0, 0, 0)->text(), QStringLiteral("42"));

    // Tab walks the open step's inputs in reading order, past the results.
    QTest::mouseClick(steps->header(0), Qt::LeftButton);
    input(0, 0, 0)->field()->setFocus();
    QStringList walked;
    for (int i = 0; i < 5; ++i) {
        walked << QApplication::focusWidget()->accessibleName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(walked, QStringList({ "Oe", "Oi", "h", "l", "k" }));
    QCOMPARE(QApplication::focusWidget(), input(0, 1, 0)->field());

    // After the open step's last field come its two controls, then the next step.
    for (const auto& [step, row] : { std::pair { 0, 7 }, { 4, 0 }, { 0, 7 } }) {
        steps->setCurrentStep(step);
        result(step, row)->field()->setFocus();
        QList<QWidget*> after;
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            after << QApplication::focusWidget();
        }
        QCOMPARE(after, QList<QWidget*>({ steps->continueButton(), steps->cancelButton(), steps->header(step + 1) }));
    }
}

void TestWizard::aNewWizardStartsEveryTotalAtZero()
{
    type(input(0, 0, 0), QStringLiteral("35"));
    type(input(0, 0, 2), QStringLiteral("3"));
    type(input(0, 0, 3), QStringLiteral("5"));
    type(input(0, 0, 4), QStringLiteral("2"));
    type(input(6, 0, 0), QStringLiteral("10"));
    type(input(6, 0, 1), QStringLiteral("2"));
    type(input(6, 0, 2), QStringLiteral("65"));
    QVERIFY(total(0) != 0.0 && total(6) != 0.0);

    // "Nouveau" while the wizard is shown keeps it as it is.
    shell().select(0);
    QCOMPARE(total(0), 1050.0);
    QCOMPARE(input(0, 0, 0)->text(), QStringLiteral("35"));

    shell().select(2);
    QVERIFY(total(0) != 0.0); // the accumulators outlive the page...
    shell().select(0);
    for (int step = 0; step < 8; ++step) // ...but a new wizard starts them all from its own zero rows
        QCOMPARE(total(step), 0.0);
    QCOMPARE(input(0, 0, 0)->text(), QStringLiteral("0.0"));

    // Editing one row of the new wizard counts that row alone.
    type(input(0, 7, 0), QStringLiteral("1"));
    QCOMPARE(total(0), 0.0);
}

void TestWizard::accessibleNames()
{
    QCOMPARE(input(0, 3, 1)->field()->accessibleName(), QStringLiteral("Oi"));
    QCOMPARE(input(0, 3, 1)->field()->accessibleDescription(), QStringLiteral("Orientation Est"));
    QCOMPARE(result(0, 3)->field()->accessibleDescription(), QStringLiteral("Orientation Est"));
    QCOMPARE(input(5, 0, 0)->field()->accessibleName(), QStringLiteral("Délc / n"));
    QCOMPARE(input(5, 0, 0)->field()->accessibleDescription(),
             QStringLiteral("6- Apport de chaleur sensible par éclairage "));
    QCOMPARE(wizard().stepList()->header(3)->accessibleName(),
             QStringLiteral("4- Apport de chaleur  sensible par renouvellement  d'air "));
    QCOMPARE(wizard().projetField()->lineEdit()->accessibleName(), QStringLiteral("Titre du projet  "));
}

void TestWizard::resizeWindow(QSize size) const
{
    MainWindow& window = m_app->window();
    window.showNormal();
    window.resize(size);
    QTRY_COMPARE(window.size(), size);
}

void TestWizard::dateFieldKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("opens");
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << true;
    QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier) << true;
    QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier) << true;
    QTest::newRow("Down") << int(Qt::Key_Down) << int(Qt::NoModifier) << false;
    QTest::newRow("Enter presses Suivant") << int(Qt::Key_Return) << int(Qt::NoModifier) << false;
}

void TestWizard::dateFieldKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, opens);
    QLineEdit* field = wizard().dateField()->lineEdit();
    field->setFocus();
    QTest::keyClick(field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    auto* picker = wizard().window()->findChild<DatePickerDialog*>();
    QCOMPARE(picker != nullptr, opens);
    if (!opens) {
        // Enter validated the header, as "Suivant" does.
        const QString expected = key == Qt::Key_Return ? QStringLiteral("Champ obligatoire") : QString();
        QCOMPARE(wizard().dateField()->error(), expected);
        return;
    }

    // Escape closes the picker without a date.
    QWidget* grid = picker->focusWidget();
    QVERIFY(grid && picker->calendar()->isAncestorOf(grid));
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_Escape);
    QTRY_VERIFY(!wizard().window()->findChild<DatePickerDialog*>());
    QVERIFY(!wizard().selectedDate());
    QCOMPARE(field->text(), QString());

    // The arrows move the day, Enter confirms it.
    QTest::keyClick(field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    picker = wizard().window()->findChild<DatePickerDialog*>();
    QVERIFY(picker);
    grid = picker->focusWidget();
    QVERIFY(grid && picker->calendar()->isAncestorOf(grid));
    QTest::keyClick(grid, Qt::Key_Left); // today is the first date: nothing before it
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_Down);
    QCOMPARE(picker->selectedDate(), QDate::currentDate().addDays(8));
    QTest::keyClick(grid, Qt::Key_Return);
    QTRY_VERIFY(!wizard().window()->findChild<DatePickerDialog*>());
    QCOMPARE(wizard().selectedDate(), QDate::currentDate().addDays(8));
    QCOMPARE(field->text(), Utils::formatDate(QDate::currentDate().addDays(8)));
}

void TestWizard::datePickerLook()
{
    wizard().openDatePicker();
    auto* picker = wizard().window()->findChild<DatePickerDialog*>();
    QVERIFY(picker);
    const QDate today = QDate::currentDate();
    const QColor grey(0, 0, 0, 97);
    for (int day : { 1, 2, 31, 42 })
        QCOMPARE(picker->calendar()->dateTextFormat(today.addDays(-day)).foreground().color(), grey);
    QCOMPARE(picker->calendar()->dateTextFormat(QDate(2999, 1, 2)).foreground().color(), grey);
    QVERIFY(picker->calendar()->dateTextFormat(today.addDays(1)).foreground().color() != grey);

    // The month bar is the dialog's own: the arrows in the accent blue, the one before the first
    // month greyed and off; a month picked from the list or a year typed turns the grid.
    QVERIFY(!picker->calendar()->isNavigationBarVisible());
    const auto drawsIn = [](QWidget* button, const QColor& colour) {
        const QImage image = button->grab().toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == colour)
                    return true;
        return false;
    };
    QVERIFY(drawsIn(picker->nextMonthButton(), Theme::accent));
    QVERIFY(!picker->previousMonthButton()->isEnabled());
    QVERIFY(!drawsIn(picker->previousMonthButton(), Theme::accent));
    QCOMPARE(picker->monthButton()->text(), QLocale(QLocale::English).standaloneMonthName(today.month()));
    QCOMPARE(picker->yearField()->value(), today.year());

    picker->nextMonthButton()->setFocus();
    QTest::keyClick(picker->nextMonthButton(), Qt::Key_Return);
    const QDate next = today.addMonths(1);
    QCOMPARE(std::pair(picker->calendar()->yearShown(), picker->calendar()->monthShown()),
             std::pair(next.year(), next.month()));
    QVERIFY(picker->previousMonthButton()->isEnabled());
    QVERIFY(drawsIn(picker->previousMonthButton(), Theme::accent));
    QCOMPARE(picker->monthButton()->text(), QLocale(QLocale::English).standaloneMonthName(next.month()));

    picker->monthButton()->menu()->actions().at(2)->trigger();
    QCOMPARE(picker->calendar()->monthShown(), 3);
    picker->yearField()->setFocus();
    picker->yearField()->selectAll();
    QTest::keyClicks(picker->yearField(), QStringLiteral("2100"));
    QCOMPARE(std::pair(picker->calendar()->yearShown(), picker->calendar()->monthShown()), std::pair(2100, 3));
    QCOMPARE(picker->selectedDate(), today); // turning pages picks nothing

    // A month before the first date's shows that month instead: no page of days out of reach.
    picker->monthButton()->menu()->actions().at(1)->trigger();
    picker->yearField()->selectAll();
    QTest::keyClicks(picker->yearField(), QString::number(today.year()));
    QCOMPARE(std::pair(picker->calendar()->yearShown(), picker->calendar()->monthShown()),
             std::pair(today.year(), std::max(2, today.month())));

    // Tab goes through the month bar from the left, then to the grid.
    picker->monthButton()->setFocus();
    QTest::keyClick(picker->monthButton(), Qt::Key_Tab);
    QVERIFY(picker->yearField()->hasFocus() || picker->yearField()->isAncestorOf(picker->focusWidget()));
    QTest::keyClick(picker->focusWidget(), Qt::Key_Tab);
    QCOMPARE(picker->focusWidget(), picker->nextMonthButton());
    QTest::keyClick(picker->nextMonthButton(), Qt::Key_Tab);
    QVERIFY(picker->calendar()->isAncestorOf(picker->focusWidget()));
    picker->reject();
}

void TestWizard::aClickPicksTheDayDrawnUnderIt_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("centre") << "centre";
    QTest::newRow("lower edge") << "lower";
    QTest::newRow("upper edge") << "upper";
}

// A click through the window system, anywhere on a day as the month grid draws it, picks that
// day: not the one above or below it.
void TestWizard::aClickPicksTheDayDrawnUnderIt()
{
    QFETCH(QString, where);
    MainWindow& window = m_app->window();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    wizard().openDatePicker();
    auto* picker = window.findChild<DatePickerDialog*>();
    QVERIFY(picker);
    picker->calendar()->showNextMonth(); // every day of it can be picked
    auto* grid = picker->calendar()->findChild<QTableView*>();
    QVERIFY(grid);
    QApplication::processEvents();
    const QDate month = QDate(picker->calendar()->yearShown(), picker->calendar()->monthShown(), 1);
    for (const int day : { 1, 15, month.daysInMonth() }) {
        // The cell the grid draws the day in (row 0 names the days of the week; the month's first
        // days are in its first two weeks, the days of the months around it in the first and the
        // last ones).
        QModelIndex cell;
        for (int row = 1; row < grid->model()->rowCount(); ++row)
            for (int column = 0; column < grid->model()->columnCount(); ++column) {
                const QModelIndex index = grid->model()->index(row, column);
                if (index.data().toInt() == day && (day < 15 ? row <= 2 : row >= 3))
                    cell = index;
            }
        QVERIFY(cell.isValid());
        const QRect drawn = grid->visualRect(cell);
        QVERIFY(drawn.height() >= 8);
        const QPoint at = where == QLatin1StringView("centre") ? drawn.center()
            : where == QLatin1StringView("lower")              ? QPoint(drawn.center().x(), drawn.bottom() - 1)
                                                               : QPoint(drawn.center().x(), drawn.top() + 1);
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, grid->viewport()->mapTo(&window, at));
        QCOMPARE(picker->calendar()->selectedDate(), month.addDays(day - 1));
    }
}

void TestWizard::failingHeaderBringsItsFirstFieldIntoView()
{
    resizeWindow(QSize(960, 540));
    QScrollArea* scroll = wizard().scrollArea();
    QTest::keyClicks(wizard().nameField()->lineEdit(), QStringLiteral("abc"));
    QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    const auto inView = [&](QWidget* widget) {
        const QRect place(widget->mapTo(scroll->viewport(), QPoint(0, 0)), widget->size());
        return scroll->viewport()->rect().contains(place);
    };
    FormField* projet = wizard().projetField();
    QVERIFY(!inView(projet));

    wizard().suivantButton()->setFocus();
    QTest::keyClick(wizard().suivantButton(), Qt::Key_Space);
    QCOMPARE(projet->error(), QStringLiteral("Champ obligatoire"));
    QVERIFY(inView(projet));
    QCOMPARE(m_app->window().focusWidget(), projet->lineEdit());
}

void TestWizard::resultFieldsShowTheirBeginning()
{
    const QStringList typed { "1", "0.1", "3", "1" };
    for (int i = 0; i < typed.size(); ++i)
        type(input(2, 3, i), typed[i]);
    QLineEdit* field = result(2, 3)->field();
    const QString whole = QStringLiteral("0.30000000000000004");
    QCOMPARE(field->text(), whole);
    QVERIFY(field->fontMetrics().horizontalAdvance(whole) > field->width()); // it does not fit
    QCOMPARE(field->cursorPosition(), 0);
    QVERIFY(field->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() < field->width() / 4);
    QCOMPARE(field->toolTip(), whole);
    QCOMPARE(field->accessibleDescription(), QStringLiteral("Vitrage Ouest : ") + whole);
}

void TestWizard::noStepIsMarked()
{
    StepList* steps = wizard().stepList();
    QTest::mouseClick(steps->header(4), Qt::LeftButton);
    QCOMPARE(wizard().currentStep(), 4);
    steps->header(4)->clearFocus();
    QList<QColor> circles;
    for (int i = 0; i < steps->count(); ++i) {
        StepHeader* header = steps->header(i);
        const QImage picture = header->grab().toImage();
        const QRect circle = header->circle();
        circles << picture.pixelColor(circle.left() + 4, circle.center().y());
    }
    QCOMPARE(circles, QList<QColor>(steps->count(), QColor(0x9E, 0x9E, 0x9E)));
}

void TestWizard::fitsWithoutHorizontalScrolling_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("pictureBeside");
    QTest::newRow("960 x 540 (1920 x 1080 at 200 %)") << QSize(960, 540) << false;
    QTest::newRow("1024 x 600") << QSize(1024, 600) << false;
    QTest::newRow("1280 x 720 (1920 x 1080 at 150 %)") << QSize(1280, 720) << true;
    QTest::newRow("1366 x 768") << QSize(1366, 768) << true;
    QTest::newRow("1536 x 864 (1920 x 1080 at 125 %)") << QSize(1536, 864) << true;
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << true;
}

void TestWizard::fitsWithoutHorizontalScrolling()
{
    QFETCH(QSize, size);
    QFETCH(bool, pictureBeside);
    resizeWindow(size);
    QScrollArea* scroll = wizard().scrollArea();
    for (int step = 0; step < 8; ++step) {
        wizard().stepList()->setCurrentStep(step);
        QTRY_COMPARE(scroll->horizontalScrollBar()->maximum(), 0);
        QVERIFY2(scroll->widget()->width() <= scroll->viewport()->width(), qPrintable(QString::number(step + 1)));
    }

    const QRect form = wizard().nameField()->geometry();
    const QRect picture = wizard().picture()->geometry();
    QCOMPARE(picture.left() >= form.right(), pictureBeside);
    QCOMPARE(picture.top() >= form.bottom(), !pictureBeside);
    QVERIFY(picture.width() >= 240);
    QCOMPARE(picture.height() * 4, picture.width() * 3);
    QVERIFY(picture.right() < scroll->viewport()->width());
}

// The column is measured from the page, whatever the side bar takes: it fills the page inside its
// margins up to 1536, and stands in the middle of a wider one.
void TestWizard::columnFollowsThePage()
{
    resizeWindow(QSize(1366, 768));
    QScrollArea* scroll = wizard().scrollArea();
    StepList* steps = wizard().stepList();
    const auto inside = [scroll] { return scroll->viewport()->width() - 2 * 24; };
    QTRY_COMPARE(steps->width(), inside());
    const int extended = steps->width();

    shell().sideBar()->toggle();
    QTRY_COMPARE(shell().sideBar()->width(), SideBar::collapsedWidth);
    QTRY_COMPARE(steps->width(), extended + SideBar::extendedWidth - SideBar::collapsedWidth);
    QCOMPARE(steps->width(), inside());

    resizeWindow(QSize(2200, 1000));
    QTRY_COMPARE(steps->width(), 1536);
    const int left = steps->mapTo(scroll->viewport(), QPoint()).x();
    QVERIFY(qAbs(left - (scroll->viewport()->width() - left - steps->width())) <= 1);
    QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
}

// Whichever step is open, and however often it was opened, Tab goes from its header through its
// fields in reading order, its two controls, and on to the next step's header.
void TestWizard::tabWalksEachStepAfterItsHeader()
{
    StepList* steps = wizard().stepList();
    for (int step : { 2, 7, 0, 2 }) {
        QTest::mouseClick(steps->header(step), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), steps->header(step));

        // The results, which take no typing, are passed over.
        QStringList expected;
        for (const HeatGainRow& row : wizard().steppList()[static_cast<std::size_t>(step)].rows)
            for (const HeatGainInput& field : row.inputs)
                expected << field.label;
        QStringList walked;
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(wizard().stepView(step)->isAncestorOf(QApplication::focusWidget()));
            walked << QApplication::focusWidget()->accessibleName();
        }
        QCOMPARE(walked, expected);
        // Then the step's two controls, and the next step.
        for (QWidget* control : { static_cast<QWidget*>(steps->continueButton()), static_cast<QWidget*>(steps->cancelButton()) }) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), control);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (step < 7)
            QCOMPARE(QApplication::focusWidget(), steps->header(step + 1));
        else
            QVERIFY(!steps->isAncestorOf(QApplication::focusWidget()));
    }
}

QTEST_MAIN(TestWizard)
#include "test_wizard.moc"
