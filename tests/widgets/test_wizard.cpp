#include "fields/form_field.h"
#include "fields/input2.h"
#include "nouveau/date_picker_dialog.h"
#include "nouveau/heat_gain_step_view.h"
#include "nouveau/nouvell_simulation.h"
#include "nouveau/step_header.h"
#include "nouveau/step_list.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "shell/my_app.h"
#include "shell/notice_bar.h"
#include "shell/side_bar.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Drives the real wizard inside the real window.
class TestWizard : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startTexts();
    void everyKeystrokeRunsTheHandler();
    void rowExamples_data();
    void rowExamples();
    void clearingKeepsTheLastValue();
    void badNumbersPostANotice();
    void anEditTouchesOnlyItsOwnRow();
    void resultFieldsFeedNothing();
    void qvOfStep4NeverReachesStep5();
    void headerRules_data();
    void headerRules();
    void datePicking();
    void stepNavigation();
    void aNewWizardStartsEveryTotalAtZero();
    void accessibleNames();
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
    void type(Input2* field, const QString& text) const;
    void pickDate(QDate date) const;

    std::unique_ptr<MyApp> m_app;
};

void TestWizard::init()
{
    m_app = std::make_unique<MyApp>();
    m_app->window().notices().setDisplayDuration(std::chrono::milliseconds(1));
    m_app->show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_app->window()));
}

void TestWizard::cleanup()
{
    m_app.reset();
}

double TestWizard::total(int step) const
{
    switch (step) {
    case 0: return m_app->read<DataProviderQ>().somme();
    case 1: return m_app->read<Apport2Provider>().somme();
    case 2: return m_app->read<Apport3Provider>().somme();
    case 3: return m_app->read<Apport4Provider>().somme();
    case 4: return m_app->read<Apport5Provider>().somme();
    case 5: return m_app->read<Apport6Provider>().somme();
    case 6: return m_app->read<Apport7Provider>().somme();
    default: return m_app->read<Apport8Provider>().somme();
    }
}

// Opens the field's step, selects its text and types over it, as a user would.
void TestWizard::type(Input2* field, const QString& text) const
{
    for (int step = 0; step < 8; ++step)
        if (wizard().stepView(step)->isAncestorOf(field))
            wizard().stepList()->setCurrentStep(step);
    field->field()->setFocus();
    field->field()->selectAll();
    QTest::keyClicks(field->field(), text);
}

void TestWizard::pickDate(QDate date) const
{
    QTest::mouseClick(wizard().dateField()->lineEdit(), Qt::LeftButton);
    auto* picker = wizard().findChild<DatePickerDialog*>();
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

void TestWizard::everyKeystrokeRunsTheHandler()
{
    QSignalSpy notified(&m_app->read<DataProviderQ>(), &Accumulator::changed);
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
    QCOMPARE(notices.pendingCount(), std::size_t(2)); // "1." and "1.2" were numbers, "1.2." and "1.2.3" not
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

void TestWizard::resultFieldsFeedNothing()
{
    QSignalSpy notified(&m_app->read<DataProviderQ>(), &Accumulator::changed);
    type(result(0, 0), QStringLiteral("999"));
    QCOMPARE(result(0, 0)->text(), QStringLiteral("999"));
    QCOMPARE(notified.size(), 0);
    QCOMPARE(total(0), 0.0);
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
        QCOMPARE(requested.first().at(0).toString(), name);
        QCOMPARE(requested.first().at(1).toString(), projet);
        QCOMPARE(requested.first().at(2).toDate(), picked);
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
    auto* picker = wizard().findChild<DatePickerDialog*>();
    QVERIFY(picker);
    QVERIFY(picker->isModal());
    QCOMPARE(picker->selectedDate(), QDate::currentDate());
    QCOMPARE(picker->calendar()->minimumDate(), QDate::currentDate());
    QCOMPARE(picker->calendar()->maximumDate(), QDate(2999, 1, 1));
    picker->calendar()->setSelectedDate(QDate::currentDate().addDays(-1));
    QCOMPARE(picker->selectedDate(), QDate::currentDate());
    picker->calendar()->setSelectedDate(QDate(3000, 1, 1));
    QCOMPARE(picker->selectedDate(), QDate(2999, 1, 1));

    // Cancelling changes nothing.
    QTest::mouseClick(picker->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY(!wizard().findChild<DatePickerDialog*>());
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

    // Tab walks the open step's fields in reading order.
    QTest::mouseClick(steps->header(0), Qt::LeftButton);
    input(0, 0, 0)->field()->setFocus();
    QStringList walked;
    for (int i = 0; i < 6; ++i) {
        walked << QApplication::focusWidget()->accessibleName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(walked, QStringList({ "Oe", "Oi", "h", "l", "k", "Q1a" }));
    QCOMPARE(QApplication::focusWidget(), input(0, 1, 0)->field());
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

// Whichever step is open, and however often it was opened, Tab goes from its header through its
// fields in reading order, and on to the next step's header.
void TestWizard::tabWalksEachStepAfterItsHeader()
{
    StepList* steps = wizard().stepList();
    for (int step : { 2, 7, 0, 2 }) {
        QTest::mouseClick(steps->header(step), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), steps->header(step));

        QStringList expected;
        for (const HeatGainRow& row : wizard().steppList()[static_cast<std::size_t>(step)].rows) {
            for (const HeatGainInput& field : row.inputs)
                expected << field.label;
            expected << row.resultLabel;
        }
        QStringList walked;
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(wizard().stepView(step)->isAncestorOf(QApplication::focusWidget()));
            walked << QApplication::focusWidget()->accessibleName();
        }
        QCOMPARE(walked, expected);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (step < 7)
            QCOMPARE(QApplication::focusWidget(), steps->header(step + 1));
        else
            QVERIFY(!steps->isAncestorOf(QApplication::focusWidget()));
    }
}

QTEST_MAIN(TestWizard)
#include "test_wizard.moc"
